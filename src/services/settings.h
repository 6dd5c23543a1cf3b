#pragma once
// KVT.INI (profile semantics) and the registry values of the run.
#include <QString>
#include <QVariant>

// Options of the run (mirrors of KVT.INI / registry values).
extern bool LN_USB;
extern bool LNinterface;
extern QString ComPort; // a number n (/dev/ttyS<n-1>) or a device path
extern int KonstanteA;
extern int Spurweite;
extern bool expert;
extern bool expert10;
extern bool Mflag;
extern bool Mflag_tabelle;
extern bool Mflag_einfahr;
extern bool lastview;
extern int xLastModule;
extern bool hFormDock;
extern bool hDockLeft;
extern bool registry_settings_loaded;

// The key's value; empty when the file or key is missing; cut to 254 characters.
QString read_ini_value(const QString &file, const QString &section, const QString &key);
// The settings template's value of the key; empty for a key it does not hold.
QString ini_template_value(const QString &section, const QString &key);
// KVT.INI's value of the key as the program reads it: a key the file leaves out
// or leaves empty reads as the settings template's value. The language id has
// none: left out, the program asks.
QString ini_setting(const QString &section, const QString &key);
// Writes the key, creating file, section and key as needed. 0 when written,
// 1 when the file cannot be written.
int write_ini_value(const QString &file, const QString &section, const QString &key, const QString &value);
// Appends the settings template to ini_path (language_id 0 becomes 1 first).
// False when the file cannot be written.
bool write_ini_template();
// True for an existing file (false for a folder).
bool file_exists(const QString &path);
// "lesen" reads all registry values into the globals and the main window's
// geometry, "schreiben" writes them; other modes do nothing. An option that
// does not convert reads as the settings template's value (a log line says
// so), any other value as 0 / false. With no docking stored, the article list
// reads as docked on the left. The gauge and its constant are always
// KVT.INI's: "lesen" takes them from the file (and logs what it replaces), not
// from the pair a close stored.
void load_or_save_settings(const QString &mode);
// True once the main window's close has stored the options of a run.
bool options_stored();
// The options of KVT.INI (hints, expert, last view, port, gauge, gauge
// constant, interface, in this order); start-up reads them while no option is
// stored. A key that is missing or does not convert reads as the template's value.
void read_ini_settings();

// The gauge KVT.INI names and the constant it gives that gauge, as every reader
// takes them: a gauge that is not a whole number 0 to 4 reads as the template's
// gauge, a constant that is missing, not a number or none that stores a distance
// of 8 mm or more (0, negative, too large) as the template's constant of the
// gauge. Start-up and the stored options follow the same rule.
int ini_gauge();
int ini_gauge_constant(int gauge);
// Takes the gauge KVT.INI names and its constant as the pair in use
// (Spurweite, KonstanteA): every conversion of a sensor distance reads that pair.
void use_ini_gauge();

// Registry values. root: 1 HKEY_CURRENT_USER .. 5 HKEY_CURRENT_CONFIG;
// type: 1 REG_SZ, 2 REG_BINARY, 3 REG_DWORD.
bool write_registry_value(int root, const QString &key, const QString &name, const QVariant &value, int type);
// The value, or an invalid QVariant when it cannot be read.
QVariant read_registry_value(int root, const QString &key, const QString &name);
QString registry_root_prefix(int root);
QString registry_type_name(int type);

// Conversions of a stored value; a missing or empty value gives false / 0,
// a value that does not convert throws KvError 13 naming the source.
bool value_to_flag(const QVariant &v, const QString &source);
qint64 value_to_number(const QVariant &v, qint64 min, qint64 max, const QString &source);
// A port number (16-bit) or a device path.
QString port_value(const QVariant &v, const QString &source);
// "True" / "False", the form flags are stored in.
QString flag_text(bool b);
