#pragma once
// The places of the walk over every box for one family (boxes_walk_places.h).
//
// A switching entry opens either its address box (turnout, feedback) or its
// route group and number boxes (route), never both: each page has entries of
// both kinds, so that each kind of box is walked on some of them.

namespace station_walk
{

// A turnout (state digit 0 red, 1 green) or feedback (2 free, 3 occupied) at address a.
inline int address_entry(int a, int state)
{
    return 10 * a + state;
}
// Route r (1..16) of group g (1..3).
inline int route_entry(int g, int r)
{
    return 20010 + 80 * (g - 1) + 10 * ((r - 1) / 2) + (r - 1) % 2;
}
// The n-th entry of a page: the first two a turnout and a feedback, the rest
// routes, which leave one box closed instead of two.
inline int nth_entry(int n, int a)
{
    return n == 0 ? address_entry(a, 1) : n == 1 ? address_entry(a, 3) : route_entry(1 + n % 3, 1 + n % 16);
}

// Ten used tracks with their routes and, on the entry manager, loco memories holding locos.
inline void tracks(QMap<int, int> &v, bool memories)
{
    for (int t = 1; t <= 10; ++t) {
        const int b = 10 + 10 * t;
        v[b] = 100 + t;
        v[b + 1] = nth_entry(t - 1, 300 + t);
        if (memories)
            for (int m = b + 2; m <= b + 9; ++m)
                v[m] = 1000 + m;
    }
}

} // namespace station_walk

inline void place_station_tracks(const QString &window, WalkPlace &at)
{
    using namespace station_walk;
    const bool entry_manager = window == QLatin1String("frmEinfahrmanag") || window == QLatin1String("frm81510_7");
    const bool exit_manager = window == QLatin1String("frmAusfahrmanag") || window == QLatin1String("frm81510_5");
    if (!entry_manager && !exit_manager)
        return;
    at.parts = window == QLatin1String("frmEinfahrmanag")                      ? 36
               : window == QLatin1String("frm81510_7")                         ? 24
               : window.startsWith(QLatin1String("frm81510")) || entry_manager ? 12
                                                                               : 4;
    if (window == QLatin1String("frmEinfahrmanag") || window == QLatin1String("frm81510_7")) {
        at.step_parts = 3;
        at.command_parts = window == QLatin1String("frm81510_7") ? 14 : 8;
    } else if (window == QLatin1String("frm81510_5")) {
        at.command_parts = 4;
    }
    tracks(at.values, entry_manager);
    at.values[13] = 50;
    if (window == QLatin1String("frm81510_7")) {
        at.values[120] = 500;
        for (int j = 122; j <= 127; ++j)
            at.values[j] = 2000 + j;
    }
    if (window == QLatin1String("frm81510_5")) {
        // Track-selective switching (chronological order) opens the two
        // selective entries of every track; it closes the link to the entry
        // manager (txtAdrEin), which frmAusfahrmanag walks.
        at.values[2] = 11;
        for (int t = 1; t <= 10; ++t) {
            const int b = 10 + 10 * t;
            at.values[b + 2] = nth_entry(t == 3 ? 0 : t + 2, 400 + t);
            at.values[b + 3] = nth_entry(t == 4 ? 1 : t + 2, 500 + t);
        }
        at.values[120] = 600;
        for (int r = 121; r <= 123; ++r)
            at.values[r] = r == 121 ? address_entry(700, 0) : route_entry(r - 120, 2 * (r - 120));
    }
}
