// The exit manager's station-track pages of both generations driven as a
// user drives them: captions, the track fields and their stores, the link to
// the entry manager, tab summaries, the fill with its report, the way between
// the two exit-manager pages.
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/pages/exit_track_captions.h"
#include "editors/automation/tracks/track_stores.h"
#include "exit_track_fixture.h"
#include "track_page_fixture.h"
#include "services/app_paths.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QRadioButton>
#include <QGroupBox>
#include <QSet>

using namespace exittest;
using namespace trackpage;

namespace
{
// The tests compare this text character by character with get_text, so the double blank in "vom
// Gleis" and the "Ausfahrmanager" without an s are part of the expected wording and must not be
// tidied.
const QString kNoteStation = QStringLiteral(
    "Die Fahrstraße muss alle Schaltvorgänge enthalten, damit der Zug vom  Gleis des Bahnhofs zum Gleis des "
    "Ausfahrmanager fahren kann. Der letzte Befehl in der Fahrstraße schaltet das Ausfahrsignal des Bahnhofsblocks "
    "auf FAHRT. Die Fahrstraße kann in Pultrix, Kestrion oder Duovant gespeichert sein.");

// The German caption each control must get.
QString german(int generation, const QString &name, int index)
{
    // Captions that depend on neither generation nor index. They are looked up last, after the
    // names whose wording varies. Oddities such as "Schalten2" without a blank and
    // "Einfahrtmanager" are compared exactly, so they have to stay.
    static const QHash<QString, QString> fixed{
        {"Label1", "Adresse des Einfahrmanagers:"},
        {"Label5", "Laden und Übernahme der Daten des Einfahrmanagers:"},
        {"Label3", "HINWEIS"},
        {"Label2", "Adresse des Tavra Empfänger in diesem Bahnhofsgleis:"},
        {"Check1", "Gleis verwenden"},
        {"Frame3", "Dieses Gleis wird nicht von folgenden Lokomotiven befahren:"},
        {"chkAusEin", "Der Ausfahrmanager berücksichtigt die Zugfahrten, die der Einfahrtmanager einleitet."},
        {"cmdZurueck", "&zurück"},
        {"cmdWeiter", "&Speichern"},
        {"Command1", "aus Datei laden"},
        {"Command2", "aus Modul laden"},
        {"Frame2", "Ausfahrmanager"},
        {"Label8", "Fahrstr. 1 bis 16:"},
        {"lblSelekt12", "Fahrstr. 1 bis 16:"},
        {"lblSelekt22", "Fahrstr. 1 bis 16:"},
        {"Label7", "Gruppe 1 bis 3:"},
        {"lblSelekt11", "Gruppe 1 bis 3:"},
        {"lblSelekt21", "Gruppe 1 bis 3:"},
        {"Label6", "Adresse:"},
        {"lblSelekt1", "Adresse:"},
        {"lblSelekt2", "Adresse:"},
        {"FrameSelekt1", "Gleisselektives Schalten 1"},
        {"FrameSelekt2", "Gleisselektives Schalten2"},
        {"cmdErklaerung", "Erklärung"},
        {"Label12", "Adresse mit der der Einfahrmanager das Umfahrgleis als belegt oder frei meldet. Diese darf "
                    "nicht mit der Adresse eines anderen TAVRA-Empfängers übereinstimmen."}};
    // Index 0 wants the same note with the entry manager in place of the station. Both search
    // strings occur once in the text, and the replacing runs on a copy because kNoteStation is
    // const.
    if (name == QLatin1String("Label4"))
        return index == 0 ? QString(kNoteStation)
                                .replace(QLatin1String("Bahnhofs zum"), QLatin1String("Einfahrmanagers zum"))
                                .replace(QLatin1String("des Bahnhofsblocks"), QLatin1String("des Einfahrmanagers"))
                          : kNoteStation;
    // Tabs count from 0 and tracks from 1, so index 0 gives "Gleis 1" and index 9 "Gleis 10".
    // Index 10 is the bypass tab, which the second generation alone has.
    if (name == QLatin1String("SSTab1"))
        return index == 10 ? QStringLiteral("Umfahrgleis") : QStringLiteral("Gleis %1").arg(index + 1);
    if (name == QLatin1String("Frame6")) {
        // The wordings differ in their blanks too: one before and after the text at 121, one in
        // front at 122, two after the number at 123. The default is the frame of a station track,
        // with index 20, 30 and so on.
        switch (index) {
        case 121:
            return QStringLiteral(" Magnetartikel oder Rückmeldung ");
        case 122:
            return QStringLiteral(" 1. Magnetartikel oder Rückmeldung (wird durch alle Züge ausgelöst)");
        case 123:
            return QStringLiteral("2.  Magnetartikel oder Rückmeldung (wird durch alle Züge ausgelöst)");
        default:
            return QStringLiteral("1.  Magnetartikel oder Rückmeldung (wird durch alle Züge ausgelöst)");
        }
    }
    // Member of an option array: the last digit, or the hundreds of the track-selective ones.
    const bool selective = name.startsWith(QLatin1String("opSelekt"));
    // Track-selective options add 100 per member to the LNCV of their entry: for LNCV 22 they are
    // 22, 122 and 222, for LNCV 113 they are 113 and 213. Limits of 120 and 220 therefore sort
    // track 10 correctly too. Elsewhere the last digit decides: 21 is member 1, 1222 is member 2.
    const int member = selective ? (index < 120 ? 0 : index < 220 ? 1 : 2) : index % 10;
    // The state buttons have to be tested before the kinds: opSelektRG1 and opSelektBelfr1 also
    // start with "opSelekt" and would otherwise be given the caption of a kind.
    if (name.contains(QLatin1String("RG")))
        return member == 0 ? QStringLiteral("rot") : QStringLiteral("grün");
    if (name.contains(QLatin1String("Belfr")))
        return member == 0 ? QStringLiteral("belegt") : QStringLiteral("frei");
    // By now the track-selective names left are the kind options opSelekt1 and opSelekt2. The
    // third kind is the one caption here that depends on the generation.
    if (name == QLatin1String("opSchalt1") || name == QLatin1String("opUmfahr") || selective) {
        const QString kinds[] = {QStringLiteral("Magnetartikel"), QStringLiteral("Rückmeldung"),
                                 generation == 1 ? QStringLiteral("Kestrion Fahrstr.")
                                                 : QStringLiteral("Kestrion1 Fahrstr.")};
        // There are three kinds, so member must be 0 to 2. An option array with an index ending in
        // 3 or more would read past the end.
        return kinds[member];
    }
    // A control that is not listed gets a text that fails the comparison in captions(), so a new
    // entry in the caption table cannot pass unnoticed.
    return fixed.value(name, QStringLiteral("<no caption>"));
}

// Takes the base index of a track, for example 20 or 40, and reads the colour from the palette of
// its frame. In these tests the caption is red while the entry's LNCV holds 66666 and no longer
// red once a valid entry is there.
bool caption_red(int b)
{
    return ctl(QStringLiteral("Frame6"), b)->palette().color(QPalette::WindowText) == QColor(Qt::red);
}
} // namespace

// QtTest runs the private slots as tests and takes the rows of a test from the slot of the same
// name with _data added. QObject has to stay the first base class, as moc demands it.
class TestExitTrackPages : public QObject, PageProgram
{
    Q_OBJECT

private slots:
    void initTestCase() { german_offscreen(); }
    // QtTest calls init and cleanup around every data row, not once per test, so the two
    // generations of a test each get their own start() and stop().
    void init() { start(); }
    void cleanup() { stop(); }

    // The row helper has to supply an int column named "generation", since QFETCH finds its column
    // by name and type.
    void captions_data() { generations(); }
    // Walks the caption table once and checks three things per entry: the text number, the German
    // wording behind it, and the caption the control really shows on the open page.
    void captions()
    {
        QFETCH(int, generation);
        // LNCV 2 holds the operating mode. With 1 in it the outer frame is expected to show
        // mode_names[0], which is compared at the end.
        QVERIFY(open_tracks(generation, {{2, 1}}));
        // The numbers run downwards, so "first" is the highest and "last" the lowest of the block.
        const int first = generation == 1 ? 5271 : 3253;
        const int last = generation == 1 ? 5094 : 2818;
        QSet<int> used;
        // Starting one above the block lets the first entry pass the strict comparison in the
        // loop. From then on a repeated number fails, because it is not smaller than the one
        // before.
        int previous = first + 1;
        auto *tabs = ctl<QTabWidget>(QStringLiteral("SSTab1"));
        for (const TrackPageCaption &c : exit_track_captions(generation)) {
            const QString where = QStringLiteral("%1(%2) %3").arg(c.name).arg(c.index).arg(c.text);
            QVERIFY2(c.text < previous && c.text >= last, qPrintable(where)); // descending, inside the block
            previous = c.text;
            used << c.text;
            QCOMPARE(get_text(c.text), german(generation, c.name, c.index));
            // A tab has no widget of its own to carry the caption, so it is read from the tab bar.
            // Frame2 is left out because its title is replaced by the operating mode.
            if (c.name == QLatin1String("SSTab1"))
                QCOMPARE(tabs->tabText(c.index), german(generation, c.name, c.index));
            else if (c.name != QLatin1String("Frame2"))
                QVERIFY2(caption_of(ctl(c.name, c.index)) == get_text(c.text), qPrintable(where));
        }
        // The numbers are distinct and lie inside the block, so a matching count proves there is
        // no gap: 5271 - 5094 + 1 = 178 texts for the first generation, 3253 - 2818 + 1 = 436 for
        // the second.
        QCOMPARE(used.size(), first - last + 1);
        QCOMPARE(tabs->count(), generation == 1 ? 10 : 11);
        // The outer frame names the operating mode, not the manager.
        QCOMPARE(ctl<QGroupBox>(QStringLiteral("Frame2"))->title(), mode_names[0]);
        // The check returns a list of deviations for the page tagged "61"; the empty list means it
        // found none.
        QCOMPARE(check_automation_controls(active_editor_page(), QStringLiteral("61"), generation), QStringList());
    }

    void receiverAddress_data() { generations(); }
    // Follows the address box of track 2 through typing, refusal, leaving and unticking. Its
    // control index is the LNCV number itself: track n has its address in LNCV 10 * (n + 1), so
    // track 2 uses 30.
    void receiverAddress()
    {
        QFETCH(int, generation);
        QVERIFY(open_tracks(generation, {{30, 0}, {31, 0}}));
        // Two different messages are expected: key_text comes at the key that makes the number too
        // large, leave_text when the focus leaves the box after such a refusal.
        const int key_text = generation == 1 ? 5092 : 2804;
        const int leave_text = generation == 1 ? 5093 : 2805;
        show_tab(1);
        QVERIFY(hidden(QStringLiteral("txtTavraadr"), 30));
        click(QStringLiteral("Check1"), 30);
        QVERIFY(!hidden(QStringLiteral("txtTavraadr"), 30) && !hidden(QStringLiteral("Frame6"), 30));
        // The tick moves the keyboard into the address box. The key clicks below go to the focus
        // widget and depend on this.
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 30));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QString());
        // Ticking by itself stores nothing; the track stays free until a digit is typed.
        QCOMPARE(lncv_values[30], 0);
        // Every key stores at once. The list holds LNCV 30 as read after each of the three keys.
        QCOMPARE(keys_storing(QStringLiteral("123"), 30), (QList<int>{1, 12, 123}));
        QVERIFY(values_modified);

        // A sign never reaches the box, typed or pasted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        // The cursor was moved to the start because a sign is plausible only there; at the end of
        // "123" it could be refused for its position alone. The paste below tests the way in that
        // does not use single keys.
        QTest::keyClick(QApplication::focusWidget(), '-');
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("123"));
        QCOMPARE(lncv_values[30], 123);

        // A number refused at its last key changes nothing: the address held before comes back.
        tab_away();
        type_into(QStringLiteral("txtTavraadr"), 30, QString());
        // Leaving the box beforehand made 123 the address held. The keys then store 4, 40 and 409,
        // and the fourth, giving 4096, brings back 123 rather than the 409 stored just before it.
        QCOMPARE(keys_storing(QStringLiteral("4096"), 30), (QList<int>{4, 40, 409, 123}));
        QCOMPARE(messages(), QStringList{get_text(key_text)});
        ui::clear_shown();
        // Moving the focus by code triggers the leave check without toggling the tick. The check
        // reports and puts the keyboard back into the box, so a refused address cannot be walked
        // away from.
        ctl(QStringLiteral("Check1"), 30)->setFocus();
        QCOMPARE(messages(), QStringList{get_text(leave_text)});
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 30));

        // Taking the tick off frees the track in the module too; a tick stores the address again.
        type_into(QStringLiteral("txtTavraadr"), 30, QStringLiteral("17"));
        click(QStringLiteral("Check1"), 30);
        QCOMPARE(lncv_values[30], 0);
        QVERIFY(hidden(QStringLiteral("txtTavraadr"), 30) && hidden(QStringLiteral("Frame6"), 30));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("-"));
        lncv_values[40] = 5;
        // This fill makes track 3 show address 5. The LNCV is then set to 0 behind the page's
        // back, and the next fill must clear the tick yet remember the 5, which the new tick below
        // writes back to LNCV 40.
        fill_current_editor();
        lncv_values[40] = 0;
        fill_automation_editor(); // an activation: the unused track keeps the address it showed
        show_tab(2);
        QVERIFY(!on(QStringLiteral("Check1"), 40));
        click(QStringLiteral("Check1"), 40);
        QCOMPARE(lncv_values[40], 5);
    }

    void routeEntry_data() { generations(); }
    // Takes the switching entry of track 1, LNCV 21, through its three kinds. An accessory or
    // feedback is stored as address * 10 + state: 0 red, 1 green, 2 free, 3 occupied. So 121 is
    // address 12, green.
    void routeEntry()
    {
        QFETCH(int, generation);
        QVERIFY(open_tracks(generation, {{20, 5}, {21, 121}}));
        QVERIFY(on(QStringLiteral("opSchalt1"), 20) && on(QStringLiteral("opRG1"), 21));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("12"));
        // The chosen kind again stores the entry as shown.
        lncv_values[21] = 999;
        // The 999 was planted so that storing again can be told from doing nothing: the click has
        // to bring back 121 from the controls.
        click(QStringLiteral("opSchalt1"), 20);
        QCOMPARE(lncv_values[21], 121);
        // Another kind lays the frame out and stores nothing by itself.
        click(QStringLiteral("opSchalt1"), 21);
        // Red and green do not apply to a feedback, so the old choice is cleared and its buttons
        // are locked. The entry is then incomplete, which is why LNCV 21 keeps 121 until a new
        // state is chosen.
        QVERIFY(!on(QStringLiteral("opRG1"), 21) && !enabled(QStringLiteral("opRG1"), 21));
        QVERIFY(enabled(QStringLiteral("opBelfr1"), 21));
        QCOMPARE(lncv_values[21], 121);
        click(QStringLiteral("opBelfr1"), 21);
        // The address stays at 12 and the state changes to free: 12 * 10 + 2 = 122. With address 7
        // the same sum gives 72.
        QCOMPARE(lncv_values[21], 122);
        type_into(QStringLiteral("Text2"), 20, QStringLiteral("7"));
        QCOMPARE(lncv_values[21], 72);

        // A state whose range the shown address exceeds is refused.
        type_into(QStringLiteral("Text2"), 20, QStringLiteral("2048"));
        QCOMPARE(lncv_values[21], 20482);
        // Changing to accessory leaves 2048 in the box although an accessory may go up to 2000 at
        // most. The conflict shows up when a state is clicked, and the state is then not taken.
        click(QStringLiteral("opSchalt1"), 20);
        ui::clear_shown();
        click(QStringLiteral("opRG1"), 20);
        QCOMPARE(messages(), QStringList{get_text(8670)});
        QCOMPARE(lncv_values[21], 20482);
        QVERIFY(!on(QStringLiteral("opRG1"), 20));
        // Leaving the entry with a kind chosen that took no value shows what the LNCV
        // holds again: the feedback 2048.
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("Text2"), 20));
        // The focus goes to a control outside the entry. Moving it between the entry's own
        // controls would not count as leaving, and the unfinished accessory choice would stay.
        ctl(QStringLiteral("Check1"), 20)->setFocus();
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("2048"));
        QVERIFY(on(QStringLiteral("opSchalt1"), 21) && on(QStringLiteral("opBelfr1"), 21));
        QCOMPARE(lncv_values[21], 20482);

        // Route: the group box is emptied for the group; both numbers store.
        click(QStringLiteral("opSchalt1"), 22);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtGruppe"), 22));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("-"));
        // A group without a route is incomplete, so this key must not change the LNCV.
        QTest::keyClick(QApplication::focusWidget(), '2');
        QCOMPARE(lncv_values[21], 20482);
        type_into(QStringLiteral("txtStr"), 22, QStringLiteral("5"));
        // Routes are numbered through the groups, 16 to each: group 2 route 5 is number 16 + 5 =
        // 21. Two consecutive numbers share an address from 2001 on, the odd one as red: 2001 + 20
        // / 2 = 2011, red, stored as 20110.
        QCOMPARE(lncv_values[21], 20110);
        QVERIFY(!caption_red(20));
        // Group "10": reported naming the route entry's LNCV, cut to "1"; the group
        // its first key stored goes again.
        ui::clear_shown();
        type_into(QStringLiteral("txtGruppe"), 22, QStringLiteral("10"));
        // The message is put together from the text before the number, the LNCV number and the
        // text after it.
        QCOMPARE(messages(), QStringList{get_text(8679) + QStringLiteral("21") + get_text(8680)});
        QCOMPARE(text(QStringLiteral("txtGruppe"), 22), QStringLiteral("1"));
        // On the way the key "1" made group 1 route 5, which is 20030. The refused second key has
        // to undo that as well, so group 2 is back in the LNCV while the box still shows "1".
        QCOMPARE(lncv_values[21], 20110);
        type_into(QStringLiteral("txtGruppe"), 22, QStringLiteral("-5"));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 22), QStringLiteral("1"));
        // A route box left out of range shows the route held, which stays; the
        // entry left, the group box too shows the group held.
        type_into(QStringLiteral("txtStr"), 22, QStringLiteral("0"));
        // Leaving refills both boxes from LNCV 21. 20110 decodes to group 2 route 5, so the
        // leftover "1" in the group box disappears too.
        tab_away();
        QCOMPARE(text(QStringLiteral("txtStr"), 22), QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 22), QStringLiteral("2"));
        QCOMPARE(lncv_values[21], 20110);
    }

    void entryManagerLink_data() { generations(); }
    // LNCV 13 holds the address of the entry manager and the tick tells whether the link is in
    // use. The test checks that tick, box and LNCV stay in step whichever of them the user
    // changes.
    void entryManagerLink()
    {
        QFETCH(int, generation);
        QVERIFY(open_tracks(generation, {{13, 0}}));
        const bool first = generation == 1;
        click(QStringLiteral("chkAusEin"));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtAdrEin")));
        QCOMPARE(keys_storing(QStringLiteral("77"), 13), (QList<int>{7, 77}));
        // The summary boxes of the tracks are visible while the link is on and hidden again once
        // the tick is taken off.
        QVERIFY(!hidden(QStringLiteral("Text3"), 20));
        ui::clear_shown();
        // The box already shows 77, so these keys make 777 and then 7777. One message is expected,
        // which means that 777 still passes.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
        QCOMPARE(messages(), QStringList{get_text(first ? 5090 : 2802)});
        // 7777 refused: none of what its keys stored stays, the link holds what it held before.
        QCOMPARE(lncv_values[13], 0);
        ui::clear_shown();
        // Focus is set here instead of clicking, because a click on this button would leave for
        // the first page. The unfinished address is reported at this point.
        ctl(QStringLiteral("cmdZurueck"))->setFocus();
        QCOMPARE(messages(), QStringList{get_text(first ? 5091 : 2803)});
        type_into(QStringLiteral("txtAdrEin"), -1, QStringLiteral("12"));
        // Untick: the module no longer takes the entry manager's movements.
        click(QStringLiteral("chkAusEin"));
        QCOMPARE(lncv_values[13], 0);
        QCOMPARE(text(QStringLiteral("txtAdrEin")), QStringLiteral("-"));
        QVERIFY(hidden(QStringLiteral("Text3"), 20));
        // Entering the box ticks the link on the first generation only.
        ctl(QStringLiteral("txtAdrEin"))->setFocus();
        // The one difference between the generations in this test: on the second, focus alone
        // leaves the link off, and the tick follows with the first digit.
        QCOMPARE(on(QStringLiteral("chkAusEin")), first);
        QCOMPARE(text(QStringLiteral("txtAdrEin")), QString());
        // An address typed there is the link on both: stored and ticked.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
        QCOMPARE(lncv_values[13], 9);
        QVERIFY(on(QStringLiteral("chkAusEin")));
        QCOMPARE(text(QStringLiteral("txtAdrEin")), QStringLiteral("9"));
        // Leaving it empty takes the tick off and the link out of the module.
        type_into(QStringLiteral("txtAdrEin"), -1, QString());
        // An empty box counts as "no link" here and is not refused, unlike the address 7777 above.
        ctl(QStringLiteral("cmdZurueck"))->setFocus();
        QVERIFY(!on(QStringLiteral("chkAusEin")));
        QCOMPARE(lncv_values[13], 0);
    }

    void summaries_data() { generations(); }
    // The summary of a track lists the trains entered on the other tracks, leaving out repeats and
    // what the track itself has. Values above 20000 are train categories: 20002 is category 2.
    void summaries()
    {
        QFETCH(int, generation);
        QVERIFY(open_tracks(generation, {{20, 1}, {22, 3}, {23, 20002}, {30, 2}, {32, 3}, {33, 1234}, {40, 3}}));
        // Each track's box shows its own summary, whichever tab is shown.
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 1234, "));
        QCOMPARE(text(QStringLiteral("Text3"), 30), QStringLiteral("Zugkategorie: 2, "));
        QCOMPARE(text(QStringLiteral("Text3"), 40), QStringLiteral("Lok: 3, Zugkategorie: 2, Lok: 1234, "));
        // Values changed meanwhile show on every change of track tab.
        lncv_values[42] = 555;
        show_tab(1);
        QCOMPARE(text(QStringLiteral("Text3"), 30), QStringLiteral("Zugkategorie: 2, Lok: 555, "));
        show_tab(2);
        // 555 was entered on track 3 itself, so its own summary does not change, while tracks 1
        // and 2 both gain it.
        QCOMPARE(text(QStringLiteral("Text3"), 40), QStringLiteral("Lok: 3, Zugkategorie: 2, Lok: 1234, "));
        show_tab(0);
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 1234, Lok: 555, "));
    }

    void betweenThePages_data() { generations(); }
    // Goes back to the first page and forward again. The active page and current_form_tag must
    // change together, "6" for the first page and "61" for the tracks.
    void betweenThePages()
    {
        QFETCH(int, generation);
        const QString first_page = generation == 1 ? QStringLiteral("frmAusfahr") : QStringLiteral("frm81510_4");
        QVERIFY(open_tracks(generation, {{20, 7}}));
        click(QStringLiteral("cmdZurueck"));
        QCOMPARE(active_editor_page()->objectName(), first_page);
        QCOMPARE(current_form_tag, QStringLiteral("6"));
        // Changed while the track page is not the active one, so the 9 below proves that coming
        // back fills the page from the LNCVs again instead of showing the old 7.
        lncv_values[20] = 9;
        click(QStringLiteral("cmdWeiter")); // the first page's "&weiter"
        QCOMPARE(active_editor_page()->objectName(), QLatin1String(window(generation)));
        QCOMPARE(current_form_tag, QStringLiteral("61"));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("9"));
    }

    // With 27 in LNCV 2 on the second generation, the link to the entry manager and both import
    // buttons are locked. Mode 1 must release them when the page is entered again.
    void trackSelectiveModeDisablesImport()
    {
        QVERIFY(open_tracks(2, {{2, 27}}));
        // These are full object names: a control of an array carries its index after an
        // underscore, as in "Label1_0".
        for (const char *n : {"chkAusEin", "Label1_0", "Label5", "txtAdrEin", "Command1", "Command2"})
            QVERIFY2(!enabled(QLatin1String(n)), n);
        QCOMPARE(active_editor_page()->windowTitle(), QStringLiteral("81510"));
        fill_current_editor(); // a module read keeps them disabled
        QVERIFY(!enabled(QStringLiteral("Command1")));
        click(QStringLiteral("cmdZurueck"));
        // The mode is changed while the first page is open, so the track page picks it up on its
        // next activation.
        lncv_values[2] = 1;
        click(QStringLiteral("cmdWeiter"));
        for (const char *n : {"chkAusEin", "Label1_0", "Label5", "txtAdrEin", "Command1", "Command2"})
            QVERIFY2(enabled(QLatin1String(n)), n);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("cmdZurueck")));
    }

    // Switches the bypass track on and off on its tab. Its report address is LNCV 120 and its
    // three entries are LNCV 121 to 123, here 121 starting unused with 66666.
    void bypassTrack()
    {
        QVERIFY(open_tracks(2, {{120, 66666}, {121, 66666}}));
        QVERIFY(hidden(QStringLiteral("txtCV20"), 120) && hidden(QStringLiteral("Frame6"), 121));
        show_tab(10);
        click(QStringLiteral("Check1"), 120);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtCV20"), 120));
        ctl<QLineEdit>(QStringLiteral("txtCV20"), 120)->setText(QStringLiteral("500"));
        click(QStringLiteral("Check1"), 120);
        QCOMPARE(lncv_values[120], 0); // untick: no bypass track in the module
        click(QStringLiteral("Check1"), 120);
        // The 500 was in the box before the tick was taken off. A new tick offers an empty box, so
        // the old address is not brought back.
        QCOMPARE(text(QStringLiteral("txtCV20"), 120), QString());
        ctl<QLineEdit>(QStringLiteral("txtCV20"), 120)->setText(QStringLiteral("500"));
        click(QStringLiteral("Check1"), 120);
        click(QStringLiteral("Check1"), 120);
        // The last click is a tick and the LNCV is still 0: ticking shows the fields, and an
        // address has to be entered before the bypass track exists in the module.
        QCOMPARE(lncv_values[120], 0);
        QVERIFY(!hidden(QStringLiteral("Frame6"), 123));
    }

    void explanation_data()
    {
        QTest::addColumn<bool>("hints");
        QTest::newRow("hints off") << false;
        QTest::newRow("hints on") << true;
    }
    // The explanation is asked for by a button, so it must appear whether Mflag, the user's switch
    // for hints, is on or off, and the switch must have its old value afterwards.
    void explanation()
    {
        QFETCH(bool, hints);
        QVERIFY(open_tracks(2, {{120, 500}}));
        show_tab(10);
        Mflag = hints;
        HintWatch watch;
        // The watch has to be armed before the click, because the hint comes up while the click is
        // being handled and "seen" is read straight after it.
        watch.arm();
        click(QStringLiteral("cmdErklaerung"), 120);
        QVERIFY(watch.seen);
        QCOMPARE(watch.text, get_text(8955) + get_text(8956));
        QCOMPARE(Mflag, hints); // the user's choice stays
    }

    void fillReport_data()
    {
        // Two switches decide on the report: the key in the settings file and the user's hints.
        // Both must allow it; a key that is absent counts as allowed, "False" and "0" do not.
        QTest::addColumn<QString>("flag"); // "": no key in the settings file
        QTest::addColumn<bool>("hints");
        QTest::addColumn<bool>("shown");
        QTest::newRow("True, hints on") << "True" << true << true;
        QTest::newRow("true, hints off") << "true" << false << false;
        QTest::newRow("False, hints on") << "False" << true << false;
        QTest::newRow("missing, hints on") << "" << true << true;
        QTest::newRow("0, hints on") << "0" << true << false;
    }
    // Fills the page with two invalid LNCVs and checks whether the report appears and what it
    // says.
    void fillReport()
    {
        QFETCH(QString, flag);
        QFETCH(bool, hints);
        QFETCH(bool, shown);
        // The key is written before the page opens. An empty flag skips the writing, which leaves
        // the settings file without the key; the return value 0 means it was written.
        if (!flag.isEmpty())
            QCOMPARE(write_ini_value(ini_path, QStringLiteral("Meldungen"), QStringLiteral("Flag"), flag), 0);
        // 120 is accessory 12 red and 20010 is group 1 route 1, both valid. 30000 would be address
        // 3000, and 7 has no address at all, so these two are reported, in the order of their LNCV
        // numbers.
        QVERIFY(open_tracks(2, {{120, 500}, {121, 120}, {122, 30000}, {123, 20010}, {41, 7}}));
        Mflag = hints;
        // Created after the page is open, so it sees the report of the explicit fill and not one
        // from opening the page.
        HintWatch watch;
        watch.arm();
        fill_current_editor();
        QCOMPARE(watch.seen, shown);
        if (shown)
            QCOMPARE(watch.text, QStringLiteral("Ungültige Werte in LNCV 41 Wert = 7\r\nUngültige Werte in LNCV 122 "
                                                "Wert = 30000\r\n"));
    }

    // The entry manager's page stores the receiver address by its track option
    // (that page comes later: a stand-in with its controls here).
    void entryPageTrackAddress_data()
    {
        // In the result columns 66666 stands for an LNCV the store left alone. LNCV 22 is written
        // in one row: option 22 is on and the store is called with 22 as well.
        QTest::addColumn<int>("option"); // index of the option on, -1 none
        QTest::addColumn<int>("index");  // index the store is called with
        QTest::addColumn<int>("lncv20");
        QTest::addColumn<int>("lncv22");
        QTest::newRow("not used") << 20 << 20 << 0 << 66666;
        QTest::newRow("all but listed") << 22 << 22 << 5 << 20000;
        QTest::newRow("all but listed, base") << 22 << 20 << 5 << 66666;
        QTest::newRow("only special") << 23 << 23 << 5 << 66666;
        QTest::newRow("none chosen") << -1 << 20 << 66666 << 66666;
    }
    // Builds a form with one address box and three options, shows it so that the store works on
    // it, and compares the two LNCVs the store may write.
    void entryPageTrackAddress()
    {
        QFETCH(int, option);
        QFETCH(int, index);
        QFETCH(int, lncv20);
        QFETCH(int, lncv22);
        auto *page = new EditorForm(QStringLiteral("frmTrackStandIn"), QStringLiteral("51"));
        auto *box = new QLineEdit(QStringLiteral("5"), page);
        box->setObjectName(QStringLiteral("txtTavraadr_20"));
        for (int i : {20, 22, 23}) {
            auto *o = new QRadioButton(page);
            o->setObjectName(QStringLiteral("Option1_%1").arg(i));
            // The value that ends up in LNCV 22 comes from this property, not from the code of the
            // option, so the other two options go without it.
            if (i == 22)
                o->setProperty("Tag", QStringLiteral("20000"));
            // Radio buttons with the same parent exclude each other, so one at most is on. With -1
            // none is, and then the store must write nothing.
            o->setChecked(i == option);
        }
        show_editor_form(page);
        store_manager_track_address(index);
        QCOMPARE(lncv_values[20], lncv20);
        QCOMPARE(lncv_values[22], lncv22);
        hide_editor_form(page);
        QWidget *sub = page->parentWidget();
        // Showing the form may have put it into a subwindow. Deleting that parent deletes the form
        // with it; without a parent the form itself is deleted.
        delete (sub ? sub : static_cast<QWidget *>(page));
        // The pointer would otherwise still refer to the deleted form when cleanup() and the next
        // row run.
        current_editor_form = nullptr;
    }

    void encodeSwitchEntry_data()
    {
        // For a route, "first" is the route and "second" the group, the reverse of the order on
        // the page. For the other kinds "second" is not used.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("value");
        QTest::newRow("turnout red") << 0 << "12"
                                     << "" << 0 << 120;
        // Only state 0 is red for an accessory; the state 3 given here counts as green. For a
        // feedback only 2 is free, so state 0 becomes occupied there.
        QTest::newRow("turnout, other state green") << 0 << "12"
                                                    << "" << 3 << 121;
        QTest::newRow("feedback free") << 1 << "12"
                                       << "" << 2 << 122;
        QTest::newRow("feedback, other state occupied") << 1 << "12"
                                                        << "" << 0 << 123;
        QTest::newRow("route 5 of group 2") << 2 << "5"
                                            << "2" << 0 << 20110;
        QTest::newRow("route 0: nothing") << 2 << "0"
                                          << "2" << 0 << 66666;
        // A group that does not exist stores 0, while a route of 0 or an address beyond 2000
        // leaves the LNCV at 66666. The two cases must not be merged.
        QTest::newRow("group 4") << 2 << "5"
                                 << "4" << 0 << 0;
        QTest::newRow("turnout beyond 2000: nothing") << 0 << "2001"
                                                      << "" << 0 << 66666;
    }
    // Calls the encoder directly with two loose text boxes and no page open. The group box is
    // passed for kind 2 alone; the other kinds get a null pointer.
    void encodeSwitchEntry()
    {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, state);
        QFETCH(int, value);
        QLineEdit a(first), b(second);
        encode_switch_entry(24, kind, &a, kind == 2 ? &b : nullptr, state);
        QCOMPARE(lncv_values[24], value);
    }

    void refillAfterRead_data() { generations(); }
    // Fills the page a second time with other values. Whatever the first fill showed must be gone,
    // even where the new value is invalid and offers nothing to put in its place.
    void refillAfterRead()
    {
        QFETCH(int, generation);
        QVERIFY(open_tracks(generation, {{30, 17}, {31, 121}, {41, 66666}}));
        QVERIFY(on(QStringLiteral("Check1"), 30) && on(QStringLiteral("opRG1"), 31));
        QVERIFY(caption_red(40));
        // Another module: an address out of range and an invalid entry on track 2,
        // a valid entry on track 3.
        lncv_values[30] = 4096;
        // 20484 would be address 2048 with state 4, and there are just the states 0 to 3. The
        // accessory and green left over from 121 have to be switched off.
        lncv_values[31] = 20484;
        lncv_values[41] = 120;
        fill_current_editor(); // as a module read or a file load does
        QVERIFY(!on(QStringLiteral("Check1"), 30));
        // 4096 is not 0, yet it lies beyond the valid addresses, so track 2 is shown as unused
        // with its box hidden.
        QVERIFY(hidden(QStringLiteral("txtTavraadr"), 30));
        QVERIFY(!on(QStringLiteral("opSchalt1"), 30) && !on(QStringLiteral("opRG1"), 31));
        QCOMPARE(text(QStringLiteral("Text2"), 30), QStringLiteral("-"));
        QVERIFY(!caption_red(40));
        QVERIFY(on(QStringLiteral("opRG1"), 40));
    }
};

// The test class is declared in a .cpp, so its moc output has to be included after it; without
// that the Q_OBJECT members are undefined when linking.
QTEST_MAIN(TestExitTrackPages)
#include "tst_exit_track_pages.moc"
