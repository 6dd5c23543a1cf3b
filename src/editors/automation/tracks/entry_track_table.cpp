/*
 * Turns raw LNCV values into what the entry page shows for loco memories, routes and the bypass
 * list, without touching widgets. For a loco box the track's eight memories first go through the
 * marker move, then the one value is classified and made into text. The bypass box text likewise
 * comes from the bypass fill, so single boxes and the whole fill follow the same rules. Nothing
 * here writes to the table.
 */
#include "editors/automation/tracks/entry_track_table.h"

#include "editors/automation/tracks/track_table.h"

namespace tracks
{

bool fifteen_categories(const LncvTable &values, int article_code)
{
    if (article_code == 8140 || article_code == 8141 || article_code == 8149)
        return true;
    if (article_code != 8151)
        return false;
    const int32_t version = values[16];
    const int32_t options = values[15];
    // 66666 has to be ruled out by name, because as a number it would pass both lower limits.
    return version != kNoValue && options != kNoValue && version >= 205 && options >= 32;
}

// Works on a copy, so the table keeps its order. For example 5, 20000, 7, 20000 becomes 20000, 5,
// 7, 0: the first marker swaps with the first memory and the second is cleared. A marker already
// in front swaps with itself.
MarkerMove move_marker(const std::array<int32_t, 8> &memories)
{
    MarkerMove r;
    r.memories = memories;
    for (size_t k = 0; k < r.memories.size(); ++k) {
        if (r.memories[k] != kAllExceptMarker)
            continue;
        if (!r.all_except) {
            r.all_except = true;
            r.memories[k] = r.memories[0];
            r.memories[0] = kAllExceptMarker;
        } else {
            r.memories[k] = 0;
        }
    }
    return r;
}

MemoryShow memory_show(int32_t value, bool fifteen)
{
    using K = MemoryShow::Kind;
    // Tested first, since 66666 would otherwise end as Overflow or ErrorRed.
    if (value == kNoValue)
        return {K::Keep, 0};
    if (value == 0)
        return {K::Off, 0};
    if (value == kAllExceptMarker)
        return {K::Marker, 0};
    if (value < 0)
        return {K::Error, 0};
    // The list style takes addresses up to 16384 and categories up to 20015, the option style only
    // 9999 and 20004. So 12000 is a loco in the first and an error in the second.
    if (fifteen) {
        if (value <= 16384)
            return {K::Loco, value};
        if (value < 20000)
            return {K::Error, 0};
        if (value <= 20015)
            return {K::Category, value - 20000};
        return {K::Overflow, 0};
    }
    if (value <= 9999)
        return {K::Loco, value};
    if (value < 20000)
        return {K::Error, 0};
    if (value <= 20004)
        return {K::Category, value - 20000};
    return {K::ErrorRed, 0};
}

QString loco_text(const MemoryShow &show)
{
    return show.kind == MemoryShow::Loco ? QString::number(show.number) : QStringLiteral("-");
}

QString loco_box_text(const LncvTable &values, int memory, bool fifteen)
{
    // Memory 34 gives b = 30 and k = 2. If LNCV 32 holds 5 and 34 the marker, box 34 shows 5 and
    // box 32 shows "-".
    const int b = memory / 10 * 10;
    const int k = memory - b - 2;
    if (b < 20 || b > 110 || k < 0 || k > 7)
        return QStringLiteral("-");
    std::array<int32_t, 8> memories{};
    for (int i = 0; i < 8; ++i)
        memories[static_cast<size_t>(i)] = values[b + 2 + i];
    return loco_text(memory_show(move_marker(memories).memories[static_cast<size_t>(k)], fifteen));
}

TrackEntry entry_route(int32_t value)
{
    return value < 1 || value > 65535 ? TrackEntry{} : decode_track_entry(value);
}

int memory_of_index(int index)
{
    // Plain memory indexes end at 119, so anything from 120 up carries a control digit: 225 gives
    // 22.
    return index >= 120 ? index / 10 : index;
}

BypassFill bypass_fill(const LncvTable &values)
{
    BypassFill f;
    const int32_t onoff = values[13];
    if (onoff == kNoValue || onoff <= 0)
        return f;
    f.fill = true;
    f.onoff_address = onoff;
    f.report_address = values[kBypassAddress];
    for (int j = 0; j < kBypassMemories; ++j) {
        const int32_t v = values[kFirstBypassMemory + j];
        BypassShow &e = f.entries[static_cast<size_t>(j)];
        if (v == 0 || v >= kNoValue)
            e = {BypassShow::Keep, 0};
        else if (v <= 9999)
            e = {BypassShow::Loco, static_cast<int>(v)};
        else if (v % 20000 <= 4)
            e = {BypassShow::Category, static_cast<int>(v % 20000)};
        else
            e = {BypassShow::DashOnly, 0};
    }
    return f;
}

QString bypass_box_text(const LncvTable &values, int lncv)
{
    const BypassFill fill = bypass_fill(values);
    if (fill.fill) {
        if (lncv == 13)
            return QString::number(fill.onoff_address);
        if (lncv == kBypassAddress)
            return fill.report_address == kNoValue ? QStringLiteral("-") : QString::number(fill.report_address);
        const int j = lncv - kFirstBypassMemory;
        if (j >= 0 && j < kBypassMemories && fill.entries[static_cast<size_t>(j)].kind == BypassShow::Loco)
            return QString::number(fill.entries[static_cast<size_t>(j)].number);
    }
    return QStringLiteral("-");
}

int32_t bypass_store_value(int tag, int32_t box_value)
{
    return tag == 0 ? box_value : tag;
}

} // namespace tracks
