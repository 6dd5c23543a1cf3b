// The entry manager's track pages against simulated entry managers of both
// generations over the real link on a pseudo-terminal: read (markers moved by
// the fill), edit, write back, save to an LNCV file and load it again.
#include "entry_track_fixture.h"
#include "link/link.h"
#include "link/lncv_file.h"
#include "support/sim_link.h"

using namespace entrytest;

namespace
{
void main_click(const char *button)
{
    auto *b = main_window()->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY2(b && b->isEnabled(), button);
    b->click();
}
} // namespace

class TestEntryTracksE2E : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;
    std::unique_ptr<SimLink> link_;

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        p_ = std::make_unique<Program>();
        link_ = std::make_unique<SimLink>(0.05);
        QVERIFY2(link_->ok(), qPrintable(link_->error()));
        link_timings.tries = 2;
        close_port();
        Mflag = false;
    }
    void cleanup()
    {
        p_.reset();
        link_.reset();
    }

    void readEditWriteSaveLoad_data()
    {
        QTest::addColumn<int>("generation");
        QTest::newRow("81500") << 1;
        QTest::newRow("81510") << 2;
    }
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
        QVERIFY(Program::pick(article(generation)));
        QLineEdit *address = module_address_box();
        address->setFocus();
        QTest::keyClicks(address, QStringLiteral("5"));
        main_click("btn1");
        QVERIFY(programming_on);
        QVERIFY(replace_editor_page(QLatin1String(entry_window(generation))));
        main_click("btn3");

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
        main_click("btn4");
        QCOMPARE(link_->sim.value(m, 30), 42);
        QCOMPARE(link_->sim.value(m, 32), 20001);
        QCOMPARE(link_->sim.value(m, 22), 20000);
        QCOMPARE(link_->sim.value(m, 23), 20003);
        QCOMPARE(link_->sim.value(m, 25), 0);
        if (second)
            QCOMPARE(link_->sim.value(m, 123), 77);
        QVERIFY(!values_modified);

        const QString path = p_->env->dir() + QStringLiteral("/entry.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        const LncvTable saved = lncv_values;
        p_->answer(cmdtest::Script{{}, {}, ui::No});
        QVERIFY(close_editor_form(active_editor_page()));

        QVERIFY(Program::pick(article(generation)));
        QVERIFY(replace_editor_page(QLatin1String(entry_window(generation))));
        p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
        int mode = 0;
        read_lncv_file(mode);
        fill_current_editor();
        for (int n = 13; n <= lncv_count; ++n)
            QCOMPARE(lncv_values[n], saved[n]);
        QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("42"));
        QVERIFY(on(QStringLiteral("Option1"), 33) && on(QStringLiteral("chkLokverwenden"), 32));
        QVERIFY(on(QStringLiteral("Option1"), 22) && !tab_shown(20, 0));
        if (second)
            QCOMPARE(text(QStringLiteral("txtIndivid"), 1230), QStringLiteral("77"));
    }
};

QTEST_MAIN(TestEntryTracksE2E)
#include "tst_entry_tracks_e2e.moc"
