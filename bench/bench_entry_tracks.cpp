// Opens the entry manager's station-track pages of both generations (load step
// with captions, first activation) and times what a key in a loco-address box
// runs: the whole activation again, category lists included.
#include "bench_support.h"
#include "editors/automation/pages/entry_track_page.h"

namespace
{
// What a key in a loco-address box runs.
void bench(const char *window, int article, int count, int runs)
{
    bench_page_step(window, article, count, runs, "key in a loco box", [](EditorForm *form, int i) {
        lncv_values[23] = 1 + i;
        qobject_cast<EntryTrackPage *>(form)->refresh();
    });
}
} // namespace

int main(int argc, char **argv)
{
    BenchApp bench_app(argc, argv);
    track_bench_start();
    lncv_values[13] = 5;
    lncv_values[15] = 32;
    lncv_values[16] = 205;
    for (int b = 20; b <= 110; b += 10) {
        lncv_values[b] = b;
        lncv_values[b + 1] = 121;
        for (int n = b + 2; n <= b + 9; ++n)
            lncv_values[n] = n % 3 ? n * 7 : 20001 + n % 4;
    }
    lncv_values[120] = 500;
    bench("frmEinfahrmanag", 8150, 119, 30);
    bench("frm81510_7", 8151, 127, 30);
    return 0;
}
