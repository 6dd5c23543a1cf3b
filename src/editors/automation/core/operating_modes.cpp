/*
 * Translates LNCV 2 codes to and from the option buttons of a mode-selection page, and maps them
 * to a caption index and an editor page. show_operating_mode decodes lncv_values[2] and
 * store_operating_mode encodes the buttons, both in the layout that operating_mode_first_layout
 * picks. Both also move mode_index along, which keeps its last value when a code is unknown. The
 * captions in mode_names stay empty until load_mode_names has run.
 */
#include "editors/automation/core/operating_modes.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/module_generation.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>

using namespace automation;

std::array<QString, kModeCount> mode_names;
int mode_index = 0;
int editor_kind = -1;

bool is_track_selective_mode(int code)
{
    return code == 11 || code == 12 || code == 27 || code == 28;
}

std::optional<int> mode_index_for_code(int code)
{
    if (code >= 0 && code <= 3)
        return code;
    // From here on, manual codes take the even slots and automatic codes the odd ones, so the two
    // variants of a function sit side by side: code 4 gives 4 and code 20 gives 5, code 12 gives
    // 20 and code 28 gives 21.
    if (code >= 4 && code <= 12)
        return 2 * code - 4;
    if (code >= 20 && code <= 28)
        return 2 * code - 35;
    return std::nullopt;
}

int editor_kind_for_code(int code)
{
    // Folds the automatic codes 20..28 onto 4..12, so both variants of a function open the same
    // page.
    const int f = code >= 20 ? code - 16 : code;
    // Must come before the switch, whose default would otherwise return 6 for 13..19, negative
    // codes and everything above 28.
    if (!mode_index_for_code(code))
        return -1;
    switch (f) {
    case 0:
    case 1:
        return -1;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
    case 5:
        return 0;
    case 6:
        return 1;
    case 7:
        return 2;
    case 8:
        return 5;
    default:
        return 6; // 9..12, the exit managers
    }
}

ModeOptions mode_options_first_layout(int code)
{
    ModeOptions o;
    if (code >= 0 && code <= 3) {
        // The quotient picks the function and the remainder the sensor option: code 3 gives
        // funktion 1, anz_sensor 1.
        o.funktion = code / 2;
        o.anz_sensor = code % 2;
    } else if (code >= 4 && code <= 7) {
        o.funktion = code - 2;
    } else if (code >= 8 && code <= 10) {
        o.funktion = 6;
        o.bahnhof = code - 7;
    } else if (code >= 20 && code <= 22) {
        o.funktion = code - 18;
    } else if (code == 23) {
        // Code 23 is shown as funktion 6 with bahnhof 0, while its manual counterpart 7 is shown
        // as funktion 5. first_layout_mode_code accepts either form for both codes.
        o.funktion = 6;
        o.bahnhof = 0;
    } else if (code >= 24 && code <= 26) {
        o.funktion = 6;
        o.bahnhof = code - 23;
    } else {
        // Codes 11, 12, 27 and 28 also end here, as this layout has no options for them.
        return o;
    }
    o.valid = true;
    o.automatic = code >= 20;
    return o;
}

ModeOptions mode_options_second_layout(int code)
{
    ModeOptions o;
    if (code >= 0 && code <= 3) {
        o.funktion = code / 2;
        o.anz_sensor = code % 2;
    } else if (code >= 4 && code <= 12) {
        o.funktion = code - 2;
    } else if (code >= 20 && code <= 28) {
        o.funktion = code - 18;
    } else {
        return o;
    }
    o.valid = true;
    o.automatic = code >= 20;
    return o;
}

std::optional<int> first_layout_mode_code(const FirstLayoutChoice &c)
{
    const auto F = [&](int i) { return c.funktion[static_cast<size_t>(i)]; };
    const auto B = [&](int i) { return c.bahnhof[static_cast<size_t>(i)]; };
    const auto S = [&](int i) { return c.sensor[static_cast<size_t>(i)]; };
    const bool A = c.automatic;
    // The order of the rows matters. Automatic rows come first because the later ones do not test
    // A: with F(6) and B(3) set, A gives 26, and only without A is 10 reached. Functions 0 and 1
    // have no automatic row, so A does not affect them.
    if (F(6) && A && B(3))
        return 26;
    if (F(6) && A && B(2))
        return 25;
    if (F(6) && A && B(1))
        return 24;
    if ((F(6) && A && B(0)) || (A && F(5)))
        return 23;
    if (A && F(4))
        return 22;
    if (A && F(3))
        return 21;
    if (A && F(2))
        return 20;
    if (F(6) && B(3))
        return 10;
    if (F(6) && B(2))
        return 9;
    if (F(6) && B(1))
        return 8;
    if (F(1) && S(1))
        return 3;
    if (F(1) && S(0))
        return 2;
    if (F(0) && S(1))
        return 1;
    if (F(0) && S(0))
        return 0;
    if ((F(6) && B(0)) || F(5))
        return 7;
    if (F(4))
        return 6;
    if (F(3))
        return 5;
    if (F(2))
        return 4;
    return std::nullopt;
}

int second_layout_mode_code(int funktion_index, int funktion_tag, int sensor_tag, bool automatic)
{
    // Function Tags 4..12 become 20..28. The sensor option plays no part here.
    if (automatic)
        return funktion_tag + 16;
    // From index 4 on the Tag is already the code. Below that the sensor Tag is added, so function
    // Tag 2 with sensor Tag 1 gives 3.
    if (funktion_index >= 4)
        return funktion_tag;
    return sensor_tag + funktion_tag;
}

void load_mode_names()
{
    for (int k = 0; k < kModeCount; ++k)
        mode_names[static_cast<size_t>(k)] = get_text(kFirstModeNameText + k);
}

bool operating_mode_first_layout()
{
    return current_article_code == 8150 || (current_article_code == 8372 && !queried_module_gen2);
}

void show_operating_mode()
{
    QWidget *page = active_page();
    const bool first = operating_mode_first_layout();
    const int v = lncv_values[2];
    const ModeOptions o = first ? mode_options_first_layout(v) : mode_options_second_layout(v);
    if (!o.valid) {
        // Highest opFunktion index of the layout: seven buttons in the first, eleven in the
        // second.
        const int last = first ? 6 : 10;
        for (int i = 0; i <= last; ++i)
            set_on(button(page, "opFunktion", i), false);
        return;
    }
    set_on(button(page, "opFunktion", o.funktion), true);
    if (o.anz_sensor >= 0)
        set_on(button(page, "opAnzSensor", o.anz_sensor), true);
    if (o.bahnhof >= 0)
        set_on(button(page, "opBahnhof", o.bahnhof), true);
    set_on(button(page, "chkAuto"), o.automatic);
    // The dereference relies on mode_index_for_code knowing every code that either layout marks
    // valid. Extend both together.
    mode_index = *mode_index_for_code(v);
}

void store_operating_mode()
{
    QWidget *page = active_page();
    std::optional<int> code;
    if (operating_mode_first_layout()) {
        // Written before the buttons are read, so LNCV 19 becomes 1 even when no table row matches
        // and LNCV 2 is kept.
        lncv_values[19] = 1;
        FirstLayoutChoice c;
        for (int i = 0; i < 7; ++i)
            c.funktion[static_cast<size_t>(i)] = is_on(button(page, "opFunktion", i));
        for (int i = 0; i < 4; ++i)
            c.bahnhof[static_cast<size_t>(i)] = is_on(button(page, "opBahnhof", i));
        for (int i = 0; i < 2; ++i)
            c.sensor[static_cast<size_t>(i)] = is_on(button(page, "opAnzSensor", i));
        c.automatic = is_on(button(page, "chkAuto"));
        code = first_layout_mode_code(c);
    } else {
        // With no function button on, f stays 0 and the Tag of the first option is used; the
        // sensor index s below works the same way.
        int f = 0;
        for (int i = 0; i <= 10; ++i) {
            if (is_on(button(page, "opFunktion", i))) {
                f = i;
                break;
            }
        }
        if (!button(page, "opFunktion", f))
            return; // no function options on this page: nothing to read
        int s = 0;
        for (int i = 0; i <= 1; ++i) {
            if (is_on(button(page, "opAnzSensor", i))) {
                s = i;
                break;
            }
        }
        code = second_layout_mode_code(f, tag_value(button(page, "opFunktion", f)),
                                       tag_value(button(page, "opAnzSensor", s)), is_on(button(page, "chkAuto")));
    }
    if (!code)
        return;
    lncv_values[2] = *code;
    // LNCV 2 takes the new code in any case, but mode_index follows only if the code is in the
    // table.
    if (const auto index = mode_index_for_code(*code))
        mode_index = *index;
}
