// The mode pages against simulated automation modules over the real link on a
// pseudo-terminal: an 81410 read into the mode and feedback properties pages,
// saved and reopened; the software-version read; the reset commands.
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/modes/reset_dialog.h"
#include "first_page_fixture.h"
#include "link/lncv_file.h"
#include "linked_program.h"
#include "mainwindow/main_window.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QRadioButton>

using namespace linked;
using namespace modetest;

namespace
{
// An 81410 at address 3: block point, RailCom counts 4 and 5, restart 20 s,
// startup 3 s, both tracks' feedback properties and the report address.
const QMap<int, int> k81410{{0, 3},   {1, 0},     {2, 7},     {14, 5},    {15, 1},    {16, 0},     {17, 4},
                            {18, 20}, {19, 6},    {130, 101}, {131, 10},  {132, 20},  {133, 1231}, {134, 2040},
                            {137, 3}, {140, 102}, {143, 451}, {147, 255}, {150, 2000}};

ResetDialog *reset_dialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<ResetDialog *>(w); d && d->isVisible())
            return d;
    return nullptr;
}
} // namespace

class TestModePagesE2E : public QObject, LinkedProgram
{
    Q_OBJECT

    QString log() const { return p_->env->log_text(); }
    // An 8151 at address 5 with software 2.0.5, its page open and the address typed.
    int open_8151(const QString &address = QStringLiteral("5"))
    {
        const int m = link_->sim.add_module(8151, 5, {{2, 23}, {15, 1}, {16, 205}});
        if (!open_article(QStringLiteral("81510")))
            QTest::qFail("81510 opens no page", __FILE__, __LINE__);
        type_address(address);
        return m;
    }
    // The feedback properties of the 8141 at address 5 as the user reaches them:
    // 81410 double-clicked in the article list, the module read, the mode page's button.
    void read_into_feedback_page()
    {
        double_click_article(QStringLiteral("81410"));
        QVERIFY(qobject_cast<ModePage *>(active_editor_page()));
        retype_box(module_address_box(), QStringLiteral("5"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn3");
        QVERIFY(!values_modified);
        click(QStringLiteral("cmdRueckmelder"));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_10"));
    }
    // Programming on, the reset dialog opened and its second option chosen.
    ResetDialog *choose_reset()
    {
        click_main_button("btn1");
        if (!programming_on || !enabled(QStringLiteral("cmdLoeschen")))
            return nullptr;
        click(QStringLiteral("cmdLoeschen"));
        ResetDialog *d = reset_dialog();
        if (d)
            d->findChild<QRadioButton *>(QStringLiteral("Option1_2"))->click();
        ui::clear_shown();
        return d;
    }

private slots:
    void initTestCase()
    {
        quiet_offscreen_size_hints_e2e();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void init()
    {
        start();
        KonstanteA = 1566;
        Spurweite = 2;
    }
    void cleanup() { stop(); }

    void readSaveReopen81410()
    {
        link_->sim.add_module(8141, 3, k81410);
        QVERIFY(open_article(QStringLiteral("81410")));
        QCOMPARE(lncv_count, 150);
        switch_on_at(QStringLiteral("3"));
        QVERIFY(enabled(QStringLiteral("cmdLoeschen")));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        QVERIFY(on(QStringLiteral("opFunktion"), 5));
        QCOMPARE(editor_kind, 2);
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"))->text(), QStringLiteral("5"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("4"));
        QCOMPARE(ctl<QSlider>(QStringLiteral("Slider2"))->value(), 20);
        QCOMPARE(ctl<QSlider>(QStringLiteral("Slider1"))->value(), 6);
        QVERIFY(on(QStringLiteral("chkAllgOpt"), 0));
        QVERIFY(!values_modified);

        click(QStringLiteral("cmdRueckmelder"));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_10"));
        btn(QStringLiteral("cmdOK"))->setFocus();
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 130)->text(), QStringLiteral("101"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 133)->text(), QStringLiteral("123"));
        QVERIFY(on(QStringLiteral("optRG"), 333));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 134)->text(), QStringLiteral("204"));
        QVERIFY(on(QStringLiteral("optRG"), 234));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 143)->text(), QStringLiteral("45"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 147)->text(), QStringLiteral("255"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 150)->text(), QStringLiteral("2000"));
        type_into(QStringLiteral("Text"), 131, QStringLiteral("25"));
        click(QStringLiteral("optRG"), 234 + 100); // second command of track 1 to green
        QCOMPARE(lncv_values[131], 25);
        QCOMPARE(lncv_values[134], 2041);
        click(QStringLiteral("cmdOK"));
        auto *restart = ctl<QSlider>(QStringLiteral("Slider2"));
        restart->setFocus();
        QTest::keyClick(restart, Qt::Key_Right);
        QCOMPARE(lncv_values[18], 21);

        const QString path = p_->env->dir() + QStringLiteral("/m8141.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        const LncvTable saved = lncv_values;
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        QVERIFY(close_editor_form(active_editor_page()));
        QVERIFY(!programming_on);

        QVERIFY(open_article(QStringLiteral("81410")));
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        int mode = 0;
        read_lncv_file(mode);
        fill_current_editor();
        for (int n : {14,  15,  16,  17,  18,  19,  130, 131, 132, 133, 134, 135,
                      136, 137, 140, 141, 142, 143, 144, 145, 146, 147, 150})
            QCOMPARE(lncv_values[n], saved[n]);
        QCOMPARE(ctl<QSlider>(QStringLiteral("Slider2"))->value(), 21);
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("4"));
        click(QStringLiteral("cmdRueckmelder"));
        btn(QStringLiteral("cmdOK"))->setFocus();
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 131)->text(), QStringLiteral("25"));
        QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), 134)->text(), QStringLiteral("204"));
        QVERIFY(on(QStringLiteral("optRG"), 334));
    }

    // New values without a row's command (0, or none in a file) show "-" and
    // neither colour there, as a page opened afresh does, not the colour the
    // values before had; an address typed there goes out in the colour clicked.
    void feedbackRowWithoutCommand_data()
    {
        QTest::addColumn<bool>("from_file");
        QTest::addColumn<int>("value");
        QTest::newRow("read, 0") << false << 0;
        QTest::newRow("file, 0") << true << 0;
        QTest::newRow("file, no value") << true << kNoValue;
    }
    void feedbackRowWithoutCommand()
    {
        QFETCH(bool, from_file);
        QFETCH(int, value);
        const QString rg = QStringLiteral("optRG");
        const int m = link_->sim.add_module(8141, 5, {{133, 1231}, {143, 450}});
        read_into_feedback_page();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(on(rg, 333) && on(rg, 243));
        if (from_file) {
            LncvTable file = lncv_values;
            file[133] = file[143] = value;
            const QString path = p_->env->dir() + QStringLiteral("/no_command.lcv");
            QVERIFY(write_lncv_file(file, path, QStringLiteral("Test")));
            p_->answer(cmdtest::Script{{ui::No}, {path}, ui::No});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
            // Offscreen the closed menu takes the activation, where a window
            // manager hands it back to the main window.
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(main_window());
            QVERIFY(QTest::qWaitForWindowActive(main_window()));
        } else {
            link_->sim.set_value(m, 133, value);
            link_->sim.set_value(m, 143, value);
            click_main_button("btn3");
        }
        for (int n : {133, 143}) {
            QCOMPARE(lncv_values[n], value);
            QCOMPARE(ctl<QLineEdit>(QStringLiteral("Text"), n)->text(), QStringLiteral("-"));
            QVERIFY(!on(rg, n + 100));
            QVERIFY(!on(rg, n + 200));
        }
        retype_box(ctl<QLineEdit>(QStringLiteral("Text"), 133), QStringLiteral("45"));
        click(rg, 233);
        QCOMPARE(lncv_values[133], 450);
        ui::clear_shown();
        click_main_button("btn4");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'|')));
        QCOMPARE(link_->sim.value(m, 133), 450);
        QVERIFY(on(rg, 233) && !on(rg, 333));
    }

    // Red clicked on a row without a command stores nothing until an address
    // follows. The toolbar write of another row's change in between keeps it
    // while the keyboard stays in the row, and the address then goes out red; a
    // row left for another shows what its LNCV holds: no colour, and the address
    // goes out green.
    void feedbackColourBeforeAddress_data()
    {
        QTest::addColumn<int>("then"); // 0 stays on the option, 1 clicks the row's box, 2 another row's
        QTest::addColumn<int>("stored");
        QTest::newRow("keyboard on the option") << 0 << 70;
        QTest::newRow("keyboard in the row's box") << 1 << 70;
        QTest::newRow("row left for another") << 2 << 71;
    }
    void feedbackColourBeforeAddress()
    {
        QFETCH(int, then);
        QFETCH(int, stored);
        const QString rg = QStringLiteral("optRG");
        const int m = link_->sim.add_module(8141, 5, {{131, 10}, {134, 0}});
        read_into_feedback_page();
        if (QTest::currentTestFailed())
            return;
        auto *delay = ctl<QLineEdit>(QStringLiteral("Text"), 131);
        retype_box(delay, QStringLiteral("25"));
        auto *box = ctl<QLineEdit>(QStringLiteral("Text"), 134);
        QCOMPARE(box->text(), QStringLiteral("-"));
        click(rg, 234);
        QVERIFY(on(rg, 234));
        QCOMPARE(lncv_values[134], 0);
        if (then == 1)
            click_box(box);
        else if (then == 2)
            click_box(delay);
        QWidget *keyboard = QApplication::focusWidget();
        ui::clear_shown();
        click_main_button("btn4");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join(u'|')));
        QCOMPARE(link_->sim.value(m, 131), 25);
        QCOMPARE(QApplication::focusWidget(), keyboard);
        QCOMPARE(on(rg, 234), then != 2);
        QVERIFY(!on(rg, 334));
        if (then != 1)
            click_box(box);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(box->text(), QStringLiteral("7"));
        QCOMPARE(lncv_values[134], stored);
        click_main_button("btn1"); // the write switched programming off
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 134), stored);
    }

    // An address typed into a row with neither colour chosen stores green, and
    // the row shows green at once, the keyboard still in its box, and through a
    // command that sends it. A number refused after it (above 2048) takes the
    // colour with it: the row shows what is held, the command that went out or none.
    void feedbackAddressShowsItsColour_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("no command") << "";
        QTest::newRow("toolbar write") << "write";
        QTest::newRow("Save As") << "save as";
    }
    void feedbackAddressShowsItsColour()
    {
        QFETCH(QString, command);
        const QString rg = QStringLiteral("optRG");
        const int m = link_->sim.add_module(8141, 5, {{134, 0}});
        read_into_feedback_page();
        if (QTest::currentTestFailed())
            return;
        auto *box = ctl<QLineEdit>(QStringLiteral("Text"), 134);
        QVERIFY(!on(rg, 234) && !on(rg, 334));
        click_box(box);
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(lncv_values[134], 71);
        QVERIFY(on(rg, 334) && !on(rg, 234));
        int held = 0; // what a refused number puts back
        if (command == QLatin1String("write")) {
            click_main_button("btn4");
            QCOMPARE(link_->sim.value(m, 134), 71);
            held = 71;
        } else if (command == QLatin1String("save as")) {
            const QString path = p_->env->dir() + QStringLiteral("/colour.lcv");
            p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(main_window());
            QVERIFY(QTest::qWaitForWindowActive(main_window()));
            QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[134], 71);
            held = 71;
        }
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->text(), QStringLiteral("7"));
        QVERIFY(on(rg, 334) && !on(rg, 234));
        ui::clear_shown();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("999"));
        QCOMPARE(messages().size(), 1);
        QCOMPARE(lncv_values[134], held);
        QCOMPARE(box->text(), held ? QStringLiteral("7") : QStringLiteral("-"));
        QCOMPARE(on(rg, 334), held == 71);
        QVERIFY(!on(rg, 234));
    }

    // An old software version (LNCV 16 up to 201) takes the last two modes
    // away, but not on the 814x family: new values there leave them enabled,
    // whether read from the module or loaded from a file.
    void familyModesAfterNewValues_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("from_file");
        QTest::addColumn<bool>("modes_enabled");
        for (const bool file : {false, true}) {
            const char *how = file ? "file" : "read";
            QTest::addRow("81400 %s", how) << "81400" << 8140 << file << true;
            QTest::addRow("81410 %s", how) << "81410" << 8141 << file << true;
            QTest::addRow("81510 %s", how) << "81510" << 8151 << file << false;
        }
    }
    void familyModesAfterNewValues()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QFETCH(bool, from_file);
        QFETCH(bool, modes_enabled);
        const QMap<int, int> values{{0, 13}, {2, 3}, {16, 0}};
        link_->sim.add_module(code, 13, values);
        QVERIFY(open_article(article));
        switch_on_at(QStringLiteral("13"));
        if (from_file) {
            LncvTable file = lncv_values;
            for (auto [n, v] : values.asKeyValueRange())
                file[n] = v;
            const QString path = p_->env->dir() + QStringLiteral("/old.lcv");
            QVERIFY(write_lncv_file(file, path, QStringLiteral("Test")));
            p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
        } else {
            click_main_button("btn3");
        }
        QCOMPARE(lncv_values[16], 0);
        QCOMPARE(lncv_values[2], 3);
        QCOMPARE(enabled(QStringLiteral("opFunktion"), 9), modes_enabled);
        QCOMPARE(enabled(QStringLiteral("opFunktion"), 10), modes_enabled);
    }

    void softwareVersionRead()
    {
        const int m = open_8151();
        QVERIFY(!enabled(QStringLiteral("opFunktion"), 9));
        // While the module is asked, the button takes no second click.
        QList<bool> enabled_while_asking;
        auto probe = connect(&link_->sim, &LnSim::message_received, this,
                             [&enabled_while_asking] { enabled_while_asking << enabled(QStringLiteral("Command1")); });
        click(QStringLiteral("Command1"));
        disconnect(probe);
        QVERIFY(!enabled_while_asking.isEmpty());
        QVERIFY(!enabled_while_asking.contains(true));
        QCOMPARE(lncv_values[16], 205);
        QCOMPARE(lncv_values_read[16], 205);
        QVERIFY(on(QStringLiteral("optSWversion"), 1));
        QVERIFY(enabled(QStringLiteral("opFunktion"), 9) && enabled(QStringLiteral("opFunktion"), 10));
        QVERIFY(!programming_on);
        QVERIFY(enabled(QStringLiteral("Command1")));
        QVERIFY(!link_->sim.module(m).programming);

        // The module starts but does not give LNCV 16: reported, LNCV 16 kept,
        // programming off all the same.
        link_->sim.ignore(m, 16);
        link_->sim.set_value(m, 16, 100);
        link_timings.read_reply = SimLink::kShortWait;
        ui::clear_shown();
        click(QStringLiteral("Command1"));
        QCOMPARE(lncv_values[16], 205);
        QVERIFY(!programming_on);
        QCOMPARE(messages(), QStringList{get_text(1638) + QStringLiteral("2 !\r\n") + get_text(1639) +
                                         QStringLiteral("5") + get_text(1640)});
        QVERIFY(log().contains(QStringLiteral(": form 81510 cmdSW read -->modul error: 2")));
        QVERIFY(enabled(QStringLiteral("Command1")));
        // The read hands the keyboard to the toolbar's address, which takes what is typed.
        QCOMPARE(QApplication::focusWidget(), module_address_box());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QCOMPARE(module_address_text(), QStringLiteral("7"));
    }

    void softwareVersionSilentModule()
    {
        open_8151();
        link_->sim.options().silent = true;
        SimLink::short_waits();
        ui::clear_shown();
        click(QStringLiteral("Command1"));
        // The programming command reports first, then the page.
        QVERIFY(messages().size() >= 1);
        QCOMPARE(messages().last(),
                 get_text(1638) + QStringLiteral("2 !\r\n") + get_text(1639) + QStringLiteral("5") + get_text(1640));
        QVERIFY(log().contains(QStringLiteral(": form 81510 cmdSW read -->modul error: 2")));
        QCOMPARE(lncv_values[16], kNoValue);
        QVERIFY(enabled(QStringLiteral("Command1")));
    }

    void softwareVersionWithoutAddress()
    {
        open_8151(QString());
        ui::clear_shown();
        click(QStringLiteral("Command1"));
        QCOMPARE(messages(), QStringList{get_text(1633) + QStringLiteral("0 !\r\n") + get_text(1634)});
        QVERIFY(log().contains(QStringLiteral(": form 81510 cmdSW read -->keine Adresse eingegeben: 0")));
        QCOMPARE(link_->sim.requests(), 0);
        QVERIFY(link_->sim.received().isEmpty());
    }

    void resetAcknowledged()
    {
        const int m = open_8151();
        ResetDialog *d = choose_reset();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("8151") + get_text(7350));
        QPointer<ResetDialog> dialog(d);
        p_->answer(cmdtest::Script{{}, {}, ui::No}); // the typed address is not saved
        QList<bool> enabled_while_asking;
        auto probe = connect(&link_->sim, &LnSim::message_received, this, [&enabled_while_asking, dialog] {
            if (dialog)
                enabled_while_asking << dialog->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled();
        });
        d->findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
        disconnect(probe);
        QVERIFY(!enabled_while_asking.isEmpty());
        QVERIFY(!enabled_while_asking.contains(true));
        QCOMPARE(link_->sim.value(m, 2), 98);
        QVERIFY(!programming_on);
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QVERIFY(!active_editor_page());
        QCOMPARE(Program::messages().size(), 1); // the save question only
    }

    void resetFailures_data()
    {
        QTest::addColumn<int>("fault"); // 0 silent, 1 rejecting, 2 the interface gone
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("no answer") << 0
                                   << get_text(7347) + QStringLiteral("2 !\r\n") + get_text(7348) +
                                          QStringLiteral("5") + get_text(7349)
                                   << ": form reset cmdClear -->modul error: not connected 2";
        QTest::newRow("rejected") << 1
                                  << get_text(8923) + QStringLiteral(" 3 !\r\n") + get_text(8924) +
                                         QStringLiteral("2") + get_text(8925)
                                  << ": form reset cmdClear -->rejected: 3";
        QTest::newRow("port gone") << 2 << get_text(7345) + QStringLiteral("1!\r\n") + get_text(7346)
                                   << "; form reset cmdClear -->Comport error: 1";
    }
    void resetFailures()
    {
        QFETCH(int, fault);
        const int m = open_8151();
        ResetDialog *d = choose_reset();
        QVERIFY(d);
        if (fault == 0) {
            link_->sim.options().silent = true;
            SimLink::short_waits();
        } else if (fault == 1)
            link_->sim.reject(m, 2);
        else
            link_->sim.hang_up();
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        d->findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
        QCOMPARE(link_->sim.value(m, 2), 23);
        QFETCH(QString, message);
        QVERIFY(!messages().isEmpty());
        QCOMPARE(messages().first(), message);
        QFETCH(QString, logged);
        QVERIFY2(log().contains(logged), qPrintable(log()));
        // The page has closed; the dialog stays, and cannot send again.
        QVERIFY(!active_editor_page());
        QVERIFY(d->isVisible());
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
        d->findChild<QRadioButton *>(QStringLiteral("Option1_3"))->click();
        QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("cmdClear"))->isEnabled());
        d->close();
    }

    // What the user enters on the mode page, on the page its "&weiter" opens or on
    // the feedback properties, read from the module first: the LNCV holds what the
    // complete entry means or what it held before the number was typed, and the
    // toolbar's write and "speichern unter" take that out.
    void entriesWrittenAndSaved_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QList<int>>("module"); // LNCV, value, ...
        QTest::addColumn<QStringList>("steps"); // steps of the first pages' fixture
        QTest::addColumn<QString>("message");   // the one message expected beyond "msg" steps
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        const QString minimum = get_text(8868) + QStringLiteral("8") + get_text(8869);
        QTest::newRow("81510 exit, group then a click into the route box")
            << "81510" << QList<int>{2, 9, 7, 0, 8, 20241, 15, 1, 16, 205}
            << QStringList{"click cmdWeiter",     "click opSchalt2_0", "click opSchalt2_2",
                           "type txtGruppe2_0 1", "click txtStr2_0",   "text txtGruppe2_0 1",
                           "type txtStr2_0 4",    "leave txtStr2_0",   "text txtGruppe2_0 1"}
            << QString() << 8 << 20021;
        QTest::newRow("81500 exit, group then Tab into the route box")
            << "81500" << QList<int>{2, 9, 7, 20241, 8, 0}
            << QStringList{"click cmdWeiter",     "click opSchalt1_0",  "click opSchalt1_2", "type txtGruppe_0 2",
                           "key txtGruppe_0 Tab", "text txtGruppe_0 2", "type txtStr_0 5"}
            << QString() << 7 << 20110;
        QTest::newRow("81400 entry, route number refused")
            << "81400" << QList<int>{2, 8, 7, 20241}
            << QStringList{"click cmdWeiter",     "click opSchalt1_0", "click opSchalt1_2", "type txtGruppe_0 1",
                           "key txtGruppe_0 Tab", "type txtStr_0 17",  "msg 8667",          "leave txtStr_0",
                           "text txtGruppe_0 3",  "text txtStr_0 16"}
            << QString() << 7 << 20241;
        // A minus and a digit: the box's range message, and the module keeps its value.
        QTest::newRow("81500 entry, route number -5 refused")
            << "81500" << QList<int>{2, 8, 7, 20241}
            << QStringList{"click cmdWeiter", "type txtStr_0 -5", "msg 8667",          "text txtStr_0 -",
                           "leave txtStr_0",  "text txtStr_0 16", "text txtGruppe_0 3"}
            << QString() << 7 << 20241;
        QTest::newRow("81510 exit, target speed -5 refused")
            << "81510" << QList<int>{2, 9, 9, 40, 15, 1, 16, 205}
            << QStringList{"click cmdWeiter", "type Text6 -5", "msg 8792", "text Text6 ~",
                           "leave Text6",     "text Text6 40", "on Check3"}
            << QString() << 9 << 40;
        QTest::newRow("81510 exit, route group 10 refused")
            << "81510" << QList<int>{2, 9, 7, 20241, 15, 1, 16, 205}
            << QStringList{"click cmdWeiter", "clear txtGruppe_0", "type txtGruppe_0 10",
                           "msg 8666",        "leave txtGruppe_0", "text txtGruppe_0 3"}
            << QString() << 7 << 20241;
        QTest::newRow("81510 settings, Text12 300 refused")
            << "81510" << QList<int>{2, 9, 5, 7, 15, 1, 16, 205}
            << QStringList{"click cmdWeiter", "type Text12 300", "msg 8783", "leave Text12", "text Text12 7"}
            << QString() << 5 << 7;
        // The distance, its check box and the gauges are one entry.
        QTest::newRow("81510 distance typed, then the check ticked")
            << "81510" << QList<int>{2, 4, 14, 0, 15, 1, 16, 205}
            << QStringList{"click opSpur_2", "off chkGeschwindigkeit",   "type Text2 20", "click chkGeschwindigkeit",
                           "text Text2 20",  "leave chkGeschwindigkeit", "text Text2 20"}
            << QString() << 14 << 31320;
        QTest::newRow("81510 distance 5, then H0 clicked")
            << "81510" << QList<int>{2, 4, 14, 31320, 15, 1, 16, 205}
            << QStringList{"click opSpur_2", "on chkGeschwindigkeit", "type Text2 5", "click opSpur_2",
                           "text Text2 8",   "leave Text2",           "text Text2 20"}
            << minimum << 14 << 31320;
        QTest::newRow("81500 distance 5, then N clicked")
            << "81500" << QList<int>{2, 4, 14, 31320}
            << QStringList{"click opSpur_2", "type Text2 5", "click opSpur_0", "text Text2 8",
                           "lncv 14 31320",  "leave Text2",  "text Text2 11"}
            << minimum << 14 << 31320;
        // A distance below the minimum, typed and left, gets the minimum message and
        // keeps the user in the box until it is mended; a "-" is turned away.
        QTest::newRow("81500 distance -5 typed and left, then emptied")
            << "81500" << QList<int>{2, 4, 14, 31320}
            << QStringList{"click opSpur_2", "type Text2 -5", "text Text2 5", "key Tab",     "text Text2 5",
                           "focus? Text2",   "lncv 14 31320", "clear Text2",  "leave Text2", "text Text2 20"}
            << minimum << 14 << 31320;
        QTest::newRow("81510 distance 7 typed and left, then 30")
            << "81510" << QList<int>{2, 4, 14, 31320, 15, 1, 16, 205}
            << QStringList{"click opSpur_2", "type Text2 7", "key Tab",     "focus? Text2", "lncv 14 31320",
                           "clear Text2",    "type Text2 30", "leave Text2", "text Text2 30"}
            << minimum << 14 << 46980;
        // The tick refused: the measurement stays off, as the module has it.
        QTest::newRow("81510 distance 6, then the check ticked")
            << "81510" << QList<int>{2, 4, 14, 0, 15, 1, 16, 205}
            << QStringList{"click opSpur_2", "type Text2 6", "click chkGeschwindigkeit", "off chkGeschwindigkeit",
                           "text Text2 8",   "leave Text2",  "off chkGeschwindigkeit",   "text Text2 8"}
            << minimum << 14 << 0;
        // A "-" and a digit in an entry-signal box: its range message, and the panel
        // shows no turnout of the digits.
        QTest::newRow("81500 block point, entry signal -5")
            << "81500" << QList<int>{2, 7, 7, 0, 8, 0}
            << QStringList{"click cmdWeiter", "type Text4 -5",   "msg 8787",       "text Text4 -",
                           "off Check2",      "off opSchalt1_0", "text Text2_0 -", "lncv 7 0",
                           "leave Text4",     "text Text4 -",    "off Check2"}
            << QString() << 7 << 0;
        QTest::newRow("81510 block point, preceding entry signal -5 over 12")
            << "81510" << QList<int>{2, 7, 7, 0, 8, 121, 15, 1, 16, 205}
            << QStringList{"click cmdWeiter", "text Text5 12",  "type Text5 -5", "msg 1717",       "text Text5 -",
                           "off opSchalt2_0", "text Text2_1 -", "lncv 8 121",    "leave Text5",    "text Text5 12",
                           "on Check2",       "shown Frame6_1", "on opRG2_1",    "text Text2_1 12"}
            << QString() << 8 << 121;
        QTest::newRow("81500 sensor address 70000 refused")
            << "81500" << QList<int>{2, 1, 0, 5, 1, 33}
            << QStringList{"type txtAdrSen_1 70000", "leave txtAdrSen_1", "text txtAdrSen_1 33"} << QString() << 1
            << 33;
        QTest::newRow("81410 feedback delay 256 refused")
            << "81410" << QList<int>{2, 4, 147, 3}
            << QStringList{"click cmdRueckmelder", "type Text_147 256", "leave Text_147", "text Text_147 3"}
            << get_text(1781) + QStringLiteral("147") + get_text(1782) << 147 << 3;
    }
    void entriesWrittenAndSaved()
    {
        QFETCH(QString, article);
        QFETCH(QList<int>, module);
        QMap<int, int> values{{0, 5}};
        for (qsizetype i = 0; i + 1 < module.size(); i += 2)
            values[module[i]] = module[i + 1];
        const int m = link_->sim.add_module(article.left(4).toInt(), 5, values);
        QVERIFY(open_article(article));
        QTest::qWait(20); // the family's hints, if any, come after the activation
        switch_on_at(QStringLiteral("5"));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        ui::clear_shown();
        QFETCH(QStringList, steps);
        for (const QString &step : steps) {
            QString why;
            QVERIFY2(fpt::run_step(step, why), qPrintable(why));
        }
        QFETCH(QString, message);
        QCOMPARE(::shown_messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QFETCH(int, lncv);
        QFETCH(int, value);
        QCOMPARE(lncv_values[lncv], value);

        ui::clear_shown();
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, lncv), value);
        QVERIFY2(::shown_messages().isEmpty(), qPrintable(::shown_messages().join(u'|')));
        const QString path = p_->env->dir() + QStringLiteral("/entries.lcv");
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], value);
    }

private:
    static void quiet_offscreen_size_hints_e2e()
    {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            if (!msg.contains(QLatin1String("propagateSizeHints")) && !msg.contains(QLatin1String("This plugin")))
                fprintf(stderr, "%s\n", qPrintable(msg));
        });
    }
};

QTEST_MAIN(TestModePagesE2E)
#include "tst_mode_pages_e2e.moc"
