#pragma once
// The station track table of both station managers (LNCV 20..119, ten tracks
// of ten LNCVs, base b = 20 + 10 (t - 1)), the bypass track of the second
// generation (LNCV 120..123), and what the pages make of them: the decoded
// route entries, the summary of the other tracks' locos, the values the stores
// write and the exit manager's fill as a view model. No widgets here.
#include "services/working_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace tracks
{

inline constexpr int kTrackCount = 10;
inline constexpr int kBypassAddress = 120;
// The largest bypass address LNCV 120 takes from its box.
inline constexpr int kLargestBypassAddress = 4093;
inline constexpr int kFirstBypassEntry = 121;
inline constexpr int kBypassEntries = 3;

constexpr int track_base(int track)
{
    return 10 * track + 10;
}
// LNCV 2 codes of the exit manager's track-selective switching.
bool is_track_selective_mode(int mode);

// A switch-entry value as the track pages show it. Values below 1 and 66666
// are no entry; Invalid leaves the controls as they were.
struct TrackEntry {
    enum Form { None, Route, TurnoutRed, TurnoutGreen, FeedbackFree, FeedbackOccupied, Invalid };
    Form form = None;
    QString address; // turnout or feedback: the value without its last digit ("" for 1..9)
    int group = 0;   // route: 1..3
    int route = 0;   // route: 1..16

    bool is_turnout() const { return form == TurnoutRed || form == TurnoutGreen; }
    bool is_feedback() const { return form == FeedbackFree || form == FeedbackOccupied; }
};
TrackEntry decode_track_entry(int32_t value);
// A track-selective switching entry (LNCV b + 2, b + 3): as above, except that
// 20010..20241 is a route or nothing valid (a feedback 2001..2023 is refused).
TrackEntry decode_selective_entry(int32_t value);

// The value of an address text followed by a state digit, read as one number
// (turnout: 0 red, any other state green; feedback: 2 free, any other
// occupied). Nothing for a text that is empty, reads as 0, carries a sign or
// names an address beyond the state's limit (2000 turnout, 2048 feedback).
std::optional<int32_t> switch_state_value(int kind, const QString &address, int state);
// The route value of group g and route r; 0 for a group other than 1..3;
// nothing while either reads as 0 or below.
std::optional<int32_t> switch_route_value(const QString &group, const QString &route);
// Highest address of a state digit: 2000 for red and green, 2048 for free and occupied.
int address_limit(int state_digit);

// What the address, route group and route number boxes of a switching entry
// show for it: "-" in the boxes its kind does not use, and in all three for no
// entry or one the pages cannot show.
struct EntryTexts {
    QString address, group, route;
};
EntryTexts entry_texts(const TrackEntry &e);
// A track's receiver address box (both managers) and the exit manager's box for
// the entry manager's address (LNCV 13): 1 to 4095, else "-".
QString receiver_address_text(int32_t value);

// Loco addresses and train categories 1..4 that the other tracks name and
// track t does not, in first-seen order; "" on a page with another Tag.
QString build_track_summary(const LncvTable &values, int track, const QString &page_tag);

// Truth of the hints flag in KVT.INI: "True"/"False" in any case, a number
// (0 false); anything else, missing included, counts as true.
bool ini_flag_true(const QString &value);

// One report line: first text, LNCV, second text, value, CR LF.
QString report_line(int first_text, int lncv, int second_text, int32_t value);

// What the exit manager's fill does to the page.
struct ExitTrackFill {
    enum Use { Off, On, Keep };
    Use use = Keep;
    int address = 0; // On: the receiver address shown
    TrackEntry entry;
    // Track-selective modes: the entries of LNCV b + 2 and b + 3.
    bool selective = false;
    std::array<TrackEntry, 2> switching{};
};
struct ExitBypassFill {
    bool fill = false;   // false: the bypass controls are not touched
    bool in_use = false; // LNCV 120 above 0 and not 66666
    int32_t address = 0;
    std::array<TrackEntry, kBypassEntries> entries{};

    // The report address box: the address while in use, else "-".
    QString address_text() const;
};
struct ExitFill {
    std::array<ExitTrackFill, kTrackCount> tracks{};
    ExitBypassFill bypass;
    QString report;
};
// selective_page: the page has the track-selective frames; without them the
// track-selective modes fill by the standard loop.
ExitFill exit_manager_fill(const LncvTable &values, int article_code, bool queried_gen2, bool selective_page = true);

} // namespace tracks
