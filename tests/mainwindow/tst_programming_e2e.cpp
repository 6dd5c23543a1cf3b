// The main road against the module simulator on a pseudo-terminal: programming
// on, read, edit, write, save and open, and the ways it fails.
#include "command_fixture.h"
#include "editors/framework/input_helpers.h"
#include "link/lncv_file.h"
#include "link/link.h"
#include "mainwindow/menu_commands.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QRadioButton>

using namespace cmdtest;

namespace
{

// The s88 adapter 76780 at address 3: software 12, start time 100, 10 s88
// modules, offset 0, report address 300.
const QMap<int, int> kModuleValues{{1, 12}, {2, 100}, {3, 10}, {4, 0}, {5, 300}};

// Types into a field of the editor as the user does: the old text replaced.
void type_into(const char *field, const QString &text)
{
    auto *box = page_control<QLineEdit>(QLatin1String(field));
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Tab on until the keyboard has left the controls that share the box's LNCV.
void leave_entry(QWidget *box)
{
    for (int i = 0; i < 4 && (QApplication::focusWidget() == box || same_entry(QApplication::focusWidget(), box)); ++i)
        tab_away();
    QVERIFY(!same_entry(QApplication::focusWidget(), box) && QApplication::focusWidget() != box);
}

bool buttons(bool on, bool off, bool read, bool write)
{
    return main_item_enabled(QStringLiteral("cmdAn")) == on && main_item_enabled(QStringLiteral("cmdAus")) == off &&
           main_item_enabled(QStringLiteral("cmdLNCVladen")) == read &&
           main_item_enabled(QStringLiteral("cmdSpeichern")) == write;
}

} // namespace

class TestProgrammingE2E : public QObject, ProgramOnSim
{
    Q_OBJECT
    int module_ = -1;

    QString log() const { return p_->env->log_text(); }

    // Article 76780 picked, address 3 typed into the toolbar, programming on.
    void switch_on()
    {
        QVERIFY(Program::pick(QStringLiteral("76780")));
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("3"));
        QCOMPARE(lncv_values[0], 3);
        click_main_button("btn1");
        QVERIFY(programming_on);
    }
    void open_and_read()
    {
        switch_on();
        click_main_button("btn3");
    }

    // The 8-input feedback module 73220 at address 30 read, its switch commands shown.
    int open_switch_commands(const QMap<int, int> &values)
    {
        const int m = link_->sim.add_module(7322, 30, values);
        QApplication::setActiveWindow(main_window());
        if (!Program::pick(QStringLiteral("73220")))
            return -1;
        QLineEdit *address = module_address_box();
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("30"));
        click_main_button("btn1");
        click_main_button("btn3");
        auto *more = page_control<QAbstractButton>(QStringLiteral("cmdErweitert"));
        if (!programming_on || !more)
            return -1;
        QTest::mouseClick(more, Qt::LeftButton);
        return m;
    }

    // The toolbar write, then "LNCV-Datei speichern unter...": the value of the LNCV in
    // the module and in the file.
    std::pair<int, int> write_and_save(int module, int lncv)
    {
        click_main_button("btn4");
        const QString path = p_->env->app() + QStringLiteral("/saved.lcv");
        p_->answer({{}, {path}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        return {link_->sim.value(module, lncv), parse_lncv_bytes(file_bytes(path)).values[lncv]};
    }

private slots:
    void init()
    {
        start();
        module_ = link_->sim.add_module(7678, 3, kModuleValues);
    }
    void cleanup() { stop(); }

    void mainRoad()
    {
        switch_on();
        QCOMPARE(lncv_count, 5);
        QVERIFY(port_is_open());
        QVERIFY(link_->sim.module(module_).programming);
        QCOMPARE(Program::panel(1), get_text(8009));
        QVERIFY(buttons(false, true, true, true));
        QVERIFY(log().contains(QStringLiteral(": Prog-MODE 7678 On: 3")));

        click_main_button("btn3");
        for (auto it = kModuleValues.begin(); it != kModuleValues.end(); ++it) {
            QCOMPARE(lncv_values[it.key()], it.value());
            QCOMPARE(lncv_values_read[it.key()], it.value());
        }
        QCOMPARE(lncv_values[0], 3);
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtStartzeit"))->text(), QStringLiteral("100"));
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtReportAdr"))->text(), QStringLiteral("300"));
        QCOMPARE(Program::panel(1), get_text(8015));
        QCOMPARE(Program::panel(2), get_text(9001));
        QVERIFY(buttons(false, true, true, true));
        QVERIFY(main_window()->isEnabled());
        QVERIFY(log().contains(QStringLiteral(": modul 7678 ausgelesen: 3")));

        type_into("txtAnzS88", QStringLiteral("20"));
        type_into("txtReportAdr", QStringLiteral("500"));
        QCOMPARE(lncv_values[3], 20);
        QCOMPARE(lncv_values[5], 500);

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 3), 20);
        QCOMPARE(link_->sim.value(module_, 5), 500);
        QCOMPARE(link_->sim.value(module_, 2), 100);
        QTRY_VERIFY(!link_->sim.module(module_).programming);
        QVERIFY(!programming_on);
        QVERIFY(!port_is_open());
        QVERIFY(!values_modified);
        QCOMPARE(lncv_values_read, lncv_values);
        QVERIFY(buttons(true, false, false, false));
        QCOMPARE(Program::panel(1), get_text(8011));
        QVERIFY(Program::messages().isEmpty());
        QVERIFY(log().contains(QStringLiteral(": in modul 7678 gespeichert: 3")));
        QVERIFY(log().contains(QStringLiteral(": Prog-MODE 7678 OFF: 3")));

        // Saved to a file, edited, and the file opened again.
        const QString path = p_->env->app() + QStringLiteral("/s88.lcv");
        p_->answer({{}, {path}});
        run_menu_command(30, 0);
        QVERIFY(parse_lncv_file(path));
        QCOMPARE(lncv_file_values[5], 500);
        type_into("txtStartzeit", QStringLiteral("50"));
        QCOMPARE(lncv_values[2], 50);
        p_->answer({{ui::No}, {path}});
        run_menu_command(10, 0);
        QCOMPARE(lncv_values[2], 100);
        QCOMPARE(lncv_values[5], 500);
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtStartzeit"))->text(), QStringLiteral("100"));
        QVERIFY(log().contains(QStringLiteral(": cv-datei geladen: 7678")));
    }

    // An address typed, then its colour taken by the keyboard (Tab, Space) or a click:
    // the colour takes the typed address, and that goes to the module and the file.
    void switchCommandColourTakesTypedAddress_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<bool>("left"); // else written with the keyboard still in the command
        QTest::newRow("Tab and Space") << true << true;
        QTest::newRow("click") << false << true;
        QTest::newRow("Tab and Space, written at once") << true << false;
        QTest::newRow("click, written at once") << false << false;
    }
    void switchCommandColourTakesTypedAddress()
    {
        QFETCH(bool, keyboard);
        QFETCH(bool, left);
        const int m = open_switch_commands({{0, 30}, {20, 1}, {64, 0}});
        QVERIFY(m >= 0);
        auto *box = page_control<QLineEdit>(QStringLiteral("Text1"), 64);
        auto *red = page_control<QRadioButton>(QStringLiteral("optRot"), 64);
        QVERIFY(box && red);
        QCOMPARE(box->text(), QStringLiteral("-"));
        retype_box(box, QStringLiteral("44"));
        if (keyboard) {
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), red);
            QCOMPARE(box->text(), QStringLiteral("44"));
            QTest::keyClick(red, Qt::Key_Space);
        } else {
            QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(6, red->height() / 2));
        }
        QCOMPARE(lncv_values[64], 440);
        if (left) {
            leave_entry(box);
            QCOMPARE(box->text(), QStringLiteral("44"));
            QVERIFY(red->isChecked());
        }
        QCOMPARE(write_and_save(m, 64), std::make_pair(440, 440));
        QVERIFY(Program::messages().isEmpty());
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("Text1"), 64)->text(), QStringLiteral("44"));
        QVERIFY(page_control<QRadioButton>(QStringLiteral("optRot"), 64)->isChecked());
    }

    // The expert view and back keep an address typed without a colour: the colour
    // clicked afterwards still takes it.
    void switchCommandAddressSurvivesTheExpertView()
    {
        const int m = open_switch_commands({{0, 30}, {20, 1}, {64, 0}});
        QVERIFY(m >= 0);
        auto *box = page_control<QLineEdit>(QStringLiteral("Text1"), 64);
        QVERIFY(box);
        retype_box(box, QStringLiteral("44"));
        QCOMPARE(lncv_values[64], 0);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        box = page_control<QLineEdit>(QStringLiteral("Text1"), 64);
        QCOMPARE(box->text(), QStringLiteral("44"));
        auto *green = page_control<QRadioButton>(QStringLiteral("optGreen"), 64);
        QTest::mouseClick(green, Qt::LeftButton, {}, QPoint(6, green->height() / 2));
        QCOMPARE(lncv_values[64], 441);
        QCOMPARE(write_and_save(m, 64), std::make_pair(441, 441));
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("Text1"), 64)->text(), QStringLiteral("44"));
    }

    // An address that makes a command above 65535 is refused as it is typed or its
    // colour chosen: the LNCV keeps its command, which the box shows once left and
    // the write and the file keep.
    void switchCommandNoLncvHolds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("then"); // a colour taken after: "", "click", "keys"
        QTest::addColumn<bool>("left");    // else written with the keyboard still in the command
        QTest::addColumn<QString>("kept"); // the box while the keyboard is in the command
        QTest::newRow("98765 typed") << "98765"
                                     << "" << true << "9876";
        QTest::newRow("6554 typed, green clicked") << "6554"
                                                   << "click" << true << "6554";
        QTest::newRow("9000 typed, Tab to red, arrow to green") << "9000"
                                                                << "keys" << true << "9000";
        QTest::newRow("98765 typed, written at once") << "98765"
                                                      << "" << false << "9876";
        QTest::newRow("9000 typed, arrow to green, written at once") << "9000"
                                                                     << "keys" << false << "9000";
    }
    void switchCommandNoLncvHolds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, then);
        QFETCH(bool, left);
        QFETCH(QString, kept);
        const int m = open_switch_commands({{0, 30}, {20, 1}, {62, 250}});
        QVERIFY(m >= 0);
        auto *box = page_control<QLineEdit>(QStringLiteral("Text1"), 62);
        auto *red = page_control<QRadioButton>(QStringLiteral("optRot"), 62);
        auto *green = page_control<QRadioButton>(QStringLiteral("optGreen"), 62);
        QVERIFY(box && red && green);
        QVERIFY(red->isChecked());
        ui::clear_shown();
        retype_box(box, typed);
        if (then == QLatin1String("click")) {
            QTest::mouseClick(green, Qt::LeftButton, {}, QPoint(6, green->height() / 2));
        } else if (then == QLatin1String("keys")) {
            // Tab reaches the colour chosen; an arrow key chooses the other.
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), red);
            QTest::keyClick(red, Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), green);
        }
        QCOMPARE(box->text(), kept);
        QCOMPARE(lncv_values[62], 250);
        // Refused at the fourth digit, and again by the fifth or the colour.
        const QList<ui::Shown> told = Program::messages();
        QCOMPARE(told.size(), 2);
        for (const ui::Shown &shown : told)
            QVERIFY2(shown.text.startsWith(QStringLiteral("Der Wert von LNCV 62 ist zu groß: ")),
                     qPrintable(shown.text));
        if (left) {
            leave_entry(box);
            QCOMPARE(box->text(), QStringLiteral("25"));
            QVERIFY(red->isChecked() && !green->isChecked());
            // The feedback window and back: the page shows what is held.
            QTest::mouseClick(page_control<QAbstractButton>(QStringLiteral("cmdBack")), Qt::LeftButton);
            QTest::mouseClick(page_control<QAbstractButton>(QStringLiteral("cmdErweitert")), Qt::LeftButton);
            QCOMPARE(page_control<QLineEdit>(QStringLiteral("Text1"), 62)->text(), QStringLiteral("25"));
        }
        ui::clear_shown();
        QCOMPARE(write_and_save(m, 62), std::make_pair(250, 250));
        QVERIFY(Program::messages().isEmpty());
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("Text1"), 62)->text(), QStringLiteral("25"));
        QVERIFY(page_control<QRadioButton>(QStringLiteral("optRot"), 62)->isChecked());
    }

    // A changed value no LNCV can hold (none of the pages stores one) stays unsent:
    // the write says which, keeps the window's values and does not report them saved.
    void unsendableValueIsNoSave()
    {
        open_and_read();
        type_into("txtAnzS88", QStringLiteral("20"));
        lncv_values[5] = 70000;
        click_main_button("btn4");
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Der Wert von LNCV 5 ist ungültig: 70000"));
        QCOMPARE(link_->sim.value(module_, 3), 20);
        QCOMPARE(link_->sim.value(module_, 5), 300);
        QCOMPARE(lncv_values[5], 70000);
        QCOMPARE(lncv_values[3], 20);
        QVERIFY(values_modified);
        QVERIFY(Program::panel(1) != get_text(8030));
        QVERIFY(Program::panel(2) != get_text(8883));
        QVERIFY(!log().contains(QStringLiteral("gespeichert: 3")));
        QVERIFY(log().contains(QStringLiteral(": form MDI cmdspeichern -->unsent: 4")));
        QVERIFY(!programming_on);
        QTRY_VERIFY(!link_->sim.module(module_).programming);
    }

    void silentModuleDuringRead()
    {
        link_->sim.options().answer_limit = 3; // the start and two reads
        open_and_read();
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, QStringLiteral("Modul Fehler: 2 !\r\nModul ist nicht vorhanden!"));
        QCOMPARE(shown.first().style, ui::Exclamation);
        QVERIFY(!programming_on);
        QVERIFY(!port_is_open());
        QVERIFY(!article_open);
        QVERIFY(!active_editor_page());
        QVERIFY(buttons(false, false, false, false));
        QVERIFY(main_window()->isEnabled());
        QVERIFY(Program::panel(1).isEmpty());
        QVERIFY(!log().contains(QStringLiteral("ausgelesen")));
        QVERIFY(log().contains(QStringLiteral("Modul ist nicht vorhanden!")));
    }

    void rejectedValueDuringWrite()
    {
        link_->sim.reject(module_, 5);
        open_and_read();
        type_into("txtAnzS88", QStringLiteral("20"));
        type_into("txtReportAdr", QStringLiteral("500"));
        click_main_button("btn4");
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QStringLiteral("Der Wert in CV 5 ")), qPrintable(shown.first().text));
        QCOMPARE(link_->sim.value(module_, 3), 20);
        QCOMPARE(link_->sim.value(module_, 5), 300);
        QCOMPARE(lncv_values[5], 300);
        // The editor shows what the module holds, not the refused value.
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtReportAdr"))->text(), QStringLiteral("300"));
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtAnzS88"))->text(), QStringLiteral("20"));
        QVERIFY(!programming_on);
        QTRY_VERIFY(!link_->sim.module(module_).programming);
    }

    void moduleStopsAnsweringDuringWrite()
    {
        open_and_read();
        type_into("txtStartzeit", QStringLiteral("50"));
        type_into("txtAnzS88", QStringLiteral("20"));
        type_into("txtAdressOffset", QStringLiteral("7"));
        type_into("txtReportAdr", QStringLiteral("500"));
        link_->sim.options().answer_limit = link_->sim.requests() + 2; // LNCV 2 and 3 get through
        click_main_button("btn4");
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text,
                 QStringLiteral("Modul Fehler: 2 !\r\nModul mit der Adresse 3 ist nicht vorhanden!"));
        QVERIFY(log().contains(QStringLiteral(": form MDI cmdspeichern -->Modul error NA: 2")));
        QVERIFY(!log().contains(QStringLiteral("gespeichert: 3")));
        QCOMPARE(link_->sim.value(module_, 2), 50);
        QCOMPARE(link_->sim.value(module_, 3), 20);
        QCOMPARE(link_->sim.value(module_, 4), 0);
        QCOMPARE(link_->sim.value(module_, 5), 300);
        // The unwritten edits stay, to be written again.
        QCOMPARE(lncv_values[4], 7);
        QCOMPARE(lncv_values[5], 500);
        QVERIFY(values_modified);
        QVERIFY(Program::panel(1) != get_text(8030));
        QVERIFY(!programming_on);
        QTRY_VERIFY(!link_->sim.module(module_).programming);
    }

    // The port's device goes away while programming is on (an interface
    // unplugged; here the simulator ends and a new one serves the same link):
    // the command fails as a port failure, not as a missing module, its stop
    // goes out over the new device, and programming switched on again opens it.
    // A module that only stops answering is still a missing module.
    void linkLostWhileProgramming_data()
    {
        QTest::addColumn<QString>("command"); // btn3 read, btn4 write
        QTest::addColumn<bool>("gone");       // else the module falls silent
        QTest::addColumn<bool>("noticed");    // the port has reported it before the command
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("logged");

        const QString check = QStringLiteral("Message kann nicht gesendet werden!\r\nBitte überprüfen Sie, ob der PC "
                                             "über die Serielle Schnittstelle mit der Kestrion verbunden ist.");
        // The stop went out over the link that is back: nothing more to say.
        const QStringList read_port{QStringLiteral("Com Port Fehlernr.: 1 !\r\n") + check};
        QTest::newRow("read, the port reported it first")
            << "btn3" << true << true << read_port << QStringLiteral(": COMPORT-ERROR Com Port Fehlernr.: 1 !");
        QTest::newRow("read at once") << "btn3" << true << false << read_port
                                      << QStringLiteral(": COMPORT-ERROR Com Port Fehlernr.: 1 !");
        QTest::newRow("write, the port reported it first")
            << "btn4" << true << true << QStringList{QStringLiteral("Com Port Fehler: 1 !\r\n") + check}
            << QStringLiteral(": form MDI cmdspeichern -->ComPort error: 1");
        QTest::newRow("read, the module silent")
            << "btn3" << false << false
            << QStringList{QStringLiteral("Modul Fehler: 2 !\r\nModul ist nicht vorhanden!")}
            << QStringLiteral(": MODUL-ERROR Modul Fehler: 2 !");
    }
    void linkLostWhileProgramming()
    {
        QFETCH(QString, command);
        QFETCH(bool, gone);
        QFETCH(bool, noticed);
        QFETCH(QStringList, shown);
        QFETCH(QString, logged);
        // Generous: on a busy machine a late answer must not pass for none.
        link_timings.start_reply = link_timings.read_reply = link_timings.write_reply = 0.5;
        const QString path = p_->env->temp() + QStringLiteral("/lnsim");
        auto sim = std::make_unique<LnSim>();
        QVERIFY2(sim->start() && sim->link(path), qPrintable(sim->error_text()));
        int m = sim->add_module(7678, 3, kModuleValues);
        ComPort = path;
        open_and_read();
        QCOMPARE(lncv_values[5], 300);
        if (command == QLatin1String("btn4"))
            type_into("txtReportAdr", QStringLiteral("500"));

        if (gone) {
            sim.reset(); // the device goes; a new one comes at the same link
            sim = std::make_unique<LnSim>();
            QVERIFY2(sim->start() && sim->link(path), qPrintable(sim->error_text()));
            m = sim->add_module(7678, 3, {{5, 400}});
            if (noticed)
                QTRY_VERIFY_WITH_TIMEOUT(port_device_gone(), 20000);
        } else {
            sim->options().silent = true;
        }
        ui::clear_shown();
        click_main_button(command.toLatin1().constData());
        QStringList texts;
        for (const ui::Shown &s : Program::messages()) {
            texts << s.text;
            QVERIFY(s.style & (ui::Exclamation | ui::Critical));
        }
        QCOMPARE(texts, shown);
        QVERIFY2(log().contains(logged), qPrintable(log().right(400)));
        if (gone)
            QVERIFY(!sim->module(m).programming);
        if (command == QLatin1String("btn3")) {
            QVERIFY(!programming_on);
            QVERIFY(!port_is_open());
            QVERIFY(!active_editor_page());
            QVERIFY(buttons(false, false, false, false));
            QVERIFY(main_window()->isEnabled());
            // The user picks the module again and switches programming on.
            sim->options().silent = false;
            switch_on();
        } else {
            QVERIFY(values_modified);
            QVERIFY(buttons(true, false, false, false));
            click_main_button("btn1");
        }
        QVERIFY2(Program::messages().size() == shown.size(), qPrintable(Program::messages().last().text));
        QVERIFY(programming_on);
        QVERIFY(sim->module(m).programming);
        click_main_button("btn3");
        QCOMPARE(Program::messages().size(), shown.size());
        QCOMPARE(Program::panel(1), get_text(8015));
        QCOMPARE(lncv_values[5], gone ? 400 : 300);
        QCOMPARE(lncv_values_read[5], lncv_values[5]);
    }
};

QTEST_MAIN(TestProgrammingE2E)
#include "tst_programming_e2e.moc"
