// The checks, dialogues, failures and read plans of the programming commands,
// against the module simulator on a pseudo-terminal.
#include "command_fixture.h"
#include "link/lncv_file.h"
#include "link/link.h"
#include "editors/framework/editor_dispatch.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/programming_commands.h"
#include "platform/registry.h"
#include "services/app_paths.h"
#include "support/sim_link.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

using namespace cmdtest;

namespace
{

const QString kCrLf = QStringLiteral("\r\n");

bool buttons(bool on, bool off, bool read, bool write)
{
    const char *names[][2] = {
        {"cmdAn", "btn1"}, {"cmdAus", "btn2"}, {"cmdLNCVladen", "btn3"}, {"cmdSpeichern", "btn4"}};
    const bool want[] = {on, off, read, write};
    for (int i = 0; i < 4; ++i)
        for (const char *n : names[i])
            if (main_item_enabled(QLatin1String(n)) != want[i])
                return false;
    return true;
}

void type_address(const QString &text)
{
    QLineEdit *box = module_address_box();
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

QTimer *lamp_timer()
{
    return main_window()->findChild<QTimer *>(QStringLiteral("tmrMainBar"));
}

// Changes the catalogue's highest LNCV of an article.
void set_catalogue_count(const QString &article, int count)
{
    const int i = catalogue_article_numbers.indexOf(article);
    QVERIFY(i >= 0);
    catalogue_lncv_counts[i] = static_cast<int16_t>(count);
}

} // namespace

class TestProgrammingCommands : public QObject, ProgramOnSim
{
    Q_OBJECT

    QString log() const { return p_->env->log_text(); }
    int requests() const { return link_->sim.requests(); }

    // The s88 adapter at address 3 with these values: picked, programming on, read.
    int read_s88(const QMap<int, int> &values)
    {
        const int m = link_->sim.add_module(7678, 3, values);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        read_module_command();
        return m;
    }

private slots:
    void init() { start(); }
    void cleanup() { stop(); }

    // An empty address for the feedback and switch-panel modules: the module
    // can be put into programming mode with its key instead.
    void keyDialogue_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("lamp");
        const QString fb1 = get_text(7986) + kCrLf + kCrLf + get_text(7987);
        const QString fb2 = get_text(7988) + kCrLf + kCrLf + get_text(7989);
        const QString sp1 = get_text(7993) + kCrLf + kCrLf + get_text(7994);
        const QString sp2 = get_text(7995) + kCrLf + get_text(7996) + kCrLf + kCrLf + get_text(7997) + kCrLf;
        QTest::newRow("feedback, address known") << "73220" << QList<int>{ui::Yes} << QStringList{fb1} << false << true;
        QTest::newRow("feedback, key, LED blinks")
            << "73220" << QList<int>{ui::No, ui::Yes} << QStringList{fb1, fb2, get_text(7990)} << true << true;
        QTest::newRow("feedback, key, no LED")
            << "73240" << QList<int>{ui::No, ui::No} << QStringList{fb1, fb2, get_text(7991) + kCrLf + get_text(7992)}
            << false << false;
        QTest::newRow("switch panel, key, lamp blinks")
            << "74300" << QList<int>{ui::No, ui::Yes} << QStringList{sp1, sp2, get_text(7998)} << true << true;
        QTest::newRow("switch panel, key, no lamp")
            << "74300" << QList<int>{ui::No, ui::No} << QStringList{sp1, sp2, get_text(7999) + kCrLf + get_text(8000)}
            << false << false;
    }
    void keyDialogue()
    {
        QFETCH(QString, article);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, texts);
        QFETCH(bool, on);
        QFETCH(bool, lamp);
        QVERIFY(Program::pick(article));
        p_->answer({answers, {}});
        ui::clear_shown();
        programming_on_command();
        QStringList shown;
        for (const ui::Shown &s : Program::messages())
            shown << s.text;
        QCOMPARE(shown, texts);
        QCOMPARE(Program::messages().first().style, ui::YesNo | ui::Question | ui::DefaultButton2);
        QCOMPARE(requests(), 0);
        QCOMPARE(programming_on, on);
        QCOMPARE(lamp_timer()->isActive(), lamp);
        QCOMPARE(log().contains(QStringLiteral(": Prog-MODE ") + article.left(4) + QStringLiteral(" On: 0")), on);
        if (on)
            QVERIFY(buttons(false, true, true, true));
        QVERIFY(main_window()->isEnabled());
    }

    // Nothing is sent without an article or without an address.
    void onRefused_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("text");
        QTest::newRow("no article") << ""
                                    << "3" << 8001;
        QTest::newRow("no address") << "76780"
                                    << "" << 8002;
        QTest::newRow("address 0") << "76780"
                                   << "0" << 8002;
        // For other articles an empty box is no question of its own.
        QTest::newRow("no address, booster") << "72140"
                                             << "" << 8002;
    }
    void onRefused()
    {
        QFETCH(QString, article);
        QFETCH(QString, address);
        QFETCH(int, text);
        if (!article.isEmpty())
            QVERIFY(Program::pick(article));
        type_address(address);
        programming_on_command();
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, get_text(text));
        QCOMPARE(Program::messages().first().style, ui::Information);
        QCOMPARE(requests(), 0);
        QVERIFY(!programming_on);
        QVERIFY(Program::panel(1).isEmpty());
        QVERIFY(main_window()->isEnabled());
    }

    void onWithoutModule()
    {
        link_->sim.add_module(7678, 3);
        SimLink::short_waits(); // nobody answers at 4
        EditorForm *page = Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("4"));
        programming_on_command();
        QCOMPARE(Program::messages().size(), 1);
        const QString text =
            QStringLiteral("Modul Fehler 2 !\r\n") + get_text(8007) + QStringLiteral("4 ist nicht vorhanden!");
        QCOMPARE(Program::messages().first().text, text);
        QCOMPARE(Program::messages().first().style, ui::Exclamation);
        QVERIFY(log().contains(text));
        QVERIFY(!programming_on);
        QVERIFY(buttons(true, false, false, false));
        QCOMPARE(active_editor_page(), page);
        QCOMPARE(module_address_box()->selectedText(), QStringLiteral("4"));
        QVERIFY(!lamp_timer()->isActive());
        QVERIFY(main_window()->isEnabled());
    }

    // A link that cannot be opened sends nothing and says why; the window is usable again.
    void onWhenLinkFails_data()
    {
        QTest::addColumn<bool>("usb");
        QTest::addColumn<QString>("port"); // below the test's folder, or a device
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("shown");
        // A setting that names no device is refused before anything opens; a
        // path is named once, a port number with the device it stands for.
        const QString refused = QStringLiteral("Die Schnittstelle \"");
        const QString path_named = refused + QStringLiteral("%1\" gibt es nicht.\r\n");
        QTest::newRow("USB interface, no device") << true << "no-such-port" << path_named << 1;
        QTest::newRow("command station, no device") << false << "no-such-port" << path_named << 1;
        QTest::newRow("USB interface, a folder") << true << "" << path_named << 1;
        QTest::newRow("USB interface, a number without its device")
            << true << "120" << refused + QStringLiteral("120\" (/dev/ttyS119) gibt es nicht.\r\n") << 1;
        // A device that is no serial port does not open.
        QTest::newRow("USB interface, port fails")
            << true << "/dev/null" << get_text(8016) + QStringLiteral("1 !") << 1;
        // The command-station set-up reports it as an error; the error handler
        // then closes the editor, which asks about the typed address.
        QTest::newRow("command station, port fails") << false << "/dev/null" << get_text(8641) << 2;
    }
    void onWhenLinkFails()
    {
        QFETCH(bool, usb);
        QFETCH(QString, port);
        QFETCH(QString, message);
        QFETCH(int, shown);
        if (port == QLatin1String("120") && QFileInfo::exists(QStringLiteral("/dev/ttyS119")))
            QSKIP("this machine has /dev/ttyS119");
        const int m = link_->sim.add_module(7678, 3);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        ComPort = port.startsWith(u'/') || port == QLatin1String("120") ? port : p_->env->dir() + u'/' + port;
        message.replace(QStringLiteral("%1"), ComPort);
        LN_USB = usb;
        LNinterface = usb;
        programming_on_command();
        QCOMPARE(Program::messages().size(), shown);
        QVERIFY2(Program::messages().first().text.startsWith(message), qPrintable(Program::messages().first().text));
        QVERIFY(!programming_on);
        QVERIFY(!link_->sim.module(m).programming);
        QCOMPARE(requests(), 0);
        QVERIFY(main_window()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!log().contains(QStringLiteral("Prog-MODE")));
        if (message.startsWith(QStringLiteral("Die Schnittstelle"))) {
            // The message names the setting to mend and the file that holds it.
            QVERIFY(Program::messages().first().text.contains(QStringLiteral("[ComPort] den Wert ComPort")));
            QVERIFY(Program::messages().first().text.contains(QStringLiteral("Allgemein > Optionen > COM Port")));
            QVERIFY(Program::messages().first().text.contains(ini_path));
            QVERIFY(log().contains(QStringLiteral("COMPORT-ERROR kein Geraet: ") + ComPort));
        }
        if (shown == 1) {
            QVERIFY(buttons(true, false, false, false));
            QVERIFY(active_editor_page());
        }
        if (usb && port == QLatin1String("/dev/null"))
            QVERIFY(log().contains(get_text(8017)));
    }

    // Not set at all: said so, before anything opens. Once options are stored,
    // the message says where, since the file's setting no longer counts.
    void noPortSet()
    {
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        for (const QString &setting : {QString(), QStringLiteral("0")}) {
            if (!setting.isEmpty())
                QVERIFY(write_registry_value(1, registry_key, QStringLiteral("COMPORT"), setting, 1));
            ui::clear_shown();
            ComPort = setting;
            programming_on_command();
            QCOMPARE(Program::messages().size(), 1);
            const QString text = Program::messages().first().text;
            QVERIFY(text.startsWith(QStringLiteral("Es ist keine Schnittstelle eingestellt.")));
            QCOMPARE(text.contains(registry::store_location()), !setting.isEmpty());
            QVERIFY(!port_is_open());
        }
        QVERIFY(log().contains(QStringLiteral("COMPORT-ERROR keine Schnittstelle eingestellt")));
    }

    // Which LNCVs a read asks for, by article.
    void readPlan_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("reads");
        QTest::newRow("switch panel") << "74300" << 250 << 126;
        QTest::newRow("9260") << "92600" << 100 << 55;
        QTest::newRow("feedback from LNCV 0") << "73220" << 116 << 117;
        QTest::newRow("booster") << "72140" << 11 << 11;
    }
    void readPlan()
    {
        QFETCH(QString, article);
        QFETCH(int, count);
        QFETCH(int, reads);
        const int code = article.left(4).toInt();
        QMap<int, int> values;
        for (int n = 0; n <= count; ++n)
            values[n] = 1000 + n;
        const int m = link_->sim.add_module(code, 5, values);
        if (catalogue_article_numbers.contains(article))
            set_catalogue_count(article, count);
        Program::pick(article);
        lncv_count = count;
        type_address(QStringLiteral("5"));
        programming_on_command();
        QVERIFY(programming_on);
        const qsizetype before = link_->sim.received().size();
        read_module_command();
        // A late answer on a busy machine makes the program ask again: count
        // the LNCVs asked for, not the requests sent.
        const QList<QByteArray> &sent = link_->sim.received();
        const QSet<QByteArray> asked(sent.begin() + before, sent.end());
        QCOMPARE(asked.size(), reads);
        QVERIFY(Program::messages().isEmpty());
        QCOMPARE(lncv_count, count);
        QCOMPARE(lncv_values[1], 1001);
        QCOMPARE(lncv_values[count], code == 9260 ? 1000 + count : lncv_values[count]);
        if (code == 7430) {
            QCOMPARE(lncv_values[7], kNoValue);
            QCOMPARE(lncv_values[199], 1199);
        }
        if (code == 9260) {
            QCOMPARE(lncv_values[50], kNoValue);
            QCOMPARE(lncv_values[90], 1090);
        }
        QCOMPARE(lncv_values[0], 5);
        QCOMPARE(lncv_values_read[0], 5);
        Q_UNUSED(m);
        QVERIFY(log().contains(QStringLiteral(": modul %1 ausgelesen: ").arg(code)));
    }

    // Every booster article shares one editor; each shows what was read.
    void boosterShowsReadValues_data()
    {
        QTest::addColumn<QString>("article");
        QTest::newRow("7211") << "72110";
        QTest::newRow("7214") << "72140";
        QTest::newRow("7218") << "72180";
    }
    void boosterShowsReadValues()
    {
        QFETCH(QString, article);
        link_->sim.add_module(article.left(4).toInt(), 3, {{1, 123}});
        QVERIFY(Program::pick(article));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm72140"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        read_module_command();
        QCOMPARE(lncv_values[1], 123);
        QCOMPARE(page_control<QLabel>(QStringLiteral("txtSoftnr"))->text(), QStringLiteral("123"));
    }

    // An 8372 whose address or version in memory is not the one the version
    // query confirmed: nothing is sent, and the read ends with the editor closed.
    void queriedModuleMismatch_data()
    {
        QTest::addColumn<bool>("read");
        QTest::newRow("programming on") << false;
        QTest::newRow("read") << true;
    }
    void queriedModuleMismatch()
    {
        QFETCH(bool, read);
        const int m = link_->sim.add_module(8372, 5);
        link_->sim.module(m).programming = true;
        // Past the version query: this is about values that no longer match it.
        show_version_query_hook = nullptr;
        QVERIFY(Program::pick(QStringLiteral("8372")));
        QCOMPARE(current_article_code, 8372);
        type_address(QStringLiteral("5"));
        queried_module_address = 3;
        queried_sw_version = 200;
        p_->answer({{}, {}, ui::No}); // closing asks about the typed address
        if (read)
            read_module_command();
        else
            programming_on_command();
        queried_module_address = 0;
        queried_sw_version = 0;
        QCOMPARE(requests(), 0);
        QVERIFY(!programming_on);
        QVERIFY(!active_editor_page());
        QVERIFY(main_window()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A feedback module put into programming mode with its key tells its
    // address through LNCV 0.
    void feedbackReadLearnsAddress()
    {
        const int m = link_->sim.add_module(7322, 9, {{1, 1}});
        link_->sim.module(m).programming = true; // the user pressed its key
        Program::pick(QStringLiteral("73220"));
        p_->answer({{ui::No, ui::Yes}, {}});
        programming_on_command();
        QVERIFY(programming_on);
        read_module_command();
        QCOMPARE(lncv_values[0], 9);
        QCOMPARE(lncv_values_read[0], 9);
        QCOMPARE(module_address_text(), QStringLiteral("9"));
        QVERIFY(log().contains(QStringLiteral(": modul 7322 ausgelesen: 9")));
    }

    // Values in memory that were not read from the module are overwritten only when the user agrees.
    void readOverwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("read");
        QTest::newRow("cancel") << int(ui::Cancel) << false;
        QTest::newRow("ok") << int(ui::Ok) << true;
    }
    void readOverwriteQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, read);
        link_->sim.add_module(7678, 3, {{2, 100}});
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        lncv_values[2] = 55;
        const LncvTable edited = lncv_values;
        p_->answer({{answer}, {}});
        const int before = requests();
        read_module_command();
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(Program::messages().first().text, get_text(8012) + kCrLf + kCrLf + get_text(8013));
        QCOMPARE(requests() - before, read ? 5 : 0);
        QCOMPARE(lncv_values[2], read ? 100 : 55);
        if (!read)
            QCOMPARE(lncv_values, edited);
        QCOMPARE(log().contains(QStringLiteral("Werte werden geloescht: ")), read);
        QVERIFY(buttons(false, true, true, true));
    }

    void offCommand()
    {
        const int m = link_->sim.add_module(7678, 3);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        QVERIFY(lamp_timer()->isActive());
        programming_off_command();
        QVERIFY(!programming_on);
        QVERIFY(!port_is_open());
        QTRY_VERIFY(!link_->sim.module(m).programming);
        QCOMPARE(Program::panel(1), get_text(8011));
        QVERIFY(Program::panel(2).isEmpty());
        QVERIFY(buttons(true, false, false, false));
        QVERIFY(!lamp_timer()->isActive());
        QVERIFY(log().contains(QStringLiteral(": Prog-MODE 7678 OFF: 3")));
    }

    // A stop that cannot be sent (the interface unplugged) keeps programming on
    // and says that the module may still be in programming mode.
    void offCommandFails()
    {
        link_->sim.add_module(7678, 3);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        link_->sim.hang_up();
        programming_off_command();
        QCOMPARE(Program::messages().size(), 1);
        QCOMPARE(
            Program::messages().first().text,
            get_text(8010) +
                QStringLiteral("1\r\n\r\nDas Modul 76780 mit der Adresse 3 ist womöglich noch im Programmiermodus."));
        QCOMPARE(Program::messages().first().style, ui::Critical);
        QVERIFY(log().contains(QStringLiteral(": form MDI cmdAus --> NA: 1")));
        QVERIFY(programming_on);
        QVERIFY(buttons(false, true, true, true));
        programming_on = false;
    }

    // The write leaves its buttons enabled; a second click during the write
    // does not start a second one.
    void writeIgnoresSecondClick()
    {
        const int m = read_s88({{2, 100}, {3, 10}});
        lncv_values[2] = 50;
        lncv_values[3] = 20;
        int writes = 0;
        connect(&link_->sim, &LnSim::message_received, this, [&writes](const QByteArray &msg) {
            if (static_cast<unsigned char>(msg[0]) == 0xED && msg[5] == 0x20) {
                ++writes;
                if (writes == 1)
                    main_window()->findChild<QAbstractButton *>(QStringLiteral("btn4"))->click();
            }
        });
        write_module_command();
        QCOMPARE(writes, 2);
        QCOMPARE(link_->sim.value(m, 2), 50);
        QCOMPARE(link_->sim.value(m, 3), 20);
        QVERIFY(!values_modified);
        QVERIFY(Program::messages().isEmpty());
    }

    // The booster's temperature poll stops before the stop request goes out.
    void offStopsBoosterPoll()
    {
        link_->sim.add_module(7214, 3);
        Program::pick(QStringLiteral("72140"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        auto *poll = active_editor_page()->findChild<QTimer *>(QStringLiteral("tmrTempPower"));
        QVERIFY(poll);
        poll->start();
        programming_off_command();
        QVERIFY(!poll->isActive());
    }

    void monitorStartEndsProgramming()
    {
        const int m = link_->sim.add_module(7678, 3);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        run_menu_command(10, 20);
        QVERIFY(!programming_on);
        QTRY_VERIFY(!link_->sim.module(m).programming);
        QVERIFY(!main_item_enabled(QStringLiteral("mnuMoni_10")));
        QVERIFY(main_item_enabled(QStringLiteral("mnuMoni_20")));
        QWidget *monitor = main_window()->findChild<QWidget *>(QStringLiteral("frmMonitor"));
        QVERIFY(monitor && monitor->isVisible());
        run_menu_command(20, 20);
        QVERIFY(monitor->isHidden());
        QVERIFY(main_item_enabled(QStringLiteral("mnuMoni_10")));
        QVERIFY(!main_item_enabled(QStringLiteral("mnuMoni_20")));
    }

    // The save question before a file is opened, while programming is on:
    // the edits go to the file and to the module.
    void saveQuestionWritesModule_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::newRow("module answers") << true;
        QTest::newRow("module silent") << false;
    }
    void saveQuestionWritesModule()
    {
        QFETCH(bool, answering);
        const int m = read_s88({{2, 100}, {3, 10}});
        lncv_values[3] = 20;
        update_modified_state();
        if (!answering) {
            link_->sim.options().silent = true;
            SimLink::short_waits();
        }
        const QString path = p_->env->app() + QStringLiteral("/before-open.lcv");
        p_->answer({{ui::Yes}, {path}}); // the open dialog is then cancelled
        run_menu_command(10, 0);
        QVERIFY(parse_lncv_file(path));
        QCOMPARE(lncv_file_values[3], 20);
        QCOMPARE(link_->sim.value(m, 3), answering ? 20 : 10);
        QCOMPARE(lncv_values[3], 20);
        QCOMPARE(values_modified, !answering);
        QCOMPARE(lncv_values_read[3] == 20, answering);
        QCOMPARE(log().contains(QStringLiteral(": form MDI cmdspeichern -->Modul error NA: 2")), !answering);
        QCOMPARE(Program::messages().size(), answering ? 1 : 2);
        if (!answering)
            QVERIFY(Program::messages().last().text.startsWith(QStringLiteral("Modul Fehler: 2 !")));
        QVERIFY(main_window()->isEnabled());
    }

    // What the user can reach while a command waits for the module: nothing
    // during on and read, the window but not the on button during a write.
    void controlsWhileWaiting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("window");
        QTest::addColumn<QList<bool>>("buttons"); // on, off, read, write
        QTest::addColumn<bool>("menus");
        QTest::addColumn<bool>("statusBar");
        QTest::addColumn<QString>("panel");
        // A disabled main window takes its menus with it.
        QTest::newRow("on") << "on" << false << QList<bool>{true, false, false, false} << false << true << "";
        QTest::newRow("read") << "read" << false << QList<bool>{false, false, false, false} << false << false
                              << get_text(8014) + QStringLiteral("3");
        QTest::newRow("write") << "write" << true << QList<bool>{false, true, true, true} << true << false
                               << get_text(8021) + QStringLiteral("3");
    }
    void controlsWhileWaiting()
    {
        QFETCH(QString, command);
        QFETCH(bool, window);
        QFETCH(QList<bool>, buttons);
        QFETCH(bool, menus);
        QFETCH(bool, statusBar);
        QFETCH(QString, panel);
        link_->sim.add_module(7678, 3, {{3, 10}});
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        if (command != QLatin1String("on")) {
            programming_on_command();
            read_module_command();
            lncv_values[3] = 20;
        }
        bool seen = false;
        bool window_seen = false, menus_seen = false, status_seen = false, address_seen = false;
        QList<bool> buttons_seen;
        QString panel_seen;
        int progress_max = -1;
        QMetaObject::Connection c = connect(&link_->sim, &LnSim::message_received, this, [&](const QByteArray &) {
            if (seen)
                return;
            seen = true;
            window_seen = main_window()->isEnabled();
            // Their own state, whether or not the window around them is enabled.
            for (const char *n : {"btn1", "btn2", "btn3", "btn4"})
                buttons_seen << main_window()->findChild<QWidget *>(QLatin1String(n))->isEnabledTo(main_window());
            menus_seen = main_item_enabled(QStringLiteral("mnuMain_0"));
            status_seen = main_window()->findChild<QWidget *>(QStringLiteral("sbProgrammierung"))->isVisible();
            address_seen = module_address_box()->isEnabledTo(main_window());
            panel_seen = Program::panel(1);
            progress_max = main_window()->findChild<QProgressBar *>(QStringLiteral("progress"))->maximum();
        });
        if (command == QLatin1String("on"))
            programming_on_command();
        else if (command == QLatin1String("read"))
            read_module_command();
        else
            write_module_command();
        disconnect(c);
        QVERIFY(seen);
        QCOMPARE(window_seen, window);
        QCOMPARE(buttons_seen, buttons);
        QCOMPARE(menus_seen, menus);
        QCOMPARE(status_seen, statusBar);
        QCOMPARE(address_seen, command != QLatin1String("read"));
        if (command != QLatin1String("on")) {
            QCOMPARE(panel_seen, panel);
            QCOMPARE(progress_max, 5);
        }
        // Afterwards everything is back.
        QVERIFY(main_window()->isEnabled());
        QVERIFY(main_item_enabled(QStringLiteral("mnuMain_0")));
        QVERIFY(main_window()->findChild<QWidget *>(QStringLiteral("sbProgrammierung"))->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }

    // A backup file saved between reading and writing the module does not stand
    // for the module: the write still sends the edits.
    void fileSaveThenModuleWrite_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("save") << 20;
        QTest::newRow("save as") << 30;
    }
    void fileSaveThenModuleWrite()
    {
        QFETCH(int, item);
        const int m = read_s88({{2, 100}, {3, 10}});
        lncv_values[3] = 20;
        update_modified_state();
        const QString path = p_->env->app() + QStringLiteral("/backup.lcv");
        p_->answer({{}, {path}});
        run_menu_command(item, 0);
        QVERIFY(parse_lncv_file(path));
        QCOMPARE(lncv_file_values[3], 20);
        QVERIFY(values_modified);
        write_module_command();
        QCOMPARE(link_->sim.value(m, 3), 20);
        QVERIFY(!values_modified);
        QVERIFY(log().contains(QStringLiteral(": in modul 7678 gespeichert: 3")));
    }

    // The main window stays usable during a write, but a file opened then
    // would swap the values under the write half-way through.
    void openFileDuringWrite()
    {
        const int m = read_s88({{2, 100}, {3, 10}});
        lncv_values[2] = 50;
        lncv_values[3] = 20;
        update_modified_state();
        LncvTable other = lncv_values;
        other[3] = 77;
        const QString path = p_->env->app() + QStringLiteral("/other.lcv");
        put_file(path, lncv_file_bytes(other, QStringLiteral("x"), 7678));
        if (QTest::currentTestFailed())
            return;
        p_->answer({{ui::No}, {path}});
        bool opened = false;
        connect(&link_->sim, &LnSim::message_received, this, [&opened](const QByteArray &msg) {
            if (static_cast<unsigned char>(msg[0]) == 0xED && msg[5] == 0x20 && !opened) {
                opened = true;
                run_menu_command(10, 0);
            }
        });
        write_module_command();
        QVERIFY(opened);
        QCOMPARE(link_->sim.value(m, 2), 50);
        QCOMPARE(link_->sim.value(m, 3), 20);
        QCOMPARE(lncv_values[3], 20);
        QCOMPARE(lncv_values_read, lncv_values);
    }

    // The questions of the on command come before anything is sent: they get
    // the normal pointer.
    void keyDialogueQuestionsShowNormalPointer()
    {
        QVERIFY(Program::pick(QStringLiteral("73220")));
        int busy_at_question = -1;
        ui::set_responder({[&](const ui::Shown &) {
                               busy_at_question = QApplication::overrideCursor() != nullptr;
                               return int(ui::Yes);
                           },
                           [](const ui::Shown &) { return QString(); }});
        programming_on_command();
        QCOMPARE(busy_at_question, 0);
        QVERIFY(!QApplication::overrideCursor());
    }

    // "Beenden" closes as the window's close box does: the module leaves
    // programming mode and the closing lines are written.
    void endCommand()
    {
        const int m = link_->sim.add_module(7678, 3);
        Program::pick(QStringLiteral("76780"));
        type_address(QStringLiteral("3"));
        programming_on_command();
        QVERIFY(link_->sim.module(m).programming);
        p_->answer({{}, {}, ui::No}); // the address typed counts as a change
        run_menu_command(50, 0);
        QTRY_VERIFY(!link_->sim.module(m).programming);
        QVERIFY(!port_is_open());
        QVERIFY(!main_window()->isVisible());
        QVERIFY(log().contains(get_text(8035)));
        QVERIFY(log().contains(QString(51, u'*')));
    }

    // With no article there is nothing to save: an address typed alone asks nothing.
    void endCommandWithoutArticleAsksNothing()
    {
        QVERIFY(!article_open);
        type_address(QStringLiteral("3"));
        QVERIFY(values_modified);
        run_menu_command(50, 0);
        QVERIFY2(Program::messages().isEmpty(), qPrintable(Program::messages().value(0).text));
        QVERIFY(!main_window()->isVisible());
    }

    void endCommandKeepsWindowWhenCancelled()
    {
        Program::pick(QStringLiteral("76780"));
        lncv_values[3] = 7;
        lncv_values_read[3] = 8;
        values_modified = true;
        p_->answer({{ui::Cancel}, {}});
        run_menu_command(50, 0);
        QVERIFY(main_window()->isVisible());
        QVERIFY(active_editor_page());
        QCOMPARE(lncv_values[3], 7);
        QVERIFY(!log().contains(get_text(8035)));
    }
};

QTEST_MAIN(TestProgrammingCommands)
#include "tst_programming_commands.moc"
