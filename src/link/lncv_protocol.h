#pragma once
// LNCV programming over the open LocoNet link: start and stop programming, read
// and write one LNCV. The operations report through their last argument and show
// nothing; callers turn the result into messages and log lines.
#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

// 0 done, 1 serial-port failure, 2 no matching reply after all tries, 3 value rejected.
using LncvCallResult = int32_t;
inline constexpr LncvCallResult kLncvDone = 0;
inline constexpr LncvCallResult kLncvPortFailure = 1;
inline constexpr LncvCallResult kLncvNoAnswer = 2;
inline constexpr LncvCallResult kLncvRejected = 3;

// The shared outgoing message: one byte value (0..255) per entry.
using TxMessage = std::array<int16_t, 21>;
extern TxMessage tx_message;
// Result variable for callers without one of their own.
extern int32_t last_result_code;

// One LNCV request, bytes 0..13 before packing; the checksum is added on sending.
struct LncvRequest {
    static constexpr int kStartFlags = 0x80;
    static constexpr int kStopFlags = 0x40;
    int opcode = 0xED;  // EDh, or E5h for stop
    int command = 0x21; // 21h, or 20h for write
    int article_code = 0;
    int lncv = 0;
    int value = 0; // the module address for start and stop
    int flags = 0;

    static LncvRequest start(int article_code, int module_address);
    static LncvRequest stop(int article_code, int module_address);
    static LncvRequest read(int article_code, int lncv);
    static LncvRequest write(int article_code, int lncv, int value);
    // Entries 0..13 of tx with full eight bits (set_pxct1_bits packs them).
    void build(TxMessage &tx) const;
};

// Time-outs and tries of the protocol, in one place so tests can shorten them.
struct LinkTimings {
    int tries = 10;
    double start_reply = 0.2; // per try
    double read_reply = 0.5;  // per try
    double write_reply = 0.5; // per try
    double drain = 0.2;       // earlier messages still leaving the port before a send
    // After the first answer to a start at 65535: another module's may still come.
    double further_answers = 0.5;
    double cts_bytes = 3.0;     // command station: all bytes out within
    double cts_total = 5.0;     // command station: until the checksum goes out
    double handshake = 5.0;     // command station: CTS for a text, "]" in a reply
    double break_time = 1.0;    // command station: break held
    double settle = 0.3;        // command station: pauses of the handshake
    int poll_interval_ms = 100; // direct adapter poll
    // CTS raises no event: how often a wait for it looks again.
    int cts_poll_ms = 1;
    int drain_ms() const { return static_cast<int>(drain * 1000 + 0.5); }
};
extern LinkTimings link_timings;

// True while a start, read or write waits for its answer. Events handled
// meanwhile may start other requests; a write started while another write waits
// is refused with result 1, as acknowledges cannot tell two writes apart.
bool lncv_request_running();

// Module address 65535 (or 65534 for article 8149) learns the address from the
// reply: into module_address, LNCV 0 of lncv_values and the toolbar's Text1.
void start_module_programming(int article_code, int &module_address, LncvCallResult &result);

// What a start heard beside its result.
struct StartHeard {
    bool went_out = false; // a start request reached the port
    // A start at 65535 (65534 for 8149): every address that answered it, ascending.
    // With more than one nothing is learnt: module_address, LNCV 0 and the box stay.
    QList<int> answered;
};
void start_module_programming(int article_code, int &module_address, LncvCallResult &result, StartHeard &heard);
// A start to this address reaches every module of the article.
bool start_reaches_every_module(int article_code, int module_address);
// One read request of the LNCV, without further tries: the value of every answer
// it got until further_answers after the first; none where none came or it could
// not go out.
QList<int> read_answers(int article_code, int lncv);
// No reply is awaited: 0 or 1.
void stop_module_programming(int article_code, int module_address, LncvCallResult &result);
// value is set only on result 0.
void read_lncv(int article_code, int lncv, int32_t &value, LncvCallResult &result);
// An LNCV number or value outside 0..65535 is not sent and gives 3, as a refusal.
void write_lncv(int article_code, int lncv, int32_t value, LncvCallResult &result);

// Moves bit 7 of entries 7..13 into entry 6 (bits 0..6) and clears it there.
void set_pxct1_bits(TxMessage &tx);
// Sends entries 0..last_index and the checksum; result 0 or 1.
void send_loconet_message(const TxMessage &tx, int last_index, LncvCallResult &result);
// Entries 0..last_index followed by their checksum, as they go on the wire.
QByteArray loconet_message_bytes(const TxMessage &tx, int last_index);

// Returns once the time has passed, serving events meanwhile without spinning.
void wait_seconds(double seconds);
// Serves events until done() holds or the time has passed; true when done() held.
// poll_ms > 0 looks again at that interval for conditions that raise no event.
template <typename F> bool wait_until(F done, double seconds, int poll_ms = 0);
bool wait_until_impl(bool (*done)(void *), void *ctx, double seconds, int poll_ms);
template <typename F> bool wait_until(F done, double seconds, int poll_ms)
{
    return wait_until_impl([](void *c) { return (*static_cast<F *>(c))(); }, &done, seconds, poll_ms);
}

// Sends the byte values written as hexadecimal tokens between blanks, with a
// checksum; the result goes to last_result_code. A text of more than 21 values
// or with a value above FFh sends nothing and gives 1.
void send_hex_text(const QString &text);
