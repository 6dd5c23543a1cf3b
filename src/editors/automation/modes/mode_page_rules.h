#pragma once
// What the mode-selection pages of both generations decide from the article
// code, LNCV 2 and LNCV 16 alone: pure tables shared by the pages and tests.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The general-option boxes 0..5 and the startup-time controls (Frame8, Label6,
// Slider1) enabled or disabled; nothing where a control stays as it is.
struct GeneralOptionEnables {
    std::optional<std::array<bool, 6>> boxes;
    std::optional<bool> startup;
};
GeneralOptionEnables general_option_enables(int article_code, int32_t lncv2, int32_t lncv16);

// The second generation's layout per article family.
struct FamilyLayout {
    bool detector_wording = false;        // sensor options and labels speak of detectors
    bool speed_and_software_shown = true; // Frame6 and Frame10
    std::optional<bool> startup_enabled;  // nothing: set_AllgOptions decides
    int railcom_caption = 0;              // Frame4 caption text (0: as loaded)
    bool feedback_shown = false;          // cmdRueckmelder, Text, Label9
    int option4_caption = 1662;           // chkAllgOpt(4)
    bool family_frames_shown = false;     // Frame4 and Frame5
    bool functions_9_10_enabled = true;   // opFunktion(9), opFunktion(10)
    int software_option = -1;             // optSWversion to select (-1: untouched)
    int first_mode_name_text = 1651;      // mode_names 0..3 from this text on
};
FamilyLayout family_layout(int article_code, int32_t lncv16);

// The largest numbers the boxes take: a sensor address (LNCV 0 and 1), a
// RailCom byte count (LNCV 17, and 14 on the 814x family).
inline constexpr int kLargestSensorAddress = 65535;
inline constexpr int kLargestRailComBytes = 255;

bool is_814x_family(int article_code);
// Software 2.0.5 or later: LNCV 16 holds a value of at least 205.
bool has_new_software(int32_t lncv16);

// editor_kind set by a second-generation function option (-1: the sensor option decides).
int second_generation_editor_kind(int function_index);
// The window the next button opens for editor_kind (empty: none).
QString next_page_window(int generation, int kind);

// The feedback properties page: how a fill shows LNCV n, and what a box stores.
struct FeedbackRowShown {
    QString text;
    int state = -1; // option to select: 0 red, 1 green, -1 leave the options
};
bool is_feedback_accessory_row(int n);
FeedbackRowShown feedback_row_shown(int n, int32_t value);
// How a fill shows the report address (LNCV 150).
QString feedback_report_text(int32_t value);
// The first of the two message texts when the value is over the row's limit, else 0.
int feedback_limit_message(int n, int value);
// The LNCV value a box stores: plain rows the number, accessory rows the number
// followed by the state digit. Nothing for a negative number.
std::optional<int32_t> feedback_store_value(int n, int value, int state_digit);

// The speed-step tables: values on the 128-step scale for steps 1..N of a
// 14, 27, 28 or 31-step system (empty for other systems).
const std::array<int, 4> &speed_step_systems();
std::vector<int> speed_step_values(int steps);
