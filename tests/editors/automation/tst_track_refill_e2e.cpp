// The station-track pages of both managers and generations over the real
// link: after a module read or a file opened from the menu the page shows
// the new values only; what it showed of the values before is gone, also
// where the new values are ones the page leaves alone (no track address,
// no bypass track).
#include "entry_track_fixture.h"
#include "mainwindow/menu_commands.h"
#include "track_link_fixture.h"

using namespace entrytest;
using namespace tracklink;

namespace
{

using Values = QMap<int, int>;

// The control that says track 2 is in use.
QPair<QString, int> track_2_used(bool entry)
{
    return entry ? qMakePair(QStringLiteral("Option1"), 33) : qMakePair(QStringLiteral("Check1"), 30);
}

// Track 2 taken into use with receiver address 55, as the user does it.
void use_track_2(bool entry)
{
    show_tab(1);
    click(track_2_used(entry).first, track_2_used(entry).second);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("55"));
    QCOMPARE(lncv_values[30], 55);
}

} // namespace

class TestTrackRefillE2E : public QObject, LinkedProgram
{
    Q_OBJECT

    // File > Open of the values held now with `values` laid over them; the
    // question to save the edits is answered No. The article restarts at its
    // mode page: the track page is shown again as the first page shows it.
    void open_file_with(const Values &values, const char *window)
    {
        LncvTable table = lncv_values;
        for (auto [n, v] : values.asKeyValueRange())
            table[n] = v;
        const QString path = p_->env->dir() + QStringLiteral("/values.lcv");
        QVERIFY(write_lncv_file(table, path, QStringLiteral("Test")));
        p_->answer(cmdtest::Script{{}, {path}, ui::No});
        run_menu_command(10, 0);
        for (auto [n, v] : values.asKeyValueRange())
            QCOMPARE(lncv_values[n], v);
        QVERIFY(replace_editor_page(QLatin1String(window)));
    }

private slots:
    void initTestCase() { quiet_offscreen_size_hints(); }
    void init()
    {
        start();
        Mflag = false;
    }
    void cleanup() { stop(); }

    void newValuesReplaceWhatWasShown_data()
    {
        QTest::addColumn<bool>("entry");
        QTest::addColumn<int>("generation");
        QTest::addColumn<bool>("byRead"); // the new values: module read, else File > Open
        QTest::addColumn<Values>("before");
        QTest::addColumn<Values>("after");
        const Values no_address{{30, 4096}};
        const Values bypass{{13, 12}, {120, 500}};
        const Values no_bypass{{13, 0}, {120, 0}};
        for (bool read : {true, false}) {
            const char *how = read ? "read" : "file";
            for (int generation : {1, 2}) {
                // Track 2 used with 55 (typed below), then an address out of range.
                QTest::addRow("exit %d, %s", generation, how)
                    << false << generation << read << no_address << no_address;
                QTest::addRow("entry %d, %s", generation, how)
                    << true << generation << read << no_address << no_address;
            }
            QTest::addRow("entry bypass, %s", how) << true << 2 << read << bypass << no_bypass;
        }
    }
    void newValuesReplaceWhatWasShown()
    {
        QFETCH(bool, entry);
        QFETCH(int, generation);
        QFETCH(bool, byRead);
        QFETCH(Values, before);
        QFETCH(Values, after);
        const char *w = entry ? entry_window(generation) : window(generation);
        // The module holds the values that come in last when they come by a read.
        Values module = byRead ? after : before;
        module.insert(2, entry ? 8 : 9); // entry manager, exit manager
        link_->sim.add_module(generation == 2 ? 8151 : 8150, 5, module);
        read_at_address_5(generation, w);
        if (QTest::currentTestFailed())
            return;
        if (byRead)
            open_file_with(before, w);
        if (QTest::currentTestFailed())
            return;
        const bool typed = before == after;
        if (typed)
            use_track_2(entry);
        else
            QVERIFY(on(QStringLiteral("Check1")) && text(QStringLiteral("Text4"), 120) == QStringLiteral("500"));
        if (QTest::currentTestFailed())
            return;

        if (byRead)
            click_main_button("btn3");
        else
            open_file_with(after, w);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(active_editor_page()->objectName(), QLatin1String(w));
        if (typed) {
            QCOMPARE(lncv_values[30], 4096);
            QVERIFY(!on(track_2_used(entry).first, track_2_used(entry).second));
            QCOMPARE(text(QStringLiteral("txtTavraadr"), 30), QStringLiteral("-"));
        } else {
            QVERIFY(!on(QStringLiteral("Check1")));
            QVERIFY(hidden(QStringLiteral("Frame4")) && hidden(QStringLiteral("Frame5")));
            QCOMPARE(text(QStringLiteral("Text5"), 13), QStringLiteral("-"));
            QCOMPARE(text(QStringLiteral("Text4"), 120), QStringLiteral("-"));
        }
    }
};

QTEST_MAIN(TestTrackRefillE2E)
#include "tst_track_refill_e2e.moc"
