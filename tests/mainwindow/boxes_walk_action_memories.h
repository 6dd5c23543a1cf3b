#pragma once
// The places of the walk over every box for one family (boxes_walk_places.h).

// The action-memory pages (block sections, two-sensor memories): every memory
// in use, so that its boxes show; the special functions timed, so that their
// durations open; the switching rows an accessory, a feedback and routes, each
// opening its own boxes; the wait memories of the second generation with a loco
// and a wait time.
inline void place_action_memories(const QString &window, WalkPlace &at)
{
    static const QStringList windows{QStringLiteral("frmBlo2"), QStringLiteral("frm81510_2"),
                                     QStringLiteral("frmSensor"), QStringLiteral("frm81510_9")};
    if (!windows.contains(window))
        return;
    at.parts = window == QLatin1String("frm81510_2") ? 12 : 6;
    at.step_parts = window == QLatin1String("frm81510_2") ? 3 : 1;
    at.command_parts = window == QLatin1String("frm81510_2") ? 6 : 3;
    for (int m = 0; m < 30; ++m) {
        const int filter = 20 + m + 20 * (m / 10);
        at.values[filter] = m % 2 == 0 ? 3 + m : 20000;
    }
    for (int m = 0; m < 10; ++m) {
        at.values[40 + m] = 8 + 32 + (5 + m) * 256; // on, timed 5 + m seconds
        at.values[60 + m] = 20 + m;                 // in speed steps (LNCV 70 + m: 0)
    }
    at.values[90] = 170; // accessory 17 red
    at.values[91] = 253; // feedback 25 occupied
    for (int j = 2; j < 10; ++j) {
        const int group = 1 + j % 3, route = 2 * j - 3;
        at.values[90 + j] = 20010 + 80 * (group - 1) + 10 * ((route - 1) / 2) + (route - 1) % 2;
    }
    for (int w = 0; w < 8; ++w) {
        at.values[110 + w] = w % 2 == 0 ? 50 + w : 20000;
        at.values[120 + w] = 10 + w;
    }
}
