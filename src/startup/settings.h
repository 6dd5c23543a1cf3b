#pragma once
// KVT.INI (profile semantics) and the registry values of the run.
#include <QString>
#include <QVariant>

// Options of the run (mirrors of KVT.INI / registry values).
extern bool LN_USB;
extern bool LNinterface;
extern QString ComPort;      // a number n (/dev/ttyS<n-1>) or a device path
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

QString read_ini_value(const QString &file, const QString &section, const QString &key);
int write_ini_value(const QString &file, const QString &section, const QString &key, const QString &value);
void write_ini_template();
bool file_exists(const QString &path);
void load_or_save_settings(const QString &mode);  // "lesen" / "schreiben"
