#pragma once
// What the feedback modules' LNCVs mean. Shared by the editors and the printed report.
#include <QString>
#include <array>
#include <optional>

struct LncvTable;

// LNCV 20: three configuration bits, each a group of two options (index 0 cleared,
// index 1 set). valid is false for values the window leaves as they are (66666, above 7).
struct FeedbackOptions {
    bool valid = false;
    std::array<int, 3> chosen{}; // chosen index per group
};
FeedbackOptions decode_feedback_lncv20(int value);
// A group without a chosen option (before the first fill of an empty module) gives 0.
int encode_feedback_lncv20(const std::array<std::optional<int>, 3> &chosen);

// The start-up time of LNCV 19 (steps of 0.5 s) as the slider's display and as the fill
// shows it, in the user's number format.
QString startup_time_slider_text(int value);
QString startup_time_fill_text(int value);

// Inputs of the module (8 or 16), 0 for other article codes.
int feedback_inputs(int article_code);
bool feedback_has_switch_commands(int article_code);
