// The switch-panel editor against a simulated module over the real link: a read
// fills the shown aid, an aid edit is written, the module is cleared (and fails
// to be), and an LNCV file with entries of all four aids goes round unchanged.
#include "mainwindow/command_fixture.h"

#include "link/link.h"
#include "link/lncv_file.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/programming_commands.h"
#include "services/programming_state.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

using namespace cmdtest;

namespace
{

struct Request {
    int command, article, lncv, value;
};

// The LNCV requests the program sent (read 0x21, write 0x20), starts left out.
QList<Request> requests(const LnSim &sim, int command)
{
    QList<Request> out;
    for (const QByteArray &m : sim.received()) {
        if (m.size() != 15 || static_cast<unsigned char>(m[0]) != 0xED)
            continue;
        const int pxct = m[6];
        auto byte = [&](int k) { return (m[7 + k] & 0x7F) | (((pxct >> k) & 1) << 7); };
        const bool start = byte(6) & 0x80;
        if (m[5] != command || start)
            continue;
        out.append({command, byte(0) | byte(1) << 8, byte(2) | byte(3) << 8, byte(4) | byte(5) << 8});
    }
    return out;
}

void click_page(const QString &name, int index = -1)
{
    auto *b = page_control<QAbstractButton>(name, index);
    QVERIFY2(b, qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

QString page_text(const QString &name, int index = -1)
{
    auto *e = page_control<QLineEdit>(name, index);
    return e ? e->text() : QStringLiteral("<none>");
}

// Tab k (1-based) of the aid's tab strip, clicked.
void click_strip_tab(int k)
{
    auto *strip = page_control<QTabWidget>(QStringLiteral("SSTab1"));
    QVERIFY(strip);
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(k - 1).center());
    QCOMPARE(strip->currentIndex(), k - 1);
}

// The caption of tab k (1-based) of the aid's tab strip.
QString tab_caption(int k)
{
    auto *strip = page_control<QTabWidget>(QStringLiteral("SSTab1"));
    return strip ? strip->tabText(k - 1) : QString();
}

// A key picked in a key list with the keyboard.
void pick_key(const QString &name, int index, int key)
{
    auto *list = page_control<QComboBox>(name, index);
    QVERIFY(list);
    list->setFocus(Qt::TabFocusReason);
    while (list->currentIndex() < key)
        QTest::keyClick(list, Qt::Key_Down);
}

} // namespace

class TestSwitchPanelLink : public QObject, ProgramOnSim
{
    Q_OBJECT
    int module_ = -1;

    // The start window, module 5 in programming mode; then aid n when n > 0.
    void switch_on(int aid = 0)
    {
        QVERIFY(Program::pick_and_program(QStringLiteral("74300"), QStringLiteral("5")));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74300"));
        if (aid > 0)
            click_page(QStringLiteral("Command1"), aid - 1);
    }

    // Aid 3, tab 3: an entry begun as the user begins it, which stores nothing
    // yet: the tab ticked, a key, the route kind chosen and group 2 typed alone.
    void begin_route_entry()
    {
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        switch_on(3);
        click_strip_tab(3);
        click_page(QStringLiteral("chkVerwenden"), 30);
        pick_key(QStringLiteral("cmbST"), 30, 4);
        click_page(QStringLiteral("opSchalt1"), 32);
        retype_box(page_control<QLineEdit>(QStringLiteral("txtGruppe"), 30), QStringLiteral("2"));
    }

private slots:
    void init()
    {
        start();
        module_ = link_->sim.add_module(7430, 5, {{1, 3}, {11, 51}, {21, 50}, {100, 20}, {123, 20010}, {150, 7}});
    }
    void cleanup() { stop(); }

    void readFillsShownAidAndEditIsWritten()
    {
        switch_on(4);
        link_->sim.clear_log();
        read_module_command();
        QSet<int> asked;
        for (const Request &r : requests(link_->sim, 0x21)) {
            QCOMPARE(r.article, 7430);
            asked.insert(r.lncv);
        }
        QSet<int> plan;
        for (int n = 1; n <= 199; ++n)
            if (n <= 6 || (n >= 10 && n <= 29) || n >= 100)
                plan.insert(n);
        QCOMPARE(asked, plan);
        QCOMPARE(current_form_tag, QStringLiteral("743004"));
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("opRGein"), 11)->isChecked());
        QCOMPARE(page_text(QStringLiteral("txtAdrEin"), 10), QStringLiteral("5"));
        QCOMPARE(page_text(QStringLiteral("txtAdraus"), 10), QStringLiteral("5"));
        QVERIFY(Program::messages().isEmpty());
        QVERIFY(!values_modified);

        // Aid 2: the loader asks about what does not fit (No), then a typed address.
        p_->answer(Script{{ui::No}, {}});
        click_page(QStringLiteral("cmdZurueck"));
        click_page(QStringLiteral("Command1"), 1);
        QCOMPARE(Program::messages().size(), 1);
        auto *box = page_control<QLineEdit>(QStringLiteral("txtAdr"), 9);
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(Program::panel(2), get_text(9000));
        write_module_command();
        QCOMPARE(link_->sim.value(module_, 10), 70);
        QCOMPARE(link_->sim.value(module_, 20), 71);
        QCOMPARE(link_->sim.value(module_, 100), 74);
        QCOMPARE(link_->sim.value(module_, 11), 51);
    }

    void clearing_data()
    {
        QTest::addColumn<int>("fault"); // 0 none, 1 off, 2 cancelled, 3 silent, 4 rejects, 5 edited and
                                        // the save question cancelled, 6 the interface gone
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("clears") << 0 << 1 << true << QString() << QString();
        QTest::newRow("programming off") << 1 << 0 << false << QString() << QString();
        QTest::newRow("cancelled") << 2 << 0 << false << QString() << QString();
        // The result code stands with a blank in the place of its sign.
        QTest::newRow("silent") << 3 << 2 << false << get_text(420) + " 2 !\r\n" + get_text(421) + "5" + get_text(422)
                                << ": form 74300 cmdLoeschen -->modul error: 2";
        QTest::newRow("rejects") << 4 << 1 << false
                                 << get_text(8923) + " 3 !\r\n" + get_text(8924) + "6" + get_text(8925)
                                 << ": form 74300 cmdLoeschen -->rejected: 3";
        QTest::newRow("interface gone") << 6 << 0 << false << get_text(418) + " 1!\r\n" + get_text(419)
                                        << ": form 74300 cmdLoeschen -->comport error: 1";
        QTest::newRow("edited, save cancelled") << 5 << 1 << false << get_text(8678) << QString();
    }
    void clearing()
    {
        QFETCH(int, fault);
        QFETCH(int, writes);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        link_timings.tries = 2;
        if (fault == 1)
            QVERIFY(Program::pick(QStringLiteral("74300")));
        else
            switch_on();
        if (fault == 3) {
            link_->sim.options().silent = true;
            SimLink::short_waits();
        }
        if (fault == 4)
            link_->sim.reject(module_, 6);
        if (fault == 5)
            lncv_values[12] = 30;
        if (fault == 6)
            link_->sim.hang_up();
        // The question, then (when values were edited) the save question.
        p_->answer(Script{{fault == 2 ? ui::Cancel : ui::Ok, fault == 5 ? ui::Cancel : ui::No}, {}});
        link_->sim.clear_log();
        ui::clear_shown();
        click_page(QStringLiteral("cmdLoeschen"));
        const QList<ui::Shown> shown = Program::messages();
        QCOMPARE(shown.isEmpty(), fault == 1);
        if (fault != 1) {
            QCOMPARE(shown.first().text, get_text(417));
            QCOMPARE(shown.first().style, int(ui::OkCancel | ui::Question));
        }
        // The last try's wait may end before the simulator has read its request.
        QTRY_COMPARE(requests(link_->sim, 0x20).size(), writes);
        const QList<Request> sent = requests(link_->sim, 0x20);
        for (const Request &r : sent) {
            QCOMPARE(r.article, 7430);
            QCOMPARE(r.lncv, 6);
            QCOMPARE(r.value, 11);
        }
        QCOMPARE(active_editor_page() == nullptr, closes);
        if (closes) {
            QVERIFY(!programming_on);
            QCOMPARE(lncv_values[12], kNoValue);
        }
        if (!message.isEmpty()) {
            QCOMPARE(shown.size(), 2);
            if (fault == 5)
                QVERIFY2(shown.last().text.contains(message), qPrintable(shown.last().text));
            else
                QCOMPARE(shown.last().text, message);
        } else if (fault == 2) {
            QCOMPARE(shown.size(), 1);
        }
        if (!logged.isEmpty())
            QVERIFY(p_->env->log_text().contains(logged));
        if (fault == 3 || fault == 4 || fault == 6)
            QCOMPARE(shown.last().style, int(ui::Exclamation));
    }

    // An address typed, then another control of its entry takes it: a state option
    // clicked or reached with Shift+Tab and Space, the route box clicked after the
    // group. The box keeps what was typed, and the module and the file get the entry.
    void entryTakesTheTypedNumber_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("shown");
        QTest::newRow("aid 4: state clicked") << "click" << 12 << 73 << "txtAdrEin" << 20 << "7";
        QTest::newRow("aid 4: state by keyboard") << "keys" << 12 << -1 << "txtAdrEin" << 20 << "7";
        QTest::newRow("aid 3: route box clicked") << "route" << 144 << 20110 << "txtStr" << 30 << "5";
    }
    void entryTakesTheTypedNumber()
    {
        QFETCH(QString, road);
        QFETCH(int, lncv);
        QFETCH(int, stored);
        QFETCH(QString, box);
        QFETCH(int, index);
        QFETCH(QString, shown);
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        const bool route = road == QLatin1String("route");
        switch_on(route ? 3 : 4);
        if (route) {
            click_strip_tab(3);
            click_page(QStringLiteral("chkVerwenden"), 30);
            pick_key(QStringLiteral("cmbST"), 30, 4);
            click_page(QStringLiteral("opSchalt1"), 32);
            retype_box(page_control<QLineEdit>(QStringLiteral("txtGruppe"), 30), QStringLiteral("2"));
            retype_box(page_control<QLineEdit>(QStringLiteral("txtStr"), 30), QStringLiteral("5"));
        } else {
            click_strip_tab(2);
            click_page(QStringLiteral("opSchaltein"), 21);
            auto *address = page_control<QLineEdit>(QStringLiteral("txtAdrEin"), 20);
            retype_box(address, QStringLiteral("7"));
            QVERIFY(lncv_values[12] != 72 && lncv_values[12] != 73);
            if (road == QLatin1String("click")) {
                click_page(QStringLiteral("opBelfrein"), 20);
            } else {
                // Back to the feedback states, whichever of them the keyboard reaches.
                for (int i = 0; i < 8 && !QApplication::focusWidget()->objectName().startsWith("opBelfrein"); ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QVERIFY(QApplication::focusWidget()->objectName().startsWith("opBelfrein"));
                stored = QApplication::focusWidget()->objectName() == QLatin1String("opBelfrein_20") ? 73 : 72;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            QCOMPARE(address->text(), QStringLiteral("7"));
        }
        QCOMPARE(lncv_values[lncv], stored);
        tab_away();
        QCOMPARE(page_text(box, index), shown);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, lncv), stored);
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{}, {saved}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        const LncvFileContent file = parse_lncv_bytes(file_bytes(saved));
        QVERIFY(file.error.isEmpty());
        QCOMPARE(file.values[lncv], stored);
    }

    // A row address refused with its message leaves what the row held before the
    // number was typed, not the prefix its keys stored: the module and the file get
    // that.
    void refusedAddressChangesNothing()
    {
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        p_->answer(Script{{ui::No}, {}});
        switch_on(2);
        auto *box = page_control<QLineEdit>(QStringLiteral("txtAdr"), 9);
        retype_box(box, QStringLiteral("7"));
        tab_away();
        QCOMPARE(lncv_values[20], 71);
        const int messages = Program::messages().size();
        retype_box(box, QStringLiteral("2049"));
        QCOMPARE(Program::messages().size(), messages + 1);
        QCOMPARE(Program::messages().last().text, get_text(8115));
        QCOMPARE(lncv_values[20], 71);
        tab_away();
        QCOMPARE(box->text(), QStringLiteral("7"));
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 20), 71);
        QCOMPARE(link_->sim.value(module_, 100), 74);
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{}, {saved}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        const LncvFileContent file = parse_lncv_bytes(file_bytes(saved));
        QCOMPARE(file.values[20], 71);
        QCOMPARE(file.values[100], 74);
    }

    // The expert view and back keeps an entry the user has begun: the route kind
    // chosen and the group typed alone, which store nothing yet.
    void viewSwitchKeepsTheEntry()
    {
        begin_route_entry();
        if (QTest::currentTestFailed())
            return;
        auto *group = page_control<QLineEdit>(QStringLiteral("txtGruppe"), 30);
        QCOMPARE(lncv_values[144], lncv_values_read[144]);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        // The menu gone, the main window is active again.
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("opSchalt1"), 32)->isChecked());
        QCOMPARE(page_control<QComboBox>(QStringLiteral("cmbST"), 30)->currentIndex(), 4);
        QCOMPARE(group->text(), QStringLiteral("2"));
        // The keyboard is back in the route box, where the group's step put it.
        QCOMPARE(QApplication::focusWidget(), page_control(QStringLiteral("txtStr"), 30));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(lncv_values[144], 20110);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 144), 20110);
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{}, {saved}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        QCOMPARE(parse_lncv_bytes(file_bytes(saved)).values[144], 20110);
    }

    // The same entry, half made (a key, the route kind, group 2), over a command
    // that takes the values out: the tab stays ticked with its choices, the
    // keyboard in the route box, where 5 completes route 5 of group 2.
    void commandKeepsTheEntry_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("toolbar write") << "write";
        QTest::newRow("Save As") << "save as";
        QTest::newRow("programming off") << "off";
    }
    void commandKeepsTheEntry()
    {
        QFETCH(QString, command);
        begin_route_entry();
        if (QTest::currentTestFailed())
            return;
        auto *group = page_control<QLineEdit>(QStringLiteral("txtGruppe"), 30);
        auto *route = page_control(QStringLiteral("txtStr"), 30);
        QCOMPARE(QApplication::focusWidget(), route);
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        if (command == QLatin1String("write")) {
            click_main_button("btn4");
        } else if (command == QLatin1String("save as")) {
            p_->answer(Script{{}, {saved}});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        } else {
            click_main_button("btn2");
            QVERIFY(!programming_on);
        }
        QCOMPARE(tab_caption(3) == QLatin1String("---"), false);
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("chkVerwenden"), 30)->isChecked());
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("opSchalt1"), 32)->isChecked());
        QCOMPARE(page_control<QComboBox>(QStringLiteral("cmbST"), 30)->currentIndex(), 4);
        QCOMPARE(group->text(), QStringLiteral("2"));
        QCOMPARE(QApplication::focusWidget(), route);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QCOMPARE(lncv_values[144], 20110);
        if (!programming_on)
            click_main_button("btn1");
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 144), 20110);
    }

    // "Eingabemöglichkeit verwenden?" ticked on a free tab with no key stores
    // nothing: once the keyboard is out of the tab (another tab clicked, or the
    // start window and the aid again), the tab reads "---" with its frame hidden,
    // as the aid shows it afresh, and the write sends nothing of it.
    void tickWithoutKeysGivesWay_data()
    {
        QTest::addColumn<bool>("by_back");
        QTest::newRow("another tab") << false;
        QTest::newRow("back and the aid again") << true;
    }
    void tickWithoutKeysGivesWay()
    {
        QFETCH(bool, by_back);
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        switch_on(3);
        click_main_button("btn3");
        const LncvTable read = lncv_values;
        int k = 1;
        while (k < 20 && tab_caption(k) != QLatin1String("---"))
            ++k;
        QCOMPARE(tab_caption(k), QStringLiteral("---"));
        click_strip_tab(k);
        click_page(QStringLiteral("chkVerwenden"), 10 * k);
        QVERIFY(page_control(QStringLiteral("Frame6"), 10 * k)->isVisible());
        QVERIFY(tab_caption(k) != QLatin1String("---"));
        if (by_back) {
            click_page(QStringLiteral("cmdZurueck"));
            QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74300"));
            click_page(QStringLiteral("Command1"), 2);
        } else {
            click_strip_tab(k == 1 ? 2 : 1);
        }
        click_strip_tab(k);
        QCOMPARE(tab_caption(k), QStringLiteral("---"));
        QVERIFY(!page_control<QAbstractButton>(QStringLiteral("chkVerwenden"), 10 * k)->isChecked());
        QVERIFY(page_control(QStringLiteral("Frame6"), 10 * k)->isHidden());
        QVERIFY(lncv_values == read);
        click_main_button("btn4");
        for (int n = 100; n <= 199; ++n)
            QCOMPARE(link_->sim.value(module_, n), read[n]);
    }

    // An LNCV file with entries of all four aids, shown in every aid, saved again unchanged.
    void lcvRoundTrip()
    {
        QVERIFY(Program::pick(QStringLiteral("74300")));
        click_page(QStringLiteral("Command1"), 2);
        const QString fixture = QStringLiteral(KV_FIXTURES_DIR "/switchpanel_7430.lcv");
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{ui::No, ui::No}, {fixture}});
        run_menu_command(10, 0);
        QCOMPARE(lncv_values[145], 20110);
        QCOMPARE(page_control<QComboBox>(QStringLiteral("cmbST"), 40)->currentText(), QStringLiteral("4"));
        QCOMPARE(page_text(QStringLiteral("txtStr"), 40), QStringLiteral("5"));
        QCOMPARE(page_text(QStringLiteral("Text2"), 50), QStringLiteral("5"));
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("opBelfr1"), 51)->isChecked());
        for (int aid : {0, 1, 3}) {
            click_page(QStringLiteral("cmdZurueck"));
            click_page(QStringLiteral("Command1"), aid);
        }
        QCOMPARE(page_text(QStringLiteral("txtAdraus"), 100), QStringLiteral("7"));
        QCOMPARE(page_control<QComboBox>(QStringLiteral("cmbSTein"), 40)->currentText(), QStringLiteral("2"));
        QCOMPARE(Program::messages().size(), 2); // the questions of aids 1 and 2, answered No
        p_->answer(Script{{}, {saved}});
        run_menu_command(30, 0);
        const LncvFileContent before = parse_lncv_bytes(file_bytes(fixture));
        const LncvFileContent after = parse_lncv_bytes(file_bytes(saved));
        QVERIFY(after.error.isEmpty());
        QCOMPARE(after.article_code, 7430);
        QVERIFY(after.values == before.values);
    }
};

QTEST_MAIN(TestSwitchPanelLink)
#include "tst_switchpanel_link.moc"
