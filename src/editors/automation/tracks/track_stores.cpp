/*
 * Writes the station track pages' input into lncv_values: a track's receiver address, by rules
 * that depend on the page Tag, and track-selective switch entries. A switch entry is encoded from
 * its texts, decoded again as a check and only then stored.
 */
#include "editors/automation/tracks/track_stores.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/tracks/track_table.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace automation;

void store_manager_track_address(int index)
{
    QWidget *page = active_page();
    const QString tag = page_tag(page);
    if (index < 20 || index > 119)
        return;
    if (tag == QLatin1String("61")) {
        QLineEdit *box = text_box(page, "txtTavraadr", index);
        const int v = box_value(box);
        // An empty address never replaces a stored one on this page.
        if (v == 0)
            return;
        if (is_on(button(page, "Check1", index)))
            lncv_values[index] = v;
        else
            set_text(box, QStringLiteral("-"));
        // While the track is unticked the box falls back to "-" and the table stays unchanged.
        return;
    }
    if (tag != QLatin1String("51"))
        return;
    const int digit = index % 10;
    // Index 43 splits into track base 40 and digit 3. The address always goes into the base,
    // whichever option called.
    const int b = index - digit;
    const int address = box_value(text_box(page, "txtTavraadr", b));
    if (digit == 0) {
        if (is_on(button(page, "Option1", b)))
            lncv_values[b] = 0;
        else if (is_on(button(page, "Option1", b + 2)) || is_on(button(page, "Option1", b + 3)))
            lncv_values[b] = address;
    } else if (digit == 2) {
        // The address is stored along with the option's Tag, so choosing this option also brings a
        // base that was 0 back into use.
        lncv_values[b] = address;
        lncv_values[index] = tag_value(button(page, "Option1", index));
    } else if (digit == 3) {
        lncv_values[b] = address;
    }
}

bool encode_switch_entry(int index, int kind, const QLineEdit *first, const QLineEdit *second, int state)
{
    if (index < 0 || index > kLncvMaxIndex || !first)
        return false;
    std::optional<int32_t> v;
    if (kind == 2) {
        if (second)
            v = tracks::switch_route_value(second->text(), first->text());
    } else {
        v = tracks::switch_state_value(kind, first->text(), state);
    }
    // Feedback 2005 with state 2 encodes to 20052, which reads back as Invalid and is refused. An
    // empty result, such as a missing second box, ends here too.
    if (!v || tracks::decode_selective_entry(*v).form == tracks::TrackEntry::Invalid)
        return false;
    lncv_values[index] = *v;
    return true;
}
