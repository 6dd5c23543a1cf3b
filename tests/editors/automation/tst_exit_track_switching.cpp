// The second-generation exit page's switching entries driven as a user drives
// them: the track-selective fill and entries, the bypass rows and report
// address, and the import of an entry manager's LNCV file.
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/pages/exit_track_page.h"
#include "exit_track_fixture.h"
#include "track_page_fixture.h"
#include "link/lncv_file.h"
#include "services/app_paths.h"
#include "support/user_input.h"
#include "texts/texts.h"

using namespace exittest;
using namespace trackpage;

namespace
{
// Builds the expected message about one LNCV. Its texts come in pairs, one before and one after
// the number, so the numbers passed must belong together, such as 8679 and 8680.
QString lncv_message(int first, int lncv, int second)
{
    return get_text(first) + QString::number(lncv) + get_text(second);
}

} // namespace

// As QtTest runs init and cleanup around every data row, presets given to open_tracks serve one
// row and have to be complete for it.
class TestExitTrackSwitching : public QObject, PageProgram
{
    Q_OBJECT

private slots:
    void initTestCase() { german_offscreen(); }
    void init() { start(); }
    void cleanup() { stop(); }

    void fillTrackSelective_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("81510 page") << 2;
        QTest::newRow("81500 page: standard loop") << 1;
    }
    // Opens both generations with the same LNCVs in mode 27. The second shows its two
    // track-selective entries per track, while the first keeps the locomotive frame and reports
    // nothing.
    void fillTrackSelective()
    {
        QFETCH(int, generation);
        const bool second = generation == 2;
        // Track 1 has two valid routes. 20015 and 12345 end in 5, which is not a state, and 7 has
        // no address. Tracks 2 and 4 are unused, with 66666 and 0 as their address.
        QVERIFY(open_tracks(
            generation,
            {{2, 27}, {20, 1201}, {22, 20010}, {23, 20241}, {30, 66666}, {32, 20015}, {33, 7}, {50, 0}, {52, 12345}}));
        QVERIFY(on(QStringLiteral("Check1"), 20));
        QCOMPARE(shown(QStringLiteral("Frame3"), 20), !second);
        if (second) {
            QVERIFY(shown(QStringLiteral("FrameSelekt1"), 22) && shown(QStringLiteral("FrameSelekt2"), 23));
            // 200 is added for the third kind, so 222 is "route" for LNCV 22 and 223 the same for
            // LNCV 23.
            QVERIFY(on(QStringLiteral("opSelekt1"), 222) && on(QStringLiteral("opSelekt2"), 223));
            QCOMPARE(text(QStringLiteral("txtSelektGruppe1"), 22), QStringLiteral("1"));
            QCOMPARE(text(QStringLiteral("txtSelektStr1"), 22), QStringLiteral("1"));
            // 20241 is address 2024, green. Counting two routes per address from 2001 gives 23 * 2
            // + 2 = 48, and with 16 routes to a group that is group 3 route 16.
            QCOMPARE(text(QStringLiteral("txtSelektGruppe2"), 23), QStringLiteral("3"));
            QCOMPARE(text(QStringLiteral("txtSelektStr2"), 23), QStringLiteral("16"));
            // The chosen kind decides what can be used: group and route are open for a route, and
            // the address box is locked and shows "-".
            QVERIFY(enabled(QStringLiteral("lblSelekt11"), 22) && !enabled(QStringLiteral("txtSelektAdr1"), 22));
            QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QStringLiteral("-"));
            QVERIFY(!shown(QStringLiteral("FrameSelekt1"), 52)); // unused track
        }
        // The report: track 4 unused yet its entry reported, LNCV 32 before 33.
        Mflag = true;
        HintWatch watch;
        watch.arm();
        fill_current_editor();
        QCOMPARE(watch.seen, second);
        if (second)
            QCOMPARE(watch.text, lncv_message(8728, 32, 8729) + QStringLiteral("20015\r\n") +
                                     lncv_message(8864, 33, 8865) + QStringLiteral("7\r\n") +
                                     lncv_message(8730, 52, 8731) + QStringLiteral("12345\r\n"));
    }

    // Track 1 entry 1 (LNCV 22) typed and clicked through its kinds.
    void selectiveEntryKeys()
    {
        QVERIFY(open_tracks(2, {{2, 27}, {20, 5}, {22, 66666}}));
        click(QStringLiteral("opSelekt1"), 22); // accessory: lays out, stores nothing
        // The buttons for red and green open up while those for occupied and free stay locked, so
        // an entry cannot be given a state that does not fit its kind.
        QVERIFY(enabled(QStringLiteral("opSelektRG1"), 122) && !enabled(QStringLiteral("opSelektBelfr1"), 22));
        // Red is chosen before there is an address. The click puts the keyboard into an emptied
        // box, and red stays chosen, as the first key below already stores 1 * 10 + 0 = 10.
        click(QStringLiteral("opSelektRG1"), 22); // no address yet: asks for it
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtSelektAdr1"), 22));
        QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QString());
        QCOMPARE(lncv_values[22], 66666);
        QCOMPARE(keys_storing(QStringLiteral("125"), 22), (QList<int>{10, 120, 1250}));
        QVERIFY(values_modified);
        // 2001 is refused with red, leaving "200" and the entry held before it was typed.
        tab_away();
        ui::clear_shown();
        type_into(QStringLiteral("txtSelektAdr1"), 22, QStringLiteral("2001"));
        QCOMPARE(messages(), QStringList{get_text(2810)});
        QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QStringLiteral("200"));
        // The keys up to "200" had stored values of their own. The refusal goes back past them to
        // 1250, the entry held when the box was last left.
        QCOMPARE(lncv_values[22], 1250);
        // ... and, the keyboard staying in the entry, the feedback kind and occupied
        // take what the entry holds, not the "200" the refusal left.
        click(QStringLiteral("opSelekt1"), 122);
        // The box is filled again from 1250, which gives 1250 / 10 = 125. Occupied then stores 125
        // * 10 + 3 = 1253.
        QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QStringLiteral("125"));
        QVERIFY(!on(QStringLiteral("opSelektRG1"), 22) && !enabled(QStringLiteral("opSelektRG1"), 22));
        click(QStringLiteral("opSelektBelfr1"), 22);
        QCOMPARE(lncv_values[22], 1253);
        // A feedback at 2001 to 2023 would read as a route here: refused as too large.
        ui::clear_shown();
        type_into(QStringLiteral("txtSelektAdr1"), 22, QStringLiteral("2001"));
        QCOMPARE(messages(), QStringList{get_text(2810)});
        QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QStringLiteral("200"));
        QCOMPARE(lncv_values[22], 1253);
        type_into(QStringLiteral("txtSelektAdr1"), 22, QStringLiteral("2040"));
        // 2040 lies above the addresses used for routes, so the feedback is accepted and stored as
        // 2040 * 10 + 3.
        QCOMPARE(lncv_values[22], 20403);
        // A state whose limit the address exceeds stores nothing.
        click(QStringLiteral("opSelekt1"), 22);
        ui::clear_shown();
        // Index 122 is green. The accessory kind was just chosen with 2040 still in the box, above
        // the limit of 2000, so the state is refused and the button is switched off again.
        click(QStringLiteral("opSelektRG1"), 122);
        QCOMPARE(messages(), QStringList{get_text(2810)});
        QCOMPARE(lncv_values[22], 20403);
        QVERIFY(!on(QStringLiteral("opSelektRG1"), 122));
        // Route: the group is asked for; route "17" after group 1.
        click(QStringLiteral("opSelekt1"), 222);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtSelektGruppe1"), 22));
        QCOMPARE(text(QStringLiteral("txtSelektAdr1"), 22), QStringLiteral("-"));
        // The group alone is incomplete, so the key "1" leaves the old feedback in the LNCV. The 9
        // does not get into the box, and the value is the same after it.
        QCOMPARE(keys_storing(QStringLiteral("19"), 22), (QList<int>{20403, 20403})); // "9" cannot be typed
        ui::clear_shown();
        type_into(QStringLiteral("txtSelektStr1"), 22, QStringLiteral("17"));
        QCOMPARE(messages(), QStringList{lncv_message(2808, 22, 2809)});
        QCOMPARE(text(QStringLiteral("txtSelektStr1"), 22), QStringLiteral("1"));
        QCOMPARE(lncv_values[22], 20403); // the route its first key stored goes again
        // The key takes the place of the leftover "1": 20010 is group 1 route 1. If it were added
        // behind, route 11 would give 20060.
        QTest::keyClick(QApplication::focusWidget(), '1');
        QCOMPARE(lncv_values[22], 20010);
        tab_away();
        // A route box left out of range shows the route held, which stays.
        type_into(QStringLiteral("txtSelektStr1"), 22, QStringLiteral("0"));
        tab_away();
        // Route 0 does not exist. Leaving the box reads 20010 again and shows its route 1.
        QCOMPARE(text(QStringLiteral("txtSelektStr1"), 22), QStringLiteral("1"));
        QCOMPARE(lncv_values[22], 20010);
    }

    // A state button finds its entry by its Tag: track 10, entry 2 (LNCV 113).
    void stateButtonsOfTrackTen()
    {
        // 52 is feedback 5, free. Track 10 has its address in LNCV 110, and its second entry is
        // 113, an index that reaches 213 with the 100 added for the second member.
        QVERIFY(open_tracks(2, {{2, 28}, {110, 9}, {113, 52}}));
        show_tab(9);
        QVERIFY(on(QStringLiteral("opSelektBelfr2"), 213));
        // Index 113 is the first state, occupied, and 213 the second, free. The clicks swap the
        // last digit of the value between 3 and 2 and leave address 5 alone.
        click(QStringLiteral("opSelektBelfr2"), 113);
        QCOMPARE(lncv_values[113], 53);
        click(QStringLiteral("opSelektBelfr2"), 213);
        QCOMPARE(lncv_values[113], 52);
        // Choosing the accessory kind clears the state, so there is nothing complete to store and
        // 52 stays until green makes it 51.
        click(QStringLiteral("opSelekt2"), 113);
        QCOMPARE(lncv_values[113], 52);
        click(QStringLiteral("opSelektRG2"), 213);
        QCOMPARE(lncv_values[113], 51);
        click(QStringLiteral("opSelektRG2"), 113);
        QCOMPARE(lncv_values[113], 50);
        // The keyboard's choice is stored as a click is.
        QTest::keyClick(btn(QStringLiteral("opSelektRG2"), 113), Qt::Key_Down);
        QVERIFY(on(QStringLiteral("opSelektRG2"), 213));
        // The arrow key moves the choice within the button group from red to green, and the store
        // must follow it just as it follows the mouse.
        QCOMPARE(lncv_values[113], 51);
        ui::clear_shown();
        type_into(QStringLiteral("txtSelektGruppe2"), 113, QStringLiteral("2"));
        // The entry is an accessory at this point, so its group box plays no part, and typing
        // there must not bring up a message.
        QVERIFY(messages().isEmpty());
    }

    // The bypass store from the tab's controls.
    void bypassStore_data()
    {
        // The index is the LNCV number followed by the member: 1211 is LNCV 121, second state, and
        // 1222 is LNCV 122, third kind.
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first"); // address, or group for kind 2
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("value"); // -1: unchanged
        QTest::newRow("171 green") << 1211 << 0 << "17"
                                   << "" << 171;
        QTest::newRow("170 red") << 1210 << 0 << "17"
                                 << "" << 170;
        QTest::newRow("2000 red") << 1210 << 0 << "2000"
                                  << "" << 20000;
        QTest::newRow("2000 green") << 1211 << 0 << "2000"
                                    << "" << 20001;
        QTest::newRow("2048 occupied") << 1230 << 1 << "2048"
                                       << "" << 20483;
        QTest::newRow("2048 free") << 1231 << 1 << "2048"
                                   << "" << 20482;
        QTest::newRow("group 2 route 5") << 1222 << 2 << "2"
                                         << "5" << 20110;
        QTest::newRow("group 3 route 16") << 1222 << 2 << "3"
                                          << "16" << 20241;
        QTest::newRow("group 1 route 1") << 1222 << 2 << "1"
                                         << "1" << 20010;
        // Groups beyond 3 store 0, while an absent route, "-" or an unknown kind leaves the LNCV
        // as it was.
        QTest::newRow("group 4") << 1222 << 2 << "4"
                                 << "3" << 0;
        QTest::newRow("group 33") << 1222 << 2 << "33"
                                  << "3" << 0;
        QTest::newRow("no route") << 1222 << 2 << "1"
                                  << "" << -1;
        QTest::newRow("route -") << 1222 << 2 << "1"
                                 << "-" << -1;
        // The store itself does not limit the route. Route 17 of group 1 is number 17 in the count
        // through the groups, the same as group 2 route 1, and gives 2009 red. Keeping 17 out is
        // up to the check while typing.
        QTest::newRow("route 17 runs on") << 1222 << 2 << "1"
                                          << "17" << 20090;
        QTest::newRow("kind 3") << 1222 << 3 << "1"
                                << "1" << -1;
    }
    // Fills the boxes of one row, calls the store directly and reads the LNCV. This way it also
    // gets values that the checks on typed keys would refuse, such as group 33.
    void bypassStore()
    {
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, route);
        QFETCH(int, value);
        QVERIFY(open_tracks(2, {{120, 500}}));
        // For index 1222 the row is 122 and c is 1220. The address box sits at c, the group and
        // route boxes at c + 2, the index of the route option.
        const int r = index / 10;
        const int c = 10 * r;
        // A value that none of the rows expects as a result. If it is still there afterwards, the
        // store has written nothing.
        lncv_values[r] = 4711;
        if (kind == 2) {
            ctl<QLineEdit>(QStringLiteral("txtGruppeUmfahr"), c + 2)->setText(first);
            ctl<QLineEdit>(QStringLiteral("txtStrUmfahr"), c + 2)->setText(route);
        } else {
            ctl<QLineEdit>(QStringLiteral("txtUmfahr"), c)->setText(first);
        }
        store_bypass_switch_address(index, kind);
        QCOMPARE(lncv_values[r], value < 0 ? 4711 : value);
    }

    // Works through the three bypass rows as a user would: row 121 as an accessory, 123 as a
    // feedback, 122 as a route.
    void bypassRows()
    {
        QVERIFY(open_tracks(2, {{120, 500}, {121, 66666}, {122, 66666}, {123, 66666}}));
        show_tab(10);
        click(QStringLiteral("opUmfahr"), 1210);
        QVERIFY(enabled(QStringLiteral("opRG"), 1211) && enabled(QStringLiteral("txtUmfahr"), 1210));
        QVERIFY(!enabled(QStringLiteral("txtGruppeUmfahr"), 1212));
        // Choosing the kind opens the matching fields and leaves the row at 66666, since address
        // and state are still to come.
        QCOMPARE(lncv_values[121], 66666);
        click(QStringLiteral("opRG"), 1211);
        QCOMPARE(QApplication::focusWidget(), ctl(QStringLiteral("txtUmfahr"), 1210));
        // Green was clicked before the address was typed and is remembered, so the keys store 1 *
        // 10 + 1 and then 17 * 10 + 1.
        QCOMPARE(keys_storing(QStringLiteral("17"), 121), (QList<int>{11, 171}));
        click(QStringLiteral("opRG"), 1210);
        QCOMPARE(lncv_values[121], 170);
        // Set to 0 so that the next click has something to repair: choosing the kind again with
        // address and state present must write 170 from the controls.
        lncv_values[121] = 0;
        click(QStringLiteral("opUmfahr"), 1210); // complete: stored again
        QCOMPARE(lncv_values[121], 170);
        click(QStringLiteral("opRG"), 1211);
        ui::clear_shown();
        type_into(QStringLiteral("txtUmfahr"), 1210, QStringLiteral("2001"));
        QCOMPARE(messages(), QStringList{get_text(8674)});
        QCOMPARE(text(QStringLiteral("txtUmfahr"), 1210), QStringLiteral("200"));
        QCOMPARE(lncv_values[121], 171); // refused: the entry held before 2001 was typed
        // Feedback: 53; a state beyond its limit stores nothing.
        click(QStringLiteral("opUmfahr"), 1231);
        click(QStringLiteral("opBelfr"), 1230);
        // Clicking occupied with no address moved the keyboard into the row's address box, so the
        // key arrives there and gives 5 * 10 + 3.
        QTest::keyClick(QApplication::focusWidget(), '5');
        QCOMPARE(lncv_values[123], 53);
        type_into(QStringLiteral("txtUmfahr"), 1230, QStringLiteral("2048"));
        QCOMPARE(lncv_values[123], 20483);
        click(QStringLiteral("opUmfahr"), 1230);
        ui::clear_shown();
        // The row still shows 2048, valid for a feedback and too large for an accessory. Red is
        // refused and the feedback stays stored.
        click(QStringLiteral("opRG"), 1230);
        QCOMPARE(messages(), QStringList{get_text(8674)});
        QCOMPARE(lncv_values[123], 20483);
        // Route boxes checked like the station tracks' (group "33", route "17").
        click(QStringLiteral("opUmfahr"), 1222);
        QVERIFY(enabled(QStringLiteral("txtGruppeUmfahr"), 1222));
        type_into(QStringLiteral("txtStrUmfahr"), 1222, QStringLiteral("1"));
        ui::clear_shown();
        type_into(QStringLiteral("txtGruppeUmfahr"), 1222, QStringLiteral("33"));
        QCOMPARE(messages(), QStringList{lncv_message(8679, 122, 8680)});
        QCOMPARE(text(QStringLiteral("txtGruppeUmfahr"), 1222), QStringLiteral("3"));
        // The key "3" had completed group 3 route 1, which is 20170. When the second 3 is refused
        // the row goes back to 66666, although the box keeps the "3".
        QCOMPARE(lncv_values[122], 66666); // not group 3, which its first key stored
        type_into(QStringLiteral("txtGruppeUmfahr"), 1222, QStringLiteral("1"));
        ui::clear_shown();
        type_into(QStringLiteral("txtStrUmfahr"), 1222, QStringLiteral("17"));
        QCOMPARE(messages(), QStringList{lncv_message(8681, 122, 8682)});
        QCOMPARE(text(QStringLiteral("txtStrUmfahr"), 1222), QStringLiteral("1"));
        // With group 1 in place the first key of "17" gives route 1. The 7 is refused, and the
        // route left is the one held before, so 20010 is right either way.
        QCOMPARE(lncv_values[122], 20010);
    }

    void bypassReportAddress_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("value");
        // Value and text are checked separately: the LNCV right after the last key, the text once
        // the box has been left. 4093 is the highest address accepted, one more is refused.
        QTest::addColumn<QString>("left"); // the text after leaving the box
        QTest::newRow("4093") << "4093" << 4093 << "4093";
        // Beyond the limit or none: the address held before stays, not what the keys stored on the way.
        QTest::newRow("4094") << "4094" << 500 << "500";
        QTest::newRow("0") << "0" << 500 << "500";
        QTest::newRow("emptied") << "" << 500 << "500";
    }
    void bypassReportAddress()
    {
        QFETCH(QString, keys);
        QFETCH(int, value);
        QFETCH(QString, left);
        QVERIFY(open_tracks(2, {{120, 500}}));
        show_tab(10);
        // The keys of 4094 store shorter numbers on their way. The comparison below must already
        // find 500 again, before the box is left.
        type_into(QStringLiteral("txtCV20"), 120, keys);
        QCOMPARE(lncv_values[120], value);
        tab_away();
        QCOMPARE(text(QStringLiteral("txtCV20"), 120), left);
    }

    // Command1: the entry manager's table from its LCV file.
    void importFromFile_data()
    {
        QTest::addColumn<int>("generation");
        QTest::addColumn<QString>("file"); // "": cancelled; "other": another article's file; "edited": by hand
        QTest::newRow("81500 cancelled") << 1 << "";
        QTest::newRow("81510 another article") << 2 << "other";
        QTest::newRow("81500 damaged entry") << 1 << "damaged";
        QTest::newRow("81500 valid") << 1 << "valid";
        QTest::newRow("81510 valid") << 2 << "valid";
        QTest::newRow("81510 edited by hand") << 2 << "edited";
    }
    // Writes an entry manager's table to a file, answers the file dialog with it and checks which
    // LNCVs the import takes over. A refused or cancelled import must change nothing.
    void importFromFile()
    {
        QFETCH(int, generation);
        QFETCH(QString, file);
        const bool second = generation == 2;
        // The exit manager's table before the import. LNCV 20 is 0, so a tick on track 1
        // afterwards can come from the imported address alone.
        QVERIFY(open_tracks(
            generation,
            {{2, 1}, {13, 9}, {20, 0}, {21, 121}, {31, 20110}, {120, 300}, {121, 171}, {122, 20010}, {123, 53}}));
        const int code = current_article_code;
        // Wherever both tables name an LNCV, the values differ, so a wrongly copied or wrongly
        // kept one shows.
        LncvTable entry_manager;
        for (auto [n, v] : std::initializer_list<std::pair<int, int>>{{0, 9},
                                                                      {2, 3},
                                                                      {13, 5},
                                                                      {20, 17},
                                                                      {21, 0},
                                                                      {22, 20001},
                                                                      {31, 20003},
                                                                      {30, 18},
                                                                      {120, 444},
                                                                      {121, 3},
                                                                      {122, 20003},
                                                                      {123, 7}})
            entry_manager[n] = v;
        const QString path = p_->env->dir() + QStringLiteral("/entry.lcv");
        const int saved_code = current_article_code;
        // The code is changed while the file is being written and set back before the import, so
        // the file belongs to another article while the page keeps its own.
        current_article_code = file == QLatin1String("other") ? 7214 : code;
        QVERIFY(write_lncv_file(entry_manager, path, QStringLiteral("Einfahrmanager")));
        current_article_code = saved_code;
        if (file == QLatin1String("damaged"))
            put_file(path, file_bytes(path).replace(" 30=    18 ", " 30=   1 8 "));
        if (file == QLatin1String("edited")) { // a lone ";" and a comment after an entry
            QByteArray bytes = file_bytes(path);
            bytes.replace(" 30=    18 ; ", " 30=    18 ;; ").replace(" 34= 66666 \r\n", " 34= 66666 / Gleis 1\r\n");
            // Replacing does nothing when the text is not found. This check stops the row from
            // passing with a file that was never edited.
            QVERIFY(bytes.contains(" 30=    18 ;; ") && bytes.contains(" 34= 66666 / Gleis 1\r\n"));
            put_file(path, bytes);
        }
        // A copy of the whole table, taken before the click, against which the refused imports and
        // the untouched bypass rows are compared.
        const LncvTable before = lncv_values;
        // The answers are lined up before the click, as the dialogs open while it is handled. An
        // empty file name stands for a cancelled dialog.
        p_->answer(cmdtest::Script{{}, {file.isEmpty() ? QString() : path}, ui::Ok});
        click(QStringLiteral("Command1"));
        if (file != QLatin1String("valid") && file != QLatin1String("edited")) {
            // lncv_count is itself a valid number, so the loop includes it. In the damaged file
            // the bad entry is LNCV 30, and LNCV 20 must not have been taken over either.
            for (int n = 0; n <= lncv_count; ++n)
                QCOMPARE(lncv_values[n], before[n]);
            // LNCV 20 is still 0 after a refusal, so the page must go on showing track 1 as
            // unused.
            QVERIFY(!on(QStringLiteral("Check1"), 20));
            if (file == QLatin1String("damaged"))
                QVERIFY(Program::messages().last().text.contains(QStringLiteral("Zeile 10: ")));
            return;
        }
        QCOMPARE(lncv_values[20], 17);
        QCOMPARE(lncv_values[22], 20001);
        QCOMPARE(lncv_values[30], 18);
        QCOMPARE(lncv_values[2], 1); // 0..19 untouched
        QCOMPARE(lncv_values[13], 9);
        QCOMPARE(lncv_values[21], 121); // the exit manager's own routes stay
        QCOMPARE(lncv_values[31], 20110);
        // The report address of the bypass track is taken over on the second generation alone; the
        // first has no bypass tab and keeps its 300.
        QCOMPARE(lncv_values[120], second ? 444 : 300);
        // The bypass switching entries belong to the exit manager, like LNCV 21 and 31, and are
        // kept on both generations.
        for (int r = 121; r <= 123; ++r)
            QCOMPARE(lncv_values[r], before[r]);
        QVERIFY(on(QStringLiteral("Check1"), 20)); // refilled
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
        // The import counts as a change by the user, just as typed values do.
        QVERIFY(values_modified);
        QCOMPARE(Program::panel(2), get_text(9000));
    }
};

// The include after this line brings in the moc output for the class above and has to follow its
// declaration.
QTEST_MAIN(TestExitTrackSwitching)
#include "tst_exit_track_switching.moc"
