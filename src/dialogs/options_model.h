#pragma once
// The rules of the options dialog frmOptionen, apart from its widgets: what
// the load, the activation, the clicks, the port list and OK do to KVT.INI and
// the settings globals. The dialog feeds it the state of its controls.
#include <QString>
#include <QStringList>
#include <array>

namespace options
{

enum Box { Hinweise, Tabelle, Experte, Step10, LastView, BoxCount };
enum Tab { ComTab, ArticleTab, GaugeTab, OtherTab };

inline constexpr int kPortEntries = 127; // "Com 1" .. "Com 127"

// "Com 1" .. "Com 127", then the serial devices outside /dev/ttyS*.
QStringList port_entries();
// The completion of the port list: the first entry ending with text, -1 for
// none and for an empty text.
int completed_entry(const QStringList &entries, const QString &text);
// The ComPort setting a typed text names: "n" for a port number 1..127 (also
// "Com n"), the text itself for the path of a character device or of a link
// to one; empty for anything else.
QString typed_port_setting(const QString &text);
// The message that refuses a typed text that names no port, naming what the
// list takes.
QString refused_port_message(const QString &text);

class OptionsModel
{
public:
    struct Loaded {
        int gauge = -1; // option to select, -1 none
        std::array<bool, BoxCount> ticked{};
    };

    // The load step: the gauge and the boxes of the options in use; boxes
    // ticked here count as touched.
    Loaded load();

    // Fills entries and returns the entry of the port in use, ComPort (-1:
    // none). That is the stored options' port when there are any, so the list
    // shows what the next opening of the link takes, not what KVT.INI says.
    int fill_port_list(QStringList &entries);
    // Writes the entry's port to the key and ComPort; -1 writes nothing.
    void commit_port(const QStringList &entries, int selected);
    // A key release in the port list: completion (the new text, or the text
    // unchanged) and then the commit of the entry the text names.
    QString key_release(const QStringList &entries, const QString &text);
    // OK: a typed text that is no entry is committed as the setting it names
    // (typed_port_setting); false, with nothing written, when it names none.
    // Not on each key: on the way to /dev/ttyUSB0 the text names /dev/tty.
    bool commit_typed(const QStringList &entries, const QString &text);

    // opMS clicked: the connection kind picked.
    void pick_connection(int option);
    // The option the globals stand for: 0 command station, 1 interface, 2 USB.
    static int connection_from_globals();

    void gauge_clicked();
    // A click (mouse or keyboard) on a box, then its apply step.
    void box_clicked(Box box, bool ticked);
    void apply_box(Box box, bool ticked);

    // OK on every tab but "Artikel": the writes of the connection, the gauge
    // and the touched boxes.
    void write_on_ok(int selected_connection, int selected_gauge);

    bool ok_enabled = false;
    bool port_list_armed = false;
    QString last_typed_port_text;
    bool chosen_ln_interface = false;
    bool chosen_usb = false;
    bool gauge_touched = false;
    std::array<bool, BoxCount> touched{};
    std::array<QString, BoxCount> value_text{};

private:
    // KVT.INI and ComPort at once.
    void commit_setting(const QString &setting);
};

} // namespace options
