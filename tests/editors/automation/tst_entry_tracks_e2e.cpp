// The entry manager's track pages against simulated entry managers of both
// generations over the real link on a pseudo-terminal: read (markers moved by
// the fill), edit, write back, save to an LNCV file and load it again.
#include "entry_track_fixture.h"
#include "track_link_fixture.h"

using namespace entrytest;
using namespace tracklink;

class TestEntryTracksE2E : public QObject, LinkedProgram
{
    Q_OBJECT

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start();
        Mflag = false;
    }
    void cleanup() { stop(); }

    void readEditWriteSaveLoad_data() { generation_rows(); }
    void readEditWriteSaveLoad()
    {
        QFETCH(int, generation);
        const bool second = generation == 2;
        const int m = link_->sim.add_module(second ? 8151 : 8150, 5,
                                            {{2, 1},
                                             {13, 9},
                                             {20, 17},
                                             {21, 121},
                                             {22, 20003},
                                             {23, 20000},
                                             {24, 1234},
                                             {25, 20000},
                                             {30, 0},
                                             {40, 44},
                                             {41, 20110},
                                             {42, 7},
                                             {120, 500},
                                             {122, 20002},
                                             {123, 33}});
        read_at_address_5(generation, entry_window(generation));
        if (QTest::currentTestFailed())
            return;

        // The fill moved the marker to the first memory and dropped the second one.
        QCOMPARE(lncv_values[22], 20000);
        QCOMPARE(lncv_values[23], 20003);
        QCOMPARE(lncv_values[25], 0);
        QVERIFY(values_modified);
        QVERIFY(on(QStringLiteral("Option1"), 22) && !tab_shown(20, 0));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QVERIFY(on(QStringLiteral("optLokadr"), 233));
        QCOMPARE(text(QStringLiteral("Text1"), 245), QStringLiteral("1234"));
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 7, "));
        QVERIFY(on(QStringLiteral("Option1"), 30));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 42), QStringLiteral("2"));
        if (second) {
            QVERIFY(on(QStringLiteral("Check1")));
            QCOMPARE(text(QStringLiteral("Text5"), 13), QStringLiteral("9"));
            QCOMPARE(text(QStringLiteral("Text4"), 120), QStringLiteral("500"));
            QVERIFY(on(QStringLiteral("optUmfahrgleis"), 1222));
            QCOMPARE(text(QStringLiteral("txtIndivid"), 1230), QStringLiteral("33"));
        }

        show_tab(1);
        click(QStringLiteral("Option1"), 33);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
        click(QStringLiteral("chkLokverwenden"), 32);
        if (second) {
            show_tab(10);
            type_into(QStringLiteral("txtIndivid"), 1230, QStringLiteral("77"));
        }
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 30), 42);
        QCOMPARE(link_->sim.value(m, 32), 20001);
        QCOMPARE(link_->sim.value(m, 22), 20000);
        QCOMPARE(link_->sim.value(m, 23), 20003);
        QCOMPARE(link_->sim.value(m, 25), 0);
        if (second)
            QCOMPARE(link_->sim.value(m, 123), 77);
        QVERIFY(!values_modified);

        const QString path = p_->env->dir() + QStringLiteral("/entry.lcv");
        LncvTable saved;
        save_and_close(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Program::pick(article(generation)));
        QVERIFY(replace_editor_page(QLatin1String(entry_window(generation))));
        load_and_compare(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("42"));
        QVERIFY(on(QStringLiteral("Option1"), 33) && on(QStringLiteral("chkLokverwenden"), 32));
        QVERIFY(on(QStringLiteral("Option1"), 22) && !tab_shown(20, 0));
        if (second)
            QCOMPARE(text(QStringLiteral("txtIndivid"), 1230), QStringLiteral("77"));
    }
};

QTEST_MAIN(TestEntryTracksE2E)
#include "tst_entry_tracks_e2e.moc"
