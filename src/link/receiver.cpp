/*
 * Turns the serial byte stream into two separate results: whole messages in rx_buffer for the
 * monitor, and the latest reply of certain opcodes in reply_slots. The receive event and the poll
 * both end in handle_received_byte, which keeps its progress in globals, so a message may be
 * spread over several reads. Bytes must be handed over one at a time in the order received. A
 * slot's mark is written after its bytes, so a reader tests the mark first.
 */
#include "link/receiver.h"

#include "link/link.h"
#include "platform/error.h"
#include "platform/serial_port.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "services/working_state.h"

ReplySlots reply_slots;
std::array<int32_t, kRxBufferSize> rx_buffer{};
int32_t rx_length = 0;
bool rx_active = false;
int32_t rx_index = 0;
bool reply_capture_on = false;
int reply_slot = 0;
int reply_length = 0;
int reply_byte_count = 0;
bool monitor_on = false;
bool comport_logging = false;
void (*monitor_message_hook)() = nullptr;
std::function<void()> peer_reply_heard;

namespace
{

constexpr int kErrSubscript = 9;
// Cannot clash with a real count: a count byte has bit 7 clear, so it is at most 127.
constexpr int kVariableLength = 255;

int length_of_class(int opcode)
{
    // The upper four bits settle the length: B4h masks to B0h and gives 4, while E5h masks to E0h
    // and stays variable until its count byte comes.
    switch (opcode & 0xF0) {
    case 0x80:
    case 0x90:
        return 2;
    case 0xA0:
    case 0xB0:
        return 4;
    case 0xC0:
    case 0xD0:
        return 6;
    default:
        return kVariableLength;
    }
}

// Slot and captured length of a reply opcode; false for any other byte.
bool capture_slot(int b, int &slot, int &length)
{
    switch (b) {
    case 0xB4:
        slot = 0, length = 4;
        return true;
    case 0xE5:
        slot = 1, length = 15;
        return true;
    case 0xED:
        slot = 2, length = 15;
        return true;
    case 0xE7:
        slot = 3, length = 14;
        return true;
    default:
        return false;
    }
}

} // namespace

void handle_received_byte(int b)
{
    b &= 0xFF;
    // Only an opcode has bit 7 set, so one arriving in the middle of a message abandons that
    // message and starts afresh.
    if (b & 0x80) {
        rx_length = length_of_class(b);
        rx_active = true;
        rx_index = 0;
    }
    if (rx_active) {
        // A count of 0 or 1 leads here: rx_index is already 2 when it is read, so the end test
        // never matches and data bytes pile up until 513 are stored.
        if (rx_index >= kRxBufferSize) {
            // A count byte that lied: drop the message rather than run past the buffer.
            rx_active = false;
            throw KvError(kErrSubscript, QStringLiteral("handle_received_byte"),
                          QStringLiteral("LocoNet message longer than %1 bytes dropped").arg(kRxBufferSize));
        }
        rx_buffer[static_cast<size_t>(rx_index++)] = b;
        // The second byte counts the whole message, opcode and checksum included: E5h 0Fh sets 15,
        // reached with the fifteenth byte.
        if (rx_length == kVariableLength && rx_index == 2)
            rx_length = b;
        if (rx_index == rx_length) {
            rx_active = false;
            // The hook runs before the capture below sees this byte, so a reply's last byte is not
            // yet in its slot.
            if (monitor_on && monitor_message_hook)
                monitor_message_hook();
        }
    }
    int slot = 0, length = 0;
    if (capture_slot(b, slot, length)) {
        reply_slot = slot;
        reply_length = length;
        reply_byte_count = 0;
        reply_capture_on = true;
        // A waiting request must never see the old mark on a half-new reply.
        reply_slots.at(slot, ReplySlots::kMark) = 0;
    }
    // The opcode that started the capture is stored by this same call, at position 0.
    if (reply_capture_on) {
        reply_slots.at(reply_slot, reply_byte_count++) = static_cast<int16_t>(b);
        if (reply_byte_count == reply_length) {
            reply_capture_on = false;
            const auto &bytes = reply_slots.s.at(static_cast<size_t>(reply_slot));
            reply_slots.at(reply_slot, ReplySlots::kMark) =
                loconet_checksum_ok(bytes.data(), reply_length) ? ReplySlots::kComplete : ReplySlots::kDamaged;
            if (reply_slot == 1 && reply_slots.complete(1) && peer_reply_heard)
                peer_reply_heard();
        }
    }
}

namespace
{

void handle_chunk(const QByteArray &chunk)
{
    // An exception ends this chunk and its remaining bytes are lost; on_comm_received still goes
    // on to the next chunk.
    try {
        for (char c : chunk) {
            const int b = static_cast<unsigned char>(c);
            if (comport_logging)
                write_log(0,
                          QStringLiteral("COMPORT-INHALT: ") + QString::fromLatin1(chunk) + QStringLiteral(" BYTE = ") +
                              QString::number(b) + QStringLiteral(" ##"),
                          0);
            handle_received_byte(b);
        }
    } catch (const KvError &e) {
        write_log(e.number, QStringLiteral(" mdistart.oncomm - ") + e.description, current_article_code);
        ui::message_box(e.description, ui::Critical, QStringLiteral("Korvista: ") + QString::number(e.number));
    }
}

} // namespace

void on_comm_received()
{
    SerialPort &port = Comm1();
    if (port.receive_threshold <= 0)
        return;
    if (port.bytes_per_read == 0) {
        handle_chunk(port.read(0));
        return;
    }
    // One chunk per read, as many reads as the port holds bytes for.
    while (port.bytes_available() > 0) {
        const QByteArray chunk = port.read(port.bytes_per_read);
        if (chunk.isEmpty())
            break;
        handle_chunk(chunk);
    }
}

void poll_received_bytes()
{
    if (!port_is_open())
        return;
    SerialPort &port = Comm1();
    // Reading single bytes means that an error leaves the rest in the port for the next call.
    try {
        while (port.bytes_available() > 0) {
            const QByteArray b = port.read(1);
            if (b.isEmpty())
                break;
            handle_received_byte(static_cast<unsigned char>(b[0]));
        }
    } catch (const KvError &e) {
        erkenne_fehler(e);
    }
}

void reset_reply_capture()
{
    reply_capture_on = false;
    for (int pos = 0; pos < 3; ++pos)
        reply_slots.at(0, pos) = 0;
}

void reset_receiver()
{
    reply_slots.clear();
    rx_buffer.fill(0);
    rx_length = 0;
    rx_active = false;
    rx_index = 0;
    reply_capture_on = false;
    reply_slot = 0;
    reply_length = 0;
    reply_byte_count = 0;
}
