// The block-section pages frmBlo2 and frm81510_2 opened as the last automation
// page and driven with mouse and keyboard: captions, layout by article, the
// 30 action memories, the wait-time memories and the second generation's
// lists, with the messages they show.
#include "editors/automation/actions/memory_fills.h"
#include "editors/automation/actions/wait_memories.h"
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "editors/automation/pages/block_section_captions.h"
#include "editors/automation/pages/block_section_page.h"
#include "editors/framework/editor_framework.h"
#include "memory_page_fixture.h"
#include "support/user_input.h"
#include "services/settings.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QSet>
#include <QTabWidget>

using namespace memtest;
using namespace memtest::block;

namespace
{
// The page of a generation opened from its mode page, as after a read of these LNCVs.
BlockSectionPage *open_page(int generation, int article, const Values &values = {}, int kind = 2)
{
    // Kind 2, the default, is the block point; the kind decides which page the back button leads
    // to, so backByEditorKind passes its own.
    return open_memory_page<BlockSectionPage>(
        generation, article, values, kind, generation == 1 ? QStringLiteral("frmBlo2") : QStringLiteral("frm81510_2"));
}

// Looks a control up by name, index and tab together. The tab tells the captions of one tab widget
// apart, such as those of sstMain, which share index -1. A control without a caption gives -1,
// which no text number can equal.
int caption_number(bool second, const char *name, int index, int tab = -1)
{
    for (const PageCaption &c : block_section_captions(second))
        if (c.name == QLatin1String(name) && c.index == index && c.tab == tab)
            return c.number;
    return -1;
}

// Gives the object name a page of this generation must carry, the same name open_page() asks for.
QString generation_row(int generation)
{
    return generation == 1 ? QStringLiteral("frmBlo2") : QStringLiteral("frm81510_2");
}
} // namespace

// Qt Test pairs each slot with its _data slot by name, so the two must be renamed together. Tests
// that open a page make a Program of their own first; it has to exist before the page and goes
// away when the test returns, even after a failed check.
class TestBlockSectionPage : public QObject
{
    Q_OBJECT
private slots:
    void captionOrder_data();
    void captionOrder();
    void captionFormulas();
    void openingAndContract_data();
    void openingAndContract();
    void layoutByArticle_data();
    void layoutByArticle();
    void kmhShownAgain();
    void momentFramesByMode();
    void backByEditorKind_data();
    void backByEditorKind();
    void tabClickActivatesAgain();
    void priorityHint();
    void memoryOnOff_data();
    void memoryOnOff();
    void spaceAndRightClick();
    void secondGenerationOnKeepsOptions();
    void locoAddress();
    void categoriesAndLists();
    void directionAndMoment();
    void durationBoxes_data();
    void durationBoxes();
    void speedValue_data();
    void speedValue();
    void switchingAddress_data();
    void switchingAddress();
    void switchAddressUnderAMessage_data();
    void switchAddressUnderAMessage();
    void stateClickRange();
    void routeEntry();
    void routeTypedOverAnotherEntry();
    void leftBoxShowsHeld_data();
    void leftBoxShowsHeld();
    void waitMemories();
    void waitListAndPosition();
    void refillStoresNothing();
    void waitFills_data();
    void waitFills();
    void specialFunctionRow_data();
    void specialFunctionRow();
    void wait8372AsSecondGeneration();
};

// --- Captions ------------------------------------------------------------------------------

void TestBlockSectionPage::captionOrder_data()
{
    // The numbers run downwards, so first is the larger. The lists must therefore hold 6104 - 5395
    // + 1 = 710 and 2648 - 1847 + 1 = 802 captions.
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("frmBlo2") << false << 6104 << 5395;
    QTest::newRow("frm81510_2") << true << 2648 << 1847;
}

void TestBlockSectionPage::captionOrder()
{
    QFETCH(bool, second);
    QFETCH(int, first);
    QFETCH(int, last);
    const QList<PageCaption> list = block_section_captions(second);
    QCOMPARE(list.size(), first - last + 1);
    QCOMPARE(list.first().number, first);
    QCOMPARE(list.last().number, last);
    QCOMPARE(list.last().name, QStringLiteral("Frame2"));
    QSet<QString> targets;
    QStringList missing;
    int expected = first;
    for (const PageCaption &c : list) {
        // The list must descend without a gap or a repeat. Together with the size check this ties
        // each position in the list to one text number.
        QCOMPARE(c.number, expected--);
        // Name, index and tab form the key of a control. Two captions with one key would overwrite
        // each other on the page, the later one winning.
        const QString target = QStringLiteral("%1_%2/%3").arg(c.name).arg(c.index).arg(c.tab);
        QVERIFY2(!targets.contains(target), qPrintable(target));
        targets.insert(target);
        // Differences are collected and not compared one by one, so a single run reports all texts
        // that deviate, as number and expected German text.
        if (get_text(c.number) != c.german)
            missing << QStringLiteral("%1\t%2").arg(c.number).arg(c.german);
    }
    // The extra texts belong to no numbered sequence, so their wording is checked and their order
    // is not.
    for (const PageCaption &c : block_section_extra_texts(second))
        if (get_text(c.number) != c.german)
            missing << QStringLiteral("%1\t%2").arg(c.number).arg(c.german);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestBlockSectionPage::captionFormulas()
{
    // The worked examples.
    QCOMPARE(caption_number(false, "Option1", 13), 6041);
    QCOMPARE(caption_number(true, "Option6", 4), 2339);
    QCOMPARE(caption_number(true, "opSchalt1", 931), 2098);
    // The 30 use boxes fall into three blocks of ten, one for each kind of memory. The base
    // already allows for the running index: box 12 is 5842 + 12 = 5854 on the first page and 2364
    // + 12 = 2376 on the second.
    for (int i = 0; i < 30; ++i) {
        const int first = i < 10 ? 6092 : i < 20 ? 5842 : 5632;
        const int second = i < 10 ? 2624 : i < 20 ? 2364 : 2155;
        QCOMPARE(caption_number(false, "Check1", i), first + i);
        QCOMPARE(caption_number(true, "Check1", i), second + i);
    }
    // These run against the index: a higher memory has a lower number. For i = 3 the control is
    // opSchalt1 932 and its text 2647 - 3 = 2644. For the first generation it is enough that a
    // caption exists.
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(caption_number(true, "cmdErklaerung", i), 2393 - i);
        QCOMPARE(caption_number(true, "opSchalt1", 902 + 10 * i), 2647 - i);
        QCOMPARE(caption_number(false, "opSchalt1", 902 + 10 * i) > 0, true);
    }
    for (int w = 0; w < 8; ++w)
        QCOMPARE(caption_number(true, "chkWartezeit", 110 + w), 1934 - w);
    // The first generation has three main tabs and the second four, the last for the wait times;
    // hence the smaller range for frmBlo2.
    for (int t = 0; t < 4; ++t) {
        if (t < 3)
            QCOMPARE(caption_number(false, "sstMain", -1, t), 5399 + t);
        QCOMPARE(caption_number(true, "sstMain", -1, t), 1851 + t);
        QCOMPARE(caption_number(true, "Label1", t), 2634 + t);
    }
    // The ends of the two number ranges sit on these controls. Label1 3 has a caption on the
    // second page and none on the first, so the lookup must report -1.
    QCOMPARE(caption_number(false, "Label1", 2), 6104);
    QCOMPARE(caption_number(true, "Option6", 0), 2648);
    QCOMPARE(caption_number(false, "Label1", 3), -1);
}

// --- Opening and layout -------------------------------------------------------------------

void TestBlockSectionPage::openingAndContract_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("article");
    QTest::addColumn<QString>("title");
    QTest::newRow("frmBlo2") << 1 << 8150 << "81500";
    QTest::newRow("frm81510_2") << 2 << 8151 << "81510";
    QTest::newRow("frm81510_2 8149") << 2 << 8149 << "81490";
}

void TestBlockSectionPage::openingAndContract()
{
    QFETCH(int, generation);
    QFETCH(int, article);
    Program p;
    // Set before the page opens, because opening puts the name of this mode into the title of
    // Frame2.
    mode_index = 5;
    BlockSectionPage *page = open_page(generation, article);
    QVERIFY(page);
    QCOMPARE(page->objectName(), generation_row(generation));
    QCOMPARE(current_form_tag, QStringLiteral("3"));
    const QStringList problems = check_automation_controls(page, QStringLiteral("3"), generation);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("; ")));
    QTEST(page->windowTitle(), "title");
    QCOMPARE(ctl<QGroupBox>("Frame2")->title(), mode_names[5]);
    QCOMPARE(QApplication::focusWidget(), ctl("cmdZurueck"));
    QCOMPARE(btn("Check1", 17)->text(), QStringLiteral("Aktionsspeicher verwenden"));
    // Thirteen boxes a memory, f0 to f12, so memory 4 starts at 52 and its f12 is box 64.
    QCOMPARE(btn("Check3", 13 * 4 + 12)->text(), QStringLiteral("f12"));
    QCOMPARE(ctl<QTabWidget>("sstSonder")->tabText(9), QStringLiteral("10"));
    // No values were read, so the option buttons must stay unchosen; a button set by default would
    // look like a stored setting.
    QVERIFY(!on("Option3", 0) && !on("Option4", 0) && !on("Option5", 1));
    QVERIFY(ctl("cmdWeiter")->isHidden());
    if (generation == 2) {
        auto *position = ctl<QComboBox>("cmbPosition", 6);
        QCOMPARE(position->count(), 5);
        QCOMPARE(position->itemText(0), get_text(1825));
        QCOMPARE(position->itemText(4), get_text(1829));
        // Lists 30 to 37 belong to the wait memories, so 37 is the last of them, for LNCV 117.
        // Entry 14 is the fifteenth category.
        QCOMPARE(ctl<QComboBox>("cmbKat", 37)->itemText(14), QStringLiteral("- 15 -"));
        // The button wording depends on the article within one generation: an 8149 names the
        // sections D1 and D2, the 8151 names them S1 and S2.
        const bool d_names = article == 8149;
        QCOMPARE(btn("Option4", 3 * 12 + 1)->text(), d_names ? QStringLiteral("ausführen bei Fahrt von D1 nach D2")
                                                             : QStringLiteral("ausführen bei Fahrt von S1 nach S2"));
    }
    // F1 on the main tabs names the tab's help; the wait tab keeps the last.
    auto *main_tabs = ctl<QTabWidget>("sstMain");
    main_tabs->setCurrentIndex(1);
    QTest::keyClick(main_tabs->tabBar(), Qt::Key_F1);
    QCOMPARE(main_tabs->property("helpContextId").toInt(), 1010);
    if (generation == 2) {
        main_tabs->setCurrentIndex(3);
        QTest::keyClick(main_tabs->tabBar(), Qt::Key_F1);
        QCOMPARE(main_tabs->property("helpContextId").toInt(), 1010);
    }
}

void TestBlockSectionPage::layoutByArticle_data()
{
    // For an 8151 the category lists need LNCV 16 at 205 and LNCV 15 at 32 or more; 31, an unread
    // value (66666) or software 201 leave the four buttons. The 8149 and 8141 rows get lists even
    // with LNCV 16 unread. 32 and 33 differ just in whether km/h is offered.
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("lncv16");
    QTest::addColumn<bool>("gen2");
    QTest::addColumn<bool>("lists");
    QTest::addColumn<bool>("kmh");
    QTest::addColumn<bool>("waitTab");
    QTest::addColumn<bool>("explanations"); // of a memory in use
    QTest::addColumn<QString>("category1");
    QTest::addColumn<QString>("loco");
    QTest::newRow("8151 205 31") << 8151 << 31 << 205 << false << false << true << true << true << "Zugkategorie 1"
                                 << "Lok";
    QTest::newRow("8151 205 32") << 8151 << 32 << 205 << false << true << false << true << true << "Zugkategorie: "
                                 << "Lok:";
    QTest::newRow("8151 205 33") << 8151 << 33 << 205 << false << true << true << true << true << "Zugkategorie: "
                                 << "Lok:";
    QTest::newRow("8151 205 unread") << 8151 << 66666 << 205 << false << false << true << true << true
                                     << "Zugkategorie 1"
                                     << "Lok";
    QTest::newRow("8151 unread") << 8151 << 48 << 66666 << false << false << true << true << true << "Zugkategorie 1"
                                 << "Lok:";
    QTest::newRow("8151 201") << 8151 << 48 << 201 << false << false << true << true << true << "Zugkategorie 1"
                              << "Lok:";
    QTest::newRow("8149 unread") << 8149 << 66666 << 66666 << false << true << true << true << true << "Zugkategorie: "
                                 << "Lok:";
    QTest::newRow("8141 15=0") << 8141 << 0 << 66666 << false << true << false << true << true << "Zugkategorie: "
                               << "Lok:";
    // The same article and values twice: whether the module was recognised as second generation
    // decides on the wait tab, the explanation buttons and the position lists.
    QTest::newRow("8372 second") << 8372 << 48 << 205 << true << false << true << true << true << "Zugkategorie 1"
                                 << "Lok:";
    QTest::newRow("8372 first query") << 8372 << 48 << 205 << false << false << true << false << false
                                      << "Zugkategorie 1"
                                      << "Lok:";
}

void TestBlockSectionPage::layoutByArticle()
{
    QFETCH(int, article);
    QFETCH(int, lncv15);
    QFETCH(int, lncv16);
    QFETCH(bool, gen2);
    QFETCH(bool, lists);
    Program p;
    // Has to be set before the page opens, since the layout is worked out from it then. LNCV 24 at
    // 20000 puts memory 4 in use; the explanation and position controls checked below are hidden
    // for an unused memory.
    queried_module_gen2 = gen2;
    BlockSectionPage *page = open_page(2, article, {{15, lncv15}, {16, lncv16}, {24, 20000}});
    QVERIFY(page);
    // One memory of each kind: special function, speed and switching. isHidden() is asked because
    // isVisible() would also be false for controls on a tab that is not in front.
    for (int m : {0, 17, 29}) {
        QCOMPARE(!ctl("cmbKat", m)->isHidden(), lists);
        QCOMPARE(!btn("Option1", 6 * m + 3)->isHidden(), !lists);
        QTEST(btn("Option1", 6 * m + 1)->text(), "category1");
        QTEST(btn("Option1", 6 * m + 5)->text(), "loco");
    }
    // The wait memories follow the same rule as the action memories. List 33 and button 2113 both
    // belong to wait memory 3, LNCV 113.
    QCOMPARE(!ctl("cmbKat", 33)->isHidden(), lists);
    QCOMPARE(!btn("optWartezeit", 2113)->isHidden(), !lists);
    QTEST(!btn("Option6", 5)->isHidden(), "kmh");
    QTEST(ctl<QTabWidget>("sstMain")->isTabVisible(3), "waitTab");
    QTEST(!ctl("cmdErklaerung", 4)->isHidden(), "explanations");
    QTEST(!ctl("cmbPosition", 4)->isHidden(), "explanations");
    // The flag is global and would otherwise give a later test with an 8372 the second-generation
    // layout.
    queried_module_gen2 = false;
}

void TestBlockSectionPage::kmhShownAgain()
{
    Program p;
    BlockSectionPage *page = open_page(2, 8151, {{15, 32}, {16, 205}});
    QVERIFY(page && btn("Option6", 2)->isHidden());
    // From 32 to 33 the km/h buttons come back. The layout is worked out anew on activation, so a
    // control hidden once must also be shown again explicitly.
    lncv_values[15] = 33;
    page->run_activate();
    QVERIFY(!btn("Option6", 2)->isHidden());
    lncv_values[16] = 201; // four categories again, with their buttons and "Lok:"
    page->run_activate();
    QVERIFY(ctl("cmbKat", 4)->isHidden() && !btn("Option1", 26)->isHidden());
    QCOMPARE(btn("Option1", 29)->text(), QStringLiteral("Lok:"));
}

void TestBlockSectionPage::momentFramesByMode()
{
    for (int generation : {1, 2}) {
        // Made inside the loop so that the second page starts in a fresh program and not with the
        // values and mode of the first.
        Program p;
        mode_index = 2;
        BlockSectionPage *page = open_page(generation, generation == 1 ? 8150 : 8151);
        QVERIFY(page);
        // Samples from the frames of all three kinds, numbered from 400, 700 and 1000. Mode 2
        // hides them and mode 4 must show them on the page that is already open.
        for (int f : {400, 409, 700, 705, 1000, 1009})
            QVERIFY(ctl("frmAktion1", f)->isHidden());
        mode_index = 4;
        page->run_activate();
        for (int f : {400, 709, 1009})
            QVERIFY(!ctl("frmAktion1", f)->isHidden());
        QCOMPARE(ctl<QGroupBox>("Frame2")->title(), mode_names[4]);
    }
}

void TestBlockSectionPage::backByEditorKind_data()
{
    // Kinds 0 to 2 have a mode page of their own in each generation. Other kinds, and -1 for none,
    // lead back to the page where the operating mode is chosen, frmBetriebsart or frm81510_0.
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("window");
    QTest::newRow("1 shuttle") << 1 << 0 << "frmPe";
    QTest::newRow("1 timed stop") << 1 << 1 << "frmAuf";
    QTest::newRow("1 block point") << 1 << 2 << "frmBlo";
    QTest::newRow("1 double sensor") << 1 << 3 << "frmBetriebsart";
    QTest::newRow("1 kind 4") << 1 << 4 << "frmBetriebsart";
    QTest::newRow("1 none") << 1 << -1 << "frmBetriebsart";
    QTest::newRow("2 shuttle") << 2 << 0 << "frm81510_8";
    QTest::newRow("2 timed stop") << 2 << 1 << "frm81510_3";
    QTest::newRow("2 block point") << 2 << 2 << "frm81510_1";
    QTest::newRow("2 double sensor") << 2 << 3 << "frm81510_0";
    QTest::newRow("2 kind 6") << 2 << 6 << "frm81510_0";
}

void TestBlockSectionPage::backByEditorKind()
{
    QFETCH(int, generation);
    QFETCH(int, kind);
    Program p;
    BlockSectionPage *page = open_page(generation, generation == 1 ? 8150 : 8151, {}, kind);
    QVERIFY(page);
    click("cmdZurueck");
    QVERIFY(active_editor_page());
    QTEST(active_editor_page()->objectName(), "window");
    // The old pointer is compared by address and not used, as the page it names has been replaced.
    QVERIFY(active_editor_page() != page);
}

void TestBlockSectionPage::tabClickActivatesAgain()
{
    Program p;
    // LNCV 52 is the filter of memory 12, the third of the speed memories.
    BlockSectionPage *page = open_page(2, 8151, {{52, 20000}, {16, 205}});
    QVERIFY(page && on("Check1", 12));
    show_memory(12);
    lncv_values[52] = 0; // changed behind the page: the tab click shows it
    auto *strip = ctl<QTabWidget>("sstGesch");
    // A real click on the fifth tab, because the click is what has to activate the page. The use
    // box of memory 12 must then follow the table, and the focus returns to the back button as
    // after opening.
    QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(4).center());
    QVERIFY(!on("Check1", 12));
    QCOMPARE(QApplication::focusWidget(), ctl("cmdZurueck"));
}

// The first generation's priority hint follows the hints option; the second
// generation's always shows, and the option stays as it was.
void TestBlockSectionPage::priorityHint()
{
    for (int generation : {1, 2}) {
        Program p;
        QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151));
        Mflag = false;
        bool hint_shown = false;
        // Armed before the click: a modal window holds the click up until it is closed, so nothing
        // after the click could close it.
        QTimer *watch = when_modal_shows([&](QWidget *w) {
            hint_shown = true;
            w->close();
        });
        click("cmdPrio");
        QCOMPARE(hint_shown, generation == 2);
        QVERIFY(!Mflag);
        // Without a hint the timer is still waiting. Its callback refers to hint_shown, a local of
        // this pass, so it must be gone before the pass ends.
        if (!hint_shown)
            delete watch;
    }
}

// --- Action memories -----------------------------------------------------------------------

void TestBlockSectionPage::memoryOnOff_data()
{
    // A memory has three LNCVs ten apart: filter, content and options. The filter is 20 + m for
    // special functions, 40 + m for speed and 60 + m for switching, so memory 14 has 54, 64 and
    // 74.
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("memory");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("options");
    for (int generation : {1, 2}) {
        QTest::addRow("%d special 3", generation) << generation << 3 << 23 << 33 << 43;
        QTest::addRow("%d speed 14", generation) << generation << 14 << 54 << 64 << 74;
        QTest::addRow("%d switching 27", generation) << generation << 27 << 87 << 97 << 107;
    }
}

void TestBlockSectionPage::memoryOnOff()
{
    QFETCH(int, generation);
    QFETCH(int, memory);
    QFETCH(int, filter);
    QFETCH(int, content);
    QFETCH(int, options);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, {{filter, 0}, {content, 5}, {options, 6}, {16, 205}}));
    show_memory(memory);
    QVERIFY(!shown("Frame16", memory));
    // Switching a memory on stores 20000 and selects the first filter button, 6 * m.
    click("Check1", memory);
    QCOMPARE(lncv(filter), 20000);
    QVERIFY(shown("Frame16", memory) && on("Option1", 6 * memory));
    QVERIFY(values_modified);
    // Switching off clears the filter alone. Content and options stay, so switching on again
    // brings the old action back; a wait memory, in contrast, loses its seconds too.
    click("Check1", memory);
    QCOMPARE(lncv(filter), 0);
    QCOMPARE(lncv(content), 5);
    QCOMPARE(lncv(options), 6);
    QVERIFY(!shown("Frame16", memory));
    if (generation == 2 && memory < 10)
        QVERIFY(ctl("cmbPosition", memory)->isHidden());
}

void TestBlockSectionPage::spaceAndRightClick()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{25, 0}, {26, 55}}));
    show_memory(5);
    auto *use = btn("Check1", 5);
    use->setFocus();
    QTest::keyClick(use, Qt::Key_Space);
    QVERIFY(use->isChecked());
    QCOMPARE(lncv(25), 20000);
    QTest::keyClick(use, Qt::Key_A); // other keys do nothing
    QTest::keyClick(use, Qt::Key_Tab);
    QCOMPARE(lncv(25), 20000);
    // The Tab key above moved the focus on, so it is set again before the second press of the
    // space bar.
    use->setFocus();
    QTest::keyClick(use, Qt::Key_Space);
    QVERIFY(!use->isChecked());
    QCOMPARE(lncv(25), 0);
    // A right click on a set use box keeps the loco filter.
    show_memory(6);
    // LNCV 26 holds loco 55, shown by button 41 = 6 * 6 + 5. If the right click counted as a
    // switch, the filter would turn into 20000 or 0 and the address would be lost.
    QVERIFY(on("Check1", 6) && on("Option1", 41));
    QTest::mouseClick(btn("Check1", 6), Qt::RightButton, {}, QPoint(6, 6));
    QCOMPARE(lncv(26), 55);
}

void TestBlockSectionPage::secondGenerationOnKeepsOptions()
{
    Program p;
    // 2 * 8192 + 8 = 16392: position entry 2 together with the first switching choice. Making the
    // position list visible must not write its own idea of the position over this.
    QVERIFY(open_page(2, 8151, {{22, 0}, {42, 2 * 8192 + 8}, {16, 205}}));
    show_memory(2);
    click("Check1", 2);
    QCOMPARE(lncv(22), 20000);
    QCOMPARE(lncv(42), 2 * 8192 + 8); // the position list shows it, it does not store
    QVERIFY(shown("cmbPosition", 2) && shown("cmdErklaerung", 2));
    QCOMPARE(ctl<QComboBox>("cmbPosition", 2)->currentIndex(), 2);
}

void TestBlockSectionPage::locoAddress()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{24, 55}}));
    show_memory(4);
    QCOMPARE(text_of("Text1", 4), QStringLiteral("55"));
    // Button 29 is 6 * 4 + 5, the loco choice of memory 4. The old address 55 is not kept, so a
    // new one has to be typed.
    click("Option1", 29); // "Lok:": the box empties, the filter is 0
    QCOMPARE(lncv(24), 0);
    QVERIFY(text_of("Text1", 4).isEmpty());
    auto *loco = ctl<QLineEdit>("Text1", 4);
    type_into("Text1", 4, "16385"); // refused: the 1638 its first keys stored is put back
    QCOMPARE(lncv(24), 0);
    QCOMPARE(text_of("Text1", 4), QStringLiteral("-"));
    tab_away();
    // 16384 is the highest address taken here, one below the number refused above.
    retype_box(loco, "16384");
    QCOMPARE(lncv(24), 16384);
    tab_away();
    retype_box(loco, "-7"); // the minus never lands: 7 is the address typed
    QCOMPARE(lncv(24), 7);
    QCOMPARE(text_of("Text1", 4), QStringLiteral("7"));
    // Category k is stored as 20000 + k. The address box falls back to "-", since the filter no
    // longer names a loco.
    click("Option1", 27); // category 3
    QCOMPARE(lncv(24), 20003);
    QCOMPARE(text_of("Text1", 4), QStringLiteral("-"));
}

void TestBlockSectionPage::categoriesAndLists()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{15, 48}, {16, 205}, {21, 20000}}));
    show_memory(1);
    auto *list = ctl<QComboBox>("cmbKat", 1);
    QVERIFY(list->isVisible());
    list->setFocus();
    // Entry i of the list stands for 20001 + i. The list starts on its first entry, so one step
    // down gives 20002 and five more give 20007.
    QTest::keyClick(list, Qt::Key_Down); // arrows choose and store, and later choices still store
    QCOMPARE(lncv(21), 20002);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(lncv(21), 20007);
    QVERIFY(on("Option1", 7));
    // Choosing the first button stores 20000 but leaves the list where it was, so the category
    // button can bring 20007 back.
    click("Option1", 6);
    QCOMPARE(lncv(21), 20000);
    click("Option1", 7); // the list's category
    QCOMPARE(lncv(21), 20007);
}

void TestBlockSectionPage::directionAndMoment()
{
    Program p;
    QVERIFY(
        open_page(1, 8150, {{82, 20000}, {102, 0}, {52, 20000}, {72, 0}, {24, 20000}, {44, 0}, {22, 20000}, {32, 0}}));
    show_memory(22);
    // Direction choice 2 counts 3 and the second moment 4, together 7. Buttons run in threes for
    // the direction and in twos for the moment, counted by memory.
    click("Option4", 3 * 22 + 2);
    click("Option5", 2 * 22 + 1);
    QCOMPARE(lncv(102), 7);
    show_memory(12);
    // Percent counts 8, direction choice 1 counts 2 and the second moment 4, together 14. The unit
    // buttons count from the first speed memory, so memory 12 has 6 to 8.
    click("Option6", 3 * 2 + 1);
    click("Option4", 3 * 12 + 1);
    click("Option5", 2 * 12 + 1);
    QCOMPARE(lncv(72), 14);
    show_memory(4);
    // Five controls share LNCV 44: direction 2, moment 4, switching 16, timed 32 and 10 s as 2560,
    // together 2614. Each click must change its own part and leave the others.
    click("Option4", 13);
    click("Option5", 9);
    click("Check2", 4);
    type_into("Text4", 4, "10");
    click("Option3", 14);
    QCOMPARE(lncv(44), 2614);
    show_memory(2);
    // Each function is one bit: f0, f3 and f12 give 1 + 8 + 4096 = 4105. Clicking them again must
    // clear just these bits and end at 0.
    for (int f : {0, 3, 12})
        click("Check3", 26 + f);
    QCOMPARE(lncv(32), 4105);
    for (int f : {0, 3, 12})
        click("Check3", 26 + f);
    QCOMPARE(lncv(32), 0);
}

void TestBlockSectionPage::durationBoxes_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("seconds"); // stored at the end: 7 typed before, or the new number
    // 255 s is the most the first generation takes. The second stops at 31, because 32 * 256 =
    // 8192 would run into the position part of the same LNCV.
    QTest::newRow("first 256") << 1 << "256" << 7;
    QTest::newRow("second 32") << 2 << "32" << 7;
    QTest::newRow("second 31") << 2 << "31" << 31;
}

void TestBlockSectionPage::durationBoxes()
{
    QFETCH(int, generation);
    QFETCH(QString, typed);
    QFETCH(int, seconds);
    Program p;
    // 8 is the first switching choice; ticking the timed box adds 32, so 40 is the part that must
    // survive every change of the seconds below. The remainder by 8192 leaves the position out.
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, {{23, 20000}, {43, 8}, {16, 205}}));
    show_memory(3);
    click("Check2", 3);
    QCOMPARE(lncv(43) % 8192, 40);
    type_into("Text4", 3, "7");
    tab_away();
    QCOMPARE(lncv(43) % 8192, 40 + 256 * 7);
    retype_box(ctl<QLineEdit>("Text4", 3), typed);
    QCOMPARE(lncv(43) % 8192, 40 + 256 * seconds);
    QVERIFY(messages().isEmpty());
    // The refused digits are gone while the user is in the box, and what they
    // stored on the way is put back; once left it shows the seconds held.
    if (seconds != 31)
        QVERIFY(text_of("Text4", 3).isEmpty());
    tab_away();
    QCOMPARE(text_of("Text4", 3), QString::number(seconds));
    // The "-" shown for 0 gives way to a digit typed behind it.
    auto *box = ctl<QLineEdit>("Text4", 3);
    box->setFocus();
    box->setText("-");
    // Puts the cursor behind the "-", where the user's next digit would land.
    box->end(false);
    QTest::keyClick(box, Qt::Key_5);
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(lncv(43) % 8192, 40 + 256 * 5);
    tab_away();
    // A negative duration never lands, pasted or typed.
    const int before = lncv(43);
    // Pasting brings in the whole text at once and so takes another way in than single keys; both
    // must leave the 5 and the stored value alone.
    QApplication::clipboard()->setText(QStringLiteral("-7"));
    click_box(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->text(), QStringLiteral("5"));
    QTest::keyClick(box, Qt::Key_Minus);
    QCOMPARE(box->text(), QStringLiteral("5"));
    QCOMPARE(lncv(43), before);
}

void TestBlockSectionPage::speedValue_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("unit"); // 0 steps, 1 percent, 2 km/h
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message");  // 0 none
    QTest::addColumn<QString>("left"); // the box once the user leaves its entry
    // Refused: the 3 and 30 stored on the way are put back, 20 held before stays.
    QTest::newRow("second steps") << 2 << 0 << 20 << 1845 << "20";
    QTest::newRow("second km/h") << 2 << 2 << 300 << 0 << "300";
    QTest::newRow("first steps") << 1 << 0 << 20 << 0 << "20";
}

void TestBlockSectionPage::speedValue()
{
    QFETCH(int, generation);
    QFETCH(int, unit);
    QFETCH(int, message);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, {{53, 20000}, {63, 20}, {73, 0}, {15, 0}}));
    show_memory(13);
    // The unit is chosen before the number, because the limit depends on it. Memory 13 is the
    // fourth speed memory, so its units are 9 to 11 and its box is 3 * 3 + 2 = 11.
    click("Option6", 9 + unit);
    type_into("Text3", 11, "300");
    QTEST(lncv(63), "stored");
    if (message) {
        // The message is put together from two neighbouring texts with the LNCV number, 63,
        // between them.
        QCOMPARE(messages(), QStringList{get_text(message) + "63" + get_text(message + 1)});
        // The box shows the speed the row kept, ready to be typed over.
        QCOMPARE(text_of("Text3", 11), QStringLiteral("20"));
        QCOMPARE(ctl<QLineEdit>("Text3", 11)->selectedText(), QStringLiteral("20"));
    } else {
        QVERIFY(messages().isEmpty());
    }
    tab_out_of_entry(ctl<QLineEdit>("Text3", 11));
    QTEST(text_of("Text3", 11), "left");
    // Checked a second time because leaving the box refreshes what it shows and must not store
    // anything.
    QTEST(lncv(63), "stored");
}

// --- Switching ------------------------------------------------------------------------------

void TestBlockSectionPage::switchingAddress_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message");
    // Refused: the entry held before the number stays, not what its first digits stored.
    QTest::newRow("red 2001") << 1 << "opRG1"
                              << "2001"
                              << "200" << 5 << 5393;
    QTest::newRow("second red 2001") << 2 << "opRG1"
                                     << "2001"
                                     << "200" << 5 << 1830;
    QTest::newRow("free 2048") << 2 << "opBelfr1"
                               << "2048"
                               << "2048" << 20482 << 0;
    QTest::newRow("free 2049") << 1 << "opBelfr1"
                               << "2049"
                               << "204" << 5 << 5393;
    // Without a state there is nothing to combine the number with: the box goes back to "-" and a
    // message of its own appears.
    QTest::newRow("no state") << 2 << ""
                              << "7"
                              << "-" << 5 << 1831;
}

void TestBlockSectionPage::switchingAddress()
{
    QFETCH(int, generation);
    QFETCH(QString, state);
    QFETCH(QString, typed);
    QFETCH(int, message);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, {{82, 20000}, {92, 5}}));
    show_memory(22);
    const int row = 920;
    // The second button of a pair has the row number plus one. Free is the second of the feedback
    // states and red the first of the others; the kind of switching uses the same step.
    const int index = state == "opBelfr1" ? row + 1 : row;
    click("opSchalt1", index);
    if (!state.isEmpty()) {
        click(state, index);
        QVERIFY(on(state, index));
    }
    // Choosing a kind and a state stores nothing as long as no address belongs to them, so the old
    // entry is still held here.
    QCOMPARE(lncv(92), 5);
    ui::clear_shown();
    type_into("Text2", row, typed);
    QTEST(text_of("Text2", row), "shownText");
    QTEST(lncv(92), "stored");
    if (message == 0)
        QVERIFY(messages().isEmpty());
    else
        QCOMPARE(messages().last(), get_text(message));
}

// All four memory pages with the message a real window that takes the focus: the box is
// cut before the message comes up and keeps its text; LNCV 92 keeps the entry it held
// before the number, which the box shows once its entry is left.
void TestBlockSectionPage::switchAddressUnderAMessage_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("message");
    QTest::newRow("frmSensor") << "frmSensor"
                               << "2001"
                               << "200" << 5 << 7377;
    QTest::newRow("frm81510_9") << "frm81510_9"
                                << "2001"
                                << "200" << 5 << 4353;
    QTest::newRow("frmBlo2") << "frmBlo2"
                             << "2001"
                             << "200" << 5 << 5393;
    QTest::newRow("frm81510_2") << "frm81510_2"
                                << "2001"
                                << "200" << 5 << 1830;
    QTest::newRow("frmBlo2 0") << "frmBlo2"
                               << "0"
                               << "0" << 5 << 5393;
}

void TestBlockSectionPage::switchAddressUnderAMessage()
{
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(int, message);
    const int generation = window.startsWith(QLatin1String("frm81510")) ? 2 : 1;
    // The two-sensor page is opened with editor kind 4. Its window name is asked for by
    // generation, so the same rows can drive both sorts of page.
    const bool two_sensor = window == next_page_window(generation, 4);
    Program p;
    // Opened as the common base class, because the rows use different page classes.
    QVERIFY(open_memory_page<EditorForm>(generation, generation == 1 ? 8150 : 8151, {{82, 20000}, {92, 5}, {16, 205}},
                                         two_sensor ? 4 : 2, window));
    QCOMPARE(active_editor_page()->objectName(), window);
    // The two sorts of page arrange their tabs differently and need different helpers to bring
    // memory 22 into view.
    if (two_sensor)
        sensor::show_memory(22);
    else
        show_memory(22);
    click("opSchalt1", 920);
    click("opRG1", 920);
    auto *box = ctl<QLineEdit>("Text2", 920);
    QCOMPARE(QApplication::focusWidget(), box);
    // Without the prepared responder the message comes up as a real dialog, which takes the focus
    // away from the box in the middle of typing.
    ui::clear_responder();
    ui::clear_shown();
    bool answered = false;
    // Armed before the typing, since the key that is refused does not return until the dialog has
    // been closed.
    when_modal_shows([&answered](QWidget *w) {
        answered = true;
        qobject_cast<QDialog *>(w)->accept();
    });
    QTest::keyClicks(box, typed);
    QVERIFY(answered);
    QCOMPARE(messages(), QStringList{get_text(message)});
    QCOMPARE(box->text(), kept);
    // The kept text is selected as a whole, so the next digits replace it and are not added to it.
    QCOMPARE(box->selectedText(), kept);
    QTEST(lncv(92), "stored");
}

void TestBlockSectionPage::stateClickRange()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{80, 20000}, {90, 170}}));
    show_memory(20);
    QVERIFY(on("opRG1", 900));
    // Text set by the program does not count as typing, so the box holds 2048 while LNCV 90 still
    // holds 170. The range must then be checked by the click on a state.
    ctl<QLineEdit>("Text2", 900)->setText("2048");
    click("opRG1", 901); // green 2048 would read back as feedback 2048 free
    QCOMPARE(lncv(90), 170);
    QCOMPARE(messages(), QStringList{get_text(1830)});
    // As a feedback address 2048 is within range, so the same number is now stored: 2048 * 10 + 3
    // for occupied.
    click("opSchalt1", 901);
    click("opBelfr1", 900);
    QCOMPARE(lncv(90), 20483);
}

void TestBlockSectionPage::routeEntry()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{85, 20000}, {95, 0}}));
    show_memory(25);
    click("opSchalt1", 952);
    QVERIFY(text_of("txtGruppe", 950).isEmpty());
    QCOMPARE(text_of("Text2", 950), QStringLiteral("-"));
    // A route needs both group and number. The group alone stores nothing; the number then
    // completes the entry, and group 2 with number 5 is held as 20110.
    type_into("txtGruppe", 950, "2");
    QCOMPARE(lncv(95), 0);
    type_into("txtStr", 950, "5");
    QCOMPARE(lncv(95), 20110);
    // The 1 is a valid number by itself, so the 7 is what gets refused and cut off. LNCV 95 must
    // come back to number 5 and not stay on number 1.
    type_into("txtStr", 950, "17");
    QCOMPARE(messages().last(), get_text(8673));
    QCOMPARE(text_of("txtStr", 950), QStringLiteral("1"));
    retype_box(ctl<QLineEdit>("txtStr", 950), "-5"); // below 1 as loudly as above 16
    QCOMPARE(messages(), QStringList(2, get_text(8673)));
    QCOMPARE(text_of("txtStr", 950), QStringLiteral("-"));
    QCOMPARE(lncv(95), 20110);
}

// Half a route is no entry: the group typed stays while the user goes on to the number.
void TestBlockSectionPage::routeTypedOverAnotherEntry()
{
    Program p;
    QVERIFY(open_page(1, 8150, {{85, 20000}, {95, 170}}));
    show_memory(25);
    click("opSchalt1", 952);
    auto *group = ctl<QLineEdit>("txtGruppe", 950);
    auto *number = ctl<QLineEdit>("txtStr", 950);
    QCOMPARE(QApplication::focusWidget(), group);
    QTest::keyClicks(group, "2");
    // Leaving a box normally brings back what is held, here 170, which is no route. The group must
    // be spared from that until its number has been typed.
    tab_away();
    QCOMPARE(group->text(), QStringLiteral("2"));
    QCOMPARE(lncv(95), 170);
    // The tab order has to lead from the group straight to the number, or the half entry would be
    // interrupted.
    QCOMPARE(QApplication::focusWidget(), number);
    QTest::keyClicks(number, "5");
    tab_away();
    QCOMPARE(lncv(95), 20110);
    QCOMPARE(group->text(), QStringLiteral("2"));
    QCOMPARE(number->text(), QStringLiteral("5"));
}

// Once the user leaves a box it shows what the program holds for it, whatever
// the keys stored on the way or refused: the module and a file get that.
void TestBlockSectionPage::leftBoxShowsHeld_data()
{
    // After the generation and the values a row gives the memory, the box by name and index, the
    // text typed, the LNCV watched, the value it must hold at the end and the text shown after
    // leaving.
    left_box_columns(); // memory 110 + w: wait memory w
    using V = Values;
    const V loco{{24, 55}};
    QTest::newRow("loco beyond the addresses") << 1 << loco << 4 << "Text1" << 4 << "16385" << 24 << 55 << "55";
    // A minus never lands in the boxes that have no message for it: the digits are the number.
    QTest::newRow("loco negative") << 2 << loco << 4 << "Text1" << 4 << "-7" << 24 << 7 << "7";
    // 40 + 5 * 256 = 1320: switching 8, timed 32 and 5 s. Too large, zero and empty must each fall
    // back to these 5 s.
    const V timed{{23, 20000}, {43, 40 + 5 * 256}, {16, 205}};
    QTest::newRow("duration beyond 255") << 1 << timed << 3 << "Text4" << 3 << "256" << 43 << 40 + 5 * 256 << "5";
    QTest::newRow("duration beyond 31") << 2 << timed << 3 << "Text4" << 3 << "32" << 43 << 40 + 5 * 256 << "5";
    QTest::newRow("duration 0") << 1 << timed << 3 << "Text4" << 3 << "0" << 43 << 40 + 5 * 256 << "5";
    QTest::newRow("duration emptied") << 2 << timed << 3 << "Text4" << 3 << "" << 43 << 40 + 5 * 256 << "5";
    const V speed{{53, 20000}, {63, 30}, {73, 0}};
    QTest::newRow("speed negative") << 1 << speed << 13 << "Text3" << 11 << "-5" << 63 << 5 << "5";
    // 170 is address 17 with state 0, so 17 has to return for a refused 0 as well as for a
    // negative number.
    const V red{{82, 20000}, {92, 170}};
    QTest::newRow("address 0") << 1 << red << 22 << "Text2" << 920 << "0" << 92 << 170 << "17";
    QTest::newRow("address negative") << 2 << red << 22 << "Text2" << 920 << "-5" << 92 << 170 << "17";
    const V route{{85, 20000}, {95, 20110}};
    QTest::newRow("route group 0") << 1 << route << 25 << "txtGruppe" << 950 << "0" << 95 << 20110 << "2";
    QTest::newRow("route number 0") << 2 << route << 25 << "txtStr" << 950 << "0" << 95 << 20110 << "5";
    QTest::newRow("route number beyond 16") << 1 << route << 25 << "txtStr" << 950 << "17" << 95 << 20110 << "5";
    // LNCV 110 selects the trains and LNCV 120 holds the seconds. 16383 is refused here although
    // an action memory takes 16384, and as no loco was held before, the box returns to "-".
    const V wait{{110, 20000}, {120, 30}, {16, 205}};
    QTest::newRow("wait loco beyond") << 2 << wait << 110 << "txtWarteadr" << 110 << "16383" << 110 << 20000 << "-";
    QTest::newRow("wait seconds 0") << 2 << wait << 110 << "txtWartezeit" << 120 << "0" << 120 << 30 << "30";
    QTest::newRow("wait seconds negative") << 2 << wait << 110 << "txtWartezeit" << 120 << "-4" << 120 << 30 << "30";
    QTest::newRow("wait seconds beyond 255") << 2 << wait << 110 << "txtWartezeit" << 120 << "300" << 120 << 30 << "30";
}

void TestBlockSectionPage::leftBoxShowsHeld()
{
    QFETCH(int, generation);
    QFETCH(Values, values);
    QFETCH(int, memory);
    Program p;
    QVERIFY(open_page(generation, generation == 1 ? 8150 : 8151, values));
    // The rows number the wait memories from 110 like their LNCVs, which keeps them apart from
    // action memories 0 to 29.
    if (memory >= 110)
        show_wait(memory - 110);
    else
        show_memory(memory);
    // Reads the remaining columns of the row itself, then types, leaves the box and compares.
    check_left_box();
}

// --- Second generation: wait times, lists, positions -------------------------------------

void TestBlockSectionPage::waitMemories()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{113, 0}, {123, 0}, {16, 205}}));
    show_wait(3);
    // Wait memory w has its selector in LNCV 110 + w and its seconds in 120 + w. Switching it on
    // stores 20000, shown by the button with 5000 added to the selector's number.
    click("chkWartezeit", 113);
    QCOMPARE(lncv(113), 20000);
    QVERIFY(on("optWartezeit", 5113) && shown("Frame16", 113));
    type_into("txtWartezeit", 123, "300");
    QCOMPARE(messages(), QStringList{get_text(8829) + "123" + get_text(8830)});
    // 3 and 30 were valid on the way, so this shows that the refusal restores the 0 from before
    // the entry and not the last number accepted.
    QCOMPARE(lncv(123), 0);
    QCOMPARE(text_of("txtWartezeit", 123), QStringLiteral("-"));
    tab_away();
    type_into("txtWartezeit", 123, "45");
    QCOMPARE(lncv(123), 45);
    tab_away();
    type_into("txtWartezeit", 123, "-4"); // refused with the same message
    QCOMPARE(messages(), QStringList(2, get_text(8829) + "123" + get_text(8830)));
    QCOMPARE(lncv(123), 45);
    type_into("txtWarteadr", 113, "16383"); // refused: the 1638 on the way is put back
    QCOMPARE(text_of("txtWarteadr", 113), QStringLiteral("-"));
    QCOMPARE(lncv(113), 20000);
    tab_away();
    type_into("txtWarteadr", 113, "1638");
    QCOMPARE(lncv(113), 1638);
    tab_away();
    type_into("txtWarteadr", 113, "-3"); // the minus never lands: 3 is the address typed
    QCOMPARE(lncv(113), 3);
    QCOMPARE(text_of("txtWarteadr", 113), QStringLiteral("3"));
    // The thousands of the button number give the category: 2113 is category 2 for LNCV 113,
    // stored as 20002.
    click("optWartezeit", 2113);
    QCOMPARE(lncv(113), 20002);
    QVERIFY(values_modified);
    // Switching off clears the selector and the seconds. Were the seconds left, the memory would
    // count as used again at the next fill, as the row "0 with 30 s" shows.
    click("chkWartezeit", 113);
    QCOMPARE(lncv(113), 0);
    QCOMPARE(lncv(123), 0);
    QVERIFY(!on("optWartezeit", 2113) && !shown("Frame16", 113));
    QCOMPARE(text_of("txtWarteadr", 113), QStringLiteral("-"));
}

void TestBlockSectionPage::waitListAndPosition()
{
    Program p;
    // An 8141 offers the fifteen categories without LNCV 16 being read, so the list is visible
    // here without further values.
    QVERIFY(open_page(2, 8141, {{110, 20000}, {22, 20000}, {42, 8}}));
    show_wait(0);
    auto *list = ctl<QComboBox>("cmbKat", 30);
    QVERIFY(list->isVisible());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(lncv(110), 20002);
    // Moving the list by program is preparation; the key press after it makes the choice. It lands
    // on entry 11, stored as 20001 + 11 = 20012.
    list->setCurrentIndex(10);
    QTest::keyClick(list, Qt::Key_Down); // the 12th entry
    QCOMPARE(lncv(110), 20012);
    QVERIFY(on("optWartezeit", 1110));
    // Position 3 on memory 2: only the position part changes, the state follows.
    update_modified_state();
    QVERIFY(values_modified);
    // Makes the value read equal to the one chosen, so LNCV 110 no longer counts as a change and
    // the position alone has to raise the modified state below.
    lncv_values_read[110] = 20012;
    update_modified_state();
    show_memory(2);
    auto *position = ctl<QComboBox>("cmbPosition", 2);
    QVERIFY(position->isVisible());
    position->setFocus();
    // Two steps down reach entry 2, kept as 2 * 8192 above the 8 that was there already.
    QTest::keyClick(position, Qt::Key_Down);
    QTest::keyClick(position, Qt::Key_Down);
    QCOMPARE(lncv(42), 2 * 8192 + 8);
    QVERIFY(values_modified);
}

void TestBlockSectionPage::refillStoresNothing()
{
    Program p;
    QVERIFY(open_page(2, 8151, {{15, 48}, {16, 205}, {110, 20000}, {111, 20005}, {21, 20003}, {41, 0}}));
    show_wait(0);
    // Stands for a second read while the page is open. Filling moves the lists, and if such a move
    // counted as a choice it would write into the table and mark it as modified.
    read_values({{110, 20012}, {111, 20009}, {21, 20014}, {41, 3 * 8192}});
    QCOMPARE(lncv(110), 20012);
    QCOMPARE(lncv(111), 20009);
    QCOMPARE(lncv(21), 20014);
    QCOMPARE(lncv(41), 3 * 8192);
    // 20009 - 20001 = 8. LNCV 111 belongs to list 31.
    QCOMPARE(ctl<QComboBox>("cmbKat", 31)->currentIndex(), 8);
    read_values({{110, 77}});
    QCOMPARE(text_of("txtWarteadr", 110), QStringLiteral("77"));
    read_values({{110, 20000}}); // no old address stays in the box
    QCOMPARE(text_of("txtWarteadr", 110), QStringLiteral("-"));
    QCOMPARE(ctl<QComboBox>("cmbPosition", 1)->currentIndex(), 3);
    QVERIFY(!values_modified);
}

void TestBlockSectionPage::waitFills_data()
{
    QTest::addColumn<int>("article");
    QTest::addColumn<int>("lncv15");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("used");
    QTest::addColumn<int>("option"); // the chosen optWartezeit; -1 none of the six
    QTest::addColumn<int>("listEntry");
    QTest::addColumn<QString>("address");
    // 20003 has a button of its own among the four categories, 3110. With fifteen categories 20012
    // selects button 1110 and list entry 11. A selector above the range in force hides the memory:
    // 20010 with four, 20016 with fifteen.
    QTest::newRow("four 20003") << 8151 << 66666 << 110 << 20003 << 66666 << true << 3110 << -1 << "-";
    QTest::newRow("fifteen 20012") << 8151 << 40 << 110 << 20012 << 66666 << true << 1110 << 11 << "-";
    QTest::newRow("four 20010 hides") << 8151 << 20 << 111 << 20010 << 66666 << false << -1 << -1 << "-";
    QTest::newRow("8141 20015") << 8141 << 66666 << 113 << 20015 << 66666 << true << 1113 << 14 << "-";
    QTest::newRow("8141 20016 hides") << 8141 << 66666 << 114 << 20016 << 66666 << false << -2 << -1 << "-";
    // A selector of 0 would mean unused, but seconds that are set keep the memory in use. The -2
    // leaves its buttons unchecked, while -1 demands that none is chosen.
    QTest::newRow("0 with 30 s") << 8151 << 66666 << 112 << 0 << 30 << true << -2 << -1 << "-";
    // 300 s is more than may be typed, but a value that was read is shown as it is and without a
    // message.
    QTest::newRow("loco 77") << 8151 << 66666 << 115 << 77 << 300 << true << 115 << -1 << "77";
}

void TestBlockSectionPage::waitFills()
{
    QFETCH(int, article);
    QFETCH(int, lncv15);
    QFETCH(int, index);
    QFETCH(int, selector);
    QFETCH(int, seconds);
    QFETCH(bool, used);
    QFETCH(int, option);
    QFETCH(int, listEntry);
    Program p;
    QVERIFY(open_page(2, article, {{15, lncv15}, {16, 205}, {index, selector}, {index + 10, seconds}}));
    QCOMPARE(on("chkWartezeit", index), used);
    QCOMPARE(!ctl("Frame16", index)->isHidden(), used);
    if (option >= 0)
        QVERIFY(on("optWartezeit", option));
    if (option == -1)
        for (int j = 0; j <= 5; ++j)
            QVERIFY(!on("optWartezeit", 1000 * j + index));
    // List 30 belongs to LNCV 110, hence the 80 between the two numbers.
    if (listEntry >= 0)
        QCOMPARE(ctl<QComboBox>("cmbKat", index - 80)->currentIndex(), listEntry);
    QTEST(text_of("txtWarteadr", index), "address");
    if (seconds != 66666)
        QCOMPARE(text_of("txtWartezeit", index + 10), QString::number(seconds));
    // Filling must not correct what was read: an odd selector stays in the table even where the
    // page hides the memory.
    QCOMPARE(lncv(index), selector);
    QVERIFY(messages().isEmpty());
}

void TestBlockSectionPage::specialFunctionRow_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("timed");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("switching"); // Option3 index within the memory
    QTest::addColumn<int>("direction"); // Option4 index within the memory
    QTest::addColumn<int>("moment");    // Option5 index within the memory
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("message"); // 0 none
    // The value is a sum: direction 2 or 3, moment 4, switching 8 or 16, timed 32, seconds in 256s
    // and position in 8192s. 0 still selects a button in each group, the second one for switching.
    QTest::newRow("0") << 0 << false << "-" << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("288 timed 1 s") << 288 << true << "1" << 1 << 0 << 0 << 0 << 0;
    // 256 would be 1 s, but without the 32 the action is not timed and the box shows "-".
    QTest::newRow("258 not timed") << 258 << false << "-" << 1 << 1 << 0 << 0 << 0;
    QTest::newRow("32 timed 0 s") << 32 << true << "-" << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("40 timed 0 s on") << 40 << true << "-" << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("4136 16 s on") << 4136 << true << "16" << 0 << 0 << 0 << 0 << 0;
    // The highest value: 40759 - 4 * 8192 = 7991, less 31 * 256 leaves 55 = 32 + 16 + 4 + 3. That
    // is timed, the third switching choice, the second moment and the third direction.
    QTest::newRow("40759 last") << 40759 << true << "31" << 2 << 2 << 1 << 4 << 0;
    // A direction part of 1 stands for no button, so the row falls back to its default choices
    // with a message. The same remainder with 32 set gets a different message and is shown as not
    // timed.
    QTest::newRow("1 undefined") << 1 << false << "-" << 1 << 0 << 0 << 0 << 8833;
    QTest::newRow("289 undefined timed") << 289 << false << "-" << 1 << 0 << 0 << 0 << 8831;
    // Position 5 lies behind the five entries 0 to 4, so the list shows none and no message
    // appears.
    QTest::newRow("position 5") << 5 * 8192 << false << "-" << 1 << 0 << 0 << -1 << 0;
}

void TestBlockSectionPage::specialFunctionRow()
{
    QFETCH(int, value);
    QFETCH(int, switching);
    QFETCH(int, direction);
    QFETCH(int, moment);
    QFETCH(int, message);
    Program p;
    const int m = 3;
    // Opens with another position and switching choice than most rows expect, so the fill has to
    // reset controls and cannot pass by leaving them alone.
    QVERIFY(open_page(2, 8151, {{23, 20000}, {43, 8 + 2 * 8192}, {16, 205}}));
    ui::clear_shown();
    lncv_values[43] = value;
    int32_t copy = value;
    fill_special_function_row(copy, m);
    QTEST(on("Check2", m), "timed");
    QTEST(text_of("Text4", m), "seconds");
    QVERIFY(on("Option3", 3 * m + switching));
    QVERIFY(on("Option4", 3 * m + direction));
    QVERIFY(on("Option5", 2 * m + moment));
    QTEST(ctl<QComboBox>("cmbPosition", m)->currentIndex(), "position");
    // The number in the middle is that of the memory, 3, and not of its LNCV, 43.
    if (message)
        QCOMPARE(messages(), QStringList{get_text(message) + "3" + get_text(message + 1)});
    else
        QVERIFY(messages().isEmpty());
}

void TestBlockSectionPage::wait8372AsSecondGeneration()
{
    Program p;
    // Lets the 8372 count as second generation, which gives it the wait tab; it must be set before
    // the page opens.
    queried_module_gen2 = true;
    QVERIFY(open_page(2, 8372, {{116, 20002}, {126, 9}}));
    QVERIFY(on("chkWartezeit", 116) && on("optWartezeit", 2116));
    show_wait(6);
    // The four category buttons apply to this module, so 4116 stores 20004. An address typed
    // afterwards replaces the category with the bare number.
    click("optWartezeit", 4116);
    QCOMPARE(lncv(116), 20004);
    type_into("txtWarteadr", 116, "12");
    QCOMPARE(lncv(116), 12);
    queried_module_gen2 = false;
}

QTEST_MAIN(TestBlockSectionPage)
#include "tst_block_section_page.moc"
