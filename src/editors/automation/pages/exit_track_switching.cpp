// The switching entries of the second-generation exit page that the route
// entry does not cover: the two track-selective entries of every track and the
// three switching rows of the bypass track with its report address.
#include "editors/automation/core/control_access.h"
#include "editors/automation/core/neighbour_entry_points.h"
#include "editors/automation/core/switch_entry.h"
#include "editors/automation/core/switch_outputs.h"
#include "editors/automation/core/switch_validators.h"
#include "editors/automation/modes/main_window_glue.h"
#include "editors/automation/pages/exit_track_page.h"
#include "editors/automation/pages/track_page_parts.h"
#include "editors/automation/tracks/track_stores.h"
#include "editors/automation/tracks/track_table.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace automation;
using namespace exit_tracks;

namespace
{
const QString kDash = QStringLiteral("-");

// Entry 1 or 2 of a track-selective box or option name ("txtSelektAdr2" -> 2).
int selective_entry_of(const QString &name)
{
    // Only a trailing 2 selects the second entry; a name without it, such as "txtSelektAdr",
    // counts as entry 1.
    return name.endsWith(QLatin1Char('2')) ? 2 : 1;
}

QString lncv_message(int first, int lncv, int second)
{
    // The callers pass consecutive text numbers, so the LNCV number lands between the two halves
    // of one sentence.
    return get_text(first) + QString::number(lncv) + get_text(second);
}
} // namespace

void ExitTrackPage::wire_switching()
{
    // Entry e of a track sits at LNCV b + 1 + e, and its options follow in steps of 100. For an
    // entry 12 the kind options are 12, 112 and 212.
    for (int t = 1; t <= tracks::kTrackCount; ++t) {
        const int b = tracks::track_base(t);
        for (int e = 1; e <= 2; ++e) {
            const int i = b + 1 + e;
            const EntryNames n = selective_entry(e, i);
            // selective_kind reads the kind back from this Tag and uses it to work out the entry's
            // index, so Tag and step of 100 must stay in line.
            for (int k = 0; k < 3; ++k)
                btn(n.kind, i + 100 * k)->setProperty("Tag", QString::number(k)); // the kind
            for (int k = 0; k < 3; ++k)
                connect(btn(n.kind, i + 100 * k), &QAbstractButton::clicked, this,
                        [this, e, x = i + 100 * k] { selective_kind(e, x); });
            // The handlers capture the name pointer, not its text, so the strings in EntryNames
            // must live as long as the page.
            for (const char *pair : {n.red_green, n.occupied_free})
                for (int k = 0; k < 2; ++k)
                    connect(btn(pair, i + 100 * k), &QAbstractButton::clicked, this,
                            [this, e, pair, x = i + 100 * k] { selective_state(e, pair, x); });
            for (QLineEdit *edit : {box(n.address, i), box(n.group, i), box(n.route, i)})
                edit->installEventFilter(this);
        }
    }
    // Bypass options number differently: the last digit is the choice within row c. For r = 121
    // the kinds are 1210, 1211 and 1212; the address box sits at 1210, the group and route boxes
    // at 1212.
    for (int r = tracks::kFirstBypassEntry; r < tracks::kFirstBypassEntry + tracks::kBypassEntries; ++r) {
        const int c = 10 * r;
        for (int k = 0; k < 3; ++k)
            connect(btn("opUmfahr", c + k), &QAbstractButton::clicked, this, [this, x = c + k] { bypass_kind(x); });
        for (const char *pair : {"opRG", "opBelfr"})
            for (int k = 0; k < 2; ++k)
                connect(btn(pair, c + k), &QAbstractButton::clicked, this,
                        [this, pair, x = c + k] { bypass_state(pair, x); });
        for (QLineEdit *edit : {box("txtUmfahr", c), box("txtGruppeUmfahr", c + 2), box("txtStrUmfahr", c + 2)})
            edit->installEventFilter(this);
    }
    box("txtCV20", tracks::kBypassAddress)->installEventFilter(this);
}

// --- Track-selective entries (LNCV i = b + 2, b + 3; options at i, i + 100, i + 200)

void ExitTrackPage::selective_kind(int entry, int index)
{
    // Index 0 serves only to get the option's name; the clicked button itself is found by index.
    // With option 212 and Tag 2, the entry is 212 - 200 = 12.
    const int kind = tag_value(btn(selective_entry(entry, 0).kind, index));
    const int i = index - 100 * kind;
    const EntryNames n = selective_entry(entry, i);
    QLineEdit *address = box(n.address, i);
    // An entry whose boxes already hold usable values is encoded at once under the new kind, and
    // the layout step at the end is skipped. A route needs both numbers, since group and route are
    // encoded together.
    if (kind == 2) {
        QLineEdit *group = box(n.group, i);
        QLineEdit *route = box(n.route, i);
        if (box_value(route) != 0 && box_value(group) != 0) {
            encode_switch_entry(i, 2, route, group, 0);
            refresh_modified_state_now();
            return;
        }
    } else if (box_value(address) != 0) {
        // Only the pair belonging to the new kind counts. If neither of its options is on, or the
        // encoder refuses the address, control falls through to the layout step and the modified
        // state is not refreshed.
        const char *own = kind == 0 ? n.red_green : n.occupied_free;
        for (int s = 0; s < 2; ++s)
            if (QAbstractButton *o = btn(own, i + 100 * s);
                is_on(o) && encode_switch_entry(i, kind, address, nullptr, tag_value(o))) {
                refresh_modified_state_now();
                return;
            }
    }
    track_pages::lay_out_entry_kind(this, n, kind, true);
}

void ExitTrackPage::selective_state(int entry, const char *name, int index)
{
    QAbstractButton *option = btn(name, index);
    const int state = tag_value(option);
    // Red and occupied sit at the entry's own index, their counterparts 100 higher: a click on
    // option 112 with the green state leads back to entry 12.
    const int i = state == kStateRed || state == kStateOccupied ? index : index - 100;
    const EntryNames n = selective_entry(entry, i);
    // The callback hands back the encoder's verdict, so a refused address can be reported with the
    // text given here. These are the same text numbers that switching_key_up uses for an address
    // that is too large.
    track_pages::entry_state_chosen(this, n, option, entry == 1 ? 2810 : 2816, [this, i, n, state] {
        return encode_switch_entry(i, state == kStateRed || state == kStateGreen ? 0 : 1, box(n.address, i), nullptr,
                                   state);
    });
}

// --- Bypass rows r = 121..123 (c = 10 r) and the report address (LNCV 120)

void ExitTrackPage::bypass_kind(int index)
{
    // The last digit is the kind: index 1212 gives kind 2 and row start 1210.
    const int kind = index % 10;
    const int c = index - kind;
    const EntryNames n = bypass_entry(c);
    if (kind == 2) {
        // For a route the clicked index is c + 2, which is also the index of the group and route
        // boxes, so it can be passed on unchanged.
        if (box_value(box(n.route, c + 2)) != 0 && box_value(box(n.group, c + 2)) != 0) {
            store_bypass_switch_address(index, 2);
            refresh_modified_state_now();
            return;
        }
    } else if (box_value(box(n.address, c)) != 0) {
        const char *own = kind == 0 ? n.red_green : n.occupied_free;
        // The option that is on supplies the state through its index, c or c + 1. Unlike the
        // track-selective entries, no result is tested here: once an option is on, the row counts
        // as stored.
        for (int s = 0; s < 2; ++s)
            if (is_on(btn(own, c + s))) {
                store_bypass_switch_address(c + s, kind);
                refresh_modified_state_now();
                return;
            }
    }
    track_pages::lay_out_entry_kind(this, n, kind, false);
}

void ExitTrackPage::bypass_state(const char *name, int index)
{
    const int c = index - index % 10;
    // The shared row start is set before entry_state_chosen runs, so it already names this row
    // during that call and its callback.
    option_pair_state = c;
    // The contents are compared, not the pointers, so any string spelling "opRG" selects the
    // red/green kind.
    const int kind = qstrcmp(name, "opRG") == 0 ? 0 : 1;
    // The store call yields no verdict to pass on, hence the constant true.
    track_pages::entry_state_chosen(this, bypass_entry(c), btn(name, index), 8674, [index, kind] {
        store_bypass_switch_address(index, kind);
        return true;
    });
}

// --- Keys and focus of the boxes above -------------------------------------------

bool ExitTrackPage::switching_key_up(const QString &name, int index)
{
    const int code = 0; // a change of the text, never the Return the checks skip
    // box_name points into this array, so the array must stay in scope for as long as the pointer
    // is used.
    const QByteArray latin = name.toLatin1();
    const char *box_name = latin.constData();
    if (name.startsWith(QLatin1String("txtSelekt"))) {
        const int e = selective_entry_of(name);
        const EntryNames n = selective_entry(e, index);
        if (name.startsWith(QLatin1String("txtSelektAdr"))) {
            const int too_large = e == 1 ? 2810 : 2816;
            // The check receives the entry index and the step of 100 between the two options of a
            // pair. It calls back with the kind and the index of the option, whose Tag then
            // supplies the state to encode.
            check_switch_address(box_name, index, code, n.red_green, n.occupied_free, index, 100, too_large,
                                 e == 1 ? 2811 : 2817, [this, n, index, too_large](int kind, int option) {
                                     const int state =
                                         tag_value(btn(kind == 0 ? n.red_green : n.occupied_free, option));
                                     QLineEdit *address = box(n.address, index);
                                     // Refused as an address beyond the limit is: cut to three characters.
                                     if (!encode_switch_entry(index, kind, address, nullptr, state))
                                         refuse_entry(address, address->text().left(3), get_text(too_large));
                                 });
            return true;
        }
        const bool group = name.startsWith(QLatin1String("txtSelektGruppe"));
        // Each box has two consecutive texts: entry 1 uses 2806/2807 for the group and 2808/2809
        // for the route, entry 2 uses 2812/2813 and 2814/2815.
        const int first = e == 1 ? (group ? 2806 : 2808) : (group ? 2812 : 2814);
        check_switch_route_box(
            box_name, index, code, group ? 3 : 16, lncv_message(first, index, first + 1),
            [this, n, index] { encode_switch_entry(index, 2, box(n.route, index), box(n.group, index), 0); });
        return true;
    }
    if (name == QLatin1String("txtUmfahr")) {
        validate_bypass_address(index, code);
        return true;
    }
    if (name == QLatin1String("txtGruppeUmfahr") || name == QLatin1String("txtStrUmfahr")) {
        // Checked like the station tracks' boxes: a group beyond 3 would empty
        // the entry, a route beyond 16 name another group's route.
        const bool group = name == QLatin1String("txtGruppeUmfahr");
        const int first = group ? 8679 : 8681;
        // The boxes are indexed by 10 r + 2, so the division recovers the LNCV for the message:
        // 1212 / 10 = 121. The store call needs the undivided index.
        check_switch_route_box(box_name, index, code, group ? 3 : 16, lncv_message(first, index / 10, first + 1),
                               [index] { store_bypass_switch_address(index, 2); });
        return true;
    }
    if (name == QLatin1String("txtCV20")) {
        // Any other number stores nothing: "no value" never reaches the module,
        // which would keep an address the window no longer shows.
        const int v = box_value(box("txtCV20", index));
        if (v > 0 && v <= tracks::kLargestBypassAddress) {
            lncv_values[tracks::kBypassAddress] = v;
            refresh_modified_state_now();
        }
        return true;
    }
    return false;
}

// Tidies the display only: a number outside the box's range is replaced by the dash, while the
// stored LNCV values are left alone. A group box showing 4, for instance, turns to "-" because its
// limit is 3.
bool ExitTrackPage::switching_focus_out(const QString &name, int index)
{
    const QByteArray latin = name.toLatin1();
    QLineEdit *edit = box(latin.constData(), index);
    if (!edit)
        return false;
    const int v = box_value(edit);
    int upper = 0;
    if (name.startsWith(QLatin1String("txtSelektAdr")))
        upper = 4096;
    else if (name.startsWith(QLatin1String("txtSelektGruppe")) || name == QLatin1String("txtGruppeUmfahr"))
        upper = 3;
    else if (name.startsWith(QLatin1String("txtSelektStr")) || name == QLatin1String("txtStrUmfahr"))
        upper = 16;
    else if (name == QLatin1String("txtCV20"))
        upper = tracks::kLargestBypassAddress;
    else if (name == QLatin1String("txtUmfahr"))
        upper = is_on(btn("opUmfahr", index)) ? 2000 : is_on(btn("opUmfahr", index + 1)) ? 2048 : -1;
    else
        return false;
    if (upper >= 0 && (v < 1 || v > upper))
        set_text(edit, kDash);
    return true;
}
