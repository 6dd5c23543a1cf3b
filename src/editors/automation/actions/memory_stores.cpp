/*
 * Turns the choices on the active page into the integers kept for the action memories. Most
 * settings are sums: option Tags are added up, seconds count 256 each and a position counts 8192.
 * The tab strips tell which memory is meant, and a tab outside its range ends the store before
 * anything is written. Two-sensor pages nest sensor, kind and function, while block-section pages
 * have one strip per kind and a fourth main tab for the wait memories. Both layouts share the
 * helpers for filters, function boxes and speed values.
 */
#include "editors/automation/actions/memory_stores.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_controls.h"
#include "editors/automation/actions/wait_memories.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/framework/input_helpers.h"
#include "services/programming_state.h" // expert_view
#include "services/working_state.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <cmath>
#include <optional>
#include <limits>

using namespace automation;
using namespace actions;

namespace
{
bool in(int v, int first, int last)
{
    return v >= first && v <= last;
}

// The function boxes carry the Tags 1, 2, 4 and so on, so the sum is a bit mask: the first and
// fourth box ticked give 1 + 8 = 9. A box that is not found adds nothing.
int sum_of_ticked_tags(QWidget *page, const char *name, int first, int count)
{
    int sum = 0;
    for (int i = first; i < first + count; ++i)
        if (QAbstractButton *b = button(page, name, i); is_on(b))
            sum += tag_value(b);
    return sum;
}

bool fifteen_categories_now()
{
    return fifteen_categories(current_article_code, lncv_values[15], lncv_values[16]);
}

// The filter value a choice stands for: the loco box for "Lok:", the list for
// the first category while the lists are in force, else the option's Tag.
// Nothing for a loco box beyond the loco addresses: it would read back as
// another filter or none ("-" gives 0, a memory not used).
std::optional<int> filter_choice(QWidget *page, int index, int first_of_group, int group_size, int memory)
{
    // k is the option's place within its memory. With a group starting at 90, index 95 gives 5,
    // the loco option, and index 97 gives 1, the first category of the next memory. Outside the
    // group, -1 matches neither special case.
    const int k = in(index, first_of_group, first_of_group + group_size - 1) ? (index - first_of_group) % 6 : -1;
    if (k == 5) {
        const int loco = box_value(text_box(page, "Text1", memory));
        return in(loco, 0, kLocoMax) ? std::optional<int>(loco) : std::nullopt;
    }
    if (k == 1 && fifteen_categories_now())
        return category_filter(list_position(page, "cmbKat", memory));
    return tag_value(button(page, "Option1", index));
}

// A sum of whole numbers and seconds x 256, kept within 32 bits.
int32_t clamp32(double v)
{
    // The limits are tested while the value is still a double, because converting one that does
    // not fit into int32_t is undefined behaviour.
    v = std::nearbyint(v);
    if (v >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (v <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Value and unit of speed row i; the value only within the unit's limit.
int store_speed_value(QWidget *page, int i)
{
    const int v = box_value(text_box(page, "Text3", 3 * i + 2));
    // Without a unit there is no limit to test against, so the value is not written and 0 is
    // returned as the unit.
    if (!any_chosen(page, "Option6", 3 * i, 3))
        return 0;
    const int unit = chosen_tag(page, "Option6", 3 * i, 3);
    if (in(v, 0, speed_limit(unit)))
        write_lncv(60 + i, v);
    // The unit is returned even when the value was over the limit. LNCV 60 + i then keeps its old
    // value while the caller still stores the unit.
    return unit;
}
} // namespace

// --- Two-sensor pages -------------------------------------------------------------

void store_sensor_row_filter(int index)
{
    QWidget *page = active_page();
    const int s = tab_of(page, "sstSensor");
    if (!in(s, 0, 1))
        return;
    const int g = tab_of(page, "sstSoGeMa", s);
    if (!in(g, 0, 2))
        return;
    const int t = tab_of(page, "sstFunktion", 3 * s + g);
    if (!in(t, 0, 4))
        return;
    // Each sensor holds five memories of each kind. Sensor 1, kind 2, function 3 is strip 5 and
    // memory 20 + 5 + 3 = 28; the 30 options of its strip start at 6 * 25 = 150.
    const int m = 10 * g + 5 * s + t;
    if (const auto v = filter_choice(page, index, 6 * (10 * g + 5 * s), 30, m))
        write_lncv(filter_lncv(m), *v);
}

// Sums up the whole row again, not just the box that changed. Index 70 belongs to row 5, so boxes
// 65 to 77 go into LNCV 35.
void store_sensor_rows_30(int index)
{
    QWidget *page = active_page();
    const int s = tab_of(page, "sstSensor");
    if (!((s == 0 && in(index, 0, 64)) || (s == 1 && in(index, 65, 129))))
        return;
    const int r = index / 13;
    write_lncv(30 + r, sum_of_ticked_tags(page, "Check3", 13 * r, kFunctionCount));
}

// The special-function strip of sensor s is sstFunktion 3 * s. The sum stays a double until
// clamp32, so a very large duration ends at the limit and does not overflow.
void store_sensor_rows_40()
{
    QWidget *page = active_page();
    const int s = tab_of(page, "sstSensor");
    if (!in(s, 0, 1))
        return;
    const int t = tab_of(page, "sstFunktion", 3 * s);
    if (!in(t, 0, 4))
        return;
    const int r = 5 * s + t;
    double v = chosen_tag(page, "Option3", 3 * r, 3);
    if (is_on(button(page, "Check2", r))) {
        const QLineEdit *duration = text_box(page, "Text4", r);
        v += (duration ? numeric_value(duration->text()) : 0.0) * 256 + kTimed;
    }
    write_lncv(40 + r, clamp32(v));
}

// Runs only while the speed tab is shown. Sensor 1 with function 2 is row 7: its value goes to
// LNCV 67 and its unit to LNCV 77, without direction or moment, which this page does not have.
void store_sensor_speed_rows()
{
    QWidget *page = active_page();
    const int s = tab_of(page, "sstSensor");
    if (!in(s, 0, 1) || tab_of(page, "sstSoGeMa", s) != 1)
        return;
    const int k = tab_of(page, "sstFunktion", 3 * s + 1);
    if (!in(k, 0, 4))
        return;
    const int j = 5 * s + k;
    write_lncv(70 + j, store_speed_value(page, j));
}

// --- Block-section pages ------------------------------------------------------------

namespace
{
void store_wait_filter(QWidget *page, int index)
{
    // 8372 run as the second generation follows 8151, as its page shows it.
    if (!wait_selector_article())
        return;
    if (!in(tab_of(page, "sstWarte"), 0, 7))
        return;
    // The address box and the loco option of a memory share one index, so both lead to the number
    // in the box.
    if (in(index, 110, 117)) {
        write_lncv(index, box_value(text_box(page, "txtWarteadr", index)));
        return;
    }
    // A list or an option names its own memory; while the lists are in force
    // the first category option stands for the memory's list.
    const int i = in(index, 30, 37) ? index + 80 : index % 1000;
    // List 33 gives memory 113 and option 3114 gives memory 114. An index that yields anything
    // else is dropped here, so no other LNCV is written.
    if (!in(i, 110, 117))
        return;
    if (in(index, 30, 37) || (index / 1000 == 1 && wait_selector_from_list()))
        write_lncv(i, category_filter(list_position(page, "cmbKat", i - 80)));
    else
        write_lncv(i, tag_value(button(page, "optWartezeit", index)));
}
} // namespace

void store_block_row_filter(int index)
{
    if (expert_view)
        return;
    QWidget *page = active_page();
    const int tab = tab_of(page, "sstMain");
    // The wait tab has to be dealt with first, since kStrips has names only for tabs 0 to 2.
    if (tab == 3) {
        store_wait_filter(page, index);
        return;
    }
    static const char *const kStrips[] = {"sstSonder", "sstGesch", "sstMagnet"};
    if (!in(tab, 0, 2))
        return;
    const int t = tab_of(page, kStrips[tab]);
    if (!in(t, 0, 9))
        return;
    // Main tab 1 with inner tab 4 is memory 14. Its kind owns options 60 to 119, and 89 is the
    // loco option of this memory.
    const int m = 10 * tab + t;
    if (const auto v = filter_choice(page, index, 60 * tab, 60, m))
        write_lncv(filter_lncv(m), *v);
}

void store_block_rows_30(int index)
{
    if (!in(index, 0, 129))
        return;
    const int r = index / 13;
    write_lncv(30 + r, sum_of_ticked_tags(active_page(), "Check3", 13 * r, kFunctionCount));
}

void store_block_special_function(int)
{
    QWidget *page = active_page();
    const int m = tab_of(page, "sstSonder");
    if (!in(m, 0, 9))
        return;
    // The Tags do not overlap, so the sum can be taken apart again: kind 8, direction 2 and moment
    // 4 give 14. Three seconds add 768 and kTimed, and position 1 adds 8192.
    double v = chosen_tag(page, "Option3", 3 * m, 3) + chosen_tag(page, "Option4", 3 * m, 3) +
               chosen_tag(page, "Option5", 2 * m, 2);
    if (is_on(button(page, "Check2", m)))
        v += box_value(text_box(page, "Text4", m)) * 256.0 + kTimed;
    // Only second-generation pages have the position list.
    if (is_second_generation_article())
        v += list_position(page, "cmbPosition", m) * 8192.0;
    write_lncv(40 + m, clamp32(v));
}

void store_block_speed_rows()
{
    QWidget *page = active_page();
    const int t = tab_of(page, "sstGesch");
    if (!in(t, 0, 9))
        return;
    const int m = 10 + t;
    const int unit = store_speed_value(page, t);
    // Unit, direction and moment share one value, at most 16 + 3 + 4 = 23. The options are found
    // through m = 10 + t, but the LNCV through t.
    write_lncv(70 + t, unit + chosen_tag(page, "Option4", 3 * m, 3) + chosen_tag(page, "Option5", 2 * m, 2));
}

// Any other kind is ignored.
void store_block_row_switch(int index, int kind)
{
    if (kind == 0 || kind == 1)
        store_row_switch_address(index, kind);
}

void store_block_magnet_rows()
{
    QWidget *page = active_page();
    const int k = tab_of(page, "sstMagnet");
    if (!in(k, 0, 9))
        return;
    const int m = 20 + k;
    write_lncv(100 + k, chosen_tag(page, "Option4", 3 * m, 3) + chosen_tag(page, "Option5", 2 * m, 2));
}
