// The options dialog driven by its widgets: what reaches KVT.INI and the
// settings globals, and when.
#include "dialogs/catalogue_entry_editor.h"
#include "dialogs/options_dialog.h"
#include "mainwindow/article_list.h"
#include "mainwindow/command_fixture.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "support/lnsim.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

using namespace cmdtest;
using options::ArticleTab;

namespace
{

// Flags of the run as "name=0/1" for the comparisons.
QString globals_text()
{
    // The values are copied when the function is called, so the text is a snapshot of that moment.
    // The order here is the order the expected text in cases_data() must follow, because the two
    // are compared as whole strings.
    const std::pair<const char *, bool> flags[] = {
        {"Mflag", Mflag},   {"Mflag_einfahr", Mflag_einfahr}, {"Mflag_tabelle", Mflag_tabelle},
        {"expert", expert}, {"expert10", expert10},           {"lastview", lastview},
        {"LN_USB", LN_USB}, {"LNinterface", LNinterface},
    };
    QStringList out;
    for (const auto &[name, on] : flags)
        out << QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(on ? 1 : 0);
    out << QStringLiteral("ComPort=") + ComPort << QStringLiteral("Spurweite=%1").arg(Spurweite)
        << QStringLiteral("KonstanteA=%1").arg(KonstanteA) << QStringLiteral("xLastModule=%1").arg(xLastModule);
    return out.join(u' ');
}

// KVT.INI as the template writes it, with the keys of changes replaced
// ("Section/Key=Value"; an empty value removes the key).
void write_ini(const QStringList &changes)
{
    // Starting from a fresh template keeps a key written by an earlier row from reaching this one.
    QFile::remove(ini_path);
    // A failed check here returns from this helper but not from its caller, which carries on.
    QVERIFY(write_ini_template());
    for (const QString &c : changes) {
        // The first slash and the first equals sign split the entry, so a value may hold slashes
        // itself: "ComPort/ComPort=/dev/ttyKV9" gives section ComPort, key ComPort and value
        // /dev/ttyKV9.
        const int slash = c.indexOf(u'/');
        const int eq = c.indexOf(u'=');
        const QString section = c.left(slash), key = c.mid(slash + 1, eq - slash - 1), value = c.mid(eq + 1);
        if (value.isEmpty()) {
            QString text = QString::fromLatin1(file_bytes(ini_path));
            // The pattern takes the whole line with its CR LF, and the key must match in upper and
            // lower case. The section is not looked at, so a key of the same name in another
            // section would go too.
            text.remove(QRegularExpression(QStringLiteral("(?m)^") + key + QStringLiteral("=[^\r\n]*\r\n")));
            put_file(ini_path, text.toLatin1());
        } else {
            write_ini_value(ini_path, section, key, value);
        }
    }
}

// Takes "Section/Key" and splits it at the first slash, as write_ini() does with its changes.
QString ini(const QString &path)
{
    const int slash = path.indexOf(u'/');
    return read_ini_value(ini_path, path.left(slash), path.mid(slash + 1));
}

} // namespace

// Each data row gets its own Program from init(). A test opens the dialog through open(), or
// through show_options_dialog() when globals and file have to disagree, then drives it with act()
// and compares widgets, globals and KVT.INI. The steps go to real widgets by object name, so
// renaming a control in the dialog breaks the tests that use it.
class TestOptionsDialog : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    // The pointer turns null when the dialog is destroyed, so waiting for !dialog_ waits for its
    // deletion and not just for it to be hidden.
    QPointer<frmOptionen> dialog_;

    // Yields null when no child has that name and type. T may be a base class, as in
    // control<QWidget>, when the step works for several kinds of control.
    template <class T> T *control(const QString &name) { return dialog_->findChild<T *>(name); }

    // Reads the settings as start-up does, then opens the dialog from the menu.
    void open(const QStringList &ini_changes)
    {
        // The file has to be complete before read_ini_settings() runs, because the globals the
        // dialog starts from are taken from it.
        write_ini(ini_changes);
        read_ini_settings();
        dialog_ = show_options_dialog();
        QVERIFY(dialog_);
        // Without an active window QApplication::focusWidget() is null, and the key steps send
        // their keys to that widget.
        QApplication::setActiveWindow(dialog_);
        QVERIFY(QTest::qWaitForWindowActive(dialog_));
    }

    // One step of a case: "tab:N", "focus:NAME", "type:TEXT", "key:Down",
    // "click:NAME", "space:NAME", "ok", "cancel", "global:xLastModule=N".
    void act(const QString &step)
    {
        // Everything after the first colon is the argument, so "type:12" gives "12" and a further
        // colon would stay in the text.
        const QString arg = step.section(u':', 1);
        if (step.startsWith(QLatin1String("tab:"))) {
            QTabBar *bar = control<QTabWidget>(QStringLiteral("SSTab1"))->tabBar();
            // The tab number counts from 0, and the click goes to the middle of that tab as a
            // user's would.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(arg.toInt()).center());
        } else if (step.startsWith(QLatin1String("focus:"))) {
            control<QWidget>(arg)->setFocus();
        } else if (step.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(QApplication::focusWidget(), arg);
        } else if (step.startsWith(QLatin1String("pick:"))) {
            // A pick with the mouse from the open list: the entry only.
            control<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(arg.toInt());
        } else if (step == QLatin1String("key:Down")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        } else if (step.startsWith(QLatin1String("click:"))) {
            // The base class lets one step serve check boxes, radio buttons and push buttons
            // alike.
            auto *button = control<QAbstractButton>(arg);
            QVERIFY2(button, qPrintable(arg));
            // Check boxes and radio buttons react only on their indicator and label. A point 8
            // pixels from the left edge hits them even when the widget is much wider than its
            // text, where the middle could miss.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        } else if (step.startsWith(QLatin1String("space:"))) {
            // Kept apart from "click:" because the cases expect a box changed by key to reach the
            // file on OK, while the mouse cases look at what applies before OK.
            control<QWidget>(arg)->setFocus();
            QTest::keyClick(control<QWidget>(arg), Qt::Key_Space);
        } else if (step == QLatin1String("ok")) {
            // Qt ignores a click on a disabled button, so without this check the case would fail
            // later with a misleading message.
            auto *ok = control<QPushButton>(QStringLiteral("cmdOK"));
            QVERIFY2(ok->isEnabled(), "OK is disabled");
            QTest::mouseClick(ok, Qt::LeftButton);
        } else if (step == QLatin1String("cancel")) {
            QTest::mouseClick(control<QPushButton>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        } else if (step.startsWith(QLatin1String("global:Spurweite="))) {
            // Changes the global behind the dialog's back, with no widget involved; Spurweite is
            // the one global this step knows.
            Spurweite = step.section(u'=', 1).toInt();
        } else {
            // QFAIL marks the test as failed but returns from act() alone, so a caller that must
            // stop checks currentTestFailed() itself.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private slots:
    // QtTest runs this before every data row, not just once for each test function.
    void init()
    {
        p_ = std::make_unique<Program>();
        // Any number but 0 would do: it lets the last-view case see the module being forgotten.
        xLastModule = 7;
    }
    void cleanup()
    {
        // The dialog is still open here when a check failed half way through a test.
        if (dialog_)
            dialog_->close();
        // No event loop runs at this point, so pending deleteLater() calls are carried out by
        // hand, while the Program the dialog may still rely on exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        p_.reset();
    }

    // Each row gives the changes to the template, the steps for act(), the keys to look up
    // afterwards and the complete text expected from globals_text().
    void cases_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("ini_after");
        QTest::addColumn<QString>("globals_after");

        // The globals after reading an unchanged template, with the 7 from init(). Names, order
        // and spacing must match globals_text() exactly.
        const QString start = QStringLiteral(
            "Mflag=1 Mflag_einfahr=1 Mflag_tabelle=1 expert=0 expert10=1 lastview=1 LN_USB=1 LNinterface=1 "
            "ComPort=3 Spurweite=2 KonstanteA=1566 xLastModule=7");
        // Swaps single values in the start text: with({{"ComPort", "5"}}) turns "ComPort=3" into
        // "ComPort=5" and leaves the rest. The equals sign in the pattern keeps "expert" from
        // matching "expert10". A misspelt name changes nothing and raises no error.
        auto with = [&](std::initializer_list<std::pair<const char *, const char *>> changes) {
            QString g = start;
            for (const auto &[key, value] : changes)
                g.replace(QRegularExpression(QStringLiteral("\\b%1=\\S*").arg(QLatin1String(key))),
                          QStringLiteral("%1=%2").arg(QLatin1String(key), QLatin1String(value)));
            return g;
        };

        // The lower-case "true" is the proof: the dialog writes its flags as "True" or "False", so
        // a rewritten key would show a capital letter.
        QTest::newRow("USB set, OK on the COM tab writes neither connection key")
            << QStringList{QStringLiteral("INTERFACE/LN_USB=true")} << QStringList{"focus:Combo1", "ok"}
            << QStringList{"INTERFACE/LN_USB=true", "INTERFACE/LNinterface=True"} << start;
        QTest::newRow("picking the command station and OK writes both keys")
            << QStringList{} << QStringList{"click:opMS_0", "ok"}
            << QStringList{"INTERFACE/LN_USB=False", "INTERFACE/LNinterface=False"}
            << with({{"LN_USB", "0"}, {"LNinterface", "0"}});
        // Cancel follows the typing, so a 5 in the file can only have been written before the
        // dialog closed.
        QTest::newRow("typing 5 commits at once and survives Cancel")
            << QStringList{} << QStringList{"focus:Combo1", "type:5", "cancel"} << QStringList{"ComPort/ComPort=5"}
            << with({{"ComPort", "5"}});
        QTest::newRow("typing 12 completes to the two-digit port")
            << QStringList{} << QStringList{"focus:Combo1", "type:12", "cancel"} << QStringList{"ComPort/ComPort=12"}
            << with({{"ComPort", "12"}});
        // From port 3 the two steps lead over 4 to 5. The row checks the end value, which Cancel
        // leaves in place.
        QTest::newRow("arrow keys commit each step")
            << QStringList{} << QStringList{"focus:Combo1", "key:Down", "key:Down", "cancel"}
            << QStringList{"ComPort/ComPort=5"} << with({{"ComPort", "5"}});
        // The index counts from 0, so entry 6 is port 7. Setting the index from code emits no
        // activated() signal, unlike a choice made by the user.
        QTest::newRow("a port picked from the list is written by OK on the COM tab")
            << QStringList{} << QStringList{"focus:Combo1", "pick:6", "ok"} << QStringList{"ComPort/ComPort=7"}
            << with({{"ComPort", "7"}});
        // Same pick as above, but OK is pressed on the gauge tab, so file and global both keep
        // port 3. Gauge 2 is the one already set, which is why the start text holds unchanged.
        QTest::newRow("a port picked from the list and OK on another tab stays unwritten")
            << QStringList{} << QStringList{"focus:Combo1", "pick:6", "tab:2", "click:opSpurweite_2", "ok"}
            << QStringList{"ComPort/ComPort=3", "Spurweite/Spur=2"} << start;
        // The gauge goes from 2 to 3 and the constant has to follow, from 1566 to 810.
        QTest::newRow("OK on the gauge tab writes the gauge of the run")
            << QStringList{} << QStringList{"global:Spurweite=3", "tab:2", "click:opSpurweite_3", "ok"}
            << QStringList{"Spurweite/Spur=3"} << with({{"Spurweite", "3"}, {"KonstanteA", "810"}});
        // 2000 is put into the file by this row, so finding it in KonstanteA shows that the
        // constant was taken from KVT.INI.
        QTest::newRow("a gauge chosen converts with its own constant at once")
            << QStringList{QStringLiteral("KonstanteA/Spur1=2000")} << QStringList{"tab:2", "click:opSpurweite_1", "ok"}
            << QStringList{"Spurweite/Spur=1"} << with({{"Spurweite", "1"}, {"KonstanteA", "2000"}});
        // The global drops to 0 while the file keeps True. The key is spelt "flag" here and "Flag"
        // in other rows, so reading a key must not depend on upper or lower case.
        QTest::newRow("clearing the hints with the mouse applies at once, Cancel keeps the file")
            << QStringList{} << QStringList{"tab:3", "click:chkHinweise", "cancel"}
            << QStringList{"Meldungen/flag=True"} << with({{"Mflag", "0"}});
        // Two globals change with one click: lastview goes to 0 and xLastModule from 7 to 0.
        QTest::newRow("clearing last view with the mouse forgets the last module")
            << QStringList{} << QStringList{"tab:3", "click:chkLastView", "cancel"}
            << QStringList{"LastView/lastview=True"} << with({{"lastview", "0"}, {"xLastModule", "0"}});
        // Besides the cleared key, two keys of other boxes are read to show that they keep their
        // values.
        QTest::newRow("table hints cleared with the space bar are written on OK")
            << QStringList{} << QStringList{"tab:3", "space:chkTabelle", "ok"}
            << QStringList{"Meldungen/mFlag_tabelle=False", "Meldungen/Flag=True", "LastView/lastview=True"}
            << with({{"Mflag_tabelle", "0"}});
        QTest::newRow("ten-step table cleared with the space bar is written on OK")
            << QStringList{} << QStringList{"tab:3", "space:chkStep10", "ok"}
            << QStringList{"Experte/expert10=False", "Experte/expert=False"} << with({{"expert10", "0"}});
        // The port list has had the focus and lost it again, which alone must not write the port.
        QTest::newRow("OK on the article tab writes nothing")
            << QStringList{} << QStringList{"focus:Combo1", "tab:1", "ok"}
            << QStringList{"ComPort/ComPort=3", "Spurweite/Spur=2", "INTERFACE/LN_USB=True"} << start;
    }
    void cases()
    {
        QFETCH(QStringList, setup);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, ini_after);
        QFETCH(QString, globals_after);
        open(setup);
        // The dialog is modal, yet show_options_dialog() has returned, so the steps can run from
        // here without a nested event loop.
        QCOMPARE(QApplication::activeModalWidget(), dialog_.data());
        for (const QString &step : steps) {
            // A failed step ends the row, because the steps after it would work on a dialog in the
            // wrong state.
            act(step);
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString &expected : ini_after) {
            const int eq = expected.indexOf(u'=');
            QCOMPARE(ini(expected.left(eq)), expected.mid(eq + 1));
        }
        QCOMPARE(globals_text(), globals_after);
        // Deletion may need a turn of the event loop, so this waits instead of checking once.
        // After it the main window must take input again.
        QTRY_VERIFY(!dialog_);
        QVERIFY(main_window()->isEnabled());
    }

    // The "Sonstiges" boxes with every option in use against KVT.INI's key, as
    // the stored options or a click cancelled leave them: each box shows the
    // option in use, and "Übernehmen" after one box clicked twice changes no
    // option and leaves every key saying what the boxes show.
    void boxes_show_the_options_in_use_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("in_use"); // every option; KVT.INI holds the other value
        // Five boxes with two states make ten rows; the row chooses the clicked box, while all
        // five are checked in each.
        for (const char *box : {"chkHinweise", "chkTabelle", "chkExperte", "chkStep10", "chkLastView"})
            for (bool on : {false, true})
                QTest::addRow("%s, options %s", box, on ? "on" : "off") << QString::fromLatin1(box) << on;
    }
    void boxes_show_the_options_in_use()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, in_use);
        // Ties a box to its key and to the address of its global, so one loop can set the options
        // and another check them.
        struct Option {
            const char *box;
            const char *key;
            bool *global;
        };
        const Option options[] = {
            {"chkHinweise", "Meldungen/Flag", &Mflag},       {"chkTabelle", "Meldungen/mFlag_tabelle", &Mflag_tabelle},
            {"chkExperte", "Experte/expert", &expert},       {"chkStep10", "Experte/expert10", &expert10},
            {"chkLastView", "LastView/lastview", &lastview},
        };
        // The file gets the opposite of each option in use. A box filled from the file instead of
        // the global would then show the wrong state.
        QStringList file;
        for (const Option &o : options)
            file << QLatin1String(o.key) + u'=' + flag_text(!in_use);
        write_ini(file);
        for (const Option &o : options)
            *o.global = in_use;
        // open() would read the file into the globals and remove the very difference this test is
        // about.
        dialog_ = show_options_dialog();
        QVERIFY(dialog_);
        for (const Option &o : options)
            QVERIFY2(control<QCheckBox>(QLatin1String(o.box))->isChecked() == in_use, o.box);

        // Two clicks bring the box back to where it was, so the option must end up unchanged
        // although each click may apply at once.
        for (const QString &step :
             {QStringLiteral("tab:3"), "click:" + clicked, "click:" + clicked, QStringLiteral("ok")})
            act(step);
        QTRY_VERIFY(!dialog_);
        // Every key began with the opposite value, so OK must have written all five, including
        // those whose boxes were not touched.
        for (const Option &o : options) {
            QVERIFY2(*o.global == in_use, o.box);
            QCOMPARE(ini(QLatin1String(o.key)), flag_text(in_use));
        }
    }

    // What the dialog shows on opening: the port in use, which the stored
    // options may have set against the file, and keys that do not read (no
    // message, no end of the program: the boxes show the options in use).
    void opening_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("port_in_use");
        QTest::addColumn<QString>("port_text");
        QTest::addColumn<QString>("log_part");
        QTest::addColumn<QString>("ticks"); // chkExperte chkStep10 chkLastView

        // The file says 5 and the global 4. "Com 4" in the list shows that the global decides.
        QTest::newRow("the stored port, not the file's")
            << QStringList{QStringLiteral("ComPort/ComPort=5")} << QStringLiteral("4") << QStringLiteral("Com 4")
            << QString() << QStringLiteral("011");
        QTest::newRow("a device path, though missing now")
            << QStringList{} << QStringLiteral("/dev/ttyKV9") << QStringLiteral("/dev/ttyKV9") << QString()
            << QStringLiteral("011");
        QTest::newRow("no port") << QStringList{} << QStringLiteral("0") << QString() << QString()
                                 << QStringLiteral("011");
        // 200 is outside the range, so the list stays empty and the value turns up in the log,
        // without a message box.
        QTest::newRow("port above 127") << QStringList{} << QStringLiteral("200") << QString()
                                        << QStringLiteral("ComPort=\"200\"") << QStringLiteral("011");
        // Two values cannot be read as flags, and the empty third one makes write_ini() remove the
        // key. The ticks still follow the globals.
        QTest::newRow("expert flags unreadable or missing")
            << QStringList{QStringLiteral("Experte/expert=vielleicht"), QStringLiteral("Experte/expert10=2x"),
                           QStringLiteral("LastView/lastview=")}
            << QStringLiteral("3") << QStringLiteral("Com 3") << QString() << QStringLiteral("011");
    }
    void opening()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, port_in_use);
        QFETCH(QString, port_text);
        QFETCH(QString, log_part);
        QFETCH(QString, ticks);
        write_ini(setup);
        // Read before the dialog opens, to compare with the file afterwards.
        const QString file_port = ini(QStringLiteral("ComPort/ComPort"));
        // as the stored options left them
        ComPort = port_in_use;
        // These three give the "011" of the ticks column: expert off, expert10 and lastview on.
        expert = false;
        expert10 = lastview = true;
        dialog_ = show_options_dialog();
        QVERIFY(dialog_);
        QCOMPARE(control<QComboBox>(QStringLiteral("Combo1"))->currentText(), port_text);
        // Typing into the list commits at once, so filling it on opening must not be taken for
        // typing: neither the global nor the file may change.
        QCOMPARE(ComPort, port_in_use);
        QCOMPARE(ini(QStringLiteral("ComPort/ComPort")), file_port);
        if (!log_part.isEmpty())
            QVERIFY2(p_->env->log_text().contains(log_part), qPrintable(p_->env->log_text()));
        QString shown;
        for (const char *name : {"chkExperte", "chkStep10", "chkLastView"})
            shown += control<QCheckBox>(QLatin1String(name))->isChecked() ? u'1' : u'0';
        QCOMPARE(shown, ticks);
        QVERIFY(Program::messages().isEmpty());
    }

    // A port typed into the list and OK: a device (or a link to one) is
    // committed as a number is, and programming on opens it; anything else is
    // refused and leaves the dialog open with nothing written.
    void typed_port_data()
    {
        QTest::addColumn<QString>("typed"); // {pty}: the simulator's device, {link}: a link to it
        QTest::addColumn<bool>("taken");

        QTest::newRow("the device") << QStringLiteral("{pty}") << true;
        QTest::newRow("a link to the device") << QStringLiteral("{link}") << true;
        // Lower case and the word "com" are accepted; what gets stored is the bare 12.
        QTest::newRow("a port number in full") << QStringLiteral("com 12") << true;
        // On its way the text names /dev/tty, which must not stay committed.
        QTest::newRow("a path to nothing") << QStringLiteral("/dev/ttyKV9") << false;
        QTest::newRow("a plain file") << QStringLiteral("{ini}") << false;
        QTest::newRow("a folder") << QStringLiteral("/dev") << false;
        QTest::newRow("a word") << QStringLiteral("usb") << false;
    }
    void typed_port()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        LnSim sim;
        QVERIFY2(sim.start(), qPrintable(sim.error_text()));
        QVERIFY2(sim.link(p_->env->temp() + QStringLiteral("/lnsim")), qPrintable(sim.error_text()));
        // The module that is picked further down as article 72140 with address 3.
        const int m = sim.add_module(7214, 3);
        // The real paths are known only once the simulator runs, so the data rows carry
        // placeholders. Rows without one pass through unchanged.
        typed.replace(QLatin1String("{pty}"), sim.port_name())
            .replace(QLatin1String("{link}"), sim.link_path())
            .replace(QLatin1String("{ini}"), ini_path);
        // What should be stored: a path as typed, otherwise the last word, so "com 12" becomes
        // "12".
        const QString setting = typed.startsWith(u'/') ? typed : typed.section(u' ', -1);

        open({});
        act(QStringLiteral("focus:Combo1"));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        act(QStringLiteral("ok"));
        if (!taken) {
            QCOMPARE(Program::messages().size(), 1);
            const QString message = Program::messages().first().text;
            QVERIFY2(message.startsWith(QStringLiteral("\"%1\" ist weder eine Portnummer noch ein Gerät").arg(typed)),
                     qPrintable(message));
            QVERIFY(message.contains(QStringLiteral("1 bis 127")) && message.contains(QStringLiteral("/dev/ttyUSB0")));
            QVERIFY(dialog_ && dialog_->isVisible());
            // 3 is the template's port. Parts of the text may have been committed while typing, so
            // a refusal has to bring back the old port in both places.
            QCOMPARE(ini(QStringLiteral("ComPort/ComPort")), QStringLiteral("3"));
            QCOMPARE(ComPort, QStringLiteral("3"));
            act(QStringLiteral("cancel"));
            QTRY_VERIFY(!dialog_);
            return;
        }
        QVERIFY2(Program::messages().isEmpty(), qPrintable(Program::messages().value(0).text));
        QTRY_VERIFY(!dialog_);
        QCOMPARE(ini(QStringLiteral("ComPort/ComPort")), setting);
        QCOMPARE(ComPort, setting);

        // Opened again, the dialog shows it; programming on opens exactly that.
        open({QStringLiteral("ComPort/ComPort=") + setting});
        // A number comes back in the list's own form: "com 12" was typed and "Com 12" is shown,
        // while a path appears exactly as stored.
        QCOMPARE(control<QComboBox>(QStringLiteral("Combo1"))->currentText(),
                 setting.startsWith(u'/') ? setting : QStringLiteral("Com ") + setting);
        act(QStringLiteral("cancel"));
        QTRY_VERIFY(!dialog_);
        // Port 12 has no simulator behind it, so programming is tried with the device and the link
        // alone.
        if (!setting.startsWith(u'/'))
            return;
        const LinkTimings saved = link_timings;
        link_timings.start_reply = 2.0; // answered: a long wait costs nothing, a short one fails when busy
        // The timings are global. The guard puts them back even when one of the checks below
        // leaves the function early.
        const auto restore = qScopeGuard([&] { link_timings = saved; });
        QVERIFY2(Program::pick_and_program(QStringLiteral("72140"), QStringLiteral("3")),
                 qPrintable(Program::messages().value(0).text));
        QVERIFY(sim.module(m).programming);
        // For the link row this means the link's own path was opened and not replaced by the
        // device it points to.
        QCOMPARE(Comm1().port(), typed);
        programming_off_command();
        QTRY_VERIFY(!sim.module(m).programming);
    }

    // The port list emptied and a number typed, as the user does it: the list
    // gets the focus by a click or by Tab, the keys go to the focused widget.
    // An empty text names no port, so the digits typed next name the port alone.
    void emptied_port_list_data()
    {
        QTest::addColumn<QString>("focus");    // "click" or "tab"
        QTest::addColumn<QStringList>("keys"); // "^A" Ctrl+A, "BS" Backspace, "End", else text typed
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("port");

        QTest::newRow("select all, Backspace, 7")
            << "click" << QStringList{"^A", "BS", "7"} << QStringLiteral("Com 7") << QStringLiteral("7");
        // "Com 3" has five characters, hence five Backspaces from the end.
        QTest::newRow("Backspace down to nothing, 7")
            << "click" << QStringList{"End", "BS", "BS", "BS", "BS", "BS", "7"} << QStringLiteral("Com 7")
            << QStringLiteral("7");
        QTest::newRow("emptied after Tab, 1 then 2")
            << "tab" << QStringList{"^A", "BS", "1", "2"} << QStringLiteral("Com 12") << QStringLiteral("12");
        QTest::newRow("emptied, 1, 2, 7")
            << "click" << QStringList{"^A", "BS", "1", "2", "7"} << QStringLiteral("Com 127") << QStringLiteral("127");
        // A single Backspace empties the list because entering it by Tab selects the whole text.
        // An empty list is no new port, so 3 stays in use and in the file.
        QTest::newRow("emptied and left empty") << "tab" << QStringList{"BS"} << QString() << QStringLiteral("3");
        // The digit has to replace the whole text after a click as well, and not be inserted into
        // "Com 3" at the cursor.
        QTest::newRow("5 after a click into the list")
            << "click" << QStringList{"5"} << QStringLiteral("Com 5") << QStringLiteral("5");
        QTest::newRow("5 after Tab into the list")
            << "tab" << QStringList{"5"} << QStringLiteral("Com 5") << QStringLiteral("5");
    }
    void emptied_port_list()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, keys);
        QFETCH(QString, shown);
        QFETCH(QString, port);
        open({});
        auto *combo = control<QComboBox>(QStringLiteral("Combo1"));
        QCOMPARE(combo->currentText(), QStringLiteral("Com 3"));
        // The focused widget is looked up for each key, since a key such as Tab moves the focus.
        // The check inside returns from the lambda only.
        auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
            QWidget *focused = QApplication::focusWidget();
            QVERIFY(focused);
            QTest::keyClick(focused, key, modifiers);
        };
        // The list must get the focus from elsewhere: Tab on until it has it.
        auto tab_to_list = [&] {
            // The limit ends the search with a clear failure if the Tab order does not include the
            // list.
            for (int i = 0; i < 20; ++i) {
                press(Qt::Key_Tab);
                if (QApplication::focusWidget() == combo)
                    return;
            }
            QFAIL("Tab never reaches the port list");
        };
        if (focus == QLatin1String("tab")) {
            tab_to_list();
        } else {
            // If the list already has the focus, the click would not bring it there, and what
            // happens on entering would go untested.
            if (QApplication::focusWidget() == combo)
                press(Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != combo);
            QLineEdit *edit = combo->lineEdit();
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
            // The click goes to the inner line edit, but that hands its focus to the combo box, so
            // the combo box is the one to compare with.
            QCOMPARE(QApplication::focusWidget(), combo);
        }
        // Failures inside the two lambdas surface here, before any key is sent to the wrong
        // widget.
        if (QTest::currentTestFailed())
            return;
        for (const QString &k : keys) {
            if (k == QLatin1String("^A"))
                press(Qt::Key_A, Qt::ControlModifier);
            else if (k == QLatin1String("BS"))
                press(Qt::Key_Backspace);
            else if (k == QLatin1String("End"))
                press(Qt::Key_End);
            else
                QTest::keyClicks(QApplication::focusWidget(), k);
        }
        QCOMPARE(combo->currentText(), shown);
        // File and global are checked before Cancel, so the port must have been committed by the
        // typing itself. The check after closing shows that Cancel does not take it back.
        QCOMPARE(ComPort, port);
        QCOMPARE(ini(QStringLiteral("ComPort/ComPort")), port);
        act(QStringLiteral("cancel"));
        QTRY_VERIFY(!dialog_);
        QCOMPARE(ComPort, port);
    }

    void user_articles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("none") << QByteArray() << QStringList{};
        QTest::newRow("one number twice")
            << QByteArray("12345,25,40\r\n12345,26,50\r\n") << QStringList{"12345", "12345"};
    }
    void user_articles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, listed);
        // The file has to exist before the dialog opens, because the listed articles are expected
        // from it.
        put_file(article_file_path(), file);
        open({});
        auto *list = control<QListWidget>(QStringLiteral("lvModule"));
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        QCOMPARE(texts, listed);
        // The first article is selected on opening; with no articles there is no current row,
        // which is -1.
        QCOMPARE(list->currentRow(), listed.isEmpty() ? -1 : 0);
        QVERIFY(Program::messages().isEmpty());
        // Both lines with number 12345 count, so the catalogue grows by two and not by one.
        QCOMPARE(catalogue_count, kBuiltInArticles + listed.size());

        // Without a selected article only "Hinzufügen" opens the editor.
        for (int button = 0; button < 4; ++button) {
            QString mode;
            // The editor is modal and may hold up click() until it closes. The timer fires inside
            // its event loop, notes the mode and rejects it. When no editor opens, the cast gives
            // null and mode stays empty.
            QTimer::singleShot(0, [&mode] {
                if (auto *editor = qobject_cast<frmModul *>(QApplication::activeModalWidget())) {
                    mode = editor->RecordsetState();
                    editor->reject();
                }
            });
            // Cleared on every pass, since the button before may have left a row selected.
            list->setCurrentRow(-1);
            control<QPushButton>(QStringLiteral("cmdArtikel_%1").arg(button))->click();
            // Lets the timer fire for buttons that opened nothing, while the mode it refers to
            // still exists.
            QCoreApplication::processEvents();
            QCOMPARE(mode, button == 0 ? QStringLiteral("New") : QString());
        }

        // OK on the article tab has the article list rebuilt from the catalogue.
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(ArticleTab);
        control<QPushButton>(QStringLiteral("cmdOK"))->click();
        QTRY_VERIFY(!dialog_);
        QVERIFY(article_list_filled);
        QCOMPARE(article_list_window()->list()->count(), kBuiltInArticles + listed.size());
    }

    // "Allgemein" > "Optionen" by keys, asked for again while the first window
    // fills (its fill lets events run): the second request finds the window
    // that is opening, and one window opens.
    void asked_for_again_while_filling()
    {
        write_ini({});
        read_ini_settings();
        // Alt+M works on the active window, so the main window must be active before the first
        // key.
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        // With false it also finds windows that exist but are not shown yet, which is how a dialog
        // still being filled is recognised.
        auto options_windows = [](bool shown_only) {
            QList<QWidget *> found;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmOptionen") && (!shown_only || w->isVisible()))
                    found << w;
            return found;
        };
        // Alt+M to the main window's focused widget opens "Allgemein".
        auto alt_m = [] {
            QWidget *focused = QApplication::focusWidget();
            QTest::keyClick(focused ? focused : main_window(), Qt::Key_M, Qt::AltModifier);
            QVERIFY(QApplication::activePopupWidget());
        };
        // The check in alt_m() returns from that lambda only, so the menu is tested again before a
        // key goes to it.
        auto keys_for_options = [&alt_m] {
            alt_m();
            if (QWidget *menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key_O);
        };

        alt_m();
        if (QTest::currentTestFailed())
            return;
        // Posted after the menu opened: only the first window's fill delivers it.
        bool second_while_filling = false;
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                // Exactly one options window that is not visible yet means the first request is
                // still being worked on.
                const QList<QWidget *> opening = options_windows(false);
                const bool filling = opening.size() == 1 && !opening.first()->isVisible();
                keys_for_options();
                // The menu closed: "Optionen" was chosen.
                second_while_filling = filling && !QApplication::activePopupWidget();
            },
            Qt::QueuedConnection);
        // Chooses "Optionen" for the first time. The queued call has to run before this key click
        // returns.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_O);
        // False if the queued call did not run during the fill, or if the window was already
        // visible by then. The test would then prove nothing about a second request.
        QVERIFY(second_while_filling);

        const QList<QWidget *> shown = options_windows(true);
        QCOMPARE(shown.size(), 1);
        // Kept in the member so that act() and cleanup() work with this dialog, which was not
        // opened through open().
        dialog_ = qobject_cast<frmOptionen *>(shown.first());
        // Counts hidden windows too, so a second dialog that was created but not shown would be
        // noticed.
        QCOMPARE(options_windows(false).size(), 1);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::activeModalWidget(), shown.first());
        QVERIFY(QTest::qWaitForWindowActive(shown.first()));
        act(QStringLiteral("cancel"));
        QTRY_VERIFY(!dialog_);
        QCOMPARE(options_windows(false).size(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOptionsDialog)
#include "tst_options_dialog.moc"
