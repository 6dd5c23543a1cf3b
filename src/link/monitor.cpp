/*
 * Turns raw LocoNet messages into the monitor's lines of text and holds the state the monitor
 * shares. monitor_message_text copies a message into a zero-filled buffer, picks a wording by the
 * first byte and builds the line from numbered texts and computed addresses. Two things outlive a
 * call: slot data, from which later messages take their loco address, and the pending request,
 * which gives a later 0xB4 its meaning. Messages must therefore come in the order received.
 */
#include "link/monitor.h"

#include "texts/texts.h"

#include <QLocale>

bool monitor_hex = false;
bool monitor_ascii_hex = false;
bool monitor_trace_on = false;
QString monitor_trace_name;
int32_t monitor_pending_request = 0;
MonitorSlotTable monitor_slot_table{};

namespace
{

// 188 is 0xBC, the first byte of the request itself.
constexpr int kSwitchStateRequest = 188;
// No window owns this number; the damaged-message mark has none of its own.
constexpr int kDamagedText = 9020;

// A number as the monitor writes it: with one leading blank.
QString num(int x)
{
    // The minus takes the blank's place: 5 gives " 5", -5 gives "-5".
    return x < 0 ? QString::number(x) : u' ' + QString::number(x);
}

int slot_loco_address(int slot)
{
    if (slot < 0 || slot >= kMonitorSlots)
        return 0;
    const auto &s = monitor_slot_table[static_cast<size_t>(slot)];
    // Seven bits each, byte 9 the high part: 23 and 56 give 23 * 128 + 56 = 3000. A slot not seen
    // yet gives 0.
    return s[9] * 128 + s[4];
}

// "F<first> " for each of the four low bits of b that is set.
QString function_keys(int b, int first)
{
    QString r;
    // Higher bits are ignored, so callers can pass the whole byte: b = 0x35 with first = 5 gives
    // "F5 F7 ".
    for (int bit = 0; bit < 4; ++bit)
        if (b & (1 << bit))
            r += u'F' + QString::number(first + bit) + u' ';
    return r;
}

// The loco messages and the slot data word the direction with texts of their own.
QString direction_and_functions(int dirf, int forward_text = 8892)
{
    return get_text(dirf & 0x20 ? forward_text + 1 : forward_text) + (dirf & 0x10 ? QStringLiteral("F0 ") : QString()) +
           function_keys(dirf, 1);
}

QString receiver_report(const int32_t *b)
{
    if (b[1] != 8)
        return QString();
    const int receiver = (b[3] & 0x1F) * 128 + b[4];
    // Of the top three bits, 0x20 alone marks the form handled further down; 0x60 comes in here
    // and takes text 8920, 0x40 takes 8919, 0x00 neither.
    if ((b[3] & 0xE0) != 0x20) {
        QString t = get_text(8935) + num(receiver) + get_text(8921) + num(b[5] * 128 + b[6]) + get_text(8922) +
                    num((b[2] & 3) + 1) + u' ';
        if (b[3] & 0x40)
            t += get_text(b[3] & 0x20 ? 8920 : 8919);
        return t;
    }
    if (b[2] == 0)
        return get_text(8930) + num(receiver) + get_text(8914) + num(b[5] * 128 + b[6]) + get_text(8915);
    if (b[2] == 1 && b[5] == 0) {
        switch (b[6]) {
        case 0:
            return get_text(8934) + num(receiver) + get_text(8916);
        case 2:
            return get_text(8932) + num(receiver) + get_text(8917);
        case 3:
            return get_text(8933) + num(receiver) + get_text(8918);
        default:
            break;
        }
    }
    return QString();
}

} // namespace

QString hex_byte_text(int b)
{
    // The mask keeps a negative value from printing a sign; 10 gives "0A".
    return QString::number(b & 0xFF, 16).toUpper().rightJustified(2, u'0');
}

QString monitor_hex_text(const int32_t *bytes, int length)
{
    QString r;
    r.reserve(length * 3);
    for (int i = 0; i < length; ++i)
        r += hex_byte_text(bytes[i]) + u' ';
    return r;
}

QString monitor_damaged_text(const int32_t *bytes, int length)
{
    return get_text(kDamagedText) + monitor_hex_text(bytes, length);
}

QString monitor_message_text(const int32_t *bytes, int length)
{
    // Bytes the message does not have read as 0.
    std::array<int32_t, 13> b{};
    // Longer messages are cut to 13 bytes here; the "HEX: " line at the end still uses the full
    // input.
    for (int i = 0; i < std::min(length, 13); ++i)
        b[static_cast<size_t>(i)] = bytes[i] & 0xFF;

    switch (b[0]) {
    case 0x81:
        return QString();
    case 0x82:
        return get_text(8887);
    case 0x83:
        return get_text(8888);
    case 0xA0:
        return get_text(8889) + num(slot_loco_address(b[1])) + get_text(8890) + num(b[2]);
    case 0xA1:
        return get_text(8891) + num(slot_loco_address(b[1])) + QStringLiteral(" = ") + direction_and_functions(b[2]);
    case 0xA2:
        return get_text(8894) + num(slot_loco_address(b[1])) + QStringLiteral(" = ") + function_keys(b[2], 5);
    case 0xB0:
        return get_text(8899) + num((b[2] & 0x0F) * 128 + b[1] + 1) + get_text(b[2] & 0x20 ? 8898 : 8897) +
               get_text(b[2] & 0x10 ? 8896 : 8895);
    case 0xB2: {
        // b[1] = 5 and b[2] = 0x31 give 10 + 256 + 1 + 1 = 268; bit 0x10 picks the wording and is
        // no part of the address.
        const int address = b[1] * 2 + (b[2] & 0x0F) * 256 + (b[2] & 0x20 ? 1 : 0) + 1;
        return b[2] & 0x10 ? get_text(8902) + num(address) + get_text(8901)
                           : get_text(8900) + num(address) + get_text(8903);
    }
    case 0xB4: {
        QString t;
        // An answer gets a text only after a request, and 0x3C is 0xBC without its top bit.
        // Whatever it answers, a 0xB4 uses up the request.
        if (monitor_pending_request == kSwitchStateRequest && b[1] == 0x3C)
            t = get_text(8904) + get_text(b[2] & 0x20 ? 8905 : 8906);
        monitor_pending_request = 0;
        return t;
    }
    case 0xBB:
        return get_text(8908) + num(b[1]);
    case 0xBC:
        monitor_pending_request = kSwitchStateRequest;
        return get_text(8907) + num((b[2] & 0x0F) * 128 + b[1] + 1);
    case 0xBF:
        return get_text(8909) + num(b[1] * 128 + b[2]);
    case 0xE4:
        return receiver_report(b.data());
    case 0xE7: {
        const int slot = b[2];
        // Stored before the line is built, since slot_loco_address reads the table; slot numbers
        // above 128 are not stored and show address 0.
        if (slot < kMonitorSlots)
            for (size_t i = 0; i < b.size(); ++i)
                monitor_slot_table[static_cast<size_t>(slot)][i] = static_cast<int16_t>(b[i]);
        return QStringLiteral("Slot ") + num(slot) + get_text(8910) + num(slot_loco_address(slot)) + get_text(8911) +
               num(b[5]) + QStringLiteral(" ,") + direction_and_functions(b[6], 8912) + function_keys(b[10], 5);
    }
    default:
        return monitor_ascii_hex ? QStringLiteral("HEX: ") + monitor_hex_text(bytes, length) : QString();
    }
}

QString monitor_time_stamp(const QTime &time)
{
    // 01:02:03.045 is 3723045 ms and gives "003723", the separator and "045"; an invalid time
    // counts as midnight.
    const int ms = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return QString::number(ms / 1000).rightJustified(6, u'0') + QLocale().decimalPoint() +
           QString::number(ms % 1000).rightJustified(3, u'0');
}
