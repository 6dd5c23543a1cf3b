/*
 * Maps the article code, LNCV 2 and LNCV 16 to the enables, captions, page names and stored values
 * the mode pages work with. The functions read their arguments alone and touch no control, so the
 * pages apply the results. They build on one another: the article family and the software test
 * feed both the option enables and the layout, and the accessory-row test steers how a feedback
 * row is shown, limited and stored. A missing LNCV arrives as kNoValue and is tested before its
 * number is used.
 */
#include "editors/automation/modes/mode_page_rules.h"

#include "services/working_state.h"

#include <vector>

namespace
{
using Boxes = std::array<bool, 6>;
} // namespace

bool is_814x_family(int article_code)
{
    return article_code == 8140 || article_code == 8141 || article_code == 8149;
}

bool has_new_software(int32_t lncv16)
{
    // 204 is still old software and 205 is new; a missing value counts as old.
    return lncv16 != kNoValue && lncv16 >= 205;
}

GeneralOptionEnables general_option_enables(int article_code, int32_t lncv2, int32_t lncv16)
{
    // Both optionals start empty, so an early return leaves the boxes and the startup controls as
    // they are.
    GeneralOptionEnables e;
    // Decided before the kNoValue test because this article's boxes do not depend on LNCV 2.
    if (article_code == 8372) {
        e.boxes = Boxes{true, true, true, false, false, false};
        return e;
    }
    if (lncv2 == kNoValue)
        return e;
    if (is_814x_family(article_code)) {
        // For 8149, LNCV 2 = 3 enables boxes 0, 4 and 5, 2 enables box 0 alone, and 7 enables
        // boxes 0, 2 and 3. The startup part stays empty here; family_layout enables those
        // controls.
        if (lncv2 == 1 || lncv2 == 3)
            e.boxes = Boxes{true, false, false, false, true, true};
        else if (lncv2 == 0 || lncv2 == 2)
            e.boxes = Boxes{true, false, false, false, false, false};
        else
            e.boxes = Boxes{true, false, true, true, false, false};
        return e;
    }
    if (article_code == 8151) {
        const bool automatic = lncv2 > 3;
        if (!has_new_software(lncv16)) {
            e.boxes = Boxes{true, true, automatic, false, false, false};
            e.startup = false;
        } else {
            // With LNCV 2 = 2 and LNCV 16 = 210 this enables boxes 0, 1 and 4; with LNCV 2 = 5
            // boxes 2 and 3 join them.
            e.boxes = Boxes{true, true, automatic, automatic, lncv2 != 0 && lncv2 != 1, false};
            e.startup = true;
        }
    }
    return e;
}

FamilyLayout family_layout(int article_code, int32_t lncv16)
{
    FamilyLayout f;
    if (is_814x_family(article_code)) {
        f.detector_wording = true;
        f.speed_and_software_shown = false;
        f.startup_enabled = true;
        f.railcom_caption = article_code == 8140 ? 1658 : 1659;
        f.feedback_shown = article_code != 8140;
        f.option4_caption = 1661;
        f.family_frames_shown = true;
        f.first_mode_name_text = 1647;
        return f;
    }
    // Outside the family the software version alone decides, so a missing LNCV 16 selects option 0
    // and disables functions 9 and 10.
    const bool new_software = has_new_software(lncv16);
    f.functions_9_10_enabled = new_software;
    f.software_option = new_software ? 1 : 0;
    return f;
}

int second_generation_editor_kind(int i)
{
    if (i == 2 || i == 3)
        return 0;
    if (i == 4)
        return 1;
    if (i == 5)
        return 2;
    if (i == 6)
        return 5;
    if (i >= 7 && i <= 10)
        return 6;
    // Functions 0 and 1 end here; sensor_chosen_second then sets kind 3 or 4.
    return -1;
}

QString next_page_window(int generation, int kind)
{
    static const char *const first[] = {"frmPe",     "frmAuf",     "frmBlo",    "frmBlo2",
                                        "frmSensor", "frmEinfahr", "frmAusfahr"};
    static const char *const second[] = {"frm81510_8", "frm81510_3", "frm81510_1", "frm81510_2",
                                         "frm81510_9", "frm81510_6", "frm81510_4"};
    // The kind is used directly as an index, so this range must match the seven entries of both
    // tables. A kind of -1 gives an empty name.
    if (kind < 0 || kind > 6 || (generation != 1 && generation != 2))
        return {};
    return QLatin1String((generation == 1 ? first : second)[kind]);
}

bool is_feedback_accessory_row(int n)
{
    return (n >= 133 && n <= 136) || (n >= 143 && n <= 146);
}

FeedbackRowShown feedback_row_shown(int n, int32_t value)
{
    if (value == kNoValue || value < 1)
        return {QStringLiteral("-"), -1};
    const QString text = QString::number(value);
    if (!is_feedback_accessory_row(n))
        return {text, -1};
    // The last decimal digit carries the state: 1231 is shown as 123 with state 1, while 1235
    // stays whole and leaves the options alone.
    const int digit = value % 10;
    if (digit == 0 || digit == 1)
        return {text.left(text.size() - 1), digit};
    return {text, -1};
}

QString feedback_report_text(int32_t value)
{
    return value == kNoValue || value <= 0 ? QStringLiteral("-") : QString::number(value);
}

int feedback_limit_message(int n, int v)
{
    // The limits differ in kind: 2048 still passes for row 150, but 4096 is already too large for
    // row 130.
    if (n == 150)
        return v > 2048 ? 1777 : 0;
    if (n == 130 || n == 140)
        return v >= 4096 ? 1779 : 0;
    if (n == 131 || n == 132 || n == 137 || n == 141 || n == 142 || n == 147)
        return v >= 256 ? 1781 : 0;
    if (is_feedback_accessory_row(n))
        return v > 2048 ? 1783 : 0;
    return 0;
}

std::optional<int32_t> feedback_store_value(int n, int value, int state_digit)
{
    if (value < 0)
        return std::nullopt;
    if (!is_feedback_accessory_row(n))
        return value;
    // Reverses the split in feedback_row_shown: 123 with state 1 becomes 1231, with state 0 it
    // becomes 1230. A state of -1 is stored as 1.
    return value * 10 + (state_digit == 0 ? 0 : 1);
}

const std::array<int, 4> &speed_step_systems()
{
    static const std::array<int, 4> systems{14, 27, 28, 31};
    return systems;
}

std::vector<int> speed_step_values(int steps)
{
    // Step n stands at index n - 1, so each list must keep exactly as many entries as its system
    // has steps: step 3 of 14 is 19.
    switch (steps) {
    case 14:
        return {2, 10, 19, 29, 38, 48, 57, 67, 76, 86, 95, 105, 114, 124};
    case 27:
        return {2,  8,  13, 17, 22, 26, 31, 35, 40,  44,  49,  53,  58, 62,
                67, 71, 76, 80, 85, 89, 94, 98, 103, 107, 112, 116, 121};
    case 28:
        return {2,  7,  11, 16, 20, 25, 29, 34, 38,  43,  47,  52,  56,  61,
                65, 70, 74, 79, 83, 88, 92, 97, 101, 106, 110, 115, 119, 124};
    case 31:
        return {2,  8,  12, 16, 20, 24, 28, 32, 36,  40,  44,  48,  52,  56,  60, 64,
                68, 72, 76, 80, 84, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124};
    default:
        return {};
    }
}
