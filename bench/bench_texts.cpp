// Text tables: how long a slot takes to build from its compiled-in file on first
// use, and what the captions of the largest window (the entry-manager station
// tracks, 946 numbers) cost per load, in every slot.
#include "support/test_env.h"
#include "texts/text_table.h"
#include "texts/texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Reading and parsing the resource and building the nine chunks, as on first use.
double build_ms(int language)
{
    std::vector<double> runs;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        QFile f(text_file_path(language));
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        const TextChain chain(parse_text_file(f.readAll(), QString()).entries);
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (chain.lookup(33).isEmpty() && language == 1)
            return -1;
    }
    return median(runs);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    TestEnv env;

    std::vector<int> window; // the numbers of the largest window that carry a text
    language_id = 1;
    for (int n = 3329; n <= 4286; ++n)
        if (!get_text(n).isEmpty())
            window.push_back(n);

    for (int lng : kLanguageSlots) {
        language_id = int16_t(lng);
        QElapsedTimer first;
        first.start();
        get_text(33);
        const double first_ms = double(first.nsecsElapsed()) / 1e6;

        std::vector<double> loads;
        qsizetype chars = 0;
        for (int r = 0; r < 201; ++r) {
            QElapsedTimer t;
            t.start();
            for (int n : window)
                chars += get_text(n).size();
            loads.push_back(double(t.nsecsElapsed()) / 1e3);
        }
        const bool own = std::find(kTranslatedSlots.begin(), kTranslatedSlots.end(), lng) != kTranslatedSlots.end();
        std::printf("slot %d: first use %.2f ms%s; %zu lookups of one window load: median %.1f us (%lld chars)\n",
                    lng, first_ms, own ? "" : " (German table)", window.size(), median(loads),
                    static_cast<long long>(chars / 201));
        if (own)
            std::printf("slot %d: table built from its file: median %.2f ms\n", lng, build_ms(lng));
    }
    return 0;
}
