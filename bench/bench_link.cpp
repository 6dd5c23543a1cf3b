// Reads all 2048 LNCVs of a simulated module over a pseudo-terminal with the
// real link, and measures what a wait for a silent module costs the processor.
// The simulator answers at once, so the time per LNCV is the program's own share
// (plus the simulator's, which runs in this process too).
#include "link/lncv_protocol.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>

namespace
{

double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestEnv env;
    constexpr int kArticle = 7214;
    constexpr int kLncvs = 2048;

    {
        // Default time-outs: the reply wait only ends early because the answer arrived.
        SimLink link(link_timings.read_reply);
        if (!link.ok()) {
            std::fprintf(stderr, "bench_link: %s\n", qPrintable(link.error()));
            return 1;
        }
        QMap<int, int> values;
        for (int n = 1; n < kLncvs; ++n)
            values[n] = (n * 7919) % 65536;
        const int m = link.sim.add_module(kArticle, 3, values);
        int address = 3;
        LncvCallResult r = 1;
        start_module_programming(kArticle, address, r);
        if (r != 0) {
            std::fprintf(stderr, "bench_link: programming did not start (%d)\n", r);
            return 1;
        }
        const double cpu0 = cpu_seconds();
        QElapsedTimer wall;
        wall.start();
        int wrong = 0;
        for (int n = 0; n < kLncvs; ++n) {
            int32_t v = -1;
            read_lncv(kArticle, n, v, r);
            if (r != 0 || v != link.sim.value(m, n))
                ++wrong;
        }
        const double ms = wall.nsecsElapsed() / 1e6;
        const double cpu = cpu_seconds() - cpu0;
        std::printf("read %d LNCVs: %.1f ms in all, %.3f ms per LNCV, processor %.1f ms (%.3f ms per LNCV), "
                    "%d wrong\n",
                    kLncvs, ms, ms / kLncvs, cpu * 1000, cpu * 1000 / kLncvs, wrong);
        if (wrong)
            return 1;
    }
    {
        SimLink link(link_timings.read_reply);
        link.sim.add_module(kArticle, 3);
        link.sim.options().silent = true;
        const double cpu0 = cpu_seconds();
        QElapsedTimer wall;
        wall.start();
        int32_t v = 0;
        LncvCallResult r = 0;
        read_lncv(kArticle, 1, v, r);
        const double s = wall.nsecsElapsed() / 1e9;
        const double cpu = cpu_seconds() - cpu0;
        std::printf("read from a silent module: result %d after %.2f s, processor %.1f ms = %.2f%% of one core\n", r, s,
                    cpu * 1000, 100 * cpu / s);
    }
    return 0;
}
