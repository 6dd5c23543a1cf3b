// Module editors against simulated modules over the real link on a pseudo-terminal:
// a feedback module read with its switch-command page open, edited, written, saved
// and reopened; the booster's live poll; the loco-address module's clear command.
#include "module_editor_fixture.h"

#include "editors/framework/editor_framework.h"
#include "editors/modules/booster/booster_editor.h"
#include "link/lncv_file.h"
#include "link/write_changed.h"
#include "services/change_tracking.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

using namespace modtest;

namespace
{

// What the read command does for the open editor: every LNCV into both tables
// (the feedback modules from LNCV 0), then the editor's fill.
void read_module(int first)
{
    for (int n = first; n <= lncv_count; ++n) {
        int32_t v = kNoValue;
        LncvCallResult r = 1;
        read_lncv(current_article_code, n, v, r);
        QCOMPARE(r, kLncvDone);
        lncv_values[n] = lncv_values_read[n] = v;
    }
    fill_current_editor();
}

void start_programming(int address)
{
    LncvCallResult r = 1;
    start_module_programming(current_article_code, address, r);
    QCOMPARE(r, kLncvDone);
    programming_on = true;
}

// The loco-address window on simulated module 9, programming on; the module's index.
int open_loco_address_module(SimLink &link)
{
    link_timings.tries = 2;
    const int m = link.sim.add_module(7671, 9, {{1, 10}});
    if (!open_article(QStringLiteral("76710"))) {
        QTest::qFail("76710 opens no window", __FILE__, __LINE__);
        return m;
    }
    set_module_address_text(QStringLiteral("9"));
    start_programming(9);
    return m;
}

QString label_text(const char *name)
{
    auto *l = ctl<QLabel>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<gone>");
}

} // namespace

class TestModuleLink : public QObject
{
    Q_OBJECT
    TestEnv env_;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The programming toolbar's module-address box, as the editors find it.
        MainWindow *mw = ensure_main_window();
        auto *bar = new QWidget(mw);
        bar->setObjectName(QStringLiteral("frmMainBar"));
        (new QLineEdit(bar))->setObjectName(QStringLiteral("Text1"));
        mw->show();
    }
    void init()
    {
        close_all();
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    }
    void cleanup() { close_all(); }

    void feedbackModuleRoundTrip()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(
            7322, 5, {{0, 5}, {1, 100}, {17, 300}, {19, 7}, {20, 0}, {61, 121}, {62, 125}, {109, 250}});
        QVERIFY(open_article(QStringLiteral("73220")));
        lncv_count = 116;
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("732201"));
        ui::clear_shown();
        start_programming(5);
        read_module(0);

        QCOMPARE(ctl<QLineEdit>("Text1", 61)->text(), QStringLiteral("12"));
        QVERIFY(chosen("optGreen", 61));
        QCOMPARE(ctl<QLineEdit>("Text1", 109)->text(), QStringLiteral("25"));
        QVERIFY(chosen("optRot", 109));
        QCOMPARE(ctl<QLineEdit>("Text1", 63)->text(), QStringLiteral("-"));
        QCOMPARE(messages(), QStringList{QStringLiteral("Ungültiger Wert(125) in LNCV 62.\r\n")});
        QCOMPARE(module_address_text(), QStringLiteral("5"));

        // Edit two commands and write what changed.
        type_into("Text1", 61, "45");
        type_into("Text1", 63, "33"); // no colour yet: no command, the LNCV keeps what it held
        QCOMPARE(lncv_values[63], 0);
        click("optRot", 63);
        QCOMPARE(lncv_values[61], 451);
        QCOMPARE(lncv_values[63], 330);
        QVERIFY(values_modified);
        link.sim.clear_log();
        LncvCallResult r = 0;
        write_changed_lncvs(r);
        QCOMPARE(r, kLncvDone);
        QCOMPARE(link.sim.value(m, 61), 451);
        QCOMPARE(link.sim.value(m, 63), 330);
        QCOMPARE(link.sim.value(m, 62), 125);
        QCOMPARE(link.sim.requests(), 2); // LNCV 20 = 0 was shown, never changed

        // Saved to a file and opened again in a fresh window.
        const QString path = env_.dir() + QStringLiteral("/m7322.lcv");
        QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
        close_all();
        QVERIFY(open_article(QStringLiteral("73220")));
        lncv_count = 116;
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, [path](const ui::Shown &) { return path; }});
        int mode = 0;
        read_lncv_file(mode);
        fill_current_editor();
        QCOMPARE(lncv_values[20], 0);
        QCOMPARE(ctl<QLineEdit>("Text1", 1)->text(), QStringLiteral("100"));
        QVERIFY(chosen("optBit0", 0) && chosen("optBit1", 0) && chosen("optBit2", 0));
        QTest::mouseClick(ctl("cmdErweitert"), Qt::LeftButton);
        QCOMPARE(ctl<QLineEdit>("Text1", 61)->text(), QStringLiteral("45"));
        QVERIFY(chosen("optGreen", 61));
        QCOMPARE(ctl<QLineEdit>("Text1", 63)->text(), QStringLiteral("33"));
        QVERIFY(chosen("optRot", 63));
    }

    // The poll is a loop inside the timer event that only ends when its conditions
    // fail, so the test acts from a probe timer that fires inside the poll's waits.
    void boosterPoll()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link_timings.tries = 2;
        const int m = link.sim.add_module(7214, 3, {{6, 35}, {7, 50}});
        QVERIFY(open_article(QStringLiteral("72140")));
        QPointer<BoosterEditor> booster(qobject_cast<BoosterEditor *>(active_editor_page()));
        QVERIFY(booster);
        QSignalSpy ticks(booster->findChild<QTimer *>(QStringLiteral("tmrTempPower")), &QTimer::timeout);

        // Ticked while programming is off: the ticks read nothing.
        click("chkTempBel");
        QVERIFY(ticks.wait(10000));
        QCOMPARE(link.sim.requests(), 0);
        QCOMPARE(label_text("txtTemp"), QStringLiteral("-"));

        enum Step { FirstValues, ChangedValues, Stopped, Silent, Closed };
        int step = FirstValues;
        bool nested = true, closed = false;
        auto shows = [](const char *temp, const char *load) {
            return label_text("txtTemp") == QLatin1String(temp) && label_text("txtBel") == QLatin1String(load);
        };
        QTimer probe;
        QElapsedTimer clock;
        clock.start();
        connect(&probe, &QTimer::timeout, this, [&] {
            if (clock.elapsed() > 60000) // never leave the test stuck in the loop
                programming_on = false;
            if (step == FirstValues && shows("35", "50")) {
                nested = nested && booster->polling();
                link.sim.set_value(m, 6, 41);
                link.sim.set_value(m, 7, 77);
                step = ChangedValues;
            } else if (step == ChangedValues && shows("41", "77")) {
                programming_on = false;
                step = Stopped;
            } else if (step == Silent && shows("-", "-")) {
                // Closing while a read waits: the poll ends without touching the window.
                nested = nested && booster->polling();
                closed = close_editor_form(booster);
                step = Closed;
            }
        });
        probe.start(20);
        start_programming(3);
        QTRY_COMPARE_WITH_TIMEOUT(step, int(Stopped), 30000);
        QVERIFY(!booster->polling());
        const int requests = link.sim.requests();
        QVERIFY(ticks.wait(10000));
        QVERIFY(ticks.wait(10000));
        QCOMPARE(link.sim.requests(), requests);

        // A module that does not answer: "-", not the last value read.
        link.sim.options().silent = true;
        SimLink::short_waits();
        programming_on = true;
        step = Silent;
        QTRY_COMPARE_WITH_TIMEOUT(step, int(Closed), 30000);
        QVERIFY(nested);
        QVERIFY(closed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!booster);
        QVERIFY(!programming_on);
        QVERIFY(!active_editor_page());
    }

    void locoAddressClear_data()
    {
        QTest::addColumn<int>("fault"); // 0 answers, 1 silent, 2 rejects
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("logged");
        QTest::newRow("answering") << 0 << true << QString() << QString();
        QTest::newRow("silent") << 1 << false << get_text(1524) + "2 !\r\n" + get_text(1525) + "9" + get_text(1526)
                                << ": form 76710 cmdLoeschen --> modul error: 2";
        QTest::newRow("rejecting") << 2 << false << get_text(8923) + " 3 !\r\n" + get_text(8924) + "82" + get_text(8925)
                                   << ": form 76710 cmdLoeschen --> rejected: 3";
    }
    void locoAddressClear()
    {
        QFETCH(int, fault);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        QFETCH(QString, logged);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = open_loco_address_module(link);
        if (QTest::currentTestFailed())
            return;
        if (fault == 1) {
            link.sim.options().silent = true;
            SimLink::short_waits();
        }
        if (fault == 2)
            link.sim.reject(m, 82);
        ui::clear_shown();
        QTest::mouseClick(ctl("cmdLoeschen"), Qt::LeftButton);
        const QStringList shown = messages();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.first(), get_text(1521));
        QCOMPARE(ui::shown().first().style & 7, int(ui::OkCancel));
        QCOMPARE(link.sim.value(m, 82), fault == 0 ? 1 : 0);
        QCOMPARE(!active_editor_page(), closes);
        if (closes) {
            QVERIFY(!programming_on);
            QCOMPARE(shown.size(), 1);
            return;
        }
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), message);
        QCOMPARE(ui::shown().last().style & 0x70, int(ui::Exclamation));
        QVERIFY2(env_.log_text().contains(logged), qPrintable(env_.log_text().right(300)));
        QVERIFY(programming_on);
    }

    // The user acts while the clear command waits for the module: a closed window is
    // neither closed again nor reported for; a second click starts no second clear
    // (which would find the link busy and report a port fault that is none).
    void locoAddressClearInterrupted_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("close");
        QTest::newRow("closed, answering") << false << true;
        QTest::newRow("closed, silent") << true << true;
        QTest::newRow("clicked again, silent") << true << false;
    }
    void locoAddressClearInterrupted()
    {
        QFETCH(bool, silent);
        QFETCH(bool, close);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        open_loco_address_module(link);
        if (QTest::currentTestFailed())
            return;
        link.sim.options().silent = silent;
        // The clear gets no answer it can take: the module is silent, or closing
        // the window ends programming (and clears what came in) while it waits.
        SimLink::short_waits();
        QTimer::singleShot(0, [close] {
            if (!close)
                QTest::mouseClick(ctl("cmdLoeschen"), Qt::LeftButton);
            else if (EditorForm *page = active_editor_page())
                close_editor_form(page);
        });
        QTest::mouseClick(ctl("cmdLoeschen"), Qt::LeftButton);
        const QStringList shown = messages();
        QCOMPARE(shown.first(), get_text(1521));
        if (!close) {
            QCOMPARE(shown.size(), 2);
            QVERIFY(shown.last().startsWith(get_text(1524)));
            return;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!active_editor_page());
        QVERIFY(!programming_on);
        QCOMPARE(shown.size(), 1);
    }
};

QTEST_MAIN(TestModuleLink)
#include "tst_module_link.moc"
