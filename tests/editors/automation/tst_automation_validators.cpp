// Typing into the switch-address, group and route boxes of the automation
// pages: what the validators accept, store, report and leave in the box.
#include "automation_harness.h"
#include "editors/automation/core/switch_validators.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

// Exercises the validators on HarnessPage widgets and compares the entry in lncv_values, the
// messages shown and the text left in the box. A test either sets a box's text and calls the
// validator itself, or connects it with forward_key_up() and types, so that it runs once per key.
// Many tests preset an entry to 555, which shows whether a refused or ignored input wrote
// anything. The entries and the shown messages are shared state, so init() and cleanup() run
// around each test function and each data row.
class TestAutomationValidators : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void switchOutputAddress_data();
    void switchOutputAddress();
    void typingThroughThePage();
    void enterAndEmptyDoNothing();
    void groupAndRoute_data();
    void groupAndRoute();
    void stationTrack();
    void actionMemoryRows();
    void bypassTrack();

private:
    // Created by init() and deleted by cleanup(). Pages are locals of the test functions, so they
    // are gone before this is deleted, even when a failed check returns early.
    TestEnv *env_ = nullptr;
};

void TestAutomationValidators::init()
{
    env_ = new TestEnv;
    // Values stored by one test or data row must not reach the next, because several checks rely
    // on an entry staying unchanged.
    lncv_values.fill(kNoValue);
    current_article_code = 8151;
    lncv_count = 127;
    answer_messages_with_ok();
}

void TestAutomationValidators::cleanup()
{
    delete env_;
    env_ = nullptr;
    ui::clear_responder();
}

// An accepted address is stored as address * 10 plus a digit for the checked option: 0 for red, 1
// for green, 3 for occupied. Green 7 therefore gives 71. The rows test the limits from both sides:
// red takes 2000 but not 2001, occupied takes 2048 but not 2049.
void TestAutomationValidators::switchOutputAddress_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("option"); // "" none, else name_index
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored"); // 555: unchanged
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("mirror");
    QTest::newRow("red 2000") << 1 << "opRG1_0"
                              << "2000" << 20000 << 0 << "2000"
                              << "2000";
    QTest::newRow("red 2001") << 1 << "opRG1_0"
                              << "2001" << 555 << 8664 << "200"
                              << "x";
    QTest::newRow("green 7") << 2 << "opRG2_1"
                             << "7" << 71 << 0 << "7"
                             << "7";
    // An occupied address is stored but not copied to the mirror box, which keeps its "x". Only
    // the red and green rows expect a copy.
    QTest::newRow("occupied 2048") << 1 << "opBelfr1_0"
                                   << "2048" << 20483 << 0 << "2048"
                                   << "x";
    QTest::newRow("occupied 2049") << 1 << "opBelfr1_0"
                                   << "2049" << 555 << 8664 << "204"
                                   << "x";
    // Shows that a refused text keeps its first three characters rather than just losing the last
    // one: 12345 leaves 123.
    QTest::newRow("free five digits") << 2 << "opBelfr2_1"
                                      << "12345" << 555 << 8664 << "123"
                                      << "x";
    // The range is checked before the option: this gives 8664, while 12 without an option gives
    // 8665 and turns the box into "-".
    QTest::newRow("no option five digits") << 1 << ""
                                           << "12345" << 555 << 8664 << "123"
                                           << "x";
    QTest::newRow("zero") << 1 << "opRG1_1"
                          << "0" << 555 << 8664 << "0"
                          << "x";
    QTest::newRow("negative") << 2 << "opRG2_0"
                              << "-5" << 555 << 8664 << "-5"
                              << "x";
    QTest::newRow("letters") << 1 << "opRG1_0"
                             << "ab" << 555 << 8664 << "ab"
                             << "x";
    QTest::newRow("no option") << 1 << ""
                               << "12" << 555 << 8665 << "-"
                               << "x";
    QTest::newRow("no option 2") << 2 << ""
                                 << "12" << 555 << 8665 << "-"
                                 << "x";
}

void TestAutomationValidators::switchOutputAddress()
{
    QFETCH(int, output);
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(int, message);
    QFETCH(QString, left);
    QFETCH(QString, mirror);
    HarnessPage p("2", 1);
    const int lncv = output == 1 ? 7 : 8;
    lncv_values[lncv] = 555;
    QLineEdit *box = p.text("Text2", output - 1);
    QLineEdit *mirror_box = p.text(output == 1 ? "Text4" : "Text5");
    // A marker no validator would write, so an unwanted copy of the address shows up.
    mirror_box->setText("x");
    if (!option.isEmpty())
        qobject_cast<QAbstractButton *>(p.w(option))->setChecked(true);
    box->setText(typed);
    // The second argument is the code of the last character typed, as a key release would deliver
    // it. at(0) needs a character, so no row may have an empty typed text.
    validate_switch_output_address(output - 1, typed.right(1).at(0).unicode());
    QCOMPARE(lncv_values[lncv], stored);
    if (message) {
        QCOMPARE(shown_messages(), QStringList{get_text(message)});
        QVERIFY(shown_as_range_messages());
        // The selection must cover all the text that is left, starting at its first character.
        QCOMPARE(box->selectedText(), left);
        QCOMPARE(box->selectionStart(), 0);
    } else {
        QVERIFY(shown_messages().isEmpty());
    }
    QCOMPARE(box->text(), left);
    QCOMPARE(mirror_box->text(), mirror);
}

void TestAutomationValidators::typingThroughThePage()
{
    // Every key release checks what stands in the box so far: "200" is stored
    // on the way, "2001" is refused and cut back to "200", selected, so the
    // next key replaces it.
    HarnessPage p("2", 2);
    lncv_values[7] = 555;
    QLineEdit *box = p.text("Text2", 0);
    p.click("opRG1", 0);
    p.forward_key_up(box, 0, validate_switch_output_address);
    QTest::keyClicks(box, QStringLiteral("2001"));
    // The entry holds address 200 with red, 200 * 10 + 0, from the third key. The fourth key was
    // refused and changed nothing.
    QCOMPARE(lncv_values[7], 2000);
    QCOMPARE(box->text(), QStringLiteral("200"));
    QCOMPARE(box->selectedText(), QStringLiteral("200"));
    QCOMPARE(p.text("Text4")->text(), QStringLiteral("200"));
    QCOMPARE(shown_messages(), QStringList{get_text(8664)});
    QTest::keyClicks(box, QStringLiteral("5"));
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(lncv_values[7], 50);
    // Return must not check the box again, so the message count stays at one.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(shown_messages().size(), 1);
}

void TestAutomationValidators::enterAndEmptyDoNothing()
{
    HarnessPage p("0", 2);
    lncv_values[7] = 555;
    QLineEdit *box = p.text("Text2", 0);
    p.click("opRG1", 0);
    box->setText("99999");
    // Return is ignored before the range is looked at. Any other key would have 99999 refused and
    // cut back.
    validate_switch_output_address(0, kKeyReturn);
    QCOMPARE(box->text(), QStringLiteral("99999"));
    for (const QString &t : {QString(), QStringLiteral("-")}) {
        box->setText(t);
        validate_switch_output_address(0, 'A');
        p.text("txtGruppe", 0)->setText(t);
        validate_group_entry(0, '1');
    }
    QVERIFY(shown_messages().isEmpty());
    QCOMPARE(lncv_values[7], 555);
}

// Group and route become 2000 + (group - 1) * 8 + (route + 1) / 2 in whole numbers, followed by 0
// for an odd route or 1 for an even one. Group 2 with route 16 gives 2000 + 8 + 8 = 2016 and then
// 1, so 20161. Groups end at 3 and routes at 16.
void TestAutomationValidators::groupAndRoute_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("other"); // the partner box's text
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lncv");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("left");
    QTest::newRow("group 4 kept") << "txtGruppe"
                                  << "3"
                                  << "4" << 7 << 555 << 8666 << "4";
    // The first key already stores group 1, route 1 as 20010. The second makes 17, which is
    // refused, so the entry keeps 20010 instead of 555.
    QTest::newRow("route 17") << "txtStr"
                              << "1"
                              << "17" << 7 << 20010 << 8667 << "1";
    QTest::newRow("route 16") << "txtStr"
                              << "2"
                              << "16" << 7 << 20161 << 0 << "16";
    // Unlike a switch address of 0, a group of 0 is passed over without a message and nothing is
    // stored.
    QTest::newRow("group 0") << "txtGruppe"
                             << "5"
                             << "0" << 7 << 555 << 0 << "0";
    // A valid route alone stores nothing while the group box still holds "-".
    QTest::newRow("route before group") << "txtStr"
                                        << "-"
                                        << "5" << 7 << 555 << 0 << "5";
    QTest::newRow("group 2 of output 2") << "txtGruppe2"
                                         << "1"
                                         << "2" << 8 << 20090 << 0 << "2";
    QTest::newRow("group2 9") << "txtGruppe2"
                              << "1"
                              << "9" << 8 << 555 << 8668 << "9";
    QTest::newRow("route2 20") << "txtStr2"
                               << "3"
                               << "20" << 8 << 20171 << 8669 << "2";
    QTest::newRow("letters in route") << "txtStr"
                                      << "2"
                                      << "x" << 7 << 555 << 0 << "x";
    // The lone "-" after the first key is ignored; "-7" is then refused and cut back to "-".
    QTest::newRow("negative route") << "txtStr2"
                                    << "2"
                                    << "-7" << 8 << 555 << 8669 << "-";
    QTest::newRow("negative group") << "txtGruppe"
                                    << "3"
                                    << "-1" << 7 << 555 << 8666 << "-";
}

void TestAutomationValidators::groupAndRoute()
{
    QFETCH(QString, box);
    QFETCH(QString, other);
    QFETCH(QString, typed);
    QFETCH(int, lncv);
    QFETCH(int, stored);
    QFETCH(int, message);
    QFETCH(QString, left);
    HarnessPage p("6", 2);
    lncv_values[7] = lncv_values[8] = 555;
    const bool group = box.startsWith("txtGruppe");
    const bool second = box.endsWith('2');
    QString partner = group ? QStringLiteral("txtStr") : QStringLiteral("txtGruppe");
    if (second)
        partner += '2';
    // setText() sends no key event, so filling the partner box does not run a validator.
    p.text(partner, 0)->setText(other);
    QLineEdit *b = p.text(box, 0);
    // The pointer type has to name all three int parameters, although the direct calls in these
    // tests pass only two.
    void (*validator)(int, int, int) = group ? (second ? validate_group2_entry : validate_group_entry)
                                             : (second ? validate_route2_entry : validate_route_entry);
    p.forward_key_up(b, 0, validator);
    QTest::keyClicks(b, typed);
    QCOMPARE(lncv_values[lncv], stored);
    // Typing for one output must leave the other output's entry alone.
    QCOMPARE(lncv_values[lncv == 7 ? 8 : 7], 555);
    QCOMPARE(b->text(), left);
    if (message) {
        QCOMPARE(shown_messages(), QStringList{get_text(message)});
        QVERIFY(shown_as_range_messages());
        QCOMPARE(b->selectedText(), left);
    } else {
        QVERIFY(shown_messages().isEmpty());
    }
}

void TestAutomationValidators::stationTrack()
{
    for (int generation : {1, 2}) {
        // Has to be set before the page is built, since the fill reads it then.
        lncv_values[51] = 11; // a turnout entry: the page's fill leaves its state options enabled
        HarnessPage p("61", generation);
        // Drops anything shown while the page was built, so the lists compared below hold only the
        // validators' messages.
        ui::clear_shown();
        // Track 3: b = 50; green is option index 51.
        p.click("opRG1", 51);
        p.text("Text2", 50)->setText("1500");
        validate_manager_switch_address(50, '0');
        QCOMPARE(lncv_values[51], 15001);
        p.text("Text2", 50)->setText("2001");
        validate_manager_switch_address(50, '1');
        // The box is cut back to 200, but that remainder is not stored: the entry still holds 1500
        // with green.
        QCOMPARE(lncv_values[51], 15001);
        QCOMPARE(p.text("Text2", 50)->text(), QStringLiteral("200"));
        // No option on the first track.
        p.text("Text2", 20)->setText("12");
        validate_manager_switch_address(20, '2');
        QCOMPARE(p.text("Text2", 20)->text(), QStringLiteral("-"));
        QCOMPARE(shown_messages(), (QStringList{get_text(8670), get_text(8671)}));

        ui::clear_shown();
        p.text("txtStr", 22)->setText("3");
        p.text("txtGruppe", 22)->setText("5");
        validate_manager_group_entry(22, '5');
        QCOMPARE(shown_messages(), QStringList{QStringLiteral("Maximalwert in LNCV 21 überschritten!")});
        p.text("txtGruppe", 22)->setText("2");
        validate_manager_group_entry(22, '2');
        // Group 2 with route 3 gives 2000 + 8 + 2 = 2010, then 0 for the odd route. Index 22
        // belongs to LNCV 21, as the message above also shows.
        QCOMPARE(lncv_values[21], 20100);
        p.text("txtStr", 112)->setText("17");
        validate_manager_route_entry(112, '7');
        QCOMPARE(shown_messages().last(), QStringLiteral("Maximalwert in LNCV 111 überschritten!"));
        QCOMPARE(p.text("txtStr", 112)->text(), QStringLiteral("1"));
    }
}

void TestAutomationValidators::actionMemoryRows()
{
    HarnessPage p("3", 2);
    // Row 4: c = 940, LNCV 94.
    lncv_values[94] = 555;
    p.text("txtGruppe", 940)->setText("3");
    validate_block_group_entry(940, '3');
    QCOMPARE(lncv_values[94], 555); // route still "-"... empty box reads 0
    p.text("txtStr", 940)->setText("16");
    validate_block_route_entry(940, '6');
    // Group 3 with route 16 gives 2000 + 16 + 8 = 2024, then 1 for the even route.
    QCOMPARE(lncv_values[94], 20241);
    p.text("txtStr", 940)->setText("17");
    validate_block_route_entry(940, '7');
    p.text("txtGruppe", 940)->setText("4");
    validate_block_group_entry(940, '4');
    // Neither the refused route 17 nor the refused group 4 may alter the stored pair.
    QCOMPARE(lncv_values[94], 20241);
    QCOMPARE(shown_messages(), (QStringList{get_text(8673), get_text(8672)}));
}

void TestAutomationValidators::bypassTrack()
{
    HarnessPage p("61", 2);
    lncv_values[122] = 555;
    p.click("opBelfr", 1220); // occupied
    p.text("txtUmfahr", 1220)->setText("2048");
    validate_bypass_address(1220, '8');
    QCOMPARE(lncv_values[122], 20483);
    p.click("opRG", 1221); // green: 2048 is above the accessory range
    // The text is the same one accepted above. The limit follows the option checked at the time of
    // the call, so 2048 is now refused and cut to 204.
    validate_bypass_address(1220, '8');
    QCOMPARE(lncv_values[122], 20483);
    QCOMPARE(p.text("txtUmfahr", 1220)->text(), QStringLiteral("204"));
    p.text("txtUmfahr", 1220)->setText("700");
    validate_bypass_address(1220, '0');
    QCOMPARE(lncv_values[122], 7001);
    QCOMPARE(shown_messages(), QStringList{get_text(8674)});
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAutomationValidators)
#include "tst_automation_validators.moc"
