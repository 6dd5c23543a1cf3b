// The single-value fields (LNCV 3 to 6, 9 to 12) and the switch outputs
// (LNCV 7, 8) on harness pages of the operating modes' first pages.
#include "automation_harness.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/automation/core/switch_outputs.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QtTest>

class TestAutomationFields : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void direction_data();
    void direction();
    void waitingTimesAndExitSignal_data();
    void waitingTimesAndExitSignal();
    void fillMessagesReplaceValue_data();
    void fillMessagesReplaceValue();
    void targetBraking();
    void autoRearm();
    void shutoffAddress();
    void categoryKnownCases();
    void categoryRoundTrip();
    void categoryUnshowableLeavesPage();

    void outputsBothUsed();
    void outputRoutes_data();
    void outputRoutes();
    void outputInvalid_data();
    void outputInvalid();
    void outputsEmpty();
    void outputMissingValue();
    void outputStores_data();
    void outputStores();
    void outputFillStoresNothing();
    void outputTextsAreTheFills_data();
    void outputTextsAreTheFills();

private:
    TestEnv *env_ = nullptr;
};

void TestAutomationFields::init()
{
    env_ = new TestEnv;
    lncv_values.fill(kNoValue);
    current_article_code = 8150;
    lncv_count = 119;
    answer_messages_with_ok();
}

void TestAutomationFields::cleanup()
{
    delete env_;
    env_ = nullptr;
    ui::clear_responder();
}

// --- LNCV 3 -----------------------------------------------------------------

void TestAutomationFields::direction_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("chosen");
    QTest::newRow("timed stop 2") << "1" << 2 << 2;
    QTest::newRow("exit manager 2") << "6" << 2 << 2;
    QTest::newRow("shuttle 2 selects nothing") << "0" << 2 << -1;
    QTest::newRow("block point 1") << "2" << 1 << 1;
    QTest::newRow("entry manager 0") << "5" << 0 << 0;
    QTest::newRow("66666") << "1" << kNoValue << -1;
}

void TestAutomationFields::direction()
{
    QFETCH(QString, tag);
    QFETCH(int, value);
    QFETCH(int, chosen);
    HarnessPage p(tag, 1);
    lncv_values[3] = value;
    fill_direction();
    const int count = (tag == "1" || tag == "6") ? 3 : 2;
    QCOMPARE(p.chosen("opRichtung", count), chosen);
    // The store reads back what a user chose.
    for (int i = 0; i < count; ++i) {
        p.click("opRichtung", i);
        store_direction();
        QCOMPARE(lncv_values[3], i);
    }
}

// --- LNCV 4, 5, 6: what typing into a box stores ----------------------------

void TestAutomationFields::waitingTimesAndExitSignal_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("lncv");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message"); // 0: none
    QTest::addColumn<QString>("shown");
    QTest::newRow("4 empty") << "Text7" << 4 << "" << 0 << 8781 << "-";
    QTest::newRow("4 zero") << "Text7" << 4 << "0" << 0 << 8781 << "-";
    QTest::newRow("4 255") << "Text7" << 4 << "255" << 255 << 0 << "255";
    QTest::newRow("4 256") << "Text7" << 4 << "256" << 0 << 8781 << "-";
    QTest::newRow("5 dash") << "Text12" << 5 << "-" << 0 << 0 << "-";
    QTest::newRow("5 255") << "Text12" << 5 << "255" << 255 << 0 << "255";
    QTest::newRow("5 256") << "Text12" << 5 << "256" << 0 << 8783 << "-";
    QTest::newRow("5 negative") << "Text12" << 5 << "-4" << 0 << 8783 << "-";
    QTest::newRow("6 2000") << "Text3" << 6 << "2000" << 2000 << 0 << "2000";
    QTest::newRow("6 2001") << "Text3" << 6 << "2001" << 0 << 8785 << "0";
    QTest::newRow("6 zero") << "Text3" << 6 << "0" << 0 << 0 << "-";
    QTest::newRow("6 negative") << "Text3" << 6 << "-12" << 0 << 8785 << "0";
}

void TestAutomationFields::waitingTimesAndExitSignal()
{
    QFETCH(QString, box);
    QFETCH(int, lncv);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(int, message);
    QFETCH(QString, shown);
    HarnessPage p("0", 2);
    lncv_values[lncv] = 77;
    p.text(box)->setText(typed);
    if (lncv == 4)
        store_lncv4_value();
    else if (lncv == 5)
        store_lncv5_value();
    else
        store_lncv6_value();
    QCOMPARE(lncv_values[lncv], stored);
    QCOMPARE(shown_messages(), message ? QStringList{range_text(message)} : QStringList{});
    QVERIFY(shown_as_range_messages());
    QCOMPARE(p.text(box)->text(), shown);
    if (message && lncv != 6)
        QCOMPARE(p.text(box)->selectedText(), shown);
}

void TestAutomationFields::fillMessagesReplaceValue_data()
{
    QTest::addColumn<int>("lncv");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("after");
    QTest::newRow("4 300") << 4 << 300 << 8780 << "Text7"
                           << "-" << 0;
    QTest::newRow("4 66666") << 4 << kNoValue << 0 << "Text7"
                             << "-" << kNoValue;
    QTest::newRow("4 0 shown") << 4 << 0 << 0 << "Text7"
                               << "0" << 0;
    QTest::newRow("5 300") << 5 << 300 << 8782 << "Text12"
                           << "" << 0;
    QTest::newRow("6 3000") << 6 << 3000 << 8784 << "Text3"
                            << "0" << 0;
    QTest::newRow("6 0") << 6 << 0 << 0 << "Text3"
                         << "-" << 0;
    QTest::newRow("11 2049") << 11 << 2049 << 8794 << "Text1"
                             << "0" << 0;
    QTest::newRow("11 2048") << 11 << 2048 << 0 << "Text1"
                             << "2048" << 2048;
}

void TestAutomationFields::fillMessagesReplaceValue()
{
    QFETCH(int, lncv);
    QFETCH(int, value);
    QFETCH(int, message);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    QFETCH(int, after);
    HarnessPage p("5", 1);
    lncv_values[lncv] = value;
    fill_automation_editor();
    QCOMPARE(shown_messages(), message ? QStringList{range_text(message)} : QStringList{});
    QVERIFY(shown_as_range_messages());
    QCOMPARE(p.text(box)->text(), shown);
    QCOMPARE(lncv_values[lncv], after);
    if (lncv == 11 && value > 0)
        QVERIFY(p.on("Check1"));
}

// --- LNCV 9, 10, 11 ------------------------------------------------------------

void TestAutomationFields::targetBraking()
{
    HarnessPage p("2", 1);
    p.button("Check3")->setChecked(true);
    p.text("Text6")->setText("0");
    lncv_values[9] = 50;
    store_target_braking();
    QCOMPARE(lncv_values[9], 0);
    fill_target_braking();
    QVERIFY(!p.on("Check3"));
    QCOMPARE(p.text("Text6")->text(), QStringLiteral("-"));

    lncv_values[9] = 127;
    fill_target_braking();
    QVERIFY(p.on("Check3"));
    QCOMPARE(p.text("Text6")->text(), QStringLiteral("127"));

    // Refused above 127 and below 0 alike.
    for (const char *typed : {"128", "-3"}) {
        ui::clear_shown();
        p.text("Text6")->setText(QLatin1String(typed));
        store_target_braking();
        QCOMPARE(lncv_values[9], 127);
        QCOMPARE(p.text("Text6")->text(), QString());
        QCOMPARE(shown_messages(), QStringList{get_text(8792)});
    }
    p.button("Check3")->setChecked(false);
    store_target_braking();
    QCOMPARE(lncv_values[9], 0);
}

void TestAutomationFields::autoRearm()
{
    HarnessPage p("1", 2);
    p.click("optAutoAktiv", 1);
    p.text("Text8")->setText("30");
    store_auto_rearm();
    QCOMPARE(lncv_values[10], 30);
    p.click("Check4");
    store_auto_rearm();
    QCOMPARE(lncv_values[10], 286);
    // Neither is a negative time nor one the module cannot hold (a pasted
    // text, which no key release has checked).
    for (const char *typed : {"-5", "300", "99999999999"}) {
        p.text("Text8")->setText(QLatin1String(typed));
        store_auto_rearm();
        QCOMPARE(lncv_values[10], 286);
    }
    p.click("optAutoAktiv", 0);
    store_auto_rearm();
    QCOMPARE(lncv_values[10], 0);
    QCOMPARE(p.text("Text8")->text(), QStringLiteral("-"));

    lncv_values[10] = 300;
    fill_auto_rearm();
    QCOMPARE(p.chosen("optAutoAktiv", 2), 1);
    QCOMPARE(p.text("Text8")->text(), QStringLiteral("44"));
    QVERIFY(p.on("Check4"));
    QVERIFY(shown_messages().isEmpty());

    lncv_values[10] = 600;
    fill_auto_rearm();
    QCOMPARE(shown_messages(), QStringList{get_text(8793)});
    QCOMPARE(p.text("Text8")->text(), QStringLiteral("44"));
    QCOMPARE(lncv_values[10], 600);
}

void TestAutomationFields::shutoffAddress()
{
    HarnessPage p("6", 1);
    p.text("Text1")->setText("2048");
    store_shutoff_address();
    QCOMPARE(lncv_values[11], 2048);
    p.text("Text1")->setText("2049");
    store_shutoff_address();
    QCOMPARE(lncv_values[11], 0);
    QCOMPARE(p.text("Text1")->text(), QStringLiteral("0"));
    p.text("Text1")->setText("-7");
    lncv_values[11] = 5;
    store_shutoff_address();
    QCOMPARE(lncv_values[11], 0);
    const QString shown = get_text(8795) + QStringLiteral("\r\n");
    QCOMPARE(shown_messages(), (QStringList{shown, shown}));
    p.text("Text1")->setText("0");
    store_shutoff_address();
    QCOMPARE(p.text("Text1")->text(), QStringLiteral("-"));
}

// --- LNCV 12 ----------------------------------------------------------------

void TestAutomationFields::categoryKnownCases()
{
    HarnessPage p("0", 1);
    struct Case {
        int article, lncv15, lncv16, option;
        const char *typed;
        int stored, message;
    };
    const Case cases[] = {
        {8150, 0, kNoValue, 1, "3", 13, 0},     {8150, 0, kNoValue, 1, "5", 99, 8798},
        {8150, 0, kNoValue, 2, "5", 99, 8799},  {8140, 0, kNoValue, 1, "12", 112, 0},
        {8140, 0, kNoValue, 2, "15", 15, 0},    {8140, 0, kNoValue, 2, "16", 99, 8797},
        {8141, 0, kNoValue, 1, "16", 99, 8796}, {8151, 40, 203, 1, "3", 13, 0},
        {8151, 40, 205, 1, "3", 103, 0},        {8151, 31, 210, 1, "3", 13, 0},
        {8372, 40, 210, 1, "2", 12, 0},         {8150, 0, kNoValue, 1, "0", 99, 0},
        {8150, 0, kNoValue, 1, "-", 99, 0},
    };
    for (const Case &c : cases) {
        ui::clear_shown();
        current_article_code = c.article;
        lncv_values[15] = c.lncv15;
        lncv_values[16] = c.lncv16;
        lncv_values[12] = 99;
        p.click("opZugKat", c.option);
        p.text(c.option == 1 ? "Text9" : "Text10")->setText(QLatin1String(c.typed));
        store_category_condition();
        const QString what = QStringLiteral("%1 %2 %3").arg(c.article).arg(c.option).arg(QLatin1String(c.typed));
        QVERIFY2(lncv_values[12] == c.stored, qPrintable(what + " stored " + QString::number(lncv_values[12])));
        QCOMPARE(shown_messages(), c.message ? QStringList{range_text(c.message)} : QStringList{});
    }
    p.click("opZugKat", 0);
    store_category_condition();
    QCOMPARE(lncv_values[12], 0);
}

void TestAutomationFields::categoryRoundTrip()
{
    // Whatever the article and the software generation, a stored condition
    // reads back as stored.
    HarnessPage p("6", 2);
    for (int article : {8150, 8151, 8140, 8141, 8149, 8372}) {
        for (int l15 : {0, 31, 32, 40, kNoValue}) {
            for (int l16 : {kNoValue, 201, 203, 205, 210}) {
                current_article_code = article;
                lncv_values[15] = l15;
                lncv_values[16] = l16;
                const int max = uses_second_category_encoding(article, l15, l16) ? 15 : 4;
                for (int option = 1; option <= 2; ++option) {
                    for (int k = 1; k <= max; ++k) {
                        p.click("opZugKat", option);
                        p.text(option == 1 ? "Text9" : "Text10")->setText(QString::number(k));
                        store_category_condition();
                        p.click("opZugKat", 0);
                        p.text("Text9")->setText("x");
                        p.text("Text10")->setText("x");
                        fill_category_condition();
                        const QString what =
                            QStringLiteral("%1 %2 %3 opt %4 k %5").arg(article).arg(l15).arg(l16).arg(option).arg(k);
                        QVERIFY2(p.chosen("opZugKat", 3) == option, qPrintable(what));
                        QVERIFY2(p.text(option == 1 ? "Text9" : "Text10")->text() == QString::number(k),
                                 qPrintable(what));
                        QVERIFY2(p.text(option == 1 ? "Text10" : "Text9")->text() == QStringLiteral("-"),
                                 qPrintable(what));
                    }
                }
            }
        }
    }
    QVERIFY(shown_messages().isEmpty());
}

void TestAutomationFields::categoryUnshowableLeavesPage()
{
    HarnessPage p("0", 1);
    p.click("opZugKat", 2);
    p.text("Text10")->setText("3");
    for (int v : {kNoValue, 50, -2}) {
        lncv_values[12] = v;
        fill_category_condition();
        QCOMPARE(p.chosen("opZugKat", 3), 2);
        QCOMPARE(p.text("Text10")->text(), QStringLiteral("3"));
    }
    lncv_values[12] = 0;
    fill_category_condition();
    QCOMPARE(p.chosen("opZugKat", 3), 0);
    QCOMPARE(p.text("Text9")->text(), QStringLiteral("-"));
    QCOMPARE(p.text("Text10")->text(), QStringLiteral("-"));
}

// --- Switch outputs ------------------------------------------------------------

void TestAutomationFields::outputsBothUsed()
{
    HarnessPage p("2", 1);
    lncv_values[7] = 121;
    lncv_values[8] = 20482;
    fill_automation_editor();
    QCOMPARE(p.chosen("opSchalt1", 3), 0);
    QCOMPARE(p.text("Text2", 0)->text(), QStringLiteral("12"));
    QCOMPARE(p.chosen("opRG1", 2), 1);
    QVERIFY(p.button("opRG1", 0)->isEnabled());
    QVERIFY(!p.button("opBelfr1", 0)->isEnabled());
    QCOMPARE(p.text("txtGruppe", 0)->text(), QStringLiteral("-"));
    QVERIFY(!p.text("txtGruppe", 0)->isEnabled());
    QCOMPARE(p.chosen("opSchalt2", 3), 1);
    QCOMPARE(p.text("Text2", 1)->text(), QStringLiteral("2048"));
    QCOMPARE(p.chosen("opBelfr2", 2), 1);
    QVERIFY(!p.button("opRG2", 1)->isEnabled());
    QVERIFY(p.on("Check2"));
    QVERIFY(!p.w("Frame6", 0)->isHidden());
    QVERIFY(!p.w("Frame6", 1)->isHidden());
    // The block-point page mirrors the addresses into its entry-signal boxes.
    QCOMPARE(p.text("Text4")->text(), QStringLiteral("12"));
    QCOMPARE(p.text("Text5")->text(), QStringLiteral("2048"));
    QVERIFY(shown_messages().isEmpty());
    QCOMPARE(lncv_values[7], 121);
}

void TestAutomationFields::outputRoutes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("mirror");
    QTest::newRow("20010") << 20010 << "1"
                           << "1"
                           << "2001";
    QTest::newRow("20011") << 20011 << "1"
                           << "2"
                           << "2001";
    QTest::newRow("20090") << 20090 << "2"
                           << "1"
                           << "2009";
    QTest::newRow("20241") << 20241 << "3"
                           << "16"
                           << "2024";
}

void TestAutomationFields::outputRoutes()
{
    QFETCH(int, value);
    QFETCH(QString, group);
    QFETCH(QString, route);
    QFETCH(QString, mirror);
    for (const char *tag : {"2", "0"}) {
        HarnessPage p(QLatin1String(tag), 2);
        p.text("Text4")->setText("x");
        lncv_values[7] = value;
        lncv_values[8] = value;
        fill_automation_editor();
        QCOMPARE(p.chosen("opSchalt1", 3), 2);
        QCOMPARE(p.text("txtGruppe", 0)->text(), group);
        QCOMPARE(p.text("txtStr", 0)->text(), route);
        QCOMPARE(p.text("txtGruppe2", 0)->text(), group);
        QCOMPARE(p.text("txtStr2", 0)->text(), route);
        QVERIFY(p.text("txtStr", 0)->isEnabled());
        QCOMPARE(p.text("Text2", 0)->text(), QStringLiteral("-"));
        QVERIFY(!p.text("Text2", 0)->isEnabled());
        QCOMPARE(p.chosen("opRG1", 2), -1);
        QCOMPARE(p.chosen("opBelfr1", 2), -1);
        // Only the block-point page writes its mirror boxes.
        QCOMPARE(p.text("Text4")->text(), QLatin1String(tag) == "2" ? mirror : QStringLiteral("x"));
    }
}

void TestAutomationFields::outputInvalid_data()
{
    QTest::addColumn<int>("lncv7");
    QTest::addColumn<int>("lncv8");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("after7");
    QTest::addColumn<int>("after8");
    QTest::addColumn<bool>("check2");
    QTest::addColumn<bool>("frames");
    QTest::newRow("digit 5, output 2 empty") << 15 << 0 << QStringList{get_text(8787)} << 0 << 0 << false << false;
    QTest::newRow("20484") << 20484 << 0 << QStringList{get_text(8787)} << 0 << 0 << false << false;
    QTest::newRow("20250") << 20250 << 0 << QStringList{get_text(8787)} << 0 << 0 << false << false;
    QTest::newRow("negative") << -10 << 0 << QStringList{get_text(8787)} << 0 << 0 << false << false;
    QTest::newRow("digit 5, output 2 used") << 15 << 30 << QStringList{get_text(8787)} << 0 << 30 << true << true;
    QTest::newRow("output 2 invalid") << 121 << 20251 << QStringList{get_text(8791)} << 121 << 0 << false << true;
    QTest::newRow("both invalid") << 7 << 9 << QStringList{get_text(8787), get_text(8791)} << 0 << 0 << false << false;
}

void TestAutomationFields::outputInvalid()
{
    QFETCH(int, lncv7);
    QFETCH(int, lncv8);
    QFETCH(QStringList, messages);
    QFETCH(int, after7);
    QFETCH(int, after8);
    QFETCH(bool, check2);
    QFETCH(bool, frames);
    HarnessPage p("1", 1);
    lncv_values[7] = lncv7;
    lncv_values[8] = lncv8;
    fill_automation_editor();
    QCOMPARE(shown_messages(), messages);
    QCOMPARE(lncv_values[7], after7);
    QCOMPARE(lncv_values[8], after8);
    QCOMPARE(p.on("Check2"), check2);
    QCOMPARE(!p.w("Frame6", 0)->isHidden(), frames);
    QCOMPARE(!p.w("Frame6", 1)->isHidden(), frames);
    if (after7 != lncv7)
        QCOMPARE(p.text("Text4")->text(), QStringLiteral("-"));
    if (after8 != lncv8)
        QCOMPARE(p.text("Text5")->text(), QStringLiteral("-"));
    // The next fill shows the replaced value as empty, without a message.
    ui::clear_shown();
    fill_automation_editor();
    QVERIFY(shown_messages().isEmpty());
}

void TestAutomationFields::outputsEmpty()
{
    HarnessPage p("0", 1);
    // First both used, so that the empty displays have something to clear.
    lncv_values[7] = 121;
    lncv_values[8] = 20010;
    fill_automation_editor();
    lncv_values[7] = 0;
    lncv_values[8] = 0;
    fill_automation_editor();
    QVERIFY(!p.on("Check2"));
    QVERIFY(p.w("Frame6", 0)->isHidden());
    QVERIFY(p.w("Frame6", 1)->isHidden());
    for (const char *name : {"opSchalt1", "opSchalt2"})
        QCOMPARE(p.chosen(QLatin1String(name), 3), -1);
    for (const char *name : {"opRG1", "opBelfr1", "opRG2", "opBelfr2"}) {
        QCOMPARE(p.chosen(QLatin1String(name), 2), -1);
        QVERIFY(!p.button(QLatin1String(name), 0)->isEnabled());
    }
    for (const char *name : {"txtGruppe", "txtStr", "txtGruppe2", "txtStr2"}) {
        QCOMPARE(p.text(QLatin1String(name), 0)->text(), QStringLiteral("-"));
        QVERIFY(!p.text(QLatin1String(name), 0)->isEnabled());
    }
    QCOMPARE(p.text("Text2", 0)->text(), QStringLiteral("-"));
    QCOMPARE(p.text("Text2", 1)->text(), QStringLiteral("-"));

    // One empty: output 1 cleared, output 2 accessory 3 red.
    lncv_values[8] = 30;
    fill_automation_editor();
    QCOMPARE(p.chosen("opSchalt1", 3), -1);
    QCOMPARE(p.chosen("opSchalt2", 3), 0);
    QCOMPARE(p.chosen("opRG2", 2), 0);
    QCOMPARE(p.text("Text2", 1)->text(), QStringLiteral("3"));
    QVERIFY(p.on("Check2"));
    QVERIFY(!p.w("Frame6", 0)->isHidden());

    // Values 1, 2, 3 have no address.
    for (int v : {1, 2, 3}) {
        lncv_values[7] = v;
        fill_automation_editor();
        QCOMPARE(p.text("Text2", 0)->text(), QString());
        QCOMPARE(p.chosen("opSchalt1", 3), v == 1 ? 0 : 1);
    }
    QVERIFY(shown_messages().isEmpty());
}

void TestAutomationFields::outputMissingValue()
{
    HarnessPage p("5", 2);
    lncv_values[7] = 20483;
    lncv_values[8] = kNoValue;
    fill_automation_editor();
    QCOMPARE(p.chosen("opBelfr1", 2), 0);
    QCOMPARE(p.text("Text5")->text(), QStringLiteral("-"));
    QVERIFY(!p.on("Check2"));
    QVERIFY(!p.w("Frame6", 0)->isHidden());
    QVERIFY(shown_messages().isEmpty());
    QCOMPARE(lncv_values[8], kNoValue);
}

void TestAutomationFields::outputStores_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("stored"); // 555: unchanged
    QTest::newRow("route 2/16") << 1 << 2 << 0 << ""
                                << "2"
                                << "16" << 20161;
    QTest::newRow("route group 4") << 1 << 2 << 0 << ""
                                   << "4"
                                   << "3" << 0;
    QTest::newRow("route not complete") << 1 << 2 << 0 << ""
                                        << "1"
                                        << "-" << 555;
    QTest::newRow("route group -1") << 1 << 2 << 0 << ""
                                    << "-1"
                                    << "3" << 555;
    QTest::newRow("route -1") << 2 << 2 << 0 << ""
                              << "2"
                              << "-1" << 555;
    QTest::newRow("route 17") << 2 << 2 << 0 << ""
                              << "1"
                              << "17" << 0;
    QTest::newRow("feedback 2048 occupied") << 1 << 1 << 0 << "2048"
                                            << ""
                                            << "" << 20483;
    QTest::newRow("feedback 5 free") << 2 << 1 << 1 << "5"
                                     << ""
                                     << "" << 52;
    QTest::newRow("accessory green") << 2 << 0 << 1 << "17"
                                     << ""
                                     << "" << 171;
    QTest::newRow("red without address") << 1 << 0 << 0 << "-"
                                         << ""
                                         << "" << 0;
    QTest::newRow("green without address") << 1 << 0 << 1 << ""
                                           << ""
                                           << "" << 1;
    QTest::newRow("no kind") << 1 << -1 << 0 << "17"
                             << ""
                             << "" << 0;
    QTest::newRow("no state option") << 1 << 0 << -1 << "17"
                                     << ""
                                     << "" << 555;
    QTest::newRow("accessory 2001") << 1 << 0 << 0 << "2001"
                                    << ""
                                    << "" << 555;
    QTest::newRow("feedback 2049") << 2 << 1 << 1 << "2049"
                                   << ""
                                   << "" << 555;
    QTest::newRow("negative address") << 1 << 0 << 0 << "-17"
                                      << ""
                                      << "" << 555;
}

void TestAutomationFields::outputStores()
{
    QFETCH(int, output);
    QFETCH(int, kind);
    QFETCH(int, option);
    QFETCH(QString, address);
    QFETCH(QString, group);
    QFETCH(QString, route);
    QFETCH(int, stored);
    HarnessPage p("1", 1);
    const int box = output - 1;
    p.text("Text2", box)->setText(address);
    p.text(output == 1 ? "txtGruppe" : "txtGruppe2", 0)->setText(group);
    p.text(output == 1 ? "txtStr" : "txtStr2", 0)->setText(route);
    const int lncv = output == 1 ? 7 : 8;
    lncv_values[7] = lncv_values[8] = 555;
    if (output == 1)
        store_switch_output_1(kind, option);
    else
        store_switch_output_2(kind, option);
    QCOMPARE(lncv_values[lncv], stored);
    QCOMPARE(lncv_values[output == 1 ? 8 : 7], 555);
}

void TestAutomationFields::outputFillStoresNothing()
{
    // Showing values raises no store: the page's user events do.
    HarnessPage p("0", 1);
    lncv_values.fill(0);
    lncv_values[7] = 20161;
    lncv_values[8] = 171;
    lncv_values[12] = 13;
    const LncvTable before = lncv_values;
    fill_automation_editor();
    QVERIFY(lncv_values == before);
}

// What a box of an output shows once left is what both fills, output 1 first,
// leave in it: every kind of entry against every other, on a page with entry
// signals and one without.
void TestAutomationFields::outputTextsAreTheFills_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("lncv7");
    QTest::addColumn<int>("lncv8");
    const QList<QPair<const char *, int>> entries{{"none", 0},     {"no value", kNoValue}, {"invalid", 15},
                                                  {"red 12", 120}, {"free 0", 2},          {"route 2/1", 20090},
                                                  {"2048", 20483}};
    for (const char *tag : {"2", "1"})
        for (const auto &[name7, v7] : entries)
            for (const auto &[name8, v8] : entries)
                QTest::addRow("%s %s, %s", tag, name7, name8) << QString::fromLatin1(tag) << v7 << v8;
}

void TestAutomationFields::outputTextsAreTheFills()
{
    QFETCH(QString, tag);
    QFETCH(int, lncv7);
    QFETCH(int, lncv8);
    HarnessPage p(tag, 1);
    struct Box {
        const char *name;
        int index;
        int output;
        std::optional<QString> OutputBoxTexts::*text;
    };
    const Box boxes[] = {{"Text2", 0, 0, &OutputBoxTexts::address}, {"txtGruppe", 0, 0, &OutputBoxTexts::group},
                         {"txtStr", 0, 0, &OutputBoxTexts::route},  {"Text4", -1, 0, &OutputBoxTexts::entry_signal},
                         {"Text2", 1, 1, &OutputBoxTexts::address}, {"txtGruppe2", 0, 1, &OutputBoxTexts::group},
                         {"txtStr2", 0, 1, &OutputBoxTexts::route}, {"Text5", -1, 1, &OutputBoxTexts::entry_signal}};
    for (const Box &b : boxes)
        p.text(QLatin1String(b.name), b.index)->setText(QStringLiteral("x"));
    const bool block_point = tag == QLatin1String("2");
    const OutputBoxTexts shown[] = {first_page_output_texts(0, lncv7, lncv8, block_point),
                                    first_page_output_texts(1, lncv7, lncv8, block_point)};
    lncv_values[7] = lncv7;
    lncv_values[8] = lncv8;
    fill_automation_editor();
    for (const Box &b : boxes)
        QVERIFY2(p.text(QLatin1String(b.name), b.index)->text() ==
                     (shown[b.output].*b.text).value_or(QStringLiteral("x")),
                 qPrintable(QStringLiteral("%1 %2: \"%3\"")
                                .arg(QLatin1String(b.name))
                                .arg(b.index)
                                .arg(p.text(QLatin1String(b.name), b.index)->text())));
}

QTEST_MAIN(TestAutomationFields)
#include "tst_automation_fields.moc"
