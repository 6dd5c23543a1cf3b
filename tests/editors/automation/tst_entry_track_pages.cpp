// The entry manager's station-track pages of both generations driven as a
// user drives them: captions, the uses of a track, the receiver address and
// its guard, loco memories in both category styles, the route, the bypass
// tab, the way between the two entry-manager pages and the refill after a read.
#include "editors/automation/core/automation_controls.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/pages/entry_track_captions.h"
#include "editors/framework/input_helpers.h"
#include "entry_track_fixture.h"
#include "track_page_fixture.h"
#include "services/settings.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QKeySequence>
#include <QComboBox>
#include <QGroupBox>
#include <QSet>

using namespace entrytest;
using namespace trackpage;

namespace
{
// Finds a caption's text number in the table for one generation. The key is name, index and tab
// together, because one tab strip has several rows that differ in the tab alone; tab -1 stands for
// a caption that is no tab title.
int number_of(int generation, const QString &name, int index, int tab = -1)
{
    for (const EntryTrackCaption &c : entry_track_captions(generation))
        if (c.name == name && c.index == index && c.tab == tab)
            return c.text;
    // A key missing from the table gives 0, so a wrong name or index in a data row shows up as a
    // failed comparison with 0 as the actual number.
    return 0;
}
} // namespace

// The tests open a page on chosen LNCVs, act on its widgets and check lncv_values, the global
// table the page stores into. Track b is 20, 30 and so on up to 110: LNCV b holds the receiver
// address, b + 1 the route, b + 2 to b + 9 the eight memories. A memory holds 0 when unused, a
// loco number, 20000 as the "all except" marker or 20000 plus a category; 66666 stands for no
// value. A control's index is such an LNCV or, inside a memory, ten times it plus a digit: 253
// belongs to memory 25.
class TestEntryTrackPages : public QObject, PageProgram
{
    Q_OBJECT

private slots:
    // The tests compare with German literals such as "Einfahrt aller Lokomotiven", so the language
    // has to be settled before the first page opens.
    void initTestCase() { german_offscreen(); }
    void init()
    {
        start();
        // summaryAndHint() sets this global to true. Qt Test calls init() before each test
        // function and data row, so the reset keeps that state out of the tests that follow.
        Mflag_einfahr = false;
    }
    // Qt Test calls this after a failed test as well, so a page left open by an early return from
    // QVERIFY does not reach the next data row.
    void cleanup() { stop(); }

    // Qt Test pairs this slot with captions() by the _data suffix and runs the test once per row;
    // generations() supplies the "generation" column fetched there.
    void captions_data() { generations(); }
    void captions()
    {
        QFETCH(int, generation);
        QVERIFY(open_entry_tracks(generation, {{20, 5}}));
        const int first = generation == 1 ? 6198 : 3341;
        const int last = generation == 1 ? 7040 : 4286;
        QSet<int> used;
        for (const EntryTrackCaption &c : entry_track_captions(generation)) {
            // Names the table row in a failure message; without it a failure inside the loop would
            // not tell which of several hundred captions was wrong.
            const QString where = QStringLiteral("%1(%2) tab %3: %4").arg(c.name).arg(c.index).arg(c.tab).arg(c.text);
            // A number may appear once and must lie in the generation's own block. Together with
            // the count after the loop this shows that the block is used without doubles and
            // without unexpected gaps.
            QVERIFY2(c.text >= first && c.text <= last && !used.contains(c.text), qPrintable(where));
            used << c.text;
            QVERIFY2(get_text(c.text) == c.german, qPrintable(where));
            if (c.tab >= 0) {
                // SSTab1 stands alone on the page and is looked up with -1, while the other strips
                // exist once per track and need their index. The tab number then selects the title
                // inside the strip.
                auto *strip = ctl<QTabWidget>(c.name, c.name == QLatin1String("SSTab1") ? -1 : c.index);
                QVERIFY2(strip && strip->tabText(c.tab) == c.german, qPrintable(where));
            } else if (c.name != QLatin1String("Frame2")) {
                // Frame2 is left out here because its title on the page is the name of the current
                // operating mode, not the table's text; it is checked by itself after the loop.
                QVERIFY2(caption_of(ctl(c.name, c.index)) == c.german, qPrintable(where));
            }
        }
        // Numbers inside the block that no caption takes: one in the first generation, 50 in the
        // second, namely 3342 and the 49 from 3368 to 3416.
        const QSet<int> unused = generation == 1 ? QSet<int>{6199} : [] {
            QSet<int> s{3342};
            for (int n = 3368; n <= 3416; ++n)
                s << n;
            return s;
        }();
        // First generation: 7040 - 6198 + 1 - 1 = 842 captions. Second: 4286 - 3341 + 1 - 50 =
        // 896.
        QCOMPARE(used.size(), last - first + 1 - unused.size());
        // The count alone would still fit if a gap were filled and another number dropped, so the
        // gaps are checked one by one.
        for (int n : unused)
            QVERIFY(!used.contains(n));
        QCOMPARE(ctl<QGroupBox>(QStringLiteral("Frame2"))->title(), mode_names[static_cast<size_t>(mode_index)]);
        // The second generation has one tab more than the ten station tracks, the bypass tab,
        // which is at index 10.
        QCOMPARE(ctl<QTabWidget>(QStringLiteral("SSTab1"))->count(), generation == 1 ? 10 : 11);
        QCOMPARE(check_automation_controls(active_editor_page(), QStringLiteral("51"), generation), QStringList());
    }

    // The orders of their own that some tracks and entries take.
    void captionExceptions_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // -1 for a caption that is no tab title, as in the default of number_of().
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("number");
        // The numbers do not simply rise with the control index: option 221 has 6424 while 225,
        // further on in the same memory, has 6420. These rows pin such cases so that a table built
        // by counting upwards would fail.
        QTest::newRow("221") << 1 << "optLokadr" << 221 << -1 << 6424;
        QTest::newRow("225") << 1 << "optLokadr" << 225 << -1 << 6420;
        QTest::newRow("1195") << 1 << "optLokadr" << 1195 << -1 << 7000;
        QTest::newRow("Option1 23") << 1 << "Option1" << 23 << -1 << 6249;
        QTest::newRow("Option1 20") << 1 << "Option1" << 20 << -1 << 6247;
        // Label8 30 exists in both generations under different numbers, 6272 here and 3516 in the
        // second, so the lookup has to respect the generation.
        QTest::newRow("Label8 30 first") << 1 << "Label8" << 30 << -1 << 6272;
        QTest::newRow("Option1 102") << 1 << "Option1" << 102 << -1 << 6216;
        QTest::newRow("Option1 33") << 1 << "Option1" << 33 << -1 << 6243;
        QTest::newRow("chk 112") << 2 << "chkLokverwenden" << 112 << -1 << 4187;
        QTest::newRow("Frame3 113") << 2 << "Frame3" << 113 << -1 << 4195;
        QTest::newRow("tab 7 of 110") << 2 << "SSTab2" << 110 << 7 << 4180;
        QTest::newRow("Label8 30 second") << 2 << "Label8" << 30 << -1 << 3516;
        QTest::newRow("bypass Frame3 10") << 2 << "Frame3" << 10 << -1 << 3429;
        QTest::newRow("bypass 1250") << 2 << "optUmfahrgleis" << 1250 << -1 << 3430;
        QTest::newRow("bypass 1254") << 2 << "optUmfahrgleis" << 1254 << -1 << 3431;
        QTest::newRow("bypass 1231") << 2 << "optUmfahrgleis" << 1231 << -1 << 3418;
        QTest::newRow("bypass 1224") << 2 << "optUmfahrgleis" << 1224 << -1 << 3364;
        // The title of the tab strip's eleventh tab; the strip has no index, hence -1, and tabs
        // count from 0, hence 10.
        QTest::newRow("Umfahrgleis") << 2 << "SSTab1" << -1 << 10 << 3354;
    }
    void captionExceptions()
    {
        QFETCH(int, generation);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, tab);
        QFETCH(int, number);
        QCOMPARE(number_of(generation, name, index, tab), number);
        // These three checks do not depend on the data row. They pin the closing punctuation,
        // which differs between tracks: Option1 53 ends in a colon and Option1 63 in a full stop,
        // so one track's text cannot be reused for another.
        QCOMPARE(get_text(number_of(1, QStringLiteral("Option1"), 102)),
                 QStringLiteral("Einfahrt aller Lokomotiven in dieses Gleis außer."));
        QVERIFY(get_text(number_of(2, QStringLiteral("Option1"), 53)).endsWith(QLatin1Char(':')));
        QVERIFY(get_text(number_of(2, QStringLiteral("Option1"), 63)).endsWith(QLatin1Char('.')));
    }

    void uses_data() { generations(); }
    void uses()
    {
        QFETCH(int, generation);
        // Track 40 is in use with a receiver, a route and category 3 in its first memory. LNCVs 39
        // and 50 lie just outside its ten and show later whether clearing the track spills over.
        QVERIFY(open_entry_tracks(generation, {{39, 1}, {40, 123}, {41, 121}, {42, 20003}, {43, 5}, {50, 7}}));
        // Tab 0 is track 20, so track 40 is tab (40 - 20) / 10 = 2.
        show_tab(2);
        // An address without the marker in a memory reads as "only special". The choice is an
        // index within the track: 40 is not used, 42 all except, 43 only special.
        QVERIFY(on(QStringLiteral("Option1"), 43));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 40), QStringLiteral("123"));

        // All except: the marker into the first memory, tab 0 gives way to "Lok 1".."Lok 7".
        click(QStringLiteral("Option1"), 42);
        QCOMPARE(lncv_values[40], 123);
        QCOMPARE(lncv_values[42], 20000);
        QVERIFY(!tab_shown(40, 0) && shown(QStringLiteral("Text3"), 40));
        QCOMPARE(tab_text(40, 1), QStringLiteral("Lok 1"));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 40));

        // Only special takes the marker away, so the next fill does not bring "all except" back.
        click(QStringLiteral("Option1"), 43);
        QCOMPARE(lncv_values[42], 0);
        QVERIFY(tab_shown(40, 0) && !shown(QStringLiteral("Text3"), 40));
        QCOMPARE(tab_text(40, 0), QStringLiteral("Lok 1"));
        // The fill derives the chosen use from the stored LNCVs, so filling again proves that the
        // click changed the values and not merely the buttons.
        fill_automation_editor();
        QVERIFY(on(QStringLiteral("Option1"), 43));

        // Not used: the track's ten LNCVs become 0, the neighbours stay.
        click(QStringLiteral("Option1"), 40);
        for (int n = 40; n <= 49; ++n)
            QCOMPARE(lncv_values[n], 0);
        QCOMPARE(lncv_values[39], 1);
        QCOMPARE(lncv_values[50], 7);
        // Only the working table is cleared. The table of values as read keeps the old route.
        QCOMPARE(lncv_values_read[41], 121);
        QVERIFY(!shown(QStringLiteral("txtTavraadr"), 40) && !shown(QStringLiteral("Frame6"), 40));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 40), QStringLiteral("-"));

        // All except on an empty address: the box is emptied and focused, LNCV b = 0.
        click(QStringLiteral("Option1"), 42);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 40), QString());
        QCOMPARE(lncv_values[40], 0);
        QCOMPARE(lncv_values[42], 20000);
    }

    void receiverAddress_data() { generations(); }
    void receiverAddress()
    {
        QFETCH(int, generation);
        QVERIFY(open_entry_tracks(generation, {{20, 0}}));
        click(QStringLiteral("Option1"), 23);
        // Putting a track without an address to use sends the keyboard straight to its address
        // box.
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 20));
        // The number refused by its last key changes nothing: the address held before comes back.
        QCOMPARE(keys_storing(QStringLiteral("5000"), 20), (QList<int>{5, 50, 500, 0}));
        QCOMPARE(messages(), QStringList{get_text(generation == 1 ? 6195 : 3337)});
        ui::clear_shown();
        // Trying to leave while the refused number is still in the box brings a second, different
        // message and the focus comes back.
        ctl(QStringLiteral("Option1"), 20)->setFocus();
        QCOMPARE(messages(), QStringList{get_text(generation == 1 ? 6196 : 3338)});
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), 20));
        // Backspace to nothing: "-" and 0 at once.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("-"));
        QCOMPARE(lncv_values[20], 0);
        // A sign never reaches the box.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-7"));
        // The "-" shown for an empty address gives way to the first digit, so the 7 is stored as 7
        // and the typed sign is dropped.
        QCOMPARE(lncv_values[20], 7);
        QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("7"));
        // A long number is cut to six digits, far inside 32 bits, and refused by the
        // limit: the 7 it began with goes too, the box emptied before it held 0.
        QGuiApplication::clipboard()->setText(QStringLiteral("99999999999"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("799999"));
        QCOMPARE(lncv_values[20], 0);
    }

    // Every caller of the guard, on a track without receiver address.
    void guard_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cleared"); // the memory whose check box the guard clears
        for (int g : {1, 2}) {
            const QByteArray gen = g == 1 ? "first " : "second ";
            // For a check box or a route kind the index is a plain LNCV; for options and loco
            // boxes it is the memory times ten plus a digit, as 1124 for memory 112. The route
            // kinds belong to no memory, so their rows watch the track's first one, 22.
            QTest::newRow(gen + "check box 25") << g << "chkLokverwenden" << 25 << 25;
            QTest::newRow(gen + "option 253") << g << "optLokadr" << 253 << 25;
            QTest::newRow(gen + "option 1124") << g << "optLokadr" << 1124 << 112;
            QTest::newRow(gen + "loco box 255") << g << "Text1" << 255 << 25;
            QTest::newRow(gen + "route kind 20") << g << "opSchalt1" << 20 << 22;
            QTest::newRow(gen + "route kind 22") << g << "opSchalt1" << 22 << 22;
        }
    }
    void guard()
    {
        QFETCH(int, generation);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, cleared);
        // Reduces the index to the track's first LNCV. Plain LNCVs of the tracks end at 119, so
        // from 120 on the index carries an extra digit: 253 / 100 * 10 = 20 and 1124 / 100 * 10 =
        // 110, but 25 / 10 * 10 = 20.
        const int b = index >= 120 ? index / 100 * 10 : index / 10 * 10;
        QVERIFY(open_entry_tracks(generation, {{b, 1}, {cleared, 20001}, {b + 1, 121}}));
        show_tab((b - 20) / 10);
        // Taken while the address is still there; the comparison at the end starts at b + 1, so
        // the removed address does not count as a change.
        const LncvTable before = lncv_values;
        QVERIFY(on(QStringLiteral("chkLokverwenden"), cleared));
        type_into(QStringLiteral("txtTavraadr"), b, QString()); // the address removed: LNCV b = 0
        ui::clear_shown();
        // Brings the memory's own tab to the front, as its controls must be visible to be clicked.
        // The first memory is b + 2, so option 253 gives 25 - 20 - 2 = 3 and option 1124 gives 112
        // - 110 - 2 = 0.
        ctl<QTabWidget>(QStringLiteral("SSTab2"), b)->setCurrentIndex((index >= 120 ? index / 10 : cleared) - b - 2);
        // Read before the click, because the click itself moves the choice between the route
        // kinds.
        const bool kind_held = name == QLatin1String("opSchalt1") && on(name, index);
        // For the loco box, receiving the focus is already enough to call the guard; the other
        // controls call it when clicked.
        if (name == QLatin1String("Text1"))
            ctl(name, index)->setFocus();
        else
            click(name, index);
        QCOMPARE(messages(), QStringList{get_text(generation == 1 ? 6197 : 3339)});
        // The guard stores nothing: with the keyboard in the address box, the
        // memory shows what it holds, in use; a route kind, left for the address
        // box, shows the kind held.
        QVERIFY(on(QStringLiteral("chkLokverwenden"), cleared));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtTavraadr"), b));
        if (name == QLatin1String("opSchalt1"))
            QCOMPARE(on(name, index), kind_held);
        // Covers the route and the eight memories, so an attempt that cleared or replaced a
        // neighbouring value would be noticed too.
        for (int n = b + 1; n <= b + 9; ++n)
            QCOMPARE(lncv_values[n], before[n]);
    }

    void memories_data() { generations(); }
    void memories()
    {
        QFETCH(int, generation);
        const int limit = 9999; // beside four categories; fifteen take up to 16384
        QVERIFY(open_entry_tracks(generation, {{20, 5}, {22, 0}, {23, 20003}}));
        click(QStringLiteral("chkLokverwenden"), 22);
        // Switching an unused memory on stores category 1 as the start value, shown by option 221:
        // memory 22, first option.
        QCOMPARE(lncv_values[22], 20001);
        QVERIFY(on(QStringLiteral("optLokadr"), 221));
        click(QStringLiteral("chkLokverwenden"), 22);
        QCOMPARE(lncv_values[22], 0);
        QCOMPARE(text(QStringLiteral("Text1"), 225), QStringLiteral("-"));
        QVERIFY(!enabled(QStringLiteral("optLokadr"), 221));

        // Category 3 to "Lok:": empty box, 0 stored; a digit then stores, the focus staying.
        ctl<QTabWidget>(QStringLiteral("SSTab2"), 20)->setCurrentIndex(1);
        QVERIFY(on(QStringLiteral("optLokadr"), 233));
        click(QStringLiteral("optLokadr"), 235);
        QCOMPARE(lncv_values[23], 0);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("Text1"), 235));
        QCOMPARE(keys_storing(QStringLiteral("12"), 23), (QList<int>{1, 12}));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("Text1"), 235));
        QCOMPARE(text(QStringLiteral("Text1"), 235), QStringLiteral("12"));
        type_into(QStringLiteral("Text1"), 235, QString::number(limit));
        QCOMPARE(lncv_values[23], limit);
        QVERIFY(messages().isEmpty());
        // A number beyond the limit changes nothing, though its first keys stored on the way.
        tab_away();
        type_into(QStringLiteral("Text1"), 235, QString::number(limit + 1));
        QCOMPARE(lncv_values[23], limit);
    }

    // With fifteen categories the loco box takes addresses up to 16384; what it
    // stores, the page shows again once left.
    void locoInFifteenStyle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("16384") << "16384" << 16384;
        // 1638 still fits and the last key makes 16385, one above the limit, so the 1234 loaded at
        // the start has to return.
        QTest::newRow("16385 refused: the loco held stays") << "16385" << 1234;
    }
    void locoInFifteenStyle()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        // Options 32 in LNCV 15 and version 205 in LNCV 16 switch the page to fifteen categories;
        // the visible category list confirms it before the box is tested.
        QVERIFY(open_entry_tracks(2, {{15, 32}, {16, 205}, {20, 5}, {22, 1234}}));
        QVERIFY(shown(QStringLiteral("cmbKat"), 22));
        type_into(QStringLiteral("Text1"), 225, typed);
        QCOMPARE(lncv_values[22], stored);
        tab_away(); // to the category list, of the same entry
        tab_away();
        // Loco box and category list form one entry, so the first Tab does not leave it. The text
        // is checked after the second, when the box shows its stored value again.
        QVERIFY(!same_entry(ctl(QStringLiteral("Text1"), 225), QApplication::focusWidget()));
        QCOMPARE(text(QStringLiteral("Text1"), 225), QString::number(stored));
        // A fresh fill must give the same text as leaving the box did, otherwise the number would
        // change on the next read.
        fill_current_editor();
        QCOMPARE(text(QStringLiteral("Text1"), 225), QString::number(stored));
    }

    // 8140 shows fifteen categories; every chosen entry stores, Up and Down included.
    void categoryLists()
    {
        // The page is opened by hand here because the article code and the LNCVs must be in place
        // before the page is built and filled; the values go into the working table and the table
        // as read alike.
        QVERIFY(Program::pick(QStringLiteral("81510")));
        current_article_code = 8140;
        for (auto [n, v] : {std::pair{20, 5}, {22, 20012}, {23, 16385}})
            lncv_values[n] = lncv_values_read[n] = v;
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_7")));
        auto *list = ctl<QComboBox>(QStringLiteral("cmbKat"), 22);
        QVERIFY(shown(QStringLiteral("cmbKat"), 22) && !shown(QStringLiteral("optLokadr"), 221));
        QCOMPARE(list->count(), 15);
        QCOMPARE(list->itemText(14), QStringLiteral("- Zugkategorie 15 -"));
        // The list counts from 0 and the categories from 1, so 20012 is entry 11.
        QCOMPARE(list->currentIndex(), 11);
        QCOMPARE(tab_text(20, 1), get_text(8725)); // 16385: no entry, "Fehler"
        lncv_values[23] = lncv_values_read[23] = 5;
        fill_current_editor();
        // The refill must not append the fifteen entries a second time.
        QCOMPARE(list->count(), 15);
        QCOMPARE(tab_text(20, 1), QStringLiteral("Lok 2")); // a refill starts from the load state
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        // A step with the arrow keys counts as a choice and is stored at once: from category 12
        // down to 13, then twice up to 11.
        QCOMPARE(lncv_values[22], 20013);
        QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(lncv_values[22], 20011);
        QCOMPARE(text(QStringLiteral("Text1"), 225), QStringLiteral("-"));
    }

    void overflowInFifteenStyle()
    {
        QVERIFY(Program::pick(QStringLiteral("81510")));
        current_article_code = 8149;
        // 20016 would be category 16, one more than the list has. The message names LNCV 24, and
        // the memory is shown as not in use with its loco box disabled.
        for (auto [n, v] : {std::pair{20, 5}, {24, 20016}})
            lncv_values[n] = lncv_values_read[n] = v;
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_7")));
        QCOMPARE(messages(), QStringList{get_text(8866) + QStringLiteral("24") + get_text(8867)});
        QVERIFY(!on(QStringLiteral("chkLokverwenden"), 24) && !enabled(QStringLiteral("Text1"), 245));
    }

    void route_data() { generations(); }
    void route()
    {
        QFETCH(int, generation);
        QVERIFY(open_entry_tracks(generation, {{20, 5}, {21, 0}}));
        // A track in use without a route shows its route frame in red; the colour goes as soon as
        // a route is stored.
        QCOMPARE(ctl(QStringLiteral("Frame6"), 20)->palette().color(QPalette::WindowText), QColor(Qt::red));
        click(QStringLiteral("opSchalt1"), 21);
        click(QStringLiteral("opBelfr1"), 20); // no address yet: the box is emptied for it
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("Text2"), 20));
        QCOMPARE(lncv_values[21], 0);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2048"));
        // The route number is the address times ten plus a digit for the state: 2048 * 10 + 3 =
        // 20483 for feedback.
        QCOMPARE(lncv_values[21], 20483);
        ui::clear_shown();
        QVERIFY(ctl(QStringLiteral("Frame6"), 20)->palette().color(QPalette::WindowText) != QColor(Qt::red));
        // Red cannot take 2048: refused with 8670 instead of storing 20480.
        click(QStringLiteral("opSchalt1"), 20);
        click(QStringLiteral("opRG1"), 20);
        QCOMPARE(messages(), QStringList{get_text(8670)});
        // The refusal leaves the feedback route stored, although the kind on the page has already
        // been changed.
        QCOMPARE(lncv_values[21], 20483);
        type_into(QStringLiteral("Text2"), 20, QStringLiteral("51")); // no state chosen: 8671 and "-"
        QCOMPARE(messages().last(), get_text(8671));
        // The state is chosen first this time and the click leaves the keyboard in the address
        // box, so 51 is accepted: 51 * 10 + 1 = 511.
        click(QStringLiteral("opRG1"), 21);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("51"));
        QCOMPARE(lncv_values[21], 511);
        ui::clear_shown();
        click(QStringLiteral("opSchalt1"), 22);
        type_into(QStringLiteral("txtGruppe"), 22, QStringLiteral("10"));
        // Group 10 is refused; the message carries the route's LNCV, 21, between its two texts.
        QCOMPARE(messages(), QStringList{get_text(8679) + QStringLiteral("21") + get_text(8680)});
        type_into(QStringLiteral("txtGruppe"), 22, QStringLiteral("2"));
        type_into(QStringLiteral("txtStr"), 22, QStringLiteral("16"));
        // Route 16 of group 2 is the 32nd route. Two routes share an address from 2001 on, so 31 /
        // 2 = 15 leads to 2016 and the remainder 1 becomes the last digit: 20161.
        QCOMPARE(lncv_values[21], 20161);
    }

    void bypass()
    {
        // With 0 in LNCV 13 the bypass counts as unused, and the category in LNCV 122 does not
        // make its frames appear.
        QVERIFY(open_entry_tracks(2, {{13, 0}, {120, 66666}, {122, 20003}}));
        show_tab(10);
        QVERIFY(!on(QStringLiteral("Check1")) && !shown(QStringLiteral("Frame8")));
        click(QStringLiteral("Check1"));
        QVERIFY(shown(QStringLiteral("Frame4")) && shown(QStringLiteral("Frame5")) && shown(QStringLiteral("Frame8")));
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("Text5"), 13));
        // A number refused at its last key changes nothing: the 0 held before comes back.
        QCOMPARE(keys_storing(QStringLiteral("2001"), 13), (QList<int>{2, 20, 200, 0}));
        QCOMPARE(messages(), QStringList{get_text(3333)});
        QCOMPARE(text(QStringLiteral("Text5"), 13), QStringLiteral("-"));
        // Keys that change no text store nothing: the "-" of the refused entry is no 0.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                            Qt::Key_Home, Qt::Key_End}) {
            QTest::keyClick(ctl(QStringLiteral("Text5"), 13), key);
            QVERIFY2(lncv_values[13] == 0, qPrintable(QKeySequence(key).toString()));
        }

        // Tabbing through boxes that show "-" erases nothing.
        type_into(QStringLiteral("Text5"), 13, QStringLiteral("200"));
        // The next box shows "-" as LNCV 120 has no value yet. Passing through must not turn that
        // into a stored 0, nor touch the 200 just entered.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(lncv_values[13], 200);
        ui::clear_shown();
        type_into(QStringLiteral("Text4"), 120, QString());
        // What returns after the refusal is 66666, the "no value" held before, not 0. The next key
        // then starts a new number: 5 is stored as 5.
        QCOMPARE(keys_storing(QStringLiteral("4096"), 120), (QList<int>{4, 40, 409, 66666}));
        QCOMPARE(messages(), QStringList{get_text(3331)});
        QTest::keyClick(QApplication::focusWidget(), '5');
        QCOMPARE(lncv_values[120], 5);

        ui::clear_shown();
        // The bypass options count from 0 within a memory: 1220 is "Lok:" of LNCV 122 and 1223 its
        // category 3. Choosing "Lok:" drops the category until a number is typed.
        click(QStringLiteral("optUmfahrgleis"), 1220);
        QCOMPARE(lncv_values[122], 0);
        QCOMPARE(keys_storing(QStringLiteral("10000"), 122), (QList<int>{1, 10, 100, 1000, 0}));
        QCOMPARE(messages(), QStringList{get_text(3335)});
        // "Lok:" with the refused number in the box stores nothing.
        ui::clear_shown();
        click(QStringLiteral("optUmfahrgleis"), 1220);
        QCOMPARE(lncv_values[122], 0);
        // Nor does another option: the box keeps the user until its number is mended.
        ui::clear_shown();
        click(QStringLiteral("optUmfahrgleis"), 1233 - 10);
        QCOMPARE(lncv_values[122], 0);
        QCOMPARE(messages(), QStringList{get_text(3336)});
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtIndivid"), 1220));
        QCOMPARE(text(QStringLiteral("txtIndivid"), 1220), QStringLiteral("10000"));
        // End puts the cursor behind the last digit, so Backspace makes 1000 of 10000. With a
        // number that fits in the box, the option refused a moment ago is accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        click(QStringLiteral("optUmfahrgleis"), 1233 - 10);
        QCOMPARE(lncv_values[122], 20003);
        QCOMPARE(text(QStringLiteral("txtIndivid"), 1220), QStringLiteral("-"));
        click(QStringLiteral("Check1"));
        QVERIFY(!shown(QStringLiteral("Frame8")));
        // Unchecking the bypass hides its frames but leaves the address entered before in LNCV 13.
        QCOMPARE(lncv_values[13], 200);
    }

    // Both generations' track pages of both managers name their article before any
    // activation names it otherwise.
    void windowCaption_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("caption");
        QTest::newRow("frmEinfahrmanag") << true << 1 << "81500";
        QTest::newRow("frm81510_7") << true << 2 << "81510";
        QTest::newRow("frmAusfahrmanag") << false << 1 << "81500";
        QTest::newRow("frm81510_5") << false << 2 << "81510";
    }
    void windowCaption()
    {
        QFETCH(bool, entry);
        QFETCH(int, generation);
        // The two open functions return different page types; the casts to the common base let one
        // conditional expression hold either.
        EditorForm *page = entry ? static_cast<EditorForm *>(open_entry_tracks(generation))
                                 : static_cast<EditorForm *>(open_tracks(generation));
        QVERIFY(page);
        QTEST(page->windowTitle(), "caption");
    }

    void summaryAndHint_data() { generations(); }
    void summaryAndHint()
    {
        QFETCH(int, generation);
        QVERIFY(open_entry_tracks(generation, {{20, 5}, {22, 3}, {23, 20002}, {30, 6}, {32, 20000}, {33, 3}}));
        show_tab(1);
        QVERIFY(on(QStringLiteral("Option1"), 32));
        // Track 30 takes all except, and its summary names category 2, which track 20 holds in
        // LNCV 23. Loco 3 stands in track 20 and in track 30's own LNCV 33, and the summary does
        // not list it.
        QCOMPARE(text(QStringLiteral("Text3"), 30), QStringLiteral("Zugkategorie: 2, "));
        Mflag = true;
        Mflag_einfahr = true;
        HintWatch hint;
        // Armed before the click, so that a hint opening during the click is caught; QTRY_VERIFY
        // keeps the event loop running in case it comes later.
        hint.arm();
        QTest::mouseClick(ctl(QStringLiteral("Text3"), 30), Qt::LeftButton);
        QTRY_VERIFY(hint.seen);
        QVERIFY(hint.text.contains(get_text(8961)));
    }

    void betweenThePages_data() { generations(); }
    void betweenThePages()
    {
        QFETCH(int, generation);
        const QString first_page = generation == 1 ? QStringLiteral("frmEinfahr") : QStringLiteral("frm81510_6");
        QVERIFY(open_entry_tracks(generation, {{20, 7}}));
        if (generation == 2)
            QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("cmdZurueck")));
        click(QStringLiteral("cmdZurueck"));
        QCOMPARE(active_editor_page()->objectName(), first_page);
        QCOMPARE(current_form_tag, QStringLiteral("5"));
        // Changed while the track page is away. The 9 in the box at the end shows that returning
        // fills the page from the table and not from what it showed before.
        lncv_values[20] = 9;
        click(QStringLiteral("cmdWeiter"));
        QCOMPARE(active_editor_page()->objectName(), QLatin1String(entry_window(generation)));
        QCOMPARE(current_form_tag, QStringLiteral("51"));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("9"));
    }

    // A read or a load starts from the load state: nothing of the earlier module shows through.
    void refillAfterRead_data() { generations(); }
    void refillAfterRead()
    {
        QFETCH(int, generation);
        // Sets up one trace of each kind to be wiped: no route for the red frame, the marker that
        // hides tab 0, category 9, which is an error with four categories, and a bypass address.
        QVERIFY(open_entry_tracks(generation, {{20, 5}, {21, 0}, {22, 20000}, {23, 20009}, {13, 4}}));
        QVERIFY(!tab_shown(20, 0));
        QCOMPARE(tab_text(20, 1), get_text(8724));
        // Gives the LNCVs from the bypass address to the last bypass memory "no value", so that
        // those missing from the read below have nothing to show.
        for (int n = 13; n <= 127; ++n)
            lncv_values[n] = lncv_values_read[n] = 66666;
        read_values({{20, 5}, {21, 121}, {22, 7}});
        QVERIFY(tab_shown(20, 0) && on(QStringLiteral("Option1"), 23));
        // LNCV 23 has no value now and a fill leaves such a memory as it finds it, so "Lok 2"
        // appears here only if the error caption was reset first.
        QCOMPARE(tab_text(20, 1), QStringLiteral("Lok 2"));
        QVERIFY(ctl(QStringLiteral("Frame6"), 20)->palette().color(QPalette::WindowText) != QColor(Qt::red));
        QVERIFY(!shown(QStringLiteral("Text3"), 20));
        if (generation == 2)
            QVERIFY(!on(QStringLiteral("Check1")));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include below is required
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEntryTrackPages)
#include "tst_entry_track_pages.moc"
