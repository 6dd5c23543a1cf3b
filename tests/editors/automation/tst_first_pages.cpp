// The first pages of the automation modes, opened through the registry and
// driven through their widgets: captions and arrangement, the core's control
// contract, typing and clicking sequences with the LNCVs after each step,
// navigation, the expert view and closing.
#include "first_page_fixture.h"

#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/framework/expert_table.h"
#include "mainwindow/hint_text.h"
#include "mainwindow/menu_commands.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>
#include <QDialog>
#include <QTimer>

using namespace fpt;

namespace
{

// The order carries no meaning, but the spelling does: captionsAndArrangement_data() picks the
// article codes of a page by testing for the prefix "frm81510", so a page added here under another
// prefix is tried with the codes of the first generation.
const QStringList kAllPages{"frmBlo",     "frm81510_1", "frmAuf",     "frm81510_3", "frmPe",
                            "frm81510_8", "frm81510_4", "frmAusfahr", "frm81510_6", "frmEinfahr"};

// Counts picker dialogs answered, whether by a choice or by closing. It is shared between the
// timer callback and the test, so a test that works through several pages has to set it back
// itself.
int picker_calls = 0;
int picker_column = -1; // the speed step clicked in the picker; -1: closed without a choice

// Answers the speed-step picker when it opens: a click on a value, or closing it.
void answer_picker()
{
    // The callback runs on a repeating timer, so on most ticks there is no modal widget, or a
    // different one. The cast gives null for a null or foreign widget, and the name check leaves
    // other dialogs alone.
    auto *picker = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!picker || picker->objectName() != QLatin1String("frmFahrstufen"))
        return;
    ++picker_calls;
    auto *grid = picker->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
    // A missing grid is treated like a wish to close. Returning without closing would leave the
    // modal dialog open, and the click that opened it would never come back to the test.
    if (picker_column < 0 || !grid) {
        picker->reject();
        return;
    }
    // The click goes to the viewport because a table receives its mouse events there, and
    // visualItemRect() gives its rectangle in viewport coordinates. The column is counted from 0,
    // so column 6 is speed step 7.
    const QRect cell = grid->visualItemRect(grid->item(0, picker_column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with the suffix _data
// fills the table for the slot of the same name, which then runs once for each row.
class TestFirstPages : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

private slots:
    void initTestCase()
    {
        // The environment comes before the main window and is deleted after it in
        // cleanupTestCase(), so the window never outlives it.
        env_ = new TestEnv;
        ensure_main_window()->show();
    }
    void cleanupTestCase()
    {
        // Pages go first, then the window that holds them, then the environment.
        close_all();
        destroy_main_window();
        delete env_;
    }
    // Runs before each test function and again before each data row, but not between the turns of
    // a loop inside one function. Tests that loop over pages therefore call close_all() on their
    // own.
    void init()
    {
        close_all();
        picker_calls = 0;
        // The default closes the picker without a choice, so a test that wants a value has to ask
        // for a column.
        picker_column = -1;
    }
    void cleanup() { close_all(); }

    void captionsAndArrangement_data();
    void captionsAndArrangement();
    void controlContract();
    void sequences_data();
    void sequences();
    void fillOnActivation_data();
    void fillOnActivation();
    void categoryStoreThenRefill();
    void panelOffAndOn_data();
    void panelOffAndOn();
    void trackSelectiveHint_data();
    void trackSelectiveHint();
    void speedStepPicker();
    void modeOutsideNamesGivesEmptyCaption();
    void navigationKeepsAndRefills();
    void fromTheModePageAndBack();
    void expertViewAndBack();
    void expertViewKeepsARouteBeingEntered_data();
    void expertViewKeepsARouteBeingEntered();
    void closing();
};

// --- Captions, window caption, Frame2, detector wording, hidden controls -----

void TestFirstPages::captionsAndArrangement_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("caption");
    for (const QString &w : kAllPages) {
        const bool second = w.startsWith(QLatin1String("frm81510"));
        // The second generation gets three codes: its own, 8140 for the detector wording, and
        // 8372, which both generations share. The first generation has no detector case. The
        // caption is not always the code: 8151 shows "81510", while 8372 shows "8372".
        const QList<QPair<int, QString>> codes =
            second ? QList<QPair<int, QString>>{{8151, "81510"}, {8140, "81400"}, {8372, "8372"}}
                   : QList<QPair<int, QString>>{{8150, "81500"}, {8372, "8372"}};
        for (const auto &[code, caption] : codes)
            QTest::addRow("%s %d", qPrintable(w), code) << w << code << caption;
    }
}

void TestFirstPages::captionsAndArrangement()
{
    QFETCH(QString, window);
    QFETCH(int, code);
    QFETCH(QString, caption);
    FirstPage *p = open(window, code);
    QVERIFY(p);
    const FirstPageDescription &d = p->description();
    QCOMPARE(p->windowTitle(), caption);
    // The expected name is looked up by the global mode_index as it stands after open(), so this
    // checks the frame against the mode the page was opened in.
    QCOMPARE(control_caption(p->control("Frame2")), mode_names[static_cast<size_t>(mode_index)]);

    // Each number of the page's block once, every one with a German text.
    QList<int> numbers;
    for (const NamedNumber &c : d.captions)
        numbers << c.second;
    std::sort(numbers.begin(), numbers.end());
    // Neither of these two comparisons is enough alone. The numbers 1, 2, 2, 4 span four places
    // and are four entries, so they pass the first one, but the set holds only three and fails the
    // second. Together they prove a block without gaps or repeats.
    QCOMPARE(numbers.last() - numbers.first() + 1, numbers.size());
    QCOMPARE(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size());
    // The wording depends on the article code and the generation, not on the page alone. Of the
    // codes in the data table only 8140 gives true, so 8151 and 8372 on the same page must keep
    // the sensor wording.
    const bool detector = d.generation == 2 && (code == 8140 || code == 8141 || code == 8149);
    for (const NamedNumber &c : d.captions) {
        QVERIFY2(!get_text(c.second).isEmpty(), qPrintable(QString::number(c.second)));
        QWidget *w = p->control(c.first);
        QVERIFY2(w, qPrintable(c.first));
        // These controls get their caption from somewhere other than their own text number, so the
        // general comparison would fail. Frame2 carries the mode name, and the two direction
        // options and Check3 carry the detector wording; all four are compared separately.
        const bool replaced =
            c.first == "Frame2" ||
            (detector && (c.first == "opRichtung_0" || c.first == "opRichtung_1" || c.first == "Check3"));
        if (!replaced)
            QCOMPARE(control_caption(w), get_text(c.second));
    }
    QCOMPARE(control_caption(p->control("opRichtung_0")), detector ? QStringLiteral("von Detektor 1 nach Detektor 2")
                                                                   : QStringLiteral("von Sensor 1 nach Sensor 2"));
    QCOMPARE(control_caption(p->control("Check3")).contains(QLatin1String("Zieldetektor")), detector);
    // A 0 in this list stands for no text and is passed over; any other number must have one.
    for (int n : d.detector_texts)
        QVERIFY(n == 0 || !get_text(n).isEmpty());
    QCOMPARE(control_caption(p->control("opSchalt1_2")),
             d.generation == 2 ? QStringLiteral("Kestrion1 Fahrstr.") : QStringLiteral("Kestrion Fahrstr."));

    // Third direction option, hidden boxes, frames closed before a fill opens them.
    QWidget *third = p->control("opRichtung_2");
    // Absent and Hidden are different states: absent means that control() finds nothing, hidden
    // means that the option exists but is not shown. The null check has to come before isHidden().
    QCOMPARE(third != nullptr, d.third_direction != ThirdDirection::Absent);
    if (third)
        QCOMPARE(third->isHidden(), d.third_direction == ThirdDirection::Hidden);
    // Text4 and Text5, the entry signal boxes, are shown on block point pages only. Text7 follows
    // the opposite kind of rule and is shown only on timed stop and shuttle pages.
    const bool block = d.block_point();
    QCOMPARE(p->control("Text4")->isHidden(), !block);
    QCOMPARE(p->control("Text5")->isHidden(), !block);
    const bool seconds_box = d.kind == FirstPageKind::TimedStop || d.kind == FirstPageKind::Shuttle;
    QCOMPARE(p->control("Text7")->isHidden(), !seconds_box);
    // Both output frames start hidden because no LNCV has been read here; a fill with an output in
    // LNCV 7 or 8 opens them.
    QVERIFY(p->control("Frame6", 0)->isHidden() && p->control("Frame6", 1)->isHidden());
    // Nothing read yet: "-" in the boxes, no message.
    for (const char *name : {"Text1", "Text3", "Text6", "Text8", "Text12"})
        QCOMPARE(p->box(name)->text(), QStringLiteral("-"));
    QVERIFY(shown_messages().isEmpty());
    QCOMPARE(current_form_tag, d.tag);

    // Help topics: the shuttle pages by operating mode.
    if (d.kind == FirstPageKind::Shuttle) {
        QCOMPARE(help_context_id(p), 940);
        QCOMPARE(help_context_id(p->control("Text12")), 942);
        // The mode is changed under the open page, and run_activate() makes the page take it over.
        // The same controls then move by ten, Text12 from 942 to 952, which shows that the topics
        // are assigned on activation and not fixed when the page is built.
        mode_index = 6;
        fill_automation_editor();
        p->run_activate();
        QCOMPARE(help_context_id(p), 950);
        QCOMPARE(help_context_id(p->control("Frame6", 1)), 951);
        QCOMPARE(help_context_id(p->control("Text12")), 952);
    } else if (d.kind == FirstPageKind::BlockPoint) {
        QCOMPARE(help_context_id(p), 960);
        QCOMPARE(help_context_id(p->control("Text12")), 961);
        QCOMPARE(help_context_id(p->control("txtStr2_0")), 962);
    } else if (d.kind == FirstPageKind::TimedStop) {
        QCOMPARE(help_context_id(p->control("opRichtung_2")), 902);
        QCOMPARE(help_context_id(p->control("Frame11")), 907);
    }
}

void TestFirstPages::controlContract()
{
    for (const QString &w : kAllPages) {
        FirstPage *p = open(w);
        QVERIFY2(p, qPrintable(w));
        // The checker returns a list of problems instead of stopping at the first, so a failure
        // names the page and everything found on it in one message.
        const QStringList problems = check_automation_controls(p, p->tag(), p->description().generation);
        QVERIFY2(problems.isEmpty(), qPrintable(w + ": " + problems.join(QLatin1String("; "))));
        close_all();
    }
}

// --- Typing and clicking ---------------------------------------------------------

void TestFirstPages::sequences_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("preset"); // "n=v ..." read from the module
    QTest::addColumn<QStringList>("steps");
    // A row reads the preset into the LNCVs, opens the page and then runs its steps in order on
    // that one page. State carries over from step to step: "type Text7 2" followed by "type Text7
    // 5" leaves 25 in the box, so steps cannot be reordered or dropped singly.
    auto row = [](const char *name, const char *window, int code, const char *preset, QStringList steps) {
        QTest::newRow(name) << QString::fromLatin1(window) << code << QString::fromLatin1(preset) << steps;
    };
    // Direction, wait times, exit signal.
    row("Text7 256", "frmAuf", 0, "4=7",
        {"type Text7 2", "lncv 4 2", "type Text7 5", "lncv 4 25", "type Text7 6", "msg 8781", "lncv 4 7",
         "text Text7 -", "selected Text7"});
    // 3 and 30 are stored as they are typed, and 300 is refused. The LNCV then goes back to the 7
    // read at the start, not to the 30 accepted last. The "-" left in the box is selected, so the
    // 4 typed next replaces it and gives 4, not -4.
    row("Text12 300", "frm81510_4", 0, "5=7",
        {"type Text12 3", "lncv 5 3", "type Text12 0", "lncv 5 30", "type Text12 0", "msg 8783", "lncv 5 7",
         "text Text12 -", "selected Text12", "type Text12 4", "lncv 5 4", "text Text12 4"});
    row("Text12 negative refused", "frmEinfahr", 0, "5=7", {"type Text12 -4", "msg 8783", "lncv 5 7"});
    // 2000 is the highest value accepted. After the refusal the box shows 0 while the LNCV holds 7
    // again; the two agree only once the box is left and filled anew.
    row("Text3 2001", "frmAusfahr", 0, "6=7",
        {"type Text3 2000", "lncv 6 2000", "key Text3 Backspace", "type Text3 1", "msg 8785", "lncv 6 7",
         "text Text3 0", "leave Text3", "text Text3 7"});
    // This row and the next are a pair: the same emptied box keeps the LNCV on a block point page
    // and stores 0 on a timed stop page.
    row("Text3 emptied, block point keeps", "frmBlo", 0, "6=12", {"clear Text3", "lncv 6 12", "text Text3 -", "msg -"});
    row("Text3 emptied, timed stop stores 0", "frm81510_3", 0, "6=12",
        {"clear Text3", "lncv 6 0", "text Text3 -", "selected Text3", "type Text3 5", "lncv 6 5"});
    row("direction by click", "frmAusfahr", 0, "3=0", {"click opRichtung_2", "lncv 3 2", "modified 1"});
    // Qt moves the choice in an option group with the arrow keys, without a mouse click, and this
    // must store too. The category kind alone leaves LNCV 12 at 0; the number completes it, and 4
    // becomes 10 + 4 = 14.
    row("options by arrow keys store as clicks", "frm81510_3", 0, "3=0 12=0",
        {"focus opRichtung_0", "key opRichtung_0 Down", "on opRichtung_1", "lncv 3 1", "focus opZugKat_0",
         "key opZugKat_0 Down", "off opZugKat_0", "on opZugKat_1", "lncv 12 0", "type Text9 4", "lncv 12 14"});
    // Mend: Tab, Enter and arrows store nothing.
    row("Tab into a dash box stores nothing", "frm81510_6", 0, "6=66666 5=66666",
        {"focus Text12", "text Text12 ~", "key Text12 Tab", "lncv 5 66666", "key Text3 Tab", "lncv 6 66666",
         "type Text12 9", "key Text12 Enter", "lncv 5 9", "msg -"});
    // 1252 is address 125 with state 2, a feedback, which Text4 can show but does not write
    // itself. Passing through with Tab or Enter must therefore not store, or the state would be
    // lost. Typing a 6 does store, as 6 * 10 + 0 = 60, and turns the output into an accessory.
    row("Tab through Text4 keeps a feedback", "frmBlo", 0, "7=1252 8=0",
        {"text Text4 125", "focus Text4", "key Text4 Tab", "key Text4 Enter", "lncv 7 1252", "on opBelfr1_1",
         "type Text4 6", "lncv 7 60", "on opRG1_0", "on opSchalt1_0"});
    // Moving the focus onto a ticked box must not count as a click, which would untick it and
    // store 0 over the 300.
    row("Tab onto a ticked Check1 keeps LNCV 11", "frm81510_4", 0, "11=300",
        {"on Check1", "focus Check1", "key Check1 Tab", "lncv 11 300", "text Text1 300"});
    // Switch-off address.
    row("Text1 2049", "frmAuf", 0, "11=0",
        {"click Check1", "text Text1 ~", "lncv 11 0", "type Text1 2", "lncv 11 2", "type Text1 049", "msg 8795",
         "lncv 11 0", "text Text1 0", "key Text1 Tab", "off Check1", "text Text1 -"});
    // Text1 and Check1 are one entry: the click unticks what the user sees ticked.
    row("Text1 emptied, then Check1 clicked", "frm81510_4", 0, "11=300",
        {"clear Text1", "lncv 11 0", "text Text1 -", "click Check1", "off Check1", "text Text1 -", "lncv 11 0",
         "leave Check1", "off Check1", "text Text1 -"});
    // Space toggles a check box without a mouse event, so storing must not hang on the click
    // alone.
    row("Check1 by Space stores as a click", "frm81510_6", 0, "11=44",
        {"focus Check1", "key Check1 Space", "off Check1", "lncv 11 0", "text Text1 -"});
    // Target braking and re-arm.
    row("Text6 200", "frm81510_8", 0, "9=5",
        {"type Text6 2", "lncv 9 2", "type Text6 0", "lncv 9 20", "type Text6 0", "msg 8792", "lncv 9 5",
         "text Text6 ~"});
    // 1 and 12 pass on the way and 128 is refused, after which LNCV 9 is back at the 1 read at the
    // start and the box is empty.
    row("Text6 128 on a settings page", "frmEinfahr", 0, "9=1",
        {"type Text6 128", "msg 8792", "lncv 9 1", "text Text6 ~"});
    // An emptied box stores nothing on a block point page, so leaving it brings the 40 back, and
    // Check3 stays ticked because the LNCV never became 0.
    row("block point Text6 left empty refills", "frmBlo", 0, "9=40",
        {"clear Text6", "text Text6 -", "lncv 9 40", "key Text6 Tab", "on Check3", "text Text6 40"});
    // LNCV 10 holds 256 for the automatic option plus the seconds: 256 + 3 = 259 and 256 + 30 =
    // 286. At 300 seconds only the seconds are dropped, so 256 remains, and no message appears.
    row("Text8 300 with Check4", "frmPe", 0, "10=0",
        {"click Check4", "click optAutoAktiv_1", "lncv 10 256", "type Text8 3", "lncv 10 259", "type Text8 0",
         "lncv 10 286", "type Text8 0", "lncv 10 256", "text Text8 ~", "msg -"});
    // 256 means the option is on with 0 seconds, so "0" is a genuine value in the box and has to
    // come back after the box was emptied and left.
    row("Text8 left empty refills", "frm81510_4", 0, "10=256",
        {"text Text8 0", "clear Text8", "lncv 10 256", "leave Text8", "on optAutoAktiv_1", "on Check4",
         "text Text8 0"});
    row("Text8 30 with Check4", "frmAusfahr", 0, "10=0",
        {"click Check4", "click optAutoAktiv_1", "type Text8 3", "lncv 10 259", "type Text8 0", "lncv 10 286"});
    // Train category.
    row("category 12, four categories", "frmBlo", 0, "12=0",
        {"type Text9 1", "lncv 12 11", "type Text9 2", "msg 8798", "lncv 12 0", "text Text9 ~", "text Text10 -"});
    // With these values in LNCVs 15 and 16 the second encoding applies, which stores 100 plus the
    // number: 1 becomes 101. It knows fifteen categories, so 16 is refused and LNCV 12 returns to
    // 0.
    row("category 16, fifteen categories", "frm81510_6", 0, "12=0 15=32 16=205",
        {"type Text9 1", "lncv 12 101", "type Text9 6", "msg 8796", "lncv 12 0"});
    // LNCV 15 and 16 hold values here as well, but on the 8372 the key 5 never lands, as with four
    // categories. Text10 stores the bare number, 2, without the 10 that Text9 adds.
    row("category keys of 8372", "frm81510_1", 8372, "12=0 15=40 16=210",
        {"type Text10 5", "text Text10 ~", "type Text10 2", "lncv 12 2", "msg -"});
    // A typed 0 lands but means no category, so it stores 0. On leaving, the page is filled from
    // that 0 and shows the "-" and the first option.
    row("category keys of 8140", "frm81510_3", 8140, "12=0",
        {"type Text9 0", "lncv 12 0", "text Text9 0", "leave Text9", "text Text9 -", "on opZugKat_0"});
    // Focusing Text10 moves the option to it at once but stores nothing. Leaving it empty fills
    // the page from LNCV 12 again, and 13 reads as the Text9 kind with number 3.
    row("category left empty refills", "frmAuf", 0, "12=13",
        {"focus Text10", "on opZugKat_2", "key Text10 Tab", "on opZugKat_1", "text Text9 3", "lncv 12 13"});
    // Switching outputs.
    row("Text2 2048 with rot", "frmAuf", 0, "7=0 8=0",
        {"click Check2", "click opSchalt1_0", "click opRG1_0", "type Text2_0 2", "lncv 7 20", "type Text2_0 0",
         "lncv 7 200", "type Text2_0 4", "lncv 7 2040", "type Text2_0 8", "msg 8664", "text Text2_0 204",
         "selected Text2_0", "lncv 7 0"});
    // An output is stored as address * 10 + state, here 2048 * 10 + 3 = 20483. A feedback may go
    // up to 2048, while the row before is refused at the same address because an accessory ends at
    // 2000.
    row("Text2 2048 with belegt", "frm81510_4", 0, "7=0 8=0",
        {"click Check2", "click opSchalt2_1", "click opBelfr2_0", "type Text2_1 2048", "lncv 8 20483", "msg -"});
    // 20403 is address 2040 with state 3, valid for a feedback only. Choosing the accessory kind
    // does not object yet; the state click completes the entry, finds 2040 above 2000 and is
    // refused, and the old value stays.
    row("rot on a 2040 left from a feedback", "frm81510_3", 0, "7=20403 8=0",
        {"click opSchalt1_0", "on opSchalt1_0", "off opBelfr1_0", "click opRG1_0", "msg 8664", "lncv 7 20403"});
    // A new kind leaves the output without a state, so the old 120 is kept rather than half a
    // value written. The state click completes it: 12 * 10 + 2 = 122.
    row("kind change keeps LNCV until complete", "frmEinfahr", 0, "7=120 8=0",
        {"click opSchalt1_1", "lncv 7 120", "text Text2_0 12", "text txtGruppe_0 -", "click opBelfr1_1", "lncv 7 122",
         "click opSchalt1_1", "lncv 7 122"});
    // Routes are stored in pairs from 20010 on: 20010 + 10 * (n / 2) + n % 2, with whole division
    // and n = (group - 1) * 16 + route - 1. Group 2, route 1 gives n = 16 and 20090. Group 3,
    // route 16 gives n = 47 and 20241, the highest value. A group without a route stores nothing.
    row("route group 2, route 17", "frm81510_6", 0, "7=0 8=0",
        {"click Check2", "click opSchalt1_2", "text Text2_0 ~", "type txtGruppe_0 2", "lncv 7 0", "type txtStr_0 1",
         "lncv 7 20090", "type txtStr_0 7", "msg 8667", "text txtStr_0 1", "lncv 7 0"});
    // Here the route comes first and the group completes it: group 3, route 5 gives n = 36 and
    // 20190. The keys 4 and minus never land in the group box, whereas a second 3 does, makes 33
    // and is refused with a message.
    row("route group keys and 33", "frmPe", 0, "8=0 7=0",
        {"click Check2", "click opSchalt2_2", "type txtGruppe2_0 4-", "text txtGruppe2_0 ~", "type txtStr2_0 5",
         "type txtGruppe2_0 3", "lncv 8 20190", "type txtGruppe2_0 3", "msg 8668", "lncv 8 0"});
    // 20090 is group 2, route 1, and the 1 is what the box shows again once it is left. Until then
    // it keeps the "-" while the LNCV already holds the old route.
    row("route number -5 refused", "frmAusfahr", 0, "8=20090 7=0",
        {"type txtStr2_0 ~", "clear txtStr2_0", "type txtStr2_0 -5", "msg 8669", "lncv 8 20090", "text txtStr2_0 -",
         "selected txtStr2_0", "leave txtStr2_0", "text txtStr2_0 1"});
    row("shuttle 81500 address refuses minus", "frmPe", 0, "7=0 8=0",
        {"click Check2", "click opSchalt1_0", "click opRG1_1", "type Text2_0 -7", "text Text2_0 7", "lncv 7 71"});
    // Unticking Check2 stores 0 and the state was lost with the change of kind, so ticking it
    // again has nothing complete to store. The frame opens, the LNCV stays 0 and no message
    // appears.
    row("Check2 kind without state stores nothing", "frm81510_3", 0, "7=120 8=0",
        {"click opSchalt1_1", "click Check2", "lncv 7 0", "hidden Frame6_0", "click Check2", "lncv 7 0",
         "shown Frame6_0", "msg -"});
    // The kind, state and route boxes of an output are one entry: moving among
    // them keeps what was typed, by click or by Tab, whatever route the LNCV held.
    row("route group kept for the route box, click", "frm81510_4", 0, "7=0 8=20241",
        {"click opSchalt2_0", "click opSchalt2_2", "text txtGruppe2_0 ~", "type txtGruppe2_0 2", "lncv 8 20241",
         "click txtStr2_0", "text txtGruppe2_0 2", "type txtStr2_0 5", "lncv 8 20110", "leave txtStr2_0",
         "text txtGruppe2_0 2", "text txtStr2_0 5", "msg -"});
    // 20181 is group 3, route 4. Changing the kind away and back empties the entry, and Tab from
    // the group to the route box must not fill it from the LNCV, or the typed group would be
    // overwritten.
    row("route group kept for the route box, Tab", "frmBlo", 0, "7=20181 8=0",
        {"click opSchalt1_0", "click opSchalt1_2", "type txtGruppe_0 3", "key txtGruppe_0 Tab", "text txtGruppe_0 3",
         "type txtStr_0 16", "lncv 7 20241", "leave txtStr_0", "text txtGruppe_0 3", "text txtStr_0 16", "msg -"});
    // After the refusal the boxes hold group 2 and route 1, which were never stored together.
    // Leaving the entry drops both and shows the LNCV: 20181 is group 3, route 4.
    row("route number refused keeps the old route", "frm81510_6", 8140, "7=20181 8=0",
        {"click opSchalt1_0", "click opSchalt1_2", "type txtGruppe_0 2", "key txtGruppe_0 Tab", "type txtStr_0 17",
         "msg 8667", "text txtStr_0 1", "lncv 7 20181", "leave txtStr_0", "text txtGruppe_0 3", "text txtStr_0 4"});
    row("route group 10 refused keeps the old group", "frmAusfahr", 0, "7=20241 8=0",
        {"clear txtGruppe_0", "type txtGruppe_0 10", "msg 8666", "lncv 7 20241", "leave txtGruppe_0",
         "text txtGruppe_0 3", "text txtStr_0 16"});
    // The typed address is stored as 150 while the state is still valid. The kind click then
    // clears the state but must keep the 15 in the box, so that the state click gives 152 and not
    // the 122 of the old address.
    row("address typed stays for a kind click", "frm81510_3", 0, "7=120 8=0",
        {"type Text2_0 15", "lncv 7 150", "click opSchalt1_1", "text Text2_0 15", "click opBelfr1_1", "lncv 7 152",
         "leave opBelfr1_1", "text Text2_0 15", "msg -"});
    // Entry signals.
    row("entry signal 2000 and 2001", "frm81510_1", 0, "7=0 8=0",
        {"type Text4 2000", "lncv 7 20000", "on Check2", "shown Frame6_1", "text Text2_0 2000", "on opRG1_0",
         "key Text4 Backspace", "type Text4 1", "msg 1716", "lncv 7 0", "text Text4 -", "off Check2"});
    // Text5 stores its address with state 1, so 12 becomes 121, where Text4 uses state 0. The
    // typed 345 is appended and makes 12345, above the limit of 2000; LNCV 8 falls back to 0 and
    // Check2 goes off with it.
    row("entry signal above 2000 on the 81500", "frmBlo", 0, "7=0 8=0",
        {"type Text5 12", "lncv 8 121", "on opRG2_1", "on Check2", "type Text5 345", "msg 8791", "lncv 8 0",
         "text Text5 -", "off Check2"});
    // The minus is put in front of a 5 already stored, which turns an accepted number into a
    // negative one. The refusal has to take the stored 50 back to 0 as well.
    row("entry signal negative", "frmBlo", 0, "7=0 8=0",
        {"type Text4 5", "lncv 7 50", "key Text4 Home", "type Text4 -", "msg 8787", "lncv 7 0", "text Text4 -"});
    // Check2 stands for both outputs. Clearing Text4 sets LNCV 7 to 0, but LNCV 8 is still in use,
    // so the tick and the frames stay until Text5 is cleared too.
    row("entry signal cleared while the other is used", "frmBlo", 0, "7=0 8=0",
        {"type Text5 7", "type Text4 3", "lncv 7 30", "clear Text4", "lncv 7 0", "text Text4 -", "on Check2",
         "shown Frame6_0", "clear Text5", "lncv 8 0", "off Check2", "hidden Frame6_1"});
    // Left, a box shows what its LNCV holds, whatever a key step left in it.
    row("address cut to three, left", "frmAuf", 0, "7=1230 8=0",
        {"type Text2_0 2000", "lncv 7 20000", "type Text2_0 1", "msg 8664", "text Text2_0 200", "lncv 7 1230",
         "leave Text2_0", "text Text2_0 123", "lncv 7 1230"});
    // The kind click removed the state, so the 7 has nothing to be stored with and is refused. The
    // LNCV was not touched, and leaving the box shows its 125 again.
    row("address without a state, left", "frm81510_4", 0, "7=0 8=1253",
        {"click opSchalt2_0", "type Text2_1 7", "msg 8665", "text Text2_1 -", "key Text2_1 Tab", "text Text2_1 125",
         "lncv 8 1253"});
    // Group 0 lands in the box without a message but is never stored. It stays during the move to
    // the route box, which belongs to the same entry, and gives way to group 2, route 1 when the
    // entry is left.
    row("route group 0, left", "frm81510_6", 0, "7=20090 8=0",
        {"clear txtGruppe_0", "type txtGruppe_0 0", "text txtGruppe_0 0", "lncv 7 20090", "key txtGruppe_0 Tab",
         "text txtGruppe_0 0", "leave txtGruppe_0", "text txtGruppe_0 2", "text txtStr_0 1", "msg -"});
    row("route number emptied, left", "frmPe", 0, "7=0 8=20171",
        {"clear txtStr2_0", "leave txtStr2_0", "text txtStr2_0 2", "lncv 8 20171"});
    // The refusal empties the box but leaves LNCV 9 at 40, so leaving the box must bring back both
    // the number and the tick of Check3.
    row("negative target speed, left", "frmAusfahr", 0, "9=40",
        {"type Text6 -5", "msg 8792", "lncv 9 40", "text Text6 ~", "leave Text6", "text Text6 40", "on Check3"});
    // A "-" typed is the user's, not the "-" of none: the digits behind it make a
    // negative number, refused as such, never a positive one.
    row("block point exit signal -5", "frmBlo", 0, "6=12",
        {"type Text3 -5", "msg 8785", "lncv 6 12", "leave Text3", "text Text3 12"});
    row("block point target speed -5", "frm81510_1", 0, "9=40",
        {"type Text6 -5", "msg 8792", "lncv 9 40", "text Text6 ~", "leave Text6", "text Text6 40", "on Check3"});
    // 20241 is group 3, route 16. Only the route box was typed into, and leaving it fills both
    // boxes from the LNCV.
    row("block point route number -5", "frmBlo", 0, "7=20241 8=0",
        {"type txtStr_0 -5", "msg 8667", "lncv 7 20241", "text txtStr_0 -", "key txtStr_0 Tab", "text txtStr_0 16",
         "text txtGruppe_0 3"});
    // Seconds have no minus: it never lands, and the digit typed next is a new number.
    row("re-arm seconds -5", "frm81510_1", 0, "10=286",
        {"clear Text8", "lncv 10 256", "type Text8 -", "text Text8 ~", "type Text8 5", "text Text8 5", "lncv 10 261",
         "msg -"});
    // The limit check works below as well as above: a negative address is refused with the same
    // message 8795 as 2049.
    row("block point switch-off address -5", "frm81510_1", 0, "11=300",
        {"type Text1 -5", "msg 8795", "lncv 11 300", "leave Text1", "text Text1 300"});
    // On a block point page a typed 0 turns into the "-" of none and stores nothing, so the 12
    // returns on leaving. An emptied box behaves the same way there.
    row("block point exit signal 0, left", "frm81510_1", 0, "6=12",
        {"clear Text3", "type Text3 0", "text Text3 -", "lncv 6 12", "key Text3 Tab", "text Text3 12"});
}

void TestFirstPages::sequences()
{
    QFETCH(QString, window);
    QFETCH(int, code);
    QFETCH(QString, preset);
    QFETCH(QStringList, steps);
    // The preset is read before the page is opened, so the first fill already sees it. Presets
    // such as "7=0 8=0" are not idle: they make the outputs known, where an LNCV that was not read
    // would hold no value.
    for (const QString &pair : preset.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList nv = pair.split(u'=');
        read_values({{nv[0].toInt(), nv[1].toInt()}});
    }
    QVERIFY(open(window, code));
    // The preset itself must not raise a range message, because it would be mistaken for one
    // caused by a step.
    QVERIFY2(shown_messages().isEmpty(), qPrintable(shown_messages().join(u'|')));
    for (const QString &step : steps) {
        QString why;
        QVERIFY2(run_step(step, why), qPrintable(why));
    }
    // A message left over at the end fails the row, so a refusal that a row provokes has to be
    // named by a "msg" step, even where the LNCV check alone would pass.
    QVERIFY2(shown_messages().isEmpty(), qPrintable(QStringLiteral("unexpected: ") + shown_messages().join(u'|')));
}

// --- Activation fills ------------------------------------------------------------

void TestFirstPages::fillOnActivation_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("lncv");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("after");
    QTest::addColumn<QStringList>("checks");
    // The message number 0 means that no message is expected. The value after the fill is given
    // separately because a fill may correct the LNCV, as with 4=300, which becomes 0.
    auto row = [](const char *name, const char *w, int n, int v, int m, int after, QStringList checks) {
        QTest::newRow(name) << QString::fromLatin1(w) << n << v << m << after << checks;
    };
    // LNCV 3 = 2 needs the third direction option. Pages that do not offer it show neither of the
    // other two as chosen, but keep the 2 and stay silent.
    row("3=2 81500 exit", "frmAusfahr", 3, 2, 0, 2, {"on opRichtung_2"});
    row("3=2 81510 exit", "frm81510_4", 3, 2, 0, 2, {"off opRichtung_0", "off opRichtung_1"});
    row("3=2 entry", "frmEinfahr", 3, 2, 0, 2, {"off opRichtung_0", "off opRichtung_1"});
    row("3=2 timed stop", "frm81510_3", 3, 2, 0, 2, {"on opRichtung_2"});
    row("3=2 shuttle", "frmPe", 3, 2, 0, 2, {"off opRichtung_0", "off opRichtung_1"});
    row("4=300", "frm81510_6", 4, 300, 8780, 0, {"text Text7 -"});
    row("4=256 block point", "frmBlo", 4, 256, 8780, 0, {});
    row("5=256", "frmAusfahr", 5, 256, 8782, 0, {"text Text12 ~"});
    row("6=2001", "frm81510_1", 6, 2001, 8784, 0, {"text Text3 0"});
    // Not every value out of range is corrected: 128 is shown as off, without a message, and stays
    // in the LNCV. The 512 two rows further down does raise a message and is kept all the same.
    row("9=128", "frmEinfahr", 9, 128, 0, 128, {"off Check3", "text Text6 -"});
    // 300 is 256 + 44, so the page shows the automatic option with 44 seconds.
    row("10=300", "frm81510_4", 10, 300, 0, 300, {"on optAutoAktiv_1", "text Text8 44", "on Check4"});
    row("10=512", "frmAuf", 10, 512, 8793, 512, {"on optAutoAktiv_0", "text Text8 -"});
    row("11=2049", "frm81510_8", 11, 2049, 8794, 0, {"on Check1", "text Text1 0"});
    row("12=13 short", "frmEinfahr", 12, 13, 0, 13, {"on opZugKat_1", "text Text9 3", "text Text10 -"});
    row("12=112 long", "frm81510_6", 12, 112, 0, 112, {"on opZugKat_1", "text Text9 12"});
    row("7=120", "frm81510_4", 7, 120, 0, 120, {"on opSchalt1_0", "on opRG1_0", "text Text2_0 12", "on Check2"});
    row("7=20001", "frmAusfahr", 7, 20001, 0, 20001, {"on opRG1_1", "text Text2_0 2000"});
    row("7=20002", "frmEinfahr", 7, 20002, 0, 20002, {"on opSchalt1_1", "on opBelfr1_1", "text Text2_0 2000"});
    row("7=20241", "frm81510_6", 7, 20241, 0, 20241, {"on opSchalt1_2", "text txtGruppe_0 3", "text txtStr_0 16"});
    row("7=20483", "frm81510_4", 7, 20483, 0, 20483, {"on opBelfr1_0", "text Text2_0 2048"});
    // 20241 is the last route, so 20250 would be the first of a fourth group. It is reported and
    // set to 0, which closes the output. At 20484 the same happens one above the highest feedback,
    // 2048 * 10 + 3.
    row("7=20250", "frmAusfahr", 7, 20250, 8787, 0, {"off Check2", "hidden Frame6_0"});
    row("8=20484", "frm81510_6", 8, 20484, 8791, 0, {"off Check2"});
}

void TestFirstPages::fillOnActivation()
{
    QFETCH(QString, window);
    QFETCH(int, lncv);
    QFETCH(int, value);
    QFETCH(int, message);
    QFETCH(int, after);
    QFETCH(QStringList, checks);
    // Both outputs are read as 0 first and the value of the row second. In the other order a row
    // about LNCV 7 or 8 would have its value wiped out.
    read_values({{7, 0}, {8, 0}});
    read_values({{lncv, value}});
    // LNCVs 15 and 16 matter only for decoding the category. Both rows for LNCV 12 get the same
    // values, and still 13 is read in the short form on the one page and 112 in the long form on
    // the other.
    if (lncv == 12)
        read_values({{15, 32}, {16, 205}});
    QVERIFY(open(window));
    QCOMPARE(shown_messages(), message ? QStringList{range_text(message)} : QStringList{});
    QVERIFY(shown_as_range_messages());
    QCOMPARE(lncv_values[lncv], after);
    // The messages of the fill have been checked by now and are removed, so the checks that follow
    // start from an empty list.
    ui::clear_shown();
    for (const QString &step : checks) {
        QString why;
        QVERIFY2(run_step(step, why), qPrintable(why));
    }
}

// A condition stored through the widgets reads back as stored, in either
// encoding, on the pages of both generations.
void TestFirstPages::categoryStoreThenRefill()
{
    struct Case {
        const char *window;
        int code, lncv15, lncv16;
    };
    const Case cases[] = {{"frmAusfahr", 8150, 0, kNoValue}, {"frm81510_3", 8151, 32, 205},
                          {"frm81510_4", 8151, 40, 201},     {"frm81510_8", 8151, 16, kNoValue},
                          {"frm81510_6", 8141, 0, kNoValue}, {"frm81510_1", 8372, 40, 210}};
    for (const Case &c : cases) {
        read_values({{12, 0}, {15, c.lncv15}, {16, c.lncv16}});
        FirstPage *p = open(QLatin1String(c.window), c.code);
        QVERIFY(p);
        // The number is chosen so that the encoding shows: 12 is possible only with fifteen
        // categories, and 3 fits the four of the short form. The stored value would be 112 or 13.
        const int k = uses_second_category_encoding(c.code, c.lncv15, c.lncv16) ? 12 : 3;
        click("opZugKat_1");
        type("Text9", QString::number(k));
        const int stored = lncv_values[12];
        // Choosing the first option clears the page and stores 0. The value is then put back
        // behind the page's back, so what run_activate() shows can only come from decoding the
        // LNCV and not from text left in the boxes.
        click("opZugKat_0");
        QCOMPARE(lncv_values[12], 0);
        lncv_values[12] = stored;
        p->run_activate();
        const QString what = QLatin1String(c.window) + QStringLiteral(" %1").arg(c.code);
        QVERIFY2(on("opZugKat_1"), qPrintable(what));
        QVERIFY2(box("Text9")->text() == QString::number(k), qPrintable(what));
        QVERIFY(shown_messages().isEmpty());
        close_all();
    }
}

// --- Panel ------------------------------------------------------------------------

void TestFirstPages::panelOffAndOn_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("space");
    // The two values expected after the panel was switched off and on again. Switching off stores
    // 0 on all pages listed; only then do they differ, as block point pages stay at 0 and the
    // others store what their boxes still hold.
    QTest::addColumn<int>("after7");
    QTest::addColumn<int>("after8");
    QTest::newRow("timed stop keeps its entries") << "frmAuf" << false << 121 << 20090;
    QTest::newRow("settings page, Space") << "frm81510_4" << true << 121 << 20090;
    QTest::newRow("block point resets") << "frm81510_1" << false << 0 << 0;
    QTest::newRow("block point, Space") << "frmBlo" << true << 0 << 0;
}

void TestFirstPages::panelOffAndOn()
{
    QFETCH(QString, window);
    QFETCH(bool, space);
    QFETCH(int, after7);
    QFETCH(int, after8);
    // 121 is address 12 with state 1, and 20090 is route group 2, route 1, so one output of each
    // kind has to survive or be reset.
    read_values({{7, 121}, {8, 20090}});
    QVERIFY(open(window));
    auto toggle = [&] {
        if (!space)
            return click("Check2");
        // A key event acts on Check2 as a user's would only if the box has the focus, so the focus
        // is set first and the page's focus handling runs too.
        focus("Check2");
        QTest::keyClick(ctl("Check2"), Qt::Key_Space);
    };
    toggle();
    QVERIFY(!on("Check2"));
    QCOMPARE(lncv_values[7], 0);
    QCOMPARE(lncv_values[8], 0);
    QVERIFY(ctl("Frame6_0")->isHidden() && ctl("Frame6_1")->isHidden());
    toggle();
    QVERIFY(on("Check2"));
    QVERIFY(!ctl("Frame6_0")->isHidden());
    QCOMPARE(lncv_values[7], after7);
    QCOMPARE(lncv_values[8], after8);
}

void TestFirstPages::trackSelectiveHint_data()
{
    QTest::addColumn<QString>("window");
    // The trigger differs by page: block point and timed stop pages show the hint on a click, the
    // 81510 shuttle and exit pages on a key. The 81500 pages in the table show none, and the flag
    // for hints can suppress it.
    QTest::addColumn<bool>("by_key"); // a key other than Space, else a click
    QTest::addColumn<bool>("hints");
    QTest::addColumn<bool>("shown");
    QTest::newRow("81510 block point click") << "frm81510_1" << false << true << true;
    QTest::newRow("81510 block point click, hints off") << "frm81510_1" << false << false << false;
    QTest::newRow("81500 block point click") << "frmBlo" << false << true << false;
    QTest::newRow("81510 timed stop click") << "frm81510_3" << false << true << true;
    QTest::newRow("81510 shuttle key") << "frm81510_8" << true << true << true;
    QTest::newRow("81510 shuttle click") << "frm81510_8" << false << true << false;
    QTest::newRow("81510 exit key") << "frm81510_4" << true << true << true;
    QTest::newRow("81500 entry key") << "frmEinfahr" << true << true << false;
}

void TestFirstPages::trackSelectiveHint()
{
    QFETCH(QString, window);
    QFETCH(bool, by_key);
    QFETCH(bool, hints);
    QFETCH(bool, shown);
    read_values({{2, 27}, {7, 0}, {8, 0}});
    QVERIFY(open(window));
    // Set after the page is open, so the flag has to be looked at when Check2 is used and not when
    // the page is built.
    Mflag = hints;
    QString seen;
    int dialogs = 0;
    // The hint is modal, so the click or key call below does not return while it is open. The
    // timer still fires inside the dialog's own event loop and closes it; it has to be started
    // before the trigger, or the test would hang.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<frmMeldung *>(QApplication::activeModalWidget())) {
            ++dialogs;
            // The text is copied before the dialog is rejected, because the dialog need not exist
            // any more when the test compares it.
            seen = d->text1()->toPlainText();
            d->reject();
        }
    });
    closer.start(0);
    if (by_key) {
        focus("Check2");
        QTest::keyClick(ctl("Check2"), Qt::Key_X);
        QVERIFY(!on("Check2")); // a key other than Space changes nothing else
    } else {
        click("Check2");
        QVERIFY(on("Check2"));
    }
    // Counting instead of only noting a dialog also catches a hint that appears twice for one
    // action.
    QCOMPARE(dialogs, shown ? 1 : 0);
    if (shown)
        QVERIFY(seen.contains(get_text(8963)));
}

// The picker opens on a user's tick only; the modified state counts its choice at once.
void TestFirstPages::speedStepPicker()
{
    // The picker blocks the click that opens it, so answer_picker() has to run from a timer that
    // is already going. It keeps running through the whole test and ignores ticks without a
    // picker.
    QTimer answer;
    connect(&answer, &QTimer::timeout, this, &answer_picker);
    answer.start(0);
    for (const QString &w : {QStringLiteral("frmAuf"), QStringLiteral("frm81510_6")}) {
        read_values({{9, 0}});
        QVERIFY(open(w));
        picker_calls = 0;
        picker_column = 6; // 14 steps: step 7 brakes to 57
        click("Check3");
        QCOMPARE(picker_calls, 1);
        QCOMPARE(lncv_values[9], 57);
        QCOMPARE(box("Text6")->text(), QStringLiteral("57"));
        QVERIFY(values_modified);
        // Closed without a choice: ticked, empty, 0 stored; leaving shows it off.
        picker_column = -1;
        QApplication::setActiveWindow(ensure_main_window()); // back from the picker
        // Check3 is still ticked from the first choice, so this click only unticks it and stores
        // 0. The click after it ticks the box and opens the picker, which is why the count stands
        // at 2 and not 3.
        click("Check3");
        QCOMPARE(lncv_values[9], 0);
        click("Check3");
        QCOMPARE(picker_calls, 2);
        QApplication::setActiveWindow(ensure_main_window());
        QVERIFY(on("Check3"));
        QCOMPARE(box("Text6")->text(), QString());
        QCOMPARE(lncv_values[9], 0);
        // Until the box is left, the tick and the empty text stay as the user left them although
        // LNCV 9 is 0. Leaving fills the page from that 0 and takes the tick away.
        QTest::keyClick(box("Text6"), Qt::Key_Tab);
        QVERIFY(!on("Check3"));
        QCOMPARE(box("Text6")->text(), QStringLiteral("-"));
        // Tab onto a ticked box opens nothing.
        lncv_values[9] = 30;
        // The 30 was written directly into the LNCV, so the page has to be filled again before
        // Check3 is ticked.
        active_editor_page()->run_activate();
        focus("Check3");
        QTest::keyClick(ctl("Check3"), Qt::Key_Tab);
        QCOMPARE(picker_calls, 2);
        QCOMPARE(lncv_values[9], 30);
        close_all();
    }
}

void TestFirstPages::modeOutsideNamesGivesEmptyCaption()
{
    FirstPage *p = open(QStringLiteral("frmAusfahr"), 8150, 30);
    QVERIFY(p);
    QCOMPARE(control_caption(p->control("Frame2")), QString());
    // Shows that the empty caption is not permanent: index 30 lies outside the names, 11 is inside
    // them, and the next activation puts the name into the frame.
    mode_index = 11;
    p->run_activate();
    QCOMPARE(control_caption(p->control("Frame2")), get_text(8768));
}

// "&weiter" to the block-section page and back: the first page stays loaded
// and is filled again.
void TestFirstPages::navigationKeepsAndRefills()
{
    read_values({{6, 100}});
    FirstPage *p = open(QStringLiteral("frm81510_1"));
    QVERIFY(p);
    type("Text3", QStringLiteral("7"));
    QCOMPARE(lncv_values[6], 7);
    QTest::mouseClick(ctl("cmdWeiter"), Qt::LeftButton);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_2"));
    QCOMPARE(current_form_tag, QStringLiteral("3"));
    QVERIFY(p->isHidden() || !p->isVisible());
    // Changed while the first page is hidden and still has 7 in its box. Only a fill on showing
    // can bring the 55 up; a page that was merely uncovered would still show 7.
    lncv_values[6] = 55;
    // The return is done step by step here, without the button of the second page: the first page
    // is made current, the active one is hidden, and the first is shown again.
    current_editor_form = p;
    hide_editor_form(active_editor_page());
    show_editor_form(p);
    // The same object must come back. A page built anew would also show 55, so the text check
    // below could not tell the two apart.
    QCOMPARE(loaded_editor_form(QStringLiteral("frm81510_1")), p);
    QCOMPARE(box("Text3")->text(), QStringLiteral("55"));
    QCOMPARE(current_form_tag, QStringLiteral("2"));
    QTest::mouseClick(ctl("cmdZurueck"), Qt::LeftButton);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm81510_0"));
    QCOMPARE(current_editor_form.data(), static_cast<QWidget *>(active_editor_page()));
}

// The mode page's "&weiter" opens the page of the chosen mode by its name;
// "&zurück" returns to the mode page.
void TestFirstPages::fromTheModePageAndBack()
{
    // Starts from the article and not from open(), so the path through the mode page is the one a
    // user takes, and the mode comes from the options clicked there.
    QVERIFY(modtest::open_article(QStringLiteral("81500")));
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmBetriebsart"));
    click("opFunktion_5"); // block point
    QTest::mouseClick(ctl("cmdWeiter"), Qt::LeftButton);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmBlo"));
    QCOMPARE(current_form_tag, QStringLiteral("2"));
    QCOMPARE(control_caption(ctl("Frame2")), mode_names[static_cast<size_t>(mode_index)]);
    QTest::mouseClick(ctl("cmdZurueck"), Qt::LeftButton);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmBetriebsart"));
    click("opFunktion_6"); // station
    click("opBahnhof_2");  // exit manager
    QTest::mouseClick(ctl("cmdWeiter"), Qt::LeftButton);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmAusfahr"));
    // The global pointer and the visible page have to name the same form after navigation, because
    // later commands work on the current form.
    QCOMPARE(current_editor_form.data(), static_cast<QWidget *>(active_editor_page()));
}

// An edit made in the expert table shows when the form view comes back.
void TestFirstPages::expertViewAndBack()
{
    read_values({{6, 100}});
    QVERIFY(open(QStringLiteral("frmBlo")));
    run_menu_command(0, 15);
    auto *table = qobject_cast<ExpertTable *>(active_editor_page());
    QVERIFY(table);
    const int cols = table->grid()->columnCount();
    // The table has a heading row and a heading column, hence the + 1 on both. With ten columns,
    // for example, LNCV 6 would be in row 1, column 7.
    table->click_cell(6 / cols + 1, 6 % cols + 1);
    // Selects the old 100 first, so that the typed digits replace it and are not added to it.
    QTest::keyClick(table->cell_editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(table->cell_editor(), QStringLiteral("1234"));
    QTest::keyClick(table->cell_editor(), Qt::Key_Return);
    QCOMPARE(lncv_values[6], 1234);
    // The first argument separates the two directions: 0 opens the expert table, 10 returns to the
    // form view.
    run_menu_command(10, 15);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmBlo"));
    QCOMPARE(box("Text3")->text(), QStringLiteral("1234"));
}

// The route kind chosen and a group typed alone come back with the form view,
// the route box as it was; the route typed then stores both.
void TestFirstPages::expertViewKeepsARouteBeingEntered_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("held"); // LNCV 7
    QTest::addColumn<QStringList>("steps");
    // Going to another kind and back empties the route boxes. Without this detour the held route,
    // group 3 and route 16 from 20241, would still be in them, and the entry would not be half
    // finished.
    const QStringList from_a_route{"click opSchalt1_0", "click opSchalt1_2"};
    QTest::newRow("81500 exit, a route held") << "frmAusfahr" << 20241 << from_a_route;
    QTest::newRow("81510 exit, a route held") << "frm81510_4" << 20241 << from_a_route;
    QTest::newRow("81500 timed stop, an accessory held") << "frmAuf" << 120 << QStringList{"click opSchalt1_2"};
    QTest::newRow("81510 entry, panel off") << "frm81510_6" << 0 << QStringList{"click Check2", "click opSchalt1_2"};
}

void TestFirstPages::expertViewKeepsARouteBeingEntered()
{
    QFETCH(QString, window);
    QFETCH(int, held);
    QFETCH(QStringList, steps);
    read_values({{7, held}, {8, 0}});
    QVERIFY(open(window));
    // The group is typed alone in all rows, so when the view changes LNCV 7 does not yet hold what
    // the boxes show. Filling from the LNCVs alone would lose it.
    for (const QString &step : steps + QStringList{"type txtGruppe_0 2"}) {
        QString why;
        QVERIFY2(run_step(step, why), qPrintable(why));
    }
    // Taken from the box instead of being fixed in the test, since the rows reach this point from
    // different values and by different steps.
    const QString route_before = box("txtStr_0")->text();
    run_menu_command(0, 15);
    QVERIFY(qobject_cast<ExpertTable *>(active_editor_page()));
    run_menu_command(10, 15);
    QCOMPARE(active_editor_page()->objectName(), window);
    QCOMPARE(box("txtStr_0")->text(), route_before);
    // Finishing the route after the return proves that the group is live input and not just
    // displayed text: group 2, route 5 gives n = 20 and 20110. It must also survive the click into
    // the route box.
    for (const char *step : {"on opSchalt1_2", "text txtGruppe_0 2", "click txtStr_0", "type txtStr_0 5",
                             "lncv 7 20110", "leave txtStr_0", "text txtGruppe_0 2", "text txtStr_0 5", "msg -"}) {
        QString why;
        QVERIFY2(run_step(QString::fromLatin1(step), why), qPrintable(why));
    }
}

void TestFirstPages::closing()
{
    read_values({{5, 10}});
    FirstPage *p = open(QStringLiteral("frmEinfahr"));
    QVERIFY(p);
    type("Text12", QStringLiteral("7"));
    QVERIFY(values_modified);
    // Answers the question about unsaved changes. On Cancel the close must report false, leave the
    // page active and keep the edited 7.
    ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
    QVERIFY(!close_editor_form(p));
    QCOMPARE(active_editor_page(), p);
    QCOMPARE(lncv_values[5], 7);
    // On No the page closes and the edit is dropped together with all values read, including the
    // entry at kLncvMaxIndex itself, as the loop below runs up to and including that index.
    ui::set_responder({[](const ui::Shown &) { return int(ui::No); }, {}});
    QVERIFY(close_editor_form(p));
    QCOMPARE(current_editor_form.data(), nullptr);
    for (int n = 0; n <= kLncvMaxIndex; ++n)
        QVERIFY2(lncv_values[n] == kNoValue, qPrintable(QString::number(n)));
}

// Supplies main() with an application object for widgets. The .moc include after it is needed
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFirstPages)
#include "tst_first_pages.moc"
