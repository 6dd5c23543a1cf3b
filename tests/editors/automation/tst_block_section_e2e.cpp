// The block-section pages end to end: a simulated 81510 read over the real
// link on a pseudo-terminal, edited on frm81510_2 across its four tabs and
// written back; an LNCV file of an 81500 loaded into frmBlo2, saved and read.
#include "editors/automation/pages/block_section_page.h"
#include "editors/framework/editor_framework.h"
#include "link/lncv_file.h"
#include "linked_program.h"
#include "memory_page_fixture.h"

#include <QComboBox>
#include <QTabWidget>

using namespace linked;
using namespace memtest;
using namespace memtest::block;

namespace
{
// An 81510 at address 5, software 2.0.5, with memories of every kind in use.
const QMap<int, int> k81510{{0, 5},      {2, 1},    {15, 1}, {16, 205},   {20, 20000}, {30, 5},  {40, 8},
                            {53, 20003}, {63, 100}, {73, 8}, {81, 20000}, {91, 171},   {101, 6}, {110, 20000},
                            {120, 30},   {22, 0},   {32, 0}, {42, 0},     {111, 0},    {121, 0}};
} // namespace

// QObject has to be the first base because moc expects it there. The simulator fixture is a
// private base, and its link_ and p_ serve every test.
class TestBlockSectionE2E : public QObject, MemoryPageOnSim
{
    Q_OBJECT

private slots:
    void init()
    {
        quiet_platform_notes();
        start_active();
    }
    // Qt Test runs this after each test function and each data row, also when a failed check has
    // returned early, so the stop belongs here and not at the end of a test.
    void cleanup() { stop(); }

    void readEditWrite81510()
    {
        const int m = link_->sim.add_module(8151, 5, k81510);
        QVERIFY(open_article(QStringLiteral("81510")));
        switch_on_at(QStringLiteral("5"));
        click_main_button("btn3");
        QVERIFY(!values_modified);
        editor_kind = 2;
        QVERIFY(replace_editor_page(QStringLiteral("frm81510_2")));
        // Memory m has its function boxes from 13 * m and its filter buttons from 6 * m. LNCV 30
        // holds 5 = 1 + 4, which is f0 and f2; LNCV 40 holds 8, the first of the three switching
        // buttons.
        QVERIFY(on("Check1", 0) && on("Check3", 0) && on("Check3", 2) && on("Option3", 0));
        QVERIFY(on("Option1", 6 * 13 + 3)); // category 3
        QCOMPARE(text_of("Text3", 11), QStringLiteral("100"));
        QVERIFY(on("Option6", 10));
        // LNCV 91 holds 171 = 17 * 10 + 1: address 17 with the second state, in row 910 of memory
        // 21. LNCV 101 holds 6 = 2 + 4, a direction and a moment.
        QVERIFY(on("opRG1", 911) && on("Option4", 3 * 21 + 1) && on("Option5", 2 * 21 + 1));
        QCOMPARE(text_of("Text2", 910), QStringLiteral("17"));
        QVERIFY(on("chkWartezeit", 110) && on("optWartezeit", 5110));
        QCOMPARE(text_of("txtWartezeit", 120), QStringLiteral("30"));

        show_memory(2);
        click("Check1", 2);
        click("Check3", 26 + 5);
        click("Option3", 8);
        show_memory(13);
        type_into("Text3", 11, "120");
        show_memory(21);
        type_into("Text2", 910, "25");
        show_wait(1);
        click("chkWartezeit", 111);
        type_into("txtWartezeit", 121, "90");
        QVERIFY(values_modified);
        QCOMPARE(lncv_values[22], 20000);
        QCOMPARE(lncv_values[32], 32);
        // The remainder leaves out the position, which the second generation keeps in multiples of
        // 8192. Button 8 is 3 * 2 + 2, the third switching choice of memory 2, stored as 16.
        QCOMPARE(lncv_values[42] % 8192, 16);
        QCOMPARE(lncv_values[63], 120);
        // Typing the address keeps the state: 25 * 10 + 1.
        QCOMPARE(lncv_values[91], 251);
        QCOMPARE(lncv_values[111], 20000);
        QCOMPARE(lncv_values[121], 90);

        click_main_button("btn4");
        // Compared with the module itself, so a value that changed in the table but was not sent
        // fails here. LNCV 120 was not edited and must still hold its 30.
        for (int n : {22, 32, 42, 63, 91, 111, 121})
            QCOMPARE(link_->sim.value(m, n), lncv_values[n]);
        QCOMPARE(link_->sim.value(m, 120), 30);
        QVERIFY(!values_modified);
    }

    void fileRoundTripFrmBlo2()
    {
        QVERIFY(open_article(QStringLiteral("81500")));
        // One memory of each kind is in use: 0 and 4 special functions, 15 speed, 27 switching.
        // 4097 = 1 + 4096 sets f0 and f12; 18 = 16 + 2 is km/h with a direction.
        const QMap<int, int> values{{20, 20000}, {30, 4097}, {44, 0},     {24, 20000}, {34, 0}, {55, 12},
                                    {65, 300},   {75, 18},   {87, 20004}, {97, 20110}, {107, 3}};
        for (auto it = values.begin(); it != values.end(); ++it)
            lncv_values[it.key()] = it.value();
        const QString path = p_->env->dir() + QStringLiteral("/block.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        // Answers the question the close may ask with No.
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        QVERIFY(close_editor_form(active_editor_page()));

        QVERIFY(open_article(QStringLiteral("81500")));
        editor_kind = 1;
        QVERIFY(replace_editor_page(QStringLiteral("frmBlo2")));
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        int mode = 0;
        read_lncv_file(mode);
        fill_current_editor();
        QVERIFY(on("Check1", 0) && on("Check3", 0) && on("Check3", 12));
        QVERIFY(on("Option1", 6 * 15 + 5));
        QCOMPARE(text_of("Text1", 15), QStringLiteral("12"));
        QCOMPARE(text_of("Text3", 17), QStringLiteral("300"));
        QVERIFY(on("Option6", 17) && on("Option4", 3 * 15 + 1));
        QVERIFY(on("Option1", 6 * 27 + 4) && on("opSchalt1", 972));
        QCOMPARE(text_of("txtStr", 970), QStringLiteral("5"));

        show_memory(4);
        click("Check2", 4);
        type_into("Text4", 4, "200");
        // 32 marks the action as timed and the seconds count in 256s, so 200 s give 51232.
        QCOMPARE(lncv_values[44], 32 + 200 * 256);
        const QString saved_path = p_->env->dir() + QStringLiteral("/block2.lcv");
        QVERIFY(write_lncv_file(lncv_values, saved_path, QStringLiteral("Test")));
        // Taken before the close, which empties the table, as the check on LNCV 44 shows; the
        // values loaded later are compared with this.
        const LncvTable saved = lncv_values;
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        QVERIFY(close_editor_form(active_editor_page()));
        QCOMPARE(lncv_values[44], kNoValue);

        QVERIFY(open_article(QStringLiteral("81500")));
        editor_kind = 1;
        QVERIFY(replace_editor_page(QStringLiteral("frmBlo2")));
        p_->answer(cmdtest::Script{{}, {saved_path}, ui::Ok});
        read_lncv_file(mode);
        fill_current_editor();
        for (int n : {20, 30, 44, 55, 65, 75, 87, 97, 107})
            QCOMPARE(lncv_values[n], saved[n]);
        QVERIFY(on("Check2", 4));
        QCOMPARE(text_of("Text4", 4), QStringLiteral("200"));
    }

    // Switching memory 25 holding group 3, route 16; 81400's holding a turnout.
    void routeTypedOverARoute_data() { route_rows(); }
    void routeTypedOverARoute()
    {
        // The shared check does not know this page's tabs, so it is handed the way to bring memory
        // 25 into view.
        route_typed_over_a_route(2, "frm81510_2", [] { show_memory(25); });
    }
    void routeKindOverTheExpertView()
    {
        route_kind_over_the_expert_view(2, "frm81510_2", [] { show_memory(25); });
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included at
// the end.
QTEST_MAIN(TestBlockSectionE2E)
#include "tst_block_section_e2e.moc"
