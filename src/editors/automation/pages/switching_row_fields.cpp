/*
 * Builds and runs the switching part of one action memory: a kind, a state, and either an address
 * or a route group and number. The controls of a row share the base index b, and the last digit of
 * an option's index tells which choice it is. A kind click only rearranges the row; the entry is
 * stored from a state click or an address edit, once state and address fit together. The box event
 * handler filters keys and puts back the dash for values out of range. The page is searched by
 * name each time, so no widget pointers are kept between events.
 */
#include "editors/automation/pages/switching_row_fields.h"

#include "editors/automation/actions/action_codecs.h"
#include "editors/automation/actions/memory_box_texts.h"
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/switch_outputs.h" // option_pair_state
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/memory_page_widgets.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/input_helpers.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace automation;

namespace
{
const QString kDash = QStringLiteral("-");

QAbstractButton *btn(EditorForm &page, const char *name, int index)
{
    return page.control_as<QAbstractButton>(QLatin1String(name), index);
}

QLineEdit *box(EditorForm &page, const char *name, int index)
{
    return page.control_as<QLineEdit>(QLatin1String(name), index);
}

// Kind 0 (red or green) ends at 2000 and kind 1 (occupied or free) at 2048. The focus-out limits
// in switching_box_event must stay the same as these.
int address_limit(int kind)
{
    return kind == 0 ? 2000 : 2048;
}
} // namespace

void build_switching_row(QWidget *entry, QWidget *kinds, int b)
{
    using namespace memory_page;
    auto *g = new QHBoxLayout(entry);
    auto *kv = new QVBoxLayout(kinds);
    static const char *const kKindTags[] = {"M", "R", "F"};
    QRadioButton *route_kind = nullptr;
    for (int k = 0; k < 3; ++k) {
        auto *kind = named(new QRadioButton(kinds), "opSchalt1", b + k);
        kind->setProperty("Tag", QLatin1String(kKindTags[k]));
        kv->addWidget(kind);
        // After the loop this points to the last option, the route kind, which the box text below
        // needs.
        route_kind = kind;
    }
    g->addWidget(kinds);
    // red 0, green 1; occupied 3, free 2
    auto *states = new QWidget(entry);
    // Radio buttons exclude each other within one parent. The four states therefore share a widget
    // of their own, apart from the kinds, so that choosing a state does not clear the kind.
    auto *st = new QVBoxLayout(states);
    option(states, st, "opRG1", b, 0);
    option(states, st, "opRG1", b + 1, 1);
    option(states, st, "opBelfr1", b, 3);
    option(states, st, "opBelfr1", b + 1, 2);
    g->addWidget(states);
    auto *boxes = new QGridLayout;
    static const char *const kLabels[3] = {"Label6", "Label7", "Label8"};
    static const char *const kBoxes[3] = {"Text2", "txtGruppe", "txtStr"};
    static QString (*const kShown[3])(int64_t) = {&actions::row_address_text, &actions::row_group_text,
                                                  &actions::row_route_text};
    // Undoes the base index b = 900 + 10 k: b = 930 gives LNCV 93.
    const int lncv = 90 + (b - 900) / 10;
    for (int r = 0; r < 3; ++r) {
        boxes->addWidget(named(new QLabel(entry), kLabels[r], b), r, 0);
        QLineEdit *box = dash_box(entry, kBoxes[r], b);
        // Once left a box shows the entry held, not what its keys refused. A route
        // is held once both its group and its number are in: while the row is
        // being made a route, the part typed so far stays in its box.
        stands_for_lncvs(box, {lncv}, [box, lncv, route_part = r > 0, route_kind, shown = kShown[r]] {
            // Read at the time of leaving, not when the row is built, so the box shows the value
            // then in force.
            const int32_t held = lncv_values[lncv];
            if (route_part && route_kind->isChecked() &&
                actions::classify_row_entry(held).kind != actions::RowEntry::Route)
                return box->text();
            return shown(held);
        });
        boxes->addWidget(box, r, 1);
    }
    g->addLayout(boxes);
    g->addStretch(1);
}

// The row is found by dropping the last digit: index 932 is row 930 with k = 2, the route kind.
// States of the kinds not chosen are switched off as well as disabled, so that
// switching_address_edited cannot take a leftover state for the current one.
void switching_kind_clicked(EditorForm &page, int index)
{
    const int row = index - index % 10;
    const int k = index % 10;
    for (int i = 0; i < 2; ++i) {
        QAbstractButton *rg = btn(page, "opRG1", row + i);
        QAbstractButton *bf = btn(page, "opBelfr1", row + i);
        set_enabled(rg, k == 0);
        set_enabled(bf, k == 1);
        if (k != 0)
            set_on(rg, false);
        if (k != 1)
            set_on(bf, false);
    }
    QLineEdit *address = box(page, "Text2", row);
    if (k == 2)
        set_text(address, kDash);
    set_enabled(address, k != 2);
    set_enabled(page.control(QStringLiteral("Label6"), row), k != 2);
    set_enabled(page.control(QStringLiteral("Label7"), row), k == 2);
    set_enabled(page.control(QStringLiteral("Label8"), row), k == 2);
    QLineEdit *group = box(page, "txtGruppe", row);
    QLineEdit *route = box(page, "txtStr", row);
    set_enabled(group, k == 2);
    set_enabled(route, k == 2);
    // A new route starts at the group box, which is emptied for typing; for the other kinds both
    // route boxes go back to the dash.
    if (k == 2) {
        group->clear();
        group->setFocus();
    } else {
        set_text(group, kDash);
        set_text(route, kDash);
    }
}

// The index keeps the state in its last digit, so it is passed on whole when storing: row is red
// or occupied, row + 1 is green or free.
void switching_state_clicked(EditorForm &page, int index, int kind, const SwitchingRowTexts &texts)
{
    const int row = index - index % 10;
    // Set before the checks, so the shared row number changes even when nothing is stored.
    option_pair_state = row;
    QLineEdit *address = box(page, "Text2", row);
    const int v = box_value(address);
    // With no address yet, only the opposite pair is cleared and the clicked state stays on, ready
    // for switching_address_edited to store once digits arrive.
    if (v == 0) {
        const char *other = kind == 0 ? "opBelfr1" : "opRG1";
        set_on(btn(page, other, row), false);
        set_on(btn(page, other, row + 1), false);
        address->clear();
        address->setFocus();
        return;
    }
    // Beyond its kind's range an address would read back as another entry.
    if (v < 1 || v > address_limit(kind)) {
        range_message(get_text(texts.out_of_range));
        return;
    }
    store_row_switch_address(index, kind);
    refresh_modified_state_now();
}

// Runs on each edit of the address. An empty box or a lone dash is not an entry and leaves the
// stored value as it is.
void switching_address_edited(EditorForm &page, int row, const SwitchingRowTexts &texts)
{
    QLineEdit *address = box(page, "Text2", row);
    if (address->text().isEmpty() || address->text() == kDash)
        return;
    if (address->text().size() > 4)
        address->setText(address->text().left(4));
    int index = 0, kind = 0;
    // Kind and state are recovered from whichever option is on. The red and green pair is asked
    // first, then occupied and free.
    if (is_on(btn(page, "opRG1", row)) || is_on(btn(page, "opRG1", row + 1))) {
        index = is_on(btn(page, "opRG1", row)) ? row : row + 1;
        kind = 0;
    } else if (is_on(btn(page, "opBelfr1", row)) || is_on(btn(page, "opBelfr1", row + 1))) {
        index = is_on(btn(page, "opBelfr1", row)) ? row : row + 1;
        kind = 1;
    } else {
        // Without a state the address cannot be encoded, so the box is handed back with a dash and
        // the message.
        refuse_entry(address, kDash, get_text(texts.no_state));
        return;
    }
    const int v = box_value(address);
    // The last digit is what took the number out of range, so the first three are offered back:
    // 2500 with red chosen exceeds 2000 and becomes 250.
    if (v < 1 || v > address_limit(kind)) {
        refuse_entry(address, address->text().left(3), get_text(texts.out_of_range));
        return;
    }
    store_row_switch_address(index, kind);
    refresh_modified_state_now();
}

bool switching_box_event(EditorForm &page, QLineEdit *b, const QString &name, int index, QEvent *event)
{
    const bool group = name == QLatin1String("txtGruppe");
    const bool address = name == QLatin1String("Text2");
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // True swallows the key. The group box passes only the digits 0 to 3, code 8 and keys
        // whose code is -1; the other boxes use the general numeric filter.
        if (group) {
            const int c = classic_key_code(key);
            return c != -1 && c != 8 && !(c >= '0' && c <= '3');
        }
        return numeric_key_discarded(key);
    }
    case QEvent::FocusIn:
        if (address)
            select_or_clear_numeric_text(b);
        else if (box_value(b) == 0)
            b->clear();
        break;
    case QEvent::FocusOut: {
        // A 0 can be typed but is no valid value, so leaving replaces it with the dash. An address
        // is judged by the chosen kind: 2010 becomes a dash under the first kind and stays under
        // the second. With neither chosen, the address is not checked. The event itself is not
        // consumed.
        const int v = box_value(b);
        bool dash = false;
        if (group)
            dash = v < 1 || v > 3;
        else if (name == QLatin1String("txtStr"))
            dash = v < 1 || v > 16;
        else if (address)
            dash = (is_on(btn(page, "opSchalt1", index)) && (v < 1 || v > 2000)) ||
                   (is_on(btn(page, "opSchalt1", index + 1)) && (v < 1 || v > 2048));
        if (dash)
            b->setText(kDash);
        break;
    }
    default:
        break;
    }
    return false;
}
