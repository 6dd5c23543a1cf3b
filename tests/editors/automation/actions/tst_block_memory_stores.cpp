// The block-section stores and the Tag "3" fills of the action memories on a
// harness page built from the control contract, with the block page's tab strips.
#include "../automation_harness.h"
#include "editors/automation/actions/memory_stores.h"
#include "editors/framework/editor_dispatch.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QComboBox>
#include <QTabWidget>
#include <QtTest>

namespace
{
// Drives the stores and the fill through a real page and checks what lands in the global LNCV
// table. A store test builds a HarnessPage, selects the tabs, sets boxes and options, calls the
// store and reads the table row. The fill test goes the other way: it sets the table first,
// because building the page already fills it. Article code, table and view flags are globals
// shared with the code under test, so init resets them before each test and each data row.
void tab(HarnessPage &p, const char *strip, int t)
{
    qobject_cast<QTabWidget *>(p.w(strip))->setCurrentIndex(t);
}

// Sends no key event, so each test calls its store itself. The box must exist on the page, as the
// pointer is not checked.
void set_box(HarnessPage &p, const char *name, int index, const QString &text)
{
    p.text(name, index)->setText(text);
}

// setChecked emits no clicked signal, unlike a user's click.
void turn_on(HarnessPage &p, const char *name, int index)
{
    p.button(name, index)->setChecked(true);
}
} // namespace

class TestBlockMemoryStores : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowFilter_data();
    void rowFilter();
    void rowFilterLeavesTableAlone();
    void functionSet();
    void specialFunctionOptions_data();
    void specialFunctionOptions();
    void speedRows_data();
    void speedRows();
    void switchRows();
    void fillsOnBlockPage();

private:
    // Owned by the init and cleanup pair, so each data row gets a fresh environment.
    TestEnv *env_ = nullptr;
};

void TestBlockMemoryStores::init()
{
    env_ = new TestEnv;
    // An untouched row keeps this value, which is the 66666 that the tables expect where nothing
    // may be stored.
    lncv_values.fill(kNoValue);
    current_article_code = 8150;
    lncv_count = 119;
    queried_module_gen2 = false;
    expert_view = false;
    answer_messages_with_ok();
}

void TestBlockMemoryStores::cleanup()
{
    delete env_;
    env_ = nullptr;
    ui::clear_responder();
}

// The index counts six options per memory: offset 0 is all trains, 1 and 3 are categories and 5 is
// Lok. So 89 = 6 * 14 + 5 is Lok of memory 14, kept in LNCV 50 + 4 = 54.
void TestBlockMemoryStores::rowFilter_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("lncv16");
    QTest::addColumn<int>("mainTab");
    QTest::addColumn<int>("memoryTab");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("lncv");
    QTest::addColumn<int>("value");
    QTest::newRow("all locos, memory 2") << 8150 << 66666 << 66666 << 0 << 2 << 12 << 22 << 20000;
    QTest::newRow("Lok: of memory 14") << 8150 << 66666 << 66666 << 1 << 4 << 89 << 54 << 321;
    QTest::newRow("category 3, memory 25") << 8150 << 66666 << 66666 << 2 << 5 << 153 << 85 << 20003;
    QTest::newRow("list 8151 15=48 16=205") << 8151 << 48 << 205 << 0 << 1 << 7 << 21 << 20007;
    QTest::newRow("no list 8151 15=66666") << 8151 << 66666 << 205 << 0 << 1 << 7 << 21 << 20001;
    QTest::newRow("no list 8151 16=204") << 8151 << 48 << 204 << 0 << 1 << 7 << 21 << 20001;
    QTest::newRow("Lok: beyond the loco addresses") << 8150 << 66666 << 66666 << 0 << 2 << 17 << 22 << 66666;
    QTest::newRow("list 8140") << 8140 << 66666 << 66666 << 1 << 0 << 61 << 50 << 20007;
}

void TestBlockMemoryStores::rowFilter()
{
    QFETCH(int, article);
    QFETCH(int, mainTab);
    QFETCH(int, memoryTab);
    QFETCH(int, index);
    QFETCH(int, lncv);
    current_article_code = article;
    QFETCH(int, lncv15);
    QFETCH(int, lncv16);
    // LNCV 15 and 16 decide about the category lists and are set before the page is built, since
    // its activation runs the fill.
    lncv_values[15] = lncv15;
    lncv_values[16] = lncv16;
    HarnessPage p("3", 2);
    static const char *const strips[] = {"sstSonder", "sstGesch", "sstMagnet"};
    tab(p, "sstMain", mainTab);
    tab(p, strips[mainTab], memoryTab);
    const int m = 10 * mainTab + memoryTab;
    // 16385 is one above the last loco address, so the store has to leave the row alone.
    set_box(p, "Text1", m, index == 17 ? "16385" : "321");
    // Set in every row: with lists, index 6 gives 20007; without them the store must ignore it and
    // write 20001 for the option.
    qobject_cast<QComboBox *>(p.w("cmbKat", m))->setCurrentIndex(6);
    store_block_row_filter(index);
    QTEST(int(lncv_values[lncv]), "value");
}

void TestBlockMemoryStores::rowFilterLeavesTableAlone()
{
    HarnessPage p("3", 1);
    tab(p, "sstMain", 0);
    expert_view = true;
    store_block_row_filter(0);
    QCOMPARE(lncv_values[20], kNoValue);
    // Must be switched off again, or the wait tab check below would pass because of the expert
    // view.
    expert_view = false;
    // The wait tab on a first-generation article.
    qobject_cast<QTabWidget *>(p.w("sstMain"))->addTab(new QWidget, "4");
    tab(p, "sstMain", 3);
    store_block_row_filter(110);
    QCOMPARE(lncv_values[110], kNoValue);
}

// Each memory has 13 boxes, so 13 and 25 are bits 0 and 12 of memory 1, and 1 + 4096 = 4097 goes
// to LNCV 31. Index 130 would be memory 10, whose row 40 already belongs to the options.
void TestBlockMemoryStores::functionSet()
{
    HarnessPage p("3", 1);
    turn_on(p, "Check3", 13);
    turn_on(p, "Check3", 25);
    store_block_rows_30(14);
    QCOMPARE(lncv_values[31], 4097);
    store_block_rows_30(130);
    QCOMPARE(lncv_values[40], kNoValue);
}

void TestBlockMemoryStores::specialFunctionOptions_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::newRow("second generation 40751") << 8151 << "31" << 4 << 40751;
    QTest::newRow("first generation 51247") << 8150 << "200" << 0 << 51247;
    QTest::newRow("timed without duration") << 8150 << "-" << 0 << 47;
}

void TestBlockMemoryStores::specialFunctionOptions()
{
    QFETCH(int, article);
    QFETCH(QString, seconds);
    QFETCH(int, position);
    current_article_code = article;
    HarnessPage p("3", article == 8151 ? 2 : 1);
    tab(p, "sstSonder", 3);
    const int m = 3;
    turn_on(p, "Option3", 3 * m);
    turn_on(p, "Option4", 3 * m + 2);
    turn_on(p, "Option5", 2 * m + 1);
    turn_on(p, "Check2", m);
    set_box(p, "Text4", m, seconds);
    // The position list can be absent, and then the position has no effect; on the
    // second-generation page index 4 adds 4 * 8192.
    if (auto *list = qobject_cast<QComboBox *>(p.w("cmbPosition", m)))
        list->setCurrentIndex(position);
    store_block_special_function(3 * m);
    QTEST(int(lncv_values[43]), "value");
    // The neighbouring row shows that the store writes the selected memory alone.
    QCOMPARE(lncv_values[42], kNoValue);
}

// A speed above its unit's limit is not stored, but the options still are: percent 256 leaves LNCV
// 63 alone and writes 8 + 4 + 3 = 15 to LNCV 73.
void TestBlockMemoryStores::speedRows_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("options");
    QTest::newRow("km/h 300 s2-s1 departure") << 2 << "300" << 300 << 23;
    QTest::newRow("percent 256 not stored") << 1 << "256" << 66666 << 15;
    QTest::newRow("steps 127") << 0 << "127" << 127 << 7;
    QTest::newRow("steps 128 not stored") << 0 << "128" << 66666 << 7;
    QTest::newRow("dash is 0") << 0 << "-" << 0 << 7;
}

void TestBlockMemoryStores::speedRows()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    HarnessPage p("3", 1);
    tab(p, "sstGesch", 3);
    // Option6 and Text3 count from the first speed memory, Option4 and Option5 across all
    // memories, so one memory needs both numbers.
    const int i = 3, m = 13;
    turn_on(p, "Option6", 3 * i + unit);
    turn_on(p, "Option4", 3 * m + 2);
    turn_on(p, "Option5", 2 * m + 1);
    set_box(p, "Text3", 3 * i + 2, typed);
    store_block_speed_rows();
    QTEST(int(lncv_values[63]), "speed");
    QTEST(int(lncv_values[73]), "options");
}

void TestBlockMemoryStores::switchRows()
{
    HarnessPage p("3", 1);
    set_box(p, "Text2", 930, "17");
    turn_on(p, "opRG1", 931);
    store_block_row_switch(931, 0);
    QCOMPARE(lncv_values[93], 171);
    set_box(p, "Text2", 900, "5");
    turn_on(p, "opBelfr1", 900);
    store_block_row_switch(900, 1);
    // The second argument selects the button pair: 0 above gave red or green, 1 gives free or
    // occupied, here 5 * 10 + 3.
    QCOMPARE(lncv_values[90], 53);
    set_box(p, "Text2", 900, "-5"); // never -51
    store_block_row_switch(900, 1);
    QCOMPARE(lncv_values[90], 53);
    tab(p, "sstMagnet", 5);
    store_block_magnet_rows();
    // With nothing chosen yet the row becomes 0, not no value.
    QCOMPARE(lncv_values[105], 0);
    turn_on(p, "Option4", 3 * 25 + 2);
    turn_on(p, "Option5", 2 * 25 + 1);
    store_block_magnet_rows();
    QCOMPARE(lncv_values[105], 7);
}

void TestBlockMemoryStores::fillsOnBlockPage()
{
    lncv_values[16] = 201;
    lncv_values[23] = 20007; // category 7 without the lists
    lncv_values[40] = 1;     // undefined switching code
    lncv_values[104] = 7;
    lncv_values[105] = 0;
    lncv_values[70] = 0;
    HarnessPage p("3", 1);
    QVERIFY(!p.on("Check1", 3));
    QVERIFY(!p.w("Frame16", 3)->isHidden());
    QCOMPARE(lncv_values[23], 20007);
    QCOMPARE(shown_messages(), (QStringList{QStringLiteral("Maximalwert in LNCV 23 überschritten."),
                                            QStringLiteral("Maximalwert in LNCV 40 überschritten.")}));
    QVERIFY(shown_as_range_messages());
    // The undefined code 1 is reported, yet the options still show off, independent and on
    // arrival.
    QVERIFY(p.on("Option3", 1) && p.on("Option4", 0) && p.on("Option5", 0));
    QVERIFY(p.on("Option4", 74) && p.on("Option5", 49));
    QVERIFY(p.on("Option4", 75) && p.on("Option5", 50)); // 0: independent, on arrival
    QVERIFY(p.on("Option6", 0) && p.on("Option4", 30) && p.on("Option5", 20));

    // Second generation: the options row with its position; a category in its list.
    ui::clear_shown();
    current_article_code = 8151;
    lncv_values.fill(kNoValue);
    lncv_values[15] = 32;
    lncv_values[16] = 205;
    lncv_values[20] = 20000;
    lncv_values[40] = 40751;
    lncv_values[52] = 20003;
    HarnessPage q("3", 2);
    QVERIFY(q.on("Check2", 0) && q.on("Option3", 0) && q.on("Option4", 2) && q.on("Option5", 1));
    QCOMPARE(q.text("Text4", 0)->text(), QStringLiteral("31"));
    QCOMPARE(qobject_cast<QComboBox *>(q.w("cmbPosition", 0))->currentIndex(), 4);
    // 73 = 6 * 12 + 1 is the list option of memory 12, and 20003 selects list index 2, counted
    // from 0.
    QVERIFY(q.on("Option1", 73));
    QCOMPARE(qobject_cast<QComboBox *>(q.w("cmbKat", 12))->currentIndex(), 2);
    QVERIFY(shown_messages().isEmpty());
}

QTEST_MAIN(TestBlockMemoryStores)
#include "tst_block_memory_stores.moc"
