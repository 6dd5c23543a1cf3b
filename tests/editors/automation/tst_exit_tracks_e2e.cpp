// The exit manager's track pages against simulated exit managers of both
// generations over the real link on a pseudo-terminal: read, edit, write
// back, save to an LNCV file and load it again.
#include "track_link_fixture.h"

using namespace exittest;
using namespace tracklink;

class TestExitTracksE2E : public QObject, LinkedProgram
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
                                             {31, 20110},
                                             {32, 44},
                                             {40, 4096},
                                             {41, 7},
                                             {120, 500},
                                             {121, 120},
                                             {122, 20241},
                                             {123, 33}});
        read_at_address_5(generation, window(generation));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!values_modified);

        QVERIFY(on(QStringLiteral("Check1"), 20));
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 20), QStringLiteral("17"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("12"));
        QVERIFY(!on(QStringLiteral("Check1"), 30));
        QCOMPARE(text(QStringLiteral("txtGruppe"), 32), QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("txtStr"), 32), QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("Text3"), 20), QStringLiteral("Lok: 44, "));
        QCOMPARE(text(QStringLiteral("txtAdrEin")), QStringLiteral("9"));
        QVERIFY(on(QStringLiteral("chkAusEin")));
        if (second) {
            QVERIFY(on(QStringLiteral("Check1"), 120));
            QCOMPARE(text(QStringLiteral("txtCV20"), 120), QStringLiteral("500"));
            QVERIFY(on(QStringLiteral("opRG"), 1210));
            QCOMPARE(text(QStringLiteral("txtGruppeUmfahr"), 1222), QStringLiteral("3"));
            QCOMPARE(text(QStringLiteral("txtUmfahr"), 1230), QStringLiteral("3"));
            QVERIFY(on(QStringLiteral("opBelfr"), 1230));
        }

        show_tab(1);
        click(QStringLiteral("Check1"), 30);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("42"));
        show_tab(0);
        type_into(QStringLiteral("Text2"), 20, QStringLiteral("15"));
        QCOMPARE(lncv_values[21], 151);
        QVERIFY(values_modified);
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(m, 30), 42);
        QCOMPARE(link_->sim.value(m, 21), 151);
        QCOMPARE(link_->sim.value(m, 41), 7); // an invalid value is shown nowhere and kept
        QVERIFY(!values_modified);

        const QString path = p_->env->dir() + QStringLiteral("/exit.lcv");
        LncvTable saved;
        save_and_close(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(Program::pick(article(generation)));
        QVERIFY(replace_editor_page(QLatin1String(window(generation))));
        QVERIFY(!on(QStringLiteral("Check1"), 20));
        load_and_compare(*p_, path, saved);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("42"));
        QCOMPARE(text(QStringLiteral("Text2"), 20), QStringLiteral("15"));
        QVERIFY(on(QStringLiteral("opRG1"), 21));
        QCOMPARE(text(QStringLiteral("txtStr"), 32), QStringLiteral("5"));
        if (second)
            QCOMPARE(text(QStringLiteral("txtCV20"), 120), QStringLiteral("500"));
    }
};

QTEST_MAIN(TestExitTracksE2E)
#include "tst_exit_tracks_e2e.moc"
