// The two-sensor switching pages frmSensor and frm81510_9 opened from their
// mode page and driven with mouse and keyboard: layout by article, memories
// switched on and off, the field checks and their messages.
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "editors/automation/pages/two_sensor_page.h"
#include "editors/framework/editor_framework.h"
#include "memory_page_fixture.h"
#include "services/settings.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>

using namespace memtest;
using namespace memtest::sensor;

namespace
{
// The page of a generation opened from its mode page, with these LNCVs read.
TwoSensorPage *open_page(int generation, int article, const Values &values = {})
{
    // The window name is derived from the generation and mode 4, so a caller names only the
    // generation and the article: frmSensor for 1, frm81510_9 for 2.
    return open_memory_page<TwoSensorPage>(generation, article, values, 4, next_page_window(generation, 4));
}

// Runs the page's activation once more, so that a test can change lncv_values behind an open page
// and see what the display makes of it.
void activate_again(TwoSensorPage *page)
{
    page->run_activate();
}
} // namespace

// Each test builds its own Program as a local, so a check that returns early still tears it down.
// Control indices follow from the memory number m: Option1 starts at 6 * m, Option3 at 3 * m,
// Option6 at 3 * (m - 10) for the speed memories 10 to 19, and the switching rows at 900 + 10 * (m
// - 20). The filter LNCV is 20 + m, 40 + m or 60 + m for the three groups of ten, with the values
// 10 and, where there is a third LNCV, 20 above it. Memory 25 thus has row 950 and LNCVs 85 and
// 95.
class TestTwoSensorPage : public QObject
{
    Q_OBJECT
private slots:
    void contractAndOpening_data();
    void contractAndOpening();
    void layoutByArticle_data();
    void layoutByArticle();
    void layoutFollowsModuleBothWays();
    void memorySwitch_data();
    void memorySwitch();
    void switchAddress_data();
    void switchAddress();
    void stateClickRange();
    void routeRow();
    void duration();
    void speedUnits();
    void speedLeftShowsStored_data();
    void speedLeftShowsStored();
    void locoAddressAndCategory();
    void leftBoxShowsHeld_data();
    void leftBoxShowsHeld();
    void staleDisplayCleared();
    void allLocosByBranch_data();
    void allLocosByBranch();
    void categoryOnlyThroughShownList();
    void positionStoreUpdatesState();
    void explanationKeepsHintOption();
    void backToModePage();
};

void TestTwoSensorPage::contractAndOpening_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("article");
    QTest::addColumn<QString>("window");
    QTest::newRow("81500") << 1 << 8150 << "frmSensor";
    QTest::newRow("81510") << 2 << 8151 << "frm81510_9";
}

void TestTwoSensorPage::contractAndOpening()
{
    QFETCH(int, generation);
    QFETCH(int, article);
    QFETCH(QString, window);
    Program p;
    TwoSensorPage *page = open_page(generation, article);
    QVERIFY(page);
    QCOMPARE(page->objectName(), window);
    QCOMPARE(current_form_tag, QStringLiteral("4"));
    // The check returns its findings as a list, so a failure prints them together instead of
    // stopping at the first.
    const QStringList problems = check_automation_controls(page, QStringLiteral("4"), generation);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    // Captions from the text table: memory 7 is the third special-function memory of sensor 2.
    QCOMPARE(ctl<QTabWidget>("sstFunktion", 3)->tabText(2), QStringLiteral("3"));
    QCOMPARE(btn("Check1", 7)->text(), QStringLiteral("Aktionsspeicher verwenden"));
    QCOMPARE(btn("opSchalt1", 902)->text(),
             generation == 1 ? QStringLiteral("Kestrion Fahrstraße") : QStringLiteral("Kestrion1 Fahrstraße"));
    QVERIFY(!shown("Frame16", 0)); // nothing read yet
}

// The rows sit on both sides of the limits: with software 205, LNCV 15 at 31 gives the four
// category buttons, 32 the lists without km/h and 33 the lists with km/h. 66666 stands for an LNCV
// not read.
void TestTwoSensorPage::layoutByArticle_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("lncv16");
    QTest::addColumn<bool>("lists");
    QTest::addColumn<bool>("kmh");
    QTest::addColumn<QString>("category1");
    QTest::addColumn<QString>("sensorTab");
    QTest::newRow("8151 205 31: A") << 8151 << 31 << 205 << false << true << "Zugkategorie 1"
                                    << "Sensor 1";
    QTest::newRow("8151 205 32: lists, no km/h") << 8151 << 32 << 205 << true << false << "Zugkategorie: "
                                                 << "Sensor 1";
    QTest::newRow("8151 205 33: lists") << 8151 << 33 << 205 << true << true << "Zugkategorie: "
                                        << "Sensor 1";
    QTest::newRow("8151 205 66666: A") << 8151 << 66666 << 205 << false << true << "Zugkategorie 1"
                                       << "Sensor 1";
    QTest::newRow("8151 204: B") << 8151 << 48 << 204 << false << true << "Zugkategorie 1"
                                 << "Sensor 1";
    QTest::newRow("8151 206 48: lists") << 8151 << 48 << 206 << true << true << "Zugkategorie: "
                                        << "Sensor 1";
    QTest::newRow("8151 unread: B") << 8151 << 66666 << 66666 << false << true << "Zugkategorie 1"
                                    << "Sensor 1";
    QTest::newRow("8149 unread: lists") << 8149 << 66666 << 66666 << true << true << "Zugkategorie: "
                                        << "Detektor 1";
    QTest::newRow("8140 15=0: no km/h") << 8140 << 0 << 66666 << true << false << "Zugkategorie: "
                                        << "Detektor 1";
}

void TestTwoSensorPage::layoutByArticle()
{
    QFETCH(int, article);
    QFETCH(int, lncv15);
    QFETCH(int, lncv16);
    QFETCH(bool, lists);
    Program p;
    TwoSensorPage *page = open_page(2, article, {{15, lncv15}, {16, lncv16}});
    QVERIFY(page);
    // One memory from each group of ten: special function, speed and switching. Only the
    // special-function memories have a position list, hence m % 10.
    for (int m : {0, 17, 29}) {
        QCOMPARE(!ctl("cmbKat", m)->isHidden(), lists);
        QCOMPARE(!btn("Option1", 6 * m + 3)->isHidden(), !lists);
        // QTEST compares with the data column of that name, which is why these columns are not
        // fetched above.
        QTEST(btn("Option1", 6 * m + 1)->text(), "category1");
        QVERIFY(ctl("cmbPosition", m % 10)->isHidden());
    }
    QTEST(!btn("Option6", 5)->isHidden(), "kmh");
    QTEST(ctl<QTabWidget>("sstSensor")->tabText(0), "sensorTab");
    QCOMPARE(page->windowTitle(), QString::number(article) + "0");
}

// A page stays loaded while the module's values change, so a layout must also undo what the one
// before it hid. From 32 to 33 the km/h options have to come back, and with software 204 the
// category buttons replace the lists.
void TestTwoSensorPage::layoutFollowsModuleBothWays()
{
    Program p;
    TwoSensorPage *page = open_page(2, 8151, {{15, 32}, {16, 205}});
    QVERIFY(page && btn("Option6", 2)->isHidden());
    lncv_values[15] = 33;
    activate_again(page);
    QVERIFY(!btn("Option6", 2)->isHidden());
    lncv_values[16] = 204; // four categories again, with their buttons
    activate_again(page);
    QVERIFY(ctl("cmbKat", 4)->isHidden() && !btn("Option1", 26)->isHidden());
    QCOMPARE(btn("Option1", 29)->text(), QStringLiteral("Lok:"));
}

void TestTwoSensorPage::memorySwitch_data()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("frmSensor") << 1;
    QTest::newRow("frm81510_9") << 2;
}

void TestTwoSensorPage::memorySwitch()
{
    QFETCH(int, generation);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151,
                      {{52, 0}, {55, 3}, {85, 20000}, {95, 171}, {23, 0}, {40 + 3, 0}}));
    // Memory 12: sensor 1, speed tab.
    show_memory(12);
    // Switching on picks the defaults: all locos, Option1 at 6 * 12 = 72, and the first unit,
    // Option6 at 3 * 2 = 6. The filter LNCV then holds 20000.
    click("Check1", 12);
    QVERIFY(on("Option1", 72) && on("Option6", 6) && shown("Frame16", 12));
    QCOMPARE(lncv(52), 20000);
    click("Check1", 12);
    QVERIFY(!shown("Frame16", 12));
    QCOMPARE(lncv(52), 0);
    // Memory 25 off: its filter only.
    show_memory(25);
    QVERIFY(on("Check1", 25));
    // Switching off clears only the filter in LNCV 85. The command in 95 stays, and so does LNCV
    // 55, the filter of memory 15 at the same place in the speed group.
    click("Check1", 25);
    QCOMPARE(lncv(85), 0);
    QCOMPARE(lncv(55), 3);
    QCOMPARE(lncv(95), 171);
    // Space on a cleared box switches it on once.
    show_memory(3);
    // The key press can reach the box both as a key and as the click it causes. If both toggled
    // the memory, it would be off again here.
    btn("Check1", 3)->setFocus();
    QTest::keyClick(btn("Check1", 3), Qt::Key_Space);
    QVERIFY(on("Check1", 3) && on("Option3", 10));
    QCOMPARE(lncv(23), 20000);
    // The right button stores nothing.
    lncv_values[23] = 7;
    // The 7 is a marker. A left click on this option, the first category of memory 3, would have
    // stored 20001 over it.
    QTest::mouseClick(btn("Option1", 19), Qt::RightButton, {}, QPoint(6, 6));
    QCOMPARE(lncv(23), 7);
}

void TestTwoSensorPage::switchAddress_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("state"); // "" none, else the option's name
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message"); // 0 none
    // A number cut or refused leaves the entry held before it was typed, not
    // what its first digits stored.
    QTest::newRow("red 20001 cut") << 1 << "opRG1"
                                   << "20001"
                                   << "2000" << 5 << 0;
    QTest::newRow("red 2000") << 1 << "opRG1"
                              << "2000"
                              << "2000" << 20000 << 0;
    QTest::newRow("red 2001") << 1 << "opRG1"
                              << "2001"
                              << "200" << 5 << 7377;
    QTest::newRow("81510 red 2001") << 2 << "opRG1"
                                    << "2001"
                                    << "200" << 5 << 4353;
    QTest::newRow("no state") << 1 << ""
                              << "7"
                              << "-" << 5 << 7378;
    QTest::newRow("81510 no state") << 2 << ""
                                    << "7"
                                    << "-" << 5 << 4354;
    QTest::newRow("free 2048") << 2 << "opBelfr1"
                               << "2048"
                               << "2048" << 20482 << 0;
    QTest::newRow("-5 never -51") << 1 << "opRG1"
                                  << "-5"
                                  << "-5" << 5 << 7377;
}

// LNCV 92 starts with 5, which the rows use as a marker: whenever an entry is cut or refused, the
// 5 must still be there afterwards. An accepted address is stored times ten plus the state's
// digit, so red 2000 gives 20000 and free 2048 gives 20482.
void TestTwoSensorPage::switchAddress()
{
    QFETCH(int, generation);
    QFETCH(QString, state);
    QFETCH(QString, typed);
    QFETCH(int, message);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, {{82, 20000}, {92, 5}}));
    show_memory(22);
    const int row = 920;
    click("opSchalt1", state == "opBelfr1" ? row + 1 : row);
    if (!state.isEmpty()) {
        const int index = state == "opBelfr1" ? row + 1 : row; // free / red
        click(state, index);                                   // no address yet: nothing stored
        QVERIFY(on(state, index));
    } else {
        // The rows without a state clear the options from code rather than by a click, which would
        // choose one and leave a state set.
        for (int k = 0; k < 2; ++k) {
            automation::set_on(btn("opRG1", row + k), false);
            automation::set_on(btn("opBelfr1", row + k), false);
        }
    }
    QCOMPARE(lncv(92), 5);
    // Messages from choosing the state are dropped, so that the ones checked below come from
    // typing alone.
    ui::clear_shown();
    type_into("Text2", row, typed);
    QTEST(ctl<QLineEdit>("Text2", row)->text(), "shownText");
    QTEST(lncv(92), "stored");
    const QStringList shown_texts = messages();
    if (message == 0) {
        QVERIFY2(shown_texts.isEmpty(), qPrintable(shown_texts.join("|")));
    } else {
        QVERIFY(!shown_texts.isEmpty());
        QCOMPARE(shown_texts.last(), get_text(message));
    }
}

// The state and the address limit belong together, so choosing a state has to check the address
// already in the box. Address 2048 is refused for a turnout and accepted for a feedback contact.
void TestTwoSensorPage::stateClickRange()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{80, 20000}, {90, 170}}));
    show_memory(20);
    QVERIFY(on("opRG1", 900));
    // Setting the text from code stores nothing, so the box holds 2048 while LNCV 90 still holds
    // 170, red 17.
    ctl<QLineEdit>("Text2", 900)->setText("2048");
    ui::clear_shown();
    click("opRG1", 901); // green 2048 would read back as feedback 2048 free
    QCOMPARE(lncv(90), 170);
    QCOMPARE(messages(), QStringList{get_text(7377)});
    // The address stays in the box while the kind changes. As an occupied contact it is valid:
    // 2048 * 10 + 3 = 20483.
    click("opSchalt1", 901);
    click("opBelfr1", 900);
    QCOMPARE(lncv(90), 20483);
}

// A route needs both group and number. Until both are there LNCV 95 keeps its value, and the
// second one typed stores the pair: number 5 and then group 2 give 20110.
void TestTwoSensorPage::routeRow()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{85, 20000}, {95, 0}}));
    show_memory(25);
    click("opSchalt1", 952);
    QVERIFY(ctl<QLineEdit>("txtGruppe", 950)->text().isEmpty());
    QCOMPARE(ctl<QLineEdit>("Text2", 950)->text(), QStringLiteral("-"));
    QCOMPARE(lncv(95), 0);
    type_into("txtStr", 950, "5");
    QCOMPARE(lncv(95), 0); // no group yet
    type_into("txtGruppe", 950, "2");
    QCOMPARE(lncv(95), 20110);
    // Group 12 refused: its 1 stored on the way is put back.
    auto *group = ctl<QLineEdit>("txtGruppe", 950);
    // Leaving the box closes the entry that stored 20110. The next entry starts from that value,
    // and it is what a refused number falls back to.
    tab_on();
    retype_box(group, "12");
    // The refused digit is taken off the text, so the box shows 1 while LNCV 95 is back at 20110.
    // Only leaving the box brings the two together again.
    QCOMPARE(group->text(), QStringLiteral("1"));
    QCOMPARE(messages().last(), get_text(8672));
    QCOMPARE(lncv(95), 20110);
    tab_out_of_entry(group);
    QCOMPARE(group->text(), QStringLiteral("2"));
}

// LNCV 43 is built up in steps: 8 for the first state option, 32 more for the ticked duration
// makes 40, and 12 seconds in the high byte make 12 * 256 + 40 = 3112.
void TestTwoSensorPage::duration()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{23, 20000}, {43, 0}}));
    show_memory(3);
    click("Option3", 9); // switch on
    QCOMPARE(lncv(43), 8);
    click("Check2", 3);
    QCOMPARE(lncv(43), 40);
    type_into("Text4", 3, "12");
    QCOMPARE(lncv(43), 3112);
    // The entry of the 12 has to be finished first, otherwise the 300 would count as part of it
    // and 3112 would not be the value to fall back to.
    tab_away();
    ui::clear_shown();
    auto *box = ctl<QLineEdit>("Text4", 3);
    retype_box(box, "300"); // emptied at the third key: the 3 and 30 stored on the way are put back
    QCOMPARE(lncv(43), 3112);
    QVERIFY(box->text().isEmpty());
    // Pasting hands the box the whole text at once, past the checks that work on single keys, so
    // it needs its own case.
    QApplication::clipboard()->setText(QStringLiteral("-5")); // no negative duration
    QTest::keySequence(box, QKeySequence::Paste);
    QVERIFY(box->text().isEmpty());
    QCOMPARE(lncv(43), 3112);
    QVERIFY(messages().isEmpty());
    // Once left the box shows the seconds held.
    tab_away();
    QCOMPARE(box->text(), QStringLiteral("12"));
}

void TestTwoSensorPage::speedUnits()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{56, 20000}, {66, 0}, {76, 0}}));
    show_memory(16); // second speed memory of sensor 2: j = 6
    // The row of memory 16 starts at Option6 18, so 19 is percent, stored as 8, and 20 is km/h,
    // stored as 16. Its speed box is Text3 20.
    click("Option6", 19);
    QCOMPARE(lncv(76), 8);
    type_into("Text3", 20, "300"); // beyond percent: the 3 and 30 stored on the way are put back
    QCOMPARE(lncv(66), 0);
    // The unit is of the speed's entry: km/h takes the 300 typed.
    click("Option6", 20);
    // The refused 300 was left standing in the box, which is what lets the change of unit read it
    // again and store it.
    QCOMPARE(text_of("Text3", 20), QStringLiteral("300"));
    QCOMPARE(lncv(66), 300);
    QCOMPARE(lncv(76), 16);
}

// A speed beyond the unit's limit is not stored: the row keeps what it held
// before, and leaving the entry shows that.
void TestTwoSensorPage::speedLeftShowsStored_data()
{
    QTest::addColumn<int>("unit"); // Option6 index of row 6
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("percent 300") << 19 << "300" << 7 << "7";
    QTest::newRow("steps 200") << 18 << "200" << 7 << "7";
    QTest::newRow("km/h 600") << 20 << "600" << 7 << "7";
    QTest::newRow("percent 255") << 19 << "255" << 255 << "255";
    QTest::newRow("percent emptied") << 19 << "" << 0 << "0";
}

// The speed starts at 7 in LNCV 66, so a refused number shows as 7 after leaving. The text must
// stay as typed until then, and no message may appear. An emptied box is not refused: it stores 0.
void TestTwoSensorPage::speedLeftShowsStored()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{56, 20000}, {66, 7}, {76, 0}}));
    show_memory(16);
    QFETCH(int, unit);
    click("Option6", unit);
    QFETCH(QString, typed);
    retype_box(ctl<QLineEdit>("Text3", 20), typed);
    QCOMPARE(text_of("Text3", 20), typed);
    // The box is left for good here. Moving on to the unit options alone would still belong to the
    // same entry.
    tab_out_of_entry(ctl<QLineEdit>("Text3", 20));
    QTEST(lncv(66), "stored");
    QTEST(text_of("Text3", 20), "shown");
    QVERIFY(messages().isEmpty());
}

// Once the user leaves a box it shows what the program holds for it, whatever
// the keys stored on the way or refused: the module and a file get that.
void TestTwoSensorPage::leftBoxShowsHeld_data()
{
    left_box_columns();
    const Values loco{{23, 40}};
    QTest::newRow("loco beyond the addresses") << 1 << loco << 3 << "Text1" << 3 << "16385" << 23 << 40 << "40";
    QTest::newRow("loco 0") << 2 << loco << 3 << "Text1" << 3 << "0" << 23 << 40 << "40";
    QTest::newRow("loco negative") << 1 << loco << 3 << "Text1" << 3 << "-5" << 23 << 40 << "40";
    // 40 + 7 * 256 is the first state option with a duration of 7 seconds, so the box has to
    // return to 7.
    const Values timed{{23, 20000}, {43, 40 + 7 * 256}};
    QTest::newRow("duration beyond 255") << 1 << timed << 3 << "Text4" << 3 << "300" << 43 << 40 + 7 * 256 << "7";
    QTest::newRow("duration 0") << 2 << timed << 3 << "Text4" << 3 << "0" << 43 << 40 + 7 * 256 << "7";
    const Values red{{82, 20000}, {92, 170}};
    QTest::newRow("address 0") << 2 << red << 22 << "Text2" << 920 << "0" << 92 << 170 << "17";
    const Values route{{85, 20000}, {95, 20110}};
    QTest::newRow("route group 0") << 1 << route << 25 << "txtGruppe" << 950 << "0" << 95 << 20110 << "2";
    QTest::newRow("route number 0") << 2 << route << 25 << "txtStr" << 950 << "0" << 95 << 20110 << "5";
}

// Only the columns needed to open the page are fetched here. The shared check reads the others,
// such as box, typed text and expected LNCV, from the same row.
void TestTwoSensorPage::leftBoxShowsHeld()
{
    QFETCH(int, generation);
    QFETCH(Values, values);
    QFETCH(int, memory);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, values));
    show_memory(memory);
    check_left_box();
}

void TestTwoSensorPage::locoAddressAndCategory()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{15, 48}, {16, 205}, {20, 20000}, {21, 20000}}));
    show_memory(0);
    // Numbers from 20000 up stand for all locos and the categories in this LNCV, so the box must
    // not let one through as a loco address.
    type_into("Text1", 0, "20000"); // beyond the loco addresses: its 2000 on the way put back
    QCOMPARE(lncv(20), 20000);
    // An emptied address box is no choice of its own, so the filter stays at all locos.
    type_into("Text1", 0, "");
    QCOMPARE(lncv(20), 20000);
    show_memory(1);
    auto *list = ctl<QComboBox>("cmbKat", 1);
    QVERIFY(list->isVisible());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down); // an arrow key chooses and stores like a click
    QCOMPARE(lncv(21), 20002);
    // The first key went from the first to the second category, 20002. Five more reach the
    // seventh, 20007, beyond the four that the buttons offer.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(lncv(21), 20007);
    // The list belongs to the option at 6 * 1 + 1, so choosing a category in it has to check that
    // option in place of all locos.
    QVERIFY(on("Option1", 7));
}

// Activation fills controls that still show the last values, so it has to clear as well as set.
// 4097 ticks the first and the thirteenth function box, and the 2 that follows must leave only the
// second ticked.
void TestTwoSensorPage::staleDisplayCleared()
{
    Program p;
    TwoSensorPage *page = open_page(1, 8150, {{20, 20000}, {30, 4097}, {85, 20000}, {95, 171}, {40, 8}});
    QVERIFY(page && on("Check3", 0) && on("Check3", 12) && on("opRG1", 951));
    lncv_values[30] = 2;     // even: f0 clears too
    // A value the page cannot read as turnout, contact or route is reported in the log and left
    // alone. Clearing it would change the module at the next write without the user having done
    // anything.
    lncv_values[95] = 20250; // no valid form: the row clears, the value stays
    activate_again(page);
    QVERIFY(!on("Check3", 0) && on("Check3", 1) && !on("Check3", 12));
    QVERIFY(!on("opRG1", 951) && !on("opSchalt1", 950));
    QCOMPARE(ctl<QLineEdit>("Text2", 950)->text(), QStringLiteral("-"));
    QCOMPARE(lncv(95), 20250);
    QVERIFY(p.env->log_text().contains(QStringLiteral("Ungültige Werte in LNCV 95 Wert = 20250")));
    // Zero is a case of its own: no bit is set, so the box still ticked from the 2 has to go.
    lncv_values[30] = 0;
    activate_again(page);
    QVERIFY(!on("Check3", 1));
}

void TestTwoSensorPage::allLocosByBranch_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("article");
    QTest::addColumn<QString>("loco");
    QTest::newRow("8150 clears the loco box") << 1 << 8150 << "-";
    QTest::newRow("8140 keeps it") << 2 << 8140 << "77";
}

// The two articles treat the loco box differently when the filter is all locos, and both ways are
// kept. Activation resets the box to "-" for 8150 and leaves its text for 8140.
void TestTwoSensorPage::allLocosByBranch()
{
    QFETCH(int, generation);
    QFETCH(int, article);
    Program p;
    TwoSensorPage *page = open_page(generation, article, {{20, 20000}, {16, 66666}});
    QVERIFY(page && on("Option1", 0));
    // The text is set from code, so it stores nothing and the filter is still all locos when the
    // page is activated again.
    ctl<QLineEdit>("Text1", 0)->setText("77");
    activate_again(page);
    QVERIFY(on("Option1", 0));
    QTEST(ctl<QLineEdit>("Text1", 0)->text(), "loco");
}

void TestTwoSensorPage::categoryOnlyThroughShownList()
{
    Program p;
    // Software above 205 with LNCV 15 below 32: four categories, shown by their own options.
    TwoSensorPage *page = open_page(2, 8151, {{15, 20}, {16, 210}, {20, 20003}, {21, 20000}});
    QVERIFY(page && on("Option1", 3) && ctl("cmbKat", 0)->isHidden());
    // "Zugkategorie 1" stores its own value, never the hidden list's position.
    show_memory(1);
    // The hidden list is put on its seventh entry. Were it consulted, the click below would store
    // 20007 instead of 20001.
    ctl<QComboBox>("cmbKat", 1)->setCurrentIndex(6);
    click("Option1", 7);
    QCOMPARE(lncv(21), 20001);
}

// Choosing a position makes the page store the state of the memory as its options show it. That is
// how the 8 of the first option gets into LNCV 40, though the position has no value there.
void TestTwoSensorPage::positionStoreUpdatesState()
{
    Program p;
    queried_module_gen2 = true;
    QVERIFY(open_page(2, 8372, {{20, 20000}, {40, 0}}));
    show_memory(0);
    // The option is checked from code without its click handler, so display and LNCV 40 differ
    // until the list stores.
    automation::set_on(btn("Option3", 0), true); // not stored yet
    QVERIFY(!values_modified);
    auto *position = ctl<QComboBox>("cmbPosition", 0);
    QVERIFY(position->isVisible());
    position->setFocus();
    QTest::keyClick(position, Qt::Key_Down);
    QCOMPARE(lncv(40), 8); // the position itself enters no LNCV here
    QVERIFY(values_modified);
}

// Opening the explanation by its button must show the hint whatever Mflag says, and must leave the
// flag as it was. Both settings are tried for that reason.
void TestTwoSensorPage::explanationKeepsHintOption()
{
    Program p;
    queried_module_gen2 = true;
    QVERIFY(open_page(2, 8372, {{20, 20000}}));
    Mflag = false;
    show_memory(0);
    QVERIFY(!ctl("cmdErklaerung", 0)->isHidden());
    bool hint_shown = false;
    // The handler is set up before the click, because a modal window holds the click until it is
    // closed.
    when_modal_shows([&](QWidget *w) {
        hint_shown = true;
        w->close();
    });
    click("cmdErklaerung", 0);
    QVERIFY(hint_shown);
    QVERIFY(!Mflag);
    Mflag = true;
    // Reset so that the second round has to show the hint itself and cannot pass on the result of
    // the first.
    hint_shown = false;
    when_modal_shows([&](QWidget *w) {
        hint_shown = true;
        w->close();
    });
    click("cmdErklaerung", 0);
    QVERIFY(hint_shown && Mflag);
    // Any key on the memory's box hides its position controls.
    QTest::keyClick(btn("Check1", 0), Qt::Key_A);
    QVERIFY(ctl("cmdErklaerung", 0)->isHidden() && ctl("cmbPosition", 0)->isHidden());
    QVERIFY(on("Check1", 0));
}

// Going back keeps the page loaded, and the next opening returns the same object. The layout
// therefore has to be decided at every showing and not only when the page is built.
void TestTwoSensorPage::backToModePage()
{
    Program p;
    TwoSensorPage *page = open_page(2, 8151, {{15, 48}, {16, 205}});
    QVERIFY(page && !ctl("cmbKat", 0)->isHidden());
    click("cmdZurueck");
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_0"));
    // Software 204 has the four category buttons, so the lists seen with 205 must be hidden when
    // the page returns.
    lncv_values[16] = 204; // the same loaded page lays itself out anew
    QVERIFY(replace_editor_page(QStringLiteral("frm81510_9")));
    QCOMPARE(active_editor_page(), page);
    QVERIFY(ctl("cmbKat", 0)->isHidden());
}

QTEST_MAIN(TestTwoSensorPage)
#include "tst_two_sensor_page.moc"
