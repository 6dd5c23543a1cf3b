/*
 * Converts between the packed LNCV number and its kind, address, group and route. Address entries
 * are address * 10 plus a state digit, while routes use numbers just above the accessory range, so
 * the decoder and both encoders have to agree on the same limits. The display texts are built from
 * the decoded entry, and no shared state is touched.
 */
#include "editors/automation/core/switch_entry.h"

#include "services/working_state.h"

int SwitchEntry::state_digit() const
{
    switch (kind) {
    case AccessoryRed:
        return kStateRed;
    case AccessoryGreen:
        return kStateGreen;
    case FeedbackFree:
        return kStateFree;
    case FeedbackOccupied:
        return kStateOccupied;
    default:
        return -1;
    }
}

SwitchEntry decode_switch_entry(int32_t value)
{
    SwitchEntry e;
    if (value == kNoValue) {
        e.kind = SwitchEntry::NoValue;
        return e;
    }
    if (value == 0) {
        e.kind = SwitchEntry::None;
        return e;
    }
    if (value < 0 || value > 20483) {
        e.kind = SwitchEntry::Invalid;
        return e;
    }
    const int d = value % 10;
    e.address = value / 10;
    // Accessories stop at address 2000, which leaves endings 0 and 1 from 20010 on for routes;
    // endings 2 and 3 in the same span still mean feedback. 20101 gives k = 9, hence group 2 and
    // route 2 * 1 + 1 + 1 = 4.
    if (value >= 20010 && value <= 20241 && (d == 0 || d == 1)) {
        const int k = value / 10 - 2001;
        e.kind = SwitchEntry::Route;
        e.group = k / 8 + 1;
        e.route = 2 * (k % 8) + 1 + d;
    } else if (d == 0 && value <= 20000) {
        e.kind = SwitchEntry::AccessoryRed;
    } else if (d == 1 && value <= 20001) {
        e.kind = SwitchEntry::AccessoryGreen;
    } else if (d == 2) {
        e.kind = SwitchEntry::FeedbackFree;
    } else if (d == 3) {
        e.kind = SwitchEntry::FeedbackOccupied;
    } else {
        e.kind = SwitchEntry::Invalid;
        e.address = 0;
    }
    return e;
}

std::optional<int32_t> encode_switch_route(int group, int route)
{
    if (group < 1 || group > 3 || route < 1 || route > 16)
        return std::nullopt;
    // Each group takes eight tens, and each ten holds an odd route and the even one after it.
    // Group 2, route 4 gives 20010 + 80 + 10 + 1 = 20101.
    return 20010 + 80 * (group - 1) + 10 * ((route - 1) / 2) + (route - 1) % 2;
}

std::optional<int32_t> encode_switch_state(int address, int state_digit)
{
    if (state_digit < 0 || state_digit > 3)
        return std::nullopt;
    // Beyond its range an address would read back as another entry.
    const int limit = state_digit < kStateFree ? 2000 : 2048;
    // Address 0 passes here; with digit 0 it yields 0, which decodes as no entry.
    if (address < 0 || address > limit)
        return std::nullopt;
    return address * 10 + state_digit;
}

SwitchEntryTexts switch_entry_texts(int32_t value)
{
    const QString dash = QStringLiteral("-");
    const SwitchEntry e = decode_switch_entry(value);
    if (e.kind == SwitchEntry::Route)
        return {dash, QString::number(e.group), QString::number(e.route)};
    if (!e.is_used())
        return {dash, dash, dash};
    return {value < 10 ? QString() : QString::number(e.address), dash, dash};
}
