/*
 * Decodes and encodes the values of the station track table and builds the texts and view models
 * that the pages show. Encoders turn box texts into one number or nothing, and decoders turn that
 * number back into a form with address or route. The exit manager's fill goes through all tracks,
 * then the bypass, and collects a report line for each value it can't use. The pages get results
 * only, as nothing here changes the table or a widget.
 */
#include "editors/automation/tracks/track_table.h"

#include "editors/automation/core/switch_entry.h"
#include "texts/texts.h"

#include <QList>

namespace tracks
{

bool is_track_selective_mode(int mode)
{
    return mode == 11 || mode == 12 || mode == 27 || mode == 28;
}

TrackEntry decode_track_entry(int32_t value)
{
    TrackEntry e;
    if (value < 1 || value == kNoValue)
        return e;
    const SwitchEntry s = decode_switch_entry(value);
    // Values 1 to 9 have no address digits and keep an empty address. The route and invalid cases
    // below clear it again, as the number is no address there.
    if (value >= 10)
        e.address = QString::number(value / 10);
    switch (s.kind) {
    case SwitchEntry::Route:
        e.form = TrackEntry::Route;
        e.group = s.group;
        e.route = s.route;
        e.address.clear();
        break;
    case SwitchEntry::AccessoryRed:
        e.form = TrackEntry::TurnoutRed;
        break;
    case SwitchEntry::AccessoryGreen:
        e.form = TrackEntry::TurnoutGreen;
        break;
    case SwitchEntry::FeedbackFree:
        e.form = TrackEntry::FeedbackFree;
        break;
    case SwitchEntry::FeedbackOccupied:
        e.form = TrackEntry::FeedbackOccupied;
        break;
    default:
        e.form = TrackEntry::Invalid;
        e.address.clear();
        break;
    }
    return e;
}

TrackEntry decode_selective_entry(int32_t value)
{
    // Routes end in 0 or 1 within this range, so 20052 is refused, although its digits could also
    // be read as feedback 2005.
    if (value >= 20010 && value <= 20241 && value % 10 > 1)
        return {TrackEntry::Invalid, {}, 0, 0};
    return decode_track_entry(value);
}

int address_limit(int state_digit)
{
    return state_digit == kStateFree || state_digit == kStateOccupied ? 2048 : 2000;
}

EntryTexts entry_texts(const TrackEntry &e)
{
    const QString dash = QStringLiteral("-");
    if (e.form == TrackEntry::Route)
        return {dash, QString::number(e.group), QString::number(e.route)};
    if (e.is_turnout() || e.is_feedback())
        return {e.address, dash, dash};
    return {dash, dash, dash};
}

QString receiver_address_text(int32_t value)
{
    return value >= 1 && value <= 4095 ? QString::number(value) : QStringLiteral("-");
}

namespace
{
// The leading digits of a text without sign; nothing for a sign or no digit.
std::optional<int> unsigned_number(const QString &text)
{
    const QString t = text.trimmed();
    int i = 0;
    qint64 n = 0;
    // The limit on n stops the loop long before an overflow: "1234567" stops at 123456, still far
    // above every address limit. Text after the digits is ignored, so "12a" gives 12.
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9' && n < 100000)
        n = n * 10 + (t[i++].unicode() - u'0');
    if (i == 0)
        return std::nullopt;
    return static_cast<int>(n);
}
} // namespace

std::optional<int32_t> switch_state_value(int kind, const QString &address, int state)
{
    int digit = 0;
    if (kind == 0)
        digit = state == kStateRed ? kStateRed : kStateGreen;
    else if (kind == 1)
        digit = state == kStateFree ? kStateFree : kStateOccupied;
    else
        return std::nullopt;
    const auto a = unsigned_number(address);
    // Checking the limit before multiplying keeps turnouts below the routes: address 2000 gives at
    // most 20001, and routes start at 20010. Feedbacks run up to 2048 and can reach into that
    // range.
    if (!a || *a < 1 || *a > address_limit(digit))
        return std::nullopt;
    // Address 150 with state red gives 1500.
    return *a * 10 + digit;
}

std::optional<int32_t> switch_route_value(const QString &group, const QString &route)
{
    const auto g = unsigned_number(group);
    const auto r = unsigned_number(route);
    if (!g || !r || *g < 1 || *r < 1)
        return std::nullopt;
    if (*g > 3)
        return 0;
    // Route numbers above 16 run on into the next group's values, as the module reads them.
    return 20010 + 80 * (*g - 1) + 10 * ((*r - 1) / 2) + (*r - 1) % 2;
}

// Collects first and subtracts afterwards, so a loco named by another track disappears if this
// track names it as well. The text keeps a trailing comma and space after its last item.
QString build_track_summary(const LncvTable &values, int track, const QString &page_tag)
{
    const bool entry = page_tag == QLatin1String("51");
    if (!entry && page_tag != QLatin1String("61"))
        return {};
    QList<int32_t> list;
    for (int i = 1; i <= kTrackCount; ++i) {
        if (i == track)
            continue;
        // Memories b + 2 to b + 9 of track i; for track 1 these are LNCV 22 to 29.
        for (int n = 10 * i + 12; n <= 10 * i + 19; ++n) {
            const int32_t v = values[n];
            if (v != 0 && v != 20000 && !list.contains(v))
                list.append(v);
        }
    }
    for (int n = 10 * track + 12; n <= 10 * track + 19; ++n) {
        // The track number comes from the caller and may lie outside 1 to 10, so the index is
        // checked before the table is read.
        if (n < 0 || n >= LncvTable::size())
            continue;
        list.removeAll(values[n]);
    }
    const QString category = get_text(entry ? 8709 : 8706);
    const QString loco = get_text(entry ? 8710 : 8707);
    QString text;
    for (int32_t v : list) {
        // The list may still hold 66666 or categories above 20004; neither branch takes them, so
        // they stay out of the text.
        if (v >= 20001 && v <= 20004)
            text += category + QString::number(v - 20000) + QStringLiteral(", ");
        else if (v >= 1 && v <= 19999)
            text += loco + QString::number(v) + QStringLiteral(", ");
    }
    return text;
}

bool ini_flag_true(const QString &value)
{
    const QString t = value.trimmed();
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    // Text that isn't a number, the empty one included, counts as true; "0" and "0.0" are false.
    return !ok || n != 0;
}

QString report_line(int first_text, int lncv, int second_text, int32_t value)
{
    return get_text(first_text) + QString::number(lncv) + get_text(second_text) + QString::number(value) +
           QStringLiteral("\r\n");
}

QString ExitBypassFill::address_text() const
{
    return fill && in_use ? QString::number(address) : QStringLiteral("-");
}

namespace
{
// The two track-selective entries of track b and their report lines.
QString selective_entries(const LncvTable &values, int b, ExitTrackFill &track)
{
    struct Pairs {
        int route_first, route_second, other_first, other_second;
    };
    // Text numbers by entry: row 0 belongs to LNCV b + 2, row 1 to b + 3. The route pair is used
    // when the refused value lies in 20010 to 20241, the other pair for the rest.
    static constexpr Pairs pairs[2] = {{8728, 8729, 8730, 8731}, {8736, 8737, 8864, 8865}};
    track.selective = true;
    QString report;
    for (int k = 0; k < 2; ++k) {
        const int n = b + 2 + k;
        const int32_t v = values[n];
        TrackEntry &e = track.switching[static_cast<size_t>(k)];
        e = decode_selective_entry(v);
        if (e.form != TrackEntry::Invalid)
            continue;
        const Pairs &p = pairs[k];
        report += v >= 20010 && v <= 20241 ? report_line(p.route_first, n, p.route_second, v)
                                           : report_line(p.other_first, n, p.other_second, v);
    }
    return report;
}
} // namespace

ExitFill exit_manager_fill(const LncvTable &values, int article_code, bool queried_gen2, bool selective_page)
{
    ExitFill f;
    // Both the page and the mode in LNCV 2 must be track-selective; this also chooses which report
    // texts are used further down.
    const bool selective = selective_page && is_track_selective_mode(values[2]);
    for (int t = 1; t <= kTrackCount; ++t) {
        const int b = track_base(t);
        ExitTrackFill &track = f.tracks[static_cast<size_t>(t - 1)];
        const int32_t address = values[b];
        // An address such as 5000 meets neither test and leaves the default Keep, so the page's
        // controls stay as they are.
        if (address == 0 || address == kNoValue) {
            track.use = ExitTrackFill::Off;
        } else if (address >= 1 && address <= 4095) {
            track.use = ExitTrackFill::On;
            track.address = address;
        }
        track.entry = decode_track_entry(values[b + 1]);
        if (track.entry.form == TrackEntry::Invalid)
            f.report += selective ? report_line(8753, b + 1, 8754, values[b + 1])
                                  : report_line(8848, b + 1, 8849, values[b + 1]);
        if (selective)
            f.report += selective_entries(values, b, track);
    }
    ExitBypassFill &bypass = f.bypass;
    // When this is false the bypass stays at its defaults and its LNCVs are not read.
    bypass.fill = selective || article_code == 8151 || queried_gen2;
    if (!bypass.fill)
        return f;
    bypass.address = values[kBypassAddress];
    bypass.in_use = bypass.address != kNoValue && bypass.address > 0;
    // A bypass not in use still counts as filled, so its address box shows "-", but its entries
    // are neither decoded nor reported.
    if (!bypass.in_use)
        return f;
    for (int k = 0; k < kBypassEntries; ++k) {
        const int j = kFirstBypassEntry + k;
        const int32_t v = values[j];
        TrackEntry &e = bypass.entries[static_cast<size_t>(k)];
        e = decode_track_entry(v);
        // Unlike the track routes above, a bypass in use needs its entries, so a missing one is
        // reported as well.
        if (e.form == TrackEntry::None)
            f.report += selective ? report_line(8836, j, 8837, v) : report_line(8852, j, 8853, v);
        else if (e.form == TrackEntry::Invalid)
            f.report += selective ? report_line(8842, j, 8843, v) : report_line(8860, j, 8861, v);
    }
    return f;
}

} // namespace tracks
