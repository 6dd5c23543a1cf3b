// The link on a noisy bus: answers lost, other devices' messages and stray bytes
// in between, bits flipped, bytes at a bus's pace. A module of 300 LNCVs is read
// and 50 changed ones are written under each fault: no wrong value is taken or
// written, and every failure is reported as one.
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "link/write_changed.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QtTest>

namespace
{

struct Noise {
    double drop = 0;
    double foreign = 0;
    double stray = 0;
    double flip = 0;
    bool paced = false;
};

constexpr int kArticle = 7214;
constexpr int kLncvs = 300;
constexpr int kChanged = 50;

} // namespace

Q_DECLARE_METATYPE(Noise)

class TestNoisyBus : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

private slots:
    void initTestCase() { env_ = new TestEnv; }
    void cleanupTestCase()
    {
        set_comm1(nullptr);
        delete env_;
    }

    void read_and_write_data()
    {
        QTest::addColumn<Noise>("noise");
        // Each try's wait for an answer. A lost answer, or one whose flipped bit
        // hides it, is waited out; the others end the wait when they come, late
        // ones too on a busy machine. Where LNCVs fail anyway, a late answer
        // only adds a failure.
        QTest::addColumn<double>("wait");
        QTest::addColumn<bool>("some_fail"); // faults often enough that LNCVs fail outright
        const double answered = SimLink::kReplyWait;
        const double mixed = SimLink::kMixedWait;
        QTest::newRow("answers dropped") << Noise{0.2, 0, 0, 0, false} << mixed << false;
        QTest::newRow("foreign messages") << Noise{0, 0.5, 0, 0, false} << answered << false;
        QTest::newRow("stray bytes") << Noise{0, 0, 0.5, 0, false} << answered << false;
        QTest::newRow("bits flipped") << Noise{0, 0, 0, 0.3, false} << mixed << false;
        QTest::newRow("bits flipped in most answers") << Noise{0, 0, 0, 0.8, false} << SimLink::kShortWait << true;
        QTest::newRow("all of them on a paced bus") << Noise{0.05, 0.2, 0.2, 0.2, true} << mixed << false;
    }
    void read_and_write()
    {
        QFETCH(Noise, noise);
        QFETCH(double, wait);
        QFETCH(bool, some_fail);
        SimLink link(wait);
        QVERIFY2(link.ok(), qPrintable(link.error()));
        QMap<int, int> values;
        for (int n = 1; n < kLncvs; ++n)
            values[n] = (n * 40503 + 17) % 65536;
        const int m = link.sim.add_module(kArticle, 3, values);
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(kArticle, address, r);
        QCOMPARE(r, 0);

        LnSim::Options &o = link.sim.options();
        o.drop = noise.drop;
        o.foreign = noise.foreign;
        o.stray = noise.stray;
        o.flip = noise.flip;
        o.seed = 12;
        // Faster than a real bus to keep the test short; still byte by byte.
        o.paced = noise.paced;
        o.byte_ms = 0.1;
        o.answer_delay_ms = 0.5;

        int failures = 0;
        for (int n = 0; n < kLncvs; ++n) {
            int32_t v = -1;
            read_lncv(kArticle, n, v, r);
            if (r == kLncvDone) {
                QCOMPARE(v, link.sim.value(m, n));
            } else {
                QCOMPARE(r, kLncvNoAnswer);
                QCOMPARE(v, -1);
                ++failures;
            }
        }

        const QMap<int, int> before = link.sim.module(m).lncvs;
        current_article_code = kArticle;
        lncv_count = kLncvs - 1;
        QMap<int, int> edits;
        for (int n = 0; n < kLncvs; ++n)
            lncv_values[n] = lncv_values_read[n] = before.value(n);
        for (int i = 0; i < kChanged; ++i) {
            const int n = 1 + i * 6;
            edits[n] = lncv_values[n] = (before.value(n) + 1 + i) % 65536;
        }
        ui::clear_shown();
        r = 0;
        write_changed_lncvs(r);
        int failed_writes = 0;
        for (int n = 0; n < kLncvs; ++n) {
            const int now = link.sim.value(m, n);
            if (!edits.contains(n)) {
                QCOMPARE(now, before.value(n));
            } else if (lncv_values_read[n] == kNoValue) {
                QCOMPARE(now, edits[n]); // reported as written
            } else {
                // Reported as failed: the acknowledge may have been lost after the module took it.
                QCOMPARE(lncv_values_read[n], before.value(n));
                QVERIFY(now == before.value(n) || now == edits[n]);
                ++failed_writes;
            }
        }
        QCOMPARE(r, failed_writes > 0 ? kLncvNoAnswer : kLncvDone);
        // The module refuses nothing: no refusal may be reported.
        QCOMPARE(ui::shown().size(), 0);
        failures += failed_writes;
        QVERIFY(link.sim.faults() > 0);
        if (some_fail)
            QVERIFY(failures > 0);
        else
            QCOMPARE(failures, 0);
    }
};

QTEST_MAIN(TestNoisyBus)
#include "tst_noisy_bus.moc"
