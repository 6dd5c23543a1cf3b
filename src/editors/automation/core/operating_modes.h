#pragma once
// The operating-mode vocabulary of LNCV 2 shared by both automation generations,
// and the routines that show and store it on a mode-selection page.
#include <QString>
#include <array>
#include <optional>

inline constexpr int kModeCount = 22;
inline constexpr int kFirstModeNameText = 8757;

extern std::array<QString, kModeCount> mode_names; // captions of Frame2 on the mode pages
extern int mode_index;  // 0..21, the mode last shown or stored; kept for codes outside the table
extern int editor_kind; // page of the next button: -1 none, 0..6 (see editor_kind_for_code)

// Codes 11, 12, 27, 28: the module switches by track, so LNCV 7 and 8 of the
// first pages are not evaluated (the pages hint at it).
bool is_track_selective_mode(int code);

// Index into mode_names for an LNCV 2 code; nothing for 13..19, above 28, 66666, negative.
std::optional<int> mode_index_for_code(int code);
// Page the next button opens for a code: -1 none (also for no mode), 0 shuttle,
// 1 timed stop, 2 block point, 3 block-section memories, 4 two sensors, 5 entry, 6 exit.
int editor_kind_for_code(int code);

// The options that show a code on a mode-selection page (-1: that group untouched).
struct ModeOptions {
    bool valid = false; // false: the page deselects its functions and keeps the rest
    int funktion = -1;
    int anz_sensor = -1;
    int bahnhof = -1; // first-generation layout only
    bool automatic = false;
};
ModeOptions mode_options_first_layout(int code);
ModeOptions mode_options_second_layout(int code);

// First-generation store: fixed table over the selected buttons. Nothing when
// no row matches (LNCV 2 is then kept).
struct FirstLayoutChoice {
    std::array<bool, 7> funktion{};
    std::array<bool, 4> bahnhof{};
    std::array<bool, 2> sensor{};
    bool automatic = false;
};
std::optional<int> first_layout_mode_code(const FirstLayoutChoice &c);

// Second-generation store: sums the option Tags.
int second_layout_mode_code(int funktion_index, int funktion_tag, int sensor_tag, bool automatic);

// Tags the second-generation page gives opFunktion(0..10).
inline constexpr std::array<int, 11> kSecondLayoutFunctionTags{0, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Fills mode_names from texts 8757..8778 of the current language.
void load_mode_names();

// On the active mode-selection page.
void show_operating_mode();
void store_operating_mode();
// Layout of show/store: first for 8150, or 8372 without the second-generation flag.
bool operating_mode_first_layout();
