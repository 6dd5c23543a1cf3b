/*
 * Turns raw LNCV values into the text of the page's boxes by running them through the decoders of
 * action_codecs and showing a dash wherever the box does not apply. It touches no controls and
 * stores nothing, so a caller can ask for a text at any time.
 */
#include "editors/automation/actions/memory_box_texts.h"

namespace actions
{
namespace
{
const QString kDash = QStringLiteral("-");
constexpr int64_t kNoValue64 = 66666;
} // namespace

QString filter_loco_text(int64_t filter)
{
    const TrainFilter f = decode_train_filter(filter);
    return f.kind == TrainFilter::Loco ? QString::number(f.number) : kDash;
}

QString timing_text(bool timed, int seconds)
{
    return timed && seconds != 0 ? QString::number(seconds) : kDash;
}

std::optional<QString> duration_text(int64_t options, OptionsCoding coding)
{
    // Tested before decoding, which would call 66666 too large and make the first-generation and
    // two-sensor pages return nothing instead of a dash.
    if (options == kNoValue64)
        return kDash;
    const DecodedOptions d = decode_special_function_options(options, coding);
    // The second generation shows an unreadable value as untimed.
    if (coding == OptionsCoding::SecondBlock && d.status != DecodedOptions::Ok)
        return kDash;
    if (d.status == DecodedOptions::TooLarge)
        return std::nullopt;
    // An undefined code still shows its seconds here: 1313 = 5 * 256 + 32 + 1 has the unknown
    // direction 1 but gives "5" in FirstBlock, and "-" in SecondBlock.
    return timing_text(d.options.timed, d.options.seconds);
}

QString row_address_text(int64_t entry)
{
    const RowEntry e = classify_row_entry(entry);
    switch (e.kind) {
    case RowEntry::Red:
    case RowEntry::Green:
    case RowEntry::Free:
    case RowEntry::Occupied:
        return e.address > 0 ? QString::number(e.address) : QString();
    default:
        return kDash;
    }
}

QString row_group_text(int64_t entry)
{
    const RowEntry e = classify_row_entry(entry);
    return e.kind == RowEntry::Route ? QString::number(e.group) : kDash;
}

QString row_route_text(int64_t entry)
{
    const RowEntry e = classify_row_entry(entry);
    return e.kind == RowEntry::Route ? QString::number(e.route) : kDash;
}

QString wait_address_text(int64_t selector)
{
    return selector >= 1 && selector <= 19999 ? QString::number(selector) : kDash;
}

QString wait_seconds_text(int64_t seconds)
{
    // 66666 is positive and needs its own test, unlike in wait_address_text, where the upper limit
    // already excludes it.
    return seconds != kNoValue64 && seconds > 0 ? QString::number(seconds) : kDash;
}
} // namespace actions
