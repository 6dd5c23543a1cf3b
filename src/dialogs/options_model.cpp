#include "dialogs/options_model.h"

#include "platform/error.h"
#include "platform/serial_port.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/settings.h"
#include "texts/own_texts.h"

#include <QRegularExpression>
#include <QSerialPortInfo>

namespace options
{

namespace
{

struct BoxKey {
    const char *section;
    const char *key;
    bool *global;
};

const std::array<BoxKey, BoxCount> kBoxKeys{{
    {"Meldungen", "Flag", &Mflag},
    {"Meldungen", "mFlag_tabelle", &Mflag_tabelle},
    {"Experte", "expert", &expert},
    {"Experte", "expert10", &expert10},
    {"LastView", "lastview", &lastview},
}};

void write_ini(const char *section, const char *key, const QString &value)
{
    write_ini_value(ini_path, QString::fromLatin1(section), QString::fromLatin1(key), value);
}

// Whether the box's key reads as the option: what start-up would take from it.
bool key_reads_as(const BoxKey &box, bool option)
{
    const QString key = QString::fromLatin1(box.key);
    try {
        return value_to_flag(ini_setting(QString::fromLatin1(box.section), key), QStringLiteral("KVT.INI ") + key) ==
               option;
    } catch (const KvError &) {
        return false;
    }
}

// The port number of a key text, -1 when it holds none in 0..127.
int port_number(const QString &text)
{
    try {
        const qint64 n = value_to_number(text, INT16_MIN, INT16_MAX, QStringLiteral("KVT.INI ComPort"));
        return n >= 0 && n <= kPortEntries ? static_cast<int>(n) : -1;
    } catch (const KvError &) {
        return -1;
    }
}

} // namespace

QStringList port_entries()
{
    QStringList entries;
    for (int k = 1; k <= kPortEntries; ++k)
        entries << QStringLiteral("Com ") + QString::number(k);
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        if (!path.startsWith(QLatin1String("/dev/ttyS")) && !entries.contains(path))
            entries << path;
    }
    return entries;
}

int completed_entry(const QStringList &entries, const QString &text)
{
    // Every entry ends with an empty text: completed to the first, the emptied
    // list would put the digit typed next behind "Com 1".
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].endsWith(text))
            return i;
    return -1;
}

QString typed_port_setting(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^(?:com\\s*)?(\\d{1,3})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QString t = text.trimmed();
    if (const QRegularExpressionMatch m = number.match(t); m.hasMatch()) {
        const int n = m.captured(1).toInt();
        return n >= 1 && n <= kPortEntries ? QString::number(n) : QString();
    }
    return t.startsWith(u'/') && is_character_device(t) ? t : QString();
}

QString refused_port_message(const QString &text)
{
    return own_text(OwnText::PortTypedRefused).arg(text.trimmed()) + QStringLiteral("\r\n") +
           own_text(OwnText::PortTypedAccepted).arg(kPortEntries);
}

OptionsModel::Loaded OptionsModel::load()
{
    port_list_armed = false;
    gauge_touched = false;
    touched.fill(false);
    Loaded loaded;
    if (Spurweite >= 0 && Spurweite <= 4) {
        loaded.gauge = Spurweite;
        gauge_touched = true; // selecting the option counts as its click
    }
    // The options in use, not KVT.INI's keys: once options are stored they take
    // precedence over the file, and a click cancelled later has changed them
    // and not the file. OK applies what the boxes show, so they must show these.
    for (int b = 0; b < BoxCount; ++b) {
        loaded.ticked[b] = *kBoxKeys[b].global;
        touched[b] = loaded.ticked[b];
    }
    return loaded;
}

int OptionsModel::fill_port_list(QStringList &entries)
{
    entries = port_entries();
    const QString port = ComPort.trimmed();
    if (port.startsWith(u'/')) {
        int i = entries.indexOf(port);
        if (i < 0) {
            entries << port; // in use, though the device is not there now
            i = entries.size() - 1;
        }
        return i;
    }
    const int n = port_number(port);
    if (n < 0)
        write_log_line(
            QStringLiteral(": Optionen: ComPort=\"%1\" ist kein Port von 1 bis 127 und kein Gerätepfad").arg(port));
    return n > 0 ? n - 1 : -1;
}

void OptionsModel::commit_port(const QStringList &entries, int selected)
{
    // Each entry passed on the way to the selected one arms the list.
    if (selected != 0)
        port_list_armed = true;
    if (selected < 0 || selected >= entries.size())
        return;
    commit_setting(selected < kPortEntries ? QString::number(selected + 1) : entries[selected]);
}

void OptionsModel::commit_setting(const QString &setting)
{
    // The run takes the port even where the file cannot keep it: the stored
    // options carry it into the next run.
    if (write_ini_value(ini_path, QStringLiteral("ComPort"), QStringLiteral("ComPort"), setting) != 0)
        write_log_line(QStringLiteral(": INI-Datei nicht schreibbar, ComPort=%1 gilt nur als Option").arg(setting));
    ComPort = setting;
}

QString OptionsModel::key_release(const QStringList &entries, const QString &text)
{
    QString shown = text;
    if (text != last_typed_port_text) {
        const int i = completed_entry(entries, text);
        if (i >= 0) {
            last_typed_port_text = text;
            shown = entries[i];
        }
    }
    commit_port(entries, entries.indexOf(shown));
    return shown;
}

bool OptionsModel::commit_typed(const QStringList &entries, const QString &text)
{
    if (text.trimmed().isEmpty() || entries.contains(text))
        return true;
    const QString setting = typed_port_setting(text);
    if (setting.isEmpty())
        return false;
    commit_setting(setting);
    return true;
}

void OptionsModel::pick_connection(int option)
{
    ok_enabled = true;
    chosen_ln_interface = option != 0;
    chosen_usb = option == 2;
}

int OptionsModel::connection_from_globals()
{
    if (!LNinterface)
        return 0;
    return LN_USB ? 2 : 1;
}

void OptionsModel::gauge_clicked()
{
    if (gauge_touched)
        ok_enabled = true;
    gauge_touched = true;
}

void OptionsModel::box_clicked(Box box, bool ticked)
{
    if (touched[box])
        ok_enabled = true;
    touched[box] = true;
    apply_box(box, ticked);
}

void OptionsModel::apply_box(Box box, bool ticked)
{
    ok_enabled = true;
    if (ticked)
        touched[box] = true;
    value_text[box] = flag_text(ticked);
    *kBoxKeys[box].global = ticked;
    if (box == Hinweise)
        Mflag_einfahr = true;
    if (box == LastView && !ticked)
        xLastModule = 0;
}

void OptionsModel::write_on_ok(int selected_connection, int selected_gauge)
{
    const int picked = !chosen_ln_interface ? 0 : (chosen_usb ? 2 : 1);
    if (picked == selected_connection) {
        write_ini("INTERFACE", "LN_USB", flag_text(picked == 2));
        LN_USB = picked == 2;
        write_ini("INTERFACE", "LNinterface", flag_text(picked != 0));
        LNinterface = picked != 0;
    }
    if (gauge_touched && selected_gauge >= 0 && selected_gauge <= 4) {
        write_ini("Spurweite", "Spur", QString::number(selected_gauge));
        // The chosen gauge converts with its own constant from now on, read as
        // the mode pages and the report read it.
        use_ini_gauge();
    }
    for (Box box : {Hinweise, Experte, Step10, LastView, Tabelle}) {
        const BoxKey &k = kBoxKeys[box];
        if (touched[box] && !value_text[box].isEmpty())
            write_ini(k.section, k.key, value_text[box]);
        // The boxes show the options in use; a key that says otherwise (edited
        // by hand, or left by a click and Cancel) is made to say what they show.
        else if (!key_reads_as(k, *k.global))
            write_ini(k.section, k.key, flag_text(*k.global));
    }
}

} // namespace options
