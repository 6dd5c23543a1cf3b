/*
 * Turns the switch controls of three page kinds into one encoded number and writes it to
 * lncv_values. Each store derives its LNCV and the base index of its boxes from the control index
 * it receives, and drops indices outside its range. entry_from_controls then reads the page, and
 * an empty result from it leaves the stored value alone. Bypass routes are the exception: they are
 * encoded in place.
 */
#include "editors/automation/core/neighbour_entry_points.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/switch_entry.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPalette>

using namespace automation;

namespace
{
// One switch entry from an address box and a state option, or from a group and
// a route box. Nothing while the route is incomplete or no option names a state.
std::optional<int32_t> entry_from_controls(QWidget *page, int kind, const char *address_box, int address_index,
                                           const char *red_green, const char *occupied_free, int option_index,
                                           const char *group_box, const char *route_box, int route_index)
{
    if (kind == 2) {
        const int g = box_value(text_box(page, group_box, route_index));
        const int r = box_value(text_box(page, route_box, route_index));
        if (g < 1 || r < 1)
            return std::nullopt;
        // A complete route that encode_switch_route rejects becomes 0 and so overwrites the entry,
        // whereas an incomplete one above keeps it.
        return encode_switch_route(g, r).value_or(0);
    }
    if (kind == 0 || kind == 1) {
        QAbstractButton *option = button(page, kind == 0 ? red_green : occupied_free, option_index);
        QLineEdit *address = text_box(page, address_box, address_index);
        if (!option || !address)
            return std::nullopt;
        return encode_switch_state(box_value(address), tag_value(option));
    }
    return 0;
}
} // namespace

void store_row_switch_address(int index, int kind)
{
    // Index 931 gives LNCV 93 and address box 930, while the option button and the route boxes are
    // looked up with the full 931.
    const int lncv = index / 10;
    if (index < 900 || lncv > 99)
        return;
    const int base = index - index % 10;
    if (auto v = entry_from_controls(active_page(), kind, "Text2", base, "opRG1", "opBelfr1", index, "txtGruppe",
                                     "txtStr", index))
        lncv_values[lncv] = *v;
}

void store_manager_switch_entry(int index, int kind)
{
    // Index 31 gives b = 30: address box 30, route boxes 32, and LNCV 31.
    const int b = index - index % 10;
    if (b < 20 || b > 110)
        return;
    QWidget *page = active_page();
    const auto v =
        entry_from_controls(page, kind, "Text2", b, "opRG1", "opBelfr1", index, "txtGruppe", "txtStr", b + 2);
    if (!v)
        return;
    lncv_values[b + 1] = *v;
    // Only a non-zero entry blackens the frame's text; storing 0 leaves its colour as it is.
    if (*v != 0) {
        if (QWidget *frame = control(page, QStringLiteral("Frame6"), b)) {
            QPalette p = frame->palette();
            p.setColor(QPalette::WindowText, Qt::black);
            frame->setPalette(p);
        }
    }
}

void store_bypass_switch_address(int index, int kind)
{
    // Rounds to the nearest ten, so 1210, 1211 and 1212 all give 121.
    const int r = (index + 5) / 10;
    if (r < 121 || r > 123)
        return;
    const int c = 10 * r;
    QWidget *page = active_page();
    if (kind == 2) {
        // Unchecked here: a group beyond 3 empties the entry, a route beyond 16
        // runs on into the next group (the page's boxes refuse both first).
        const int g = box_value(text_box(page, "txtGruppeUmfahr", c + 2));
        const int s = box_value(text_box(page, "txtStrUmfahr", c + 2));
        if (g == 0 || s < 1)
            return;
        // Group 2, route 5 gives 20010 + 80 + 20 + 0 = 20110, and route 6 gives 20111.
        lncv_values[r] = g >= 1 && g <= 3 ? 20010 + 80 * (g - 1) + 10 * ((s - 1) / 2) + (s - 1) % 2 : 0;
        return;
    }
    if (kind != 0 && kind != 1)
        return;
    // Only kinds 0 and 1 get here, so the route box arguments are not read.
    if (auto v = entry_from_controls(page, kind, "txtUmfahr", c, "opRG", "opBelfr", index, "txtGruppeUmfahr",
                                     "txtStrUmfahr", c + 2))
        lncv_values[r] = *v;
}
