/*
 * Checks what has been typed into an address, group or route box and stores it through the
 * callback of the page type concerned. The handlers differ in control names, indexes, message
 * numbers and store function; two shared routines do the work, and the last two functions open
 * them to other pages. Each routine first decides whether there is anything to check, then either
 * refuses the entry with a message and a shortened text, or stores it and afterwards updates the
 * modified state.
 */
#include "editors/automation/core/switch_validators.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/switch_outputs.h"
#include "services/change_tracking.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace automation;

namespace
{
const QString kDash = QStringLiteral("-");

// The box to check, or nullptr when there is nothing to check yet.
QLineEdit *box_to_check(const char *name, int index, int key_code)
{
    // Return, an empty box and a lone dash all end the check silently, without storing. Emptying a
    // box therefore leaves the LNCV at its previous value.
    if (key_code == kKeyReturn)
        return nullptr;
    QLineEdit *box = text_box(active_page(), name, index);
    if (!box || box->text().isEmpty() || box->text() == kDash)
        return nullptr;
    return box;
}

// The set state option of an entry: kind (0 red/green, 1 occupied/free) and
// the index of the option within its control array.
struct StateChoice {
    int kind = -1;
    int option = -1;
};
// Returns the real control index, not the position in the pair, because stores address the options
// by it. With first_index 3 and step 100 the candidates are 3 and 103. If options of both kinds
// were on at the same position, red/green would win.
StateChoice chosen_state(QWidget *page, const char *red_green, const char *occupied_free, int first_index, int step = 1)
{
    for (int i = 0; i < 2; ++i) {
        if (is_on(button(page, red_green, first_index + i * step)))
            return {0, first_index + i * step};
        if (is_on(button(page, occupied_free, first_index + i * step)))
            return {1, first_index + i * step};
    }
    return {};
}

// The shared steps of the three address boxes. store gets kind and option.
void check_address(const char *box_name, int index, int key_code, const char *red_green, const char *occupied_free,
                   int first_option, int too_large_text, int no_state_text,
                   const std::function<void(const StateChoice &, QLineEdit *)> &store, int option_step = 1)
{
    QLineEdit *box = box_to_check(box_name, index, key_code);
    if (!box)
        return;
    const QString text = box->text();
    // Length is tested before the state, so five characters are reported as too large even when no
    // option is chosen. It counts characters, not value: 00012 is refused as well.
    if (text.size() > 4) {
        refuse_entry(box, text.left(3), get_text(too_large_text));
        return;
    }
    const StateChoice state = chosen_state(active_page(), red_green, occupied_free, first_option, option_step);
    if (state.kind < 0) {
        refuse_entry(box, kDash, get_text(no_state_text));
        return;
    }
    const int v = box_value(box);
    // The limit depends on the chosen option, which is why the state must be known first: 2001
    // passes for a feedback but is cut to 200 for an accessory. These bounds match those of
    // encode_switch_state, so a number that passes can also be encoded.
    const int limit = state.kind == 0 ? 2000 : 2048;
    if (v < 1 || v > limit) {
        refuse_entry(box, text.left(3), get_text(too_large_text));
        return;
    }
    // The store comes first so that the modified state is worked out from the new value.
    store(state, box);
    update_modified_state();
}

// The shared steps of the group and route boxes.
void check_group_or_route(const char *box_name, int index, int key_code, int limit, const QString &message,
                          const std::function<void()> &store)
{
    QLineEdit *box = box_to_check(box_name, index, key_code);
    if (!box)
        return;
    // Below 0 lies no group or route either: its box's message refuses it too,
    // where the store would take it for none without a word.
    const int v = box_value(box);
    // 0 is let through to the store. For the two switch outputs it counts as an incomplete route
    // there and changes nothing. With limit 16, an entry of 17 is refused and cut to 1.
    if (v > limit || v < 0) {
        refuse_entry(box, box->text().left(1), message);
        return;
    }
    store();
    update_modified_state();
}

// Puts the control index less one between two texts, so index 22 is reported as 21.
QString manager_message(int first, int index, int second)
{
    return get_text(first) + QString::number(index - 1) + get_text(second);
}
} // namespace

void validate_switch_output_address(int index, int key_code, int)
{
    if (index != 0 && index != 1)
        return;
    const bool first = index == 0;
    // Each output has its own named option pair, so both start at option 0, whereas the box index
    // tells the outputs apart.
    check_address("Text2", index, key_code, first ? "opRG1" : "opRG2", first ? "opBelfr1" : "opBelfr2", 0, 8664, 8665,
                  [first](const StateChoice &s, QLineEdit *box) {
                      if (first)
                          store_switch_output_1(s.kind, s.option);
                      else
                          store_switch_output_2(s.kind, s.option);
                      // Only an accessory address is copied to the second box; a feedback address
                      // leaves that box as it was.
                      if (s.kind == 0)
                          set_text(text_box(active_page(), first ? "Text4" : "Text5"), box->text());
                  });
}

void validate_group_entry(int, int key_code, int)
{
    // Kind 2 makes the store read group and route together, so either box may be filled first: the
    // first one typed stores nothing until the other holds a number too. The option index 0 is not
    // used for a route.
    check_group_or_route("txtGruppe", 0, key_code, 3, get_text(8666), [] { store_switch_output_1(2, 0); });
}

void validate_route_entry(int, int key_code, int)
{
    check_group_or_route("txtStr", 0, key_code, 16, get_text(8667), [] { store_switch_output_1(2, 0); });
}

void validate_group2_entry(int, int key_code, int)
{
    check_group_or_route("txtGruppe2", 0, key_code, 3, get_text(8668), [] { store_switch_output_2(2, 0); });
}

void validate_route2_entry(int, int key_code, int)
{
    check_group_or_route("txtStr2", 0, key_code, 16, get_text(8669), [] { store_switch_output_2(2, 0); });
}

void validate_manager_switch_address(int index, int key_code, int)
{
    // The box index is also the index of the first option, so box 20 goes with options 20 and 21.
    // This store takes the option before the kind, the reverse of the switch output stores.
    check_address("Text2", index, key_code, "opRG1", "opBelfr1", index, 8670, 8671,
                  [](const StateChoice &s, QLineEdit *) { store_manager_switch_entry(s.option, s.kind); });
}

void validate_manager_group_entry(int index, int key_code, int)
{
    // The store gets the index of the box just typed in, with kind 2 for a route; the route box's
    // handler makes the same call.
    check_group_or_route("txtGruppe", index, key_code, 3, manager_message(8679, index, 8680),
                         [index] { store_manager_switch_entry(index, 2); });
}

void validate_manager_route_entry(int index, int key_code, int)
{
    check_group_or_route("txtStr", index, key_code, 16, manager_message(8681, index, 8682),
                         [index] { store_manager_switch_entry(index, 2); });
}

void validate_block_group_entry(int index, int key_code, int)
{
    check_group_or_route("txtGruppe", index, key_code, 3, get_text(8672),
                         [index] { store_row_switch_address(index, 2); });
}

void validate_block_route_entry(int index, int key_code, int)
{
    check_group_or_route("txtStr", index, key_code, 16, get_text(8673),
                         [index] { store_row_switch_address(index, 2); });
}

void validate_bypass_address(int index, int key_code, int)
{
    // Option and kind are passed in this order here too, and the options again start at the box's
    // own index.
    check_address("txtUmfahr", index, key_code, "opRG", "opBelfr", index, 8674, 8675,
                  [](const StateChoice &s, QLineEdit *) { store_bypass_switch_address(s.option, s.kind); });
}

void check_switch_address(const char *box_name, int index, int key_code, const char *red_green,
                          const char *occupied_free, int first_option, int option_step, int too_large_text,
                          int no_state_text, const std::function<void(int kind, int option)> &store)
{
    // Capturing store by reference is enough because check_address calls the lambda before it
    // returns and does not keep it.
    check_address(
        box_name, index, key_code, red_green, occupied_free, first_option, too_large_text, no_state_text,
        [&store](const StateChoice &s, QLineEdit *) { store(s.kind, s.option); }, option_step);
}

void check_switch_route_box(const char *box_name, int index, int key_code, int limit, const QString &message,
                            const std::function<void()> &store)
{
    check_group_or_route(box_name, index, key_code, limit, message, store);
}
