/*
 * Works out which text number belongs to which caption on the exit manager's track pages. Both
 * generations count downwards through blocks of controls: the row functions give the order inside
 * a block, first_generation and second_generation give the number each block starts from. The
 * result holds control name, index and number only; ExitTrackPage::set_captions fetches the texts.
 * Because the numbers follow from position, moving, adding or dropping a member of a row shifts
 * the numbers of those after it and can make two blocks overlap.
 */
#include "editors/automation/pages/exit_track_captions.h"

namespace
{
// One control of a row: its place in the row decides the text number, its offset only which
// control receives that text.
struct Member {
    const char *name;
    int offset; // added to the row's base index
};

using Row = std::vector<Member>;

void add(std::vector<TrackPageCaption> &l, const char *name, int index, int text)
{
    l.push_back({QLatin1String(name), index, text});
}

// Members of a row, numbered downwards from first.
void add_row(std::vector<TrackPageCaption> &l, const Row &row, int base, int first)
{
    // Member k gets text first - k, so a row uses up row.size() numbers. For track 2 of the first
    // window, base 30 and first 5236 give Label6(30) text 5236 and the eleventh member,
    // Frame6(30), text 5226.
    for (size_t k = 0; k < row.size(); ++k)
        add(l, row[k].name, base + row[k].offset, first - static_cast<int>(k));
}

// The route frame Frame6(b) of a track; the second track keeps its own order.
const Row &route_frame(int generation, bool second_track)
{
    // The first generation's rows have eleven members, the second's ten, because there the third
    // opSchalt1 option is numbered in a block of its own. The steps of 11 and 10 between tracks in
    // the callers depend on these lengths.
    static const Row first{{"Label8", 0},    {"Label7", 0},    {"Label6", 0},    {"opBelfr1", 1},
                           {"opBelfr1", 0},  {"opRG1", 1},     {"opRG1", 0},     {"opSchalt1", 2},
                           {"opSchalt1", 0}, {"opSchalt1", 1}, {"Frame6", 0}};
    static const Row first_track2{{"Label6", 0},    {"Label7", 0}, {"Label8", 0}, {"opSchalt1", 2},
                                  {"opSchalt1", 1}, {"opSchalt1", 0}, {"opRG1", 0},  {"opRG1", 1},
                                  {"opBelfr1", 0},  {"opBelfr1", 1}, {"Frame6", 0}};
    static const Row second{{"Label8", 0}, {"Label7", 0},    {"Label6", 0},    {"opBelfr1", 1}, {"opBelfr1", 0},
                            {"opRG1", 1},  {"opRG1", 0},     {"opSchalt1", 0}, {"opSchalt1", 1}, {"Frame6", 0}};
    static const Row second_track2{{"Label6", 0}, {"Label7", 0},   {"Label8", 0},   {"opSchalt1", 1}, {"opSchalt1", 0},
                                   {"opRG1", 0},  {"opRG1", 1},    {"opBelfr1", 0}, {"opBelfr1", 1},  {"Frame6", 0}};
    if (generation == 1)
        return second_track ? first_track2 : first;
    return second_track ? second_track2 : second;
}

// Track-selective switching s (1 or 2) in order A or B.
Row selective_frame(int s, bool order_a)
{
    // Options of one group lie 100 apart, so on base 22 the kind options are 22, 122 and 222. Both
    // orders have eleven members, which the caller's step of 11 relies on.
    const bool one = s == 1;
    const char *address = one ? "lblSelekt1" : "lblSelekt2";
    const char *group = one ? "lblSelekt11" : "lblSelekt21";
    const char *route = one ? "lblSelekt12" : "lblSelekt22";
    const char *kind = one ? "opSelekt1" : "opSelekt2";
    const char *colour = one ? "opSelektRG1" : "opSelektRG2";
    const char *occupancy = one ? "opSelektBelfr1" : "opSelektBelfr2";
    const char *frame = one ? "FrameSelekt1" : "FrameSelekt2";
    if (order_a)
        return {{address, 0}, {group, 0},       {route, 0},       {kind, 100},      {kind, 0},    {kind, 200},
                {colour, 0},  {colour, 100},    {occupancy, 0},   {occupancy, 100}, {frame, 0}};
    return {{route, 0},       {group, 0},  {address, 0}, {occupancy, 100}, {occupancy, 0}, {colour, 100},
            {colour, 0},      {kind, 200}, {kind, 0},    {kind, 100},      {frame, 0}};
}

// The third option, opUmfahr at c + 2, is missing here because second_generation numbers it in a
// separate block.
const Row &bypass_row(bool first_row)
{
    // Offsets from c = 10 r; the row's frame Frame6(r) follows as its tenth member.
    static const Row first{{"Label6", 0}, {"Label7", 2}, {"Label8", 2},  {"opUmfahr", 1}, {"opUmfahr", 0},
                           {"opRG", 0},   {"opRG", 1},   {"opBelfr", 0}, {"opBelfr", 1}};
    static const Row other{{"Label8", 2}, {"Label7", 2}, {"Label6", 0},   {"opBelfr", 1}, {"opBelfr", 0},
                           {"opRG", 1},   {"opRG", 0},   {"opUmfahr", 0}, {"opUmfahr", 1}};
    return first_row ? first : other;
}

// Label4 (note) and Label3 ("HINWEIS") of every track, from first down.
void add_notes(std::vector<TrackPageCaption> &l, int first)
{
    for (int t = 0; t < 10; ++t) {
        add(l, "Label4", 20 + 10 * t, first - 2 * t);
        add(l, "Label3", 20 + 10 * t, first - 1 - 2 * t);
    }
}

// Label2 and Check1 of tracks 1..9 from first down, then Frame3 of tracks
// 1..9 from summary_first up (added highest first).
void add_track_tail(std::vector<TrackPageCaption> &l, int first, int summary_first)
{
    // t counts from 0, so the indexes run from 20 to 100. Track 10, index 110, is left out: both
    // generations number its Label2, Check1 and Frame3 ahead of this block.
    for (int t = 0; t < 9; ++t) {
        add(l, "Label2", 20 + 10 * t, first - 2 * t);
        add(l, "Check1", 20 + 10 * t, first - 1 - 2 * t);
    }
    for (int t = 8; t >= 0; --t)
        add(l, "Frame3", 20 + 10 * t, summary_first + t);
}

void add_tabs(std::vector<TrackPageCaption> &l, int first)
{
    // Counting down keeps the list highest number first: tab 9 gets first + 9, tab 0 gets first.
    for (int t = 9; t >= 0; --t)
        add(l, "SSTab1", t, first + t);
}

void add_header_tail(std::vector<TrackPageCaption> &l, int first)
{
    // Index -1 stands for a control built without an index.
    const char *names[] = {"chkAusEin", "cmdZurueck", "cmdWeiter", "Command1", "Command2", "Frame2"};
    for (int k = 0; k < 6; ++k)
        add(l, names[k], -1, first - k);
}

std::vector<TrackPageCaption> first_generation()
{
    std::vector<TrackPageCaption> l;
    add(l, "Label1", 0, 5271);
    add(l, "Label5", -1, 5270);
    add_notes(l, 5269);
    add(l, "Label2", 110, 5249);
    add(l, "Check1", 110, 5248);
    for (int t = 0; t < 10; ++t)
        add_row(l, route_frame(1, t == 1), 20 + 10 * t, 5247 - 11 * t);
    add(l, "Frame3", 110, 5137);
    // Label2 and Check1 take 5136 to 5119, then Frame3 takes 5118 for index 100 down to 5110 for
    // index 20, which ends right above the 5109 of tab 9.
    add_track_tail(l, 5136, 5110);
    add_tabs(l, 5100);
    add_header_tail(l, 5099);
    return l;
}

std::vector<TrackPageCaption> second_generation()
{
    std::vector<TrackPageCaption> l;
    // Blocks: switching 1 and 2 of tracks 1 and 2 interleaved, then switching 1 of
    // tracks 3..10, then switching 2 of tracks 3..10.
    for (int j = 0; j < 20; ++j) {
        // j = 0..3 gives tracks 1, 1, 2, 2; j = 4..11 and j = 12..19 each run through tracks
        // 3..10. For j = 5 that is track 4, switching 1, order B, b = 50, base index 52 and first
        // number 3253 - 55 = 3198.
        const int track = j < 4 ? j / 2 + 1 : (j < 12 ? j - 1 : j - 9);
        const int s = j < 4 ? j % 2 + 1 : (j < 12 ? 1 : 2);
        const bool order_a = s == 1 ? (track == 1 || track == 3 || track >= 8) : !(track == 1 || track == 3);
        const int b = 10 * track + 10;
        add_row(l, selective_frame(s, order_a), b + 1 + s, 3253 - 11 * j);
    }
    // The third kind options that the rows leave out: opSchalt1 at b + 2 and, in the next loop,
    // opUmfahr at 10 * r + 2, which is 1212 for row 121.
    for (int t = 0; t < 10; ++t)
        add(l, "opSchalt1", 22 + 10 * t, 3033 - t);
    for (int r = 0; r < 3; ++r)
        add(l, "opUmfahr", 1212 + 10 * r, 3023 - r);
    add(l, "Label1", 0, 3020);
    add(l, "Label5", -1, 3019);
    add_notes(l, 3018);
    add(l, "Label4", 0, 2998);
    add(l, "Label2", 110, 2997);
    add(l, "Check1", 110, 2996);
    for (int t = 0; t < 10; ++t)
        add_row(l, route_frame(2, t == 1), 20 + 10 * t, 2995 - 10 * t);
    add(l, "Frame3", 110, 2895);
    add_track_tail(l, 2894, 2868);
    add(l, "Label12", 120, 2867);
    add(l, "Check1", 120, 2866);
    for (int r = 121; r <= 123; ++r) {
        const int first = 2865 - 10 * (r - 121);
        // The nine members are followed by the frame at first - 9, so a row uses ten numbers: row
        // 121 takes 2865 to 2856.
        add_row(l, bypass_row(r == 121), 10 * r, first);
        add(l, "Frame6", r, first - 9);
    }
    add(l, "cmdErklaerung", 120, 2835);
    add(l, "SSTab1", 10, 2834);
    add_tabs(l, 2824);
    add_header_tail(l, 2823);
    return l;
}
} // namespace

std::vector<TrackPageCaption> exit_track_captions(int generation)
{
    return generation == 1 ? first_generation() : second_generation();
}
