#pragma once
// Every byte from LocoNet passes through one handler: it assembles complete
// messages (for the monitor) and captures the last reply of four opcodes into
// reply_slots, where the LNCV requests find their answers.
#include <array>
#include <cstdint>
#include <functional>

// Slot 0 B4h (4 bytes), 1 E5h (15), 2 EDh (15), 3 E7h (14); slot 4 is never filled.
// Position 33 is the completion mark: -1 when the reply is complete, -2 when all
// its bytes are in but its checksum fails (a damaged reply is never an answer).
struct ReplySlots {
    static constexpr int kSlots = 5;
    static constexpr int kPositions = 34;
    static constexpr int kMark = 33;
    static constexpr int16_t kComplete = -1;
    static constexpr int16_t kDamaged = -2;
    std::array<std::array<int16_t, kPositions>, kSlots> s{};
    int16_t &at(int slot, int pos) { return s.at(static_cast<size_t>(slot)).at(static_cast<size_t>(pos)); }
    int16_t at(int slot, int pos) const { return s.at(static_cast<size_t>(slot)).at(static_cast<size_t>(pos)); }
    bool complete(int slot) const { return at(slot, kMark) == kComplete; }
    bool damaged(int slot) const { return at(slot, kMark) == kDamaged; }
    void clear() { s = {}; }
};
extern ReplySlots reply_slots;

// Message assembly: the message being assembled, opcode at entry 0.
inline constexpr int kRxBufferSize = 513;
extern std::array<int32_t, kRxBufferSize> rx_buffer;
extern int32_t rx_length; // 2, 4, 6, the count byte, or 255 while it is awaited
extern bool rx_active;
extern int32_t rx_index;

// Reply capture.
extern bool reply_capture_on;
extern int reply_slot;
extern int reply_length;
extern int reply_byte_count;

extern bool monitor_on;      // monitor recording on
extern bool comport_logging; // log every received byte (developer test window)

// Called for each peer transfer (E5h) captured whole with a good checksum, while
// it is in slot 1: two answers handled in one go leave only the second there.
extern std::function<void()> peer_reply_heard;

// Called for each complete message while monitor_on is set, with the message in
// rx_buffer[0 .. rx_length - 1]. Null: nobody listens.
extern void (*monitor_message_hook)();

// True when the XOR of all bytes of a message, its checksum included, is FFh.
template <typename T> bool loconet_checksum_ok(const T *bytes, int length)
{
    int x = 0;
    for (int i = 0; i < length; ++i)
        x ^= bytes[i] & 0xFF;
    return length > 0 && x == 0xFF;
}

// The byte handler: assembly and capture of one byte (0..255).
void handle_received_byte(int b);
// The receive event of Comm1: reads what the port delivers and handles it.
void on_comm_received();
// One tick of the Timer1 poll: handles every byte the port holds.
void poll_received_bytes();
// What an editor window does on load: capture off, slot 0 positions 0..2 zeroed.
void reset_reply_capture();
// Assembly and capture back to their start state, slots emptied (tests, a new link).
void reset_receiver();
