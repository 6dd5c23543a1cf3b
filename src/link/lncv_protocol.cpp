#include "link/lncv_protocol.h"

#include "link/link.h"
#include "link/receiver.h"
#include "link/toolbar_access.h"
#include "platform/serial_port.h"
#include "services/settings.h"
#include "services/working_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

TxMessage tx_message{};
int32_t last_result_code = 0;
LinkTimings link_timings;

namespace
{

constexpr int kSlotAck = 0;
constexpr int kSlotPeer = 1;
constexpr int kSlotImmediate = 2;
constexpr int kLastRequestIndex = 13;
constexpr int kOpPeer = 0xE5;
constexpr int kOpLongAck = 0xB4;
constexpr int kAcceptCode = 0x7F;
constexpr int kAckOfImmediate = 0x6D; // ED with bit 7 cleared

void serve_pending_events()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Byte 7 + n of a peer-transfer reply with its high bit from PXCT1 bit n.
int reply_byte(int pos)
{
    int b = reply_slots.at(kSlotPeer, pos) & 0x7F;
    if (reply_slots.at(kSlotPeer, 6) & (1 << (pos - 7)))
        b |= 0x80;
    return b;
}

int reply_word(int lo_pos)
{
    return reply_byte(lo_pos + 1) * 256 + reply_byte(lo_pos);
}

// E5 0F 01 05 00 21: a stop request, the program's own echoed or another
// device's; never a module's answer.
bool peer_is_request()
{
    return reply_slots.at(kSlotPeer, 2) == 0x01 && reply_slots.at(kSlotPeer, 3) == 0x05 &&
           reply_slots.at(kSlotPeer, 4) == 0x00 && reply_slots.at(kSlotPeer, 5) == 0x21;
}

bool peer_reply_complete()
{
    return reply_slots.complete(kSlotPeer) && reply_slots.at(kSlotPeer, 0) == kOpPeer && !peer_is_request();
}

// The reply carries the article code bytes of the request as they were sent.
bool same_article()
{
    return reply_slots.at(kSlotPeer, 7) == tx_message[7] && reply_slots.at(kSlotPeer, 8) == tx_message[8];
}

void send_request(const LncvRequest &request, LncvCallResult &result)
{
    request.build(tx_message);
    set_pxct1_bits(tx_message);
    send_loconet_message(tx_message, kLastRequestIndex, result);
}

void empty_receive_buffer()
{
    if (port_is_open())
        Comm1().clear_input();
}

int requests_waiting = 0;
bool write_waiting = false;

enum class Reply { Pending, Accepted, Other, PortGone };

// Sends the request up to `tries` times, each time waiting for a peer transfer
// that evaluate() accepts. 0, the send result, or 2; went_out once a request
// reached the port.
LncvCallResult request_peer_reply(const LncvRequest &request, double wait, const std::function<Reply()> &evaluate,
                                  bool *went_out = nullptr, int tries = link_timings.tries)
{
    const QScopedValueRollback<int> waiting(requests_waiting, requests_waiting + 1);
    empty_receive_buffer();
    for (int attempt = 0; attempt < tries; ++attempt) {
        reply_slots.clear();
        LncvCallResult sent = kLncvDone;
        send_request(request, sent);
        if (sent != kLncvDone)
            return sent;
        if (went_out)
            *went_out = true;
        Reply outcome = Reply::Pending;
        wait_until(
            [&] {
                // A damaged reply may be the answer or another device's message:
                // either way it is not taken, and the request goes again at once.
                if (reply_slots.damaged(kSlotPeer)) {
                    outcome = Reply::Other;
                    return true;
                }
                if (peer_reply_complete()) {
                    outcome = evaluate();
                    return true;
                }
                if (port_device_gone()) {
                    outcome = Reply::PortGone;
                    return true;
                }
                return false;
            },
            wait);
        if (outcome == Reply::Accepted)
            return kLncvDone;
        if (outcome == Reply::PortGone)
            return kLncvPortFailure;
    }
    return kLncvNoAnswer;
}

} // namespace

void send_loconet_message(const TxMessage &tx, int last_index, LncvCallResult &result)
{
    result = kLncvPortFailure;
    // A port whose device went away stays open until the caller closes it;
    // nothing can go through it.
    if (!port_usable())
        return;
    SerialPort &port = Comm1();
    port.clear_input();
    // The messages of earlier sends were reported as sent: they leave before
    // this one instead of being discarded.
    port.drain_output(link_timings.drain_ms());
    const QByteArray bytes = loconet_message_bytes(tx, last_index);
    const QByteArray body = bytes.left(bytes.size() - 1);
    const QByteArray checksum = bytes.right(1);

    if (LNinterface && LN_USB) {
        result = port.write(bytes) ? kLncvDone : kLncvPortFailure;
        return;
    }

    const bool direct = LNinterface;
    QElapsedTimer clock;
    clock.start();
    auto seconds = [&clock] { return clock.nsecsElapsed() / 1e9; };
    auto cts_on = [] { return port_usable() && Comm1().cts(); };
    for (char b : body) {
        for (;;) {
            if (seconds() > link_timings.cts_bytes)
                return;
            serve_pending_events();
            if (!port_usable())
                return;
            if (direct || port.cts())
                break;
            wait_until(cts_on, link_timings.cts_bytes - seconds(), link_timings.cts_poll_ms);
        }
        if (!port.write(QByteArray(1, b)))
            return;
    }
    if (!direct && !wait_until(cts_on, link_timings.cts_total - seconds(), link_timings.cts_poll_ms))
        return;
    if (!port_usable() || !port.write(checksum))
        return;
    result = kLncvDone;
}

bool wait_until_impl(bool (*done)(void *), void *ctx, double seconds, int poll_ms)
{
    QElapsedTimer clock;
    clock.start();
    const qint64 limit_ns = static_cast<qint64>(seconds * 1e9);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (done(ctx))
            return true;
        const qint64 left_ns = limit_ns - clock.nsecsElapsed();
        if (left_ns <= 0)
            return false;
        int ms = static_cast<int>(std::ceil(left_ns / 1e6));
        if (poll_ms > 0)
            ms = std::min(ms, poll_ms);
        if (!QCoreApplication::instance()) {
            QThread::msleep(static_cast<unsigned long>(ms));
            continue;
        }
        // Sleeps until an event or the wake-up; every pending event is served first.
        wake.start(ms);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void wait_seconds(double seconds)
{
    wait_until([] { return false; }, seconds);
}

bool start_reaches_every_module(int article_code, int module_address)
{
    return module_address == 65535 || (module_address == 65534 && article_code == 8149);
}

namespace
{

// Listens to every answer while it lives: two answers handled in one go leave
// only the second in the reply slot.
class AnswersHeard
{
public:
    explicit AnswersHeard(std::function<void()> listen) { peer_reply_heard = std::move(listen); }
    ~AnswersHeard() { peer_reply_heard = nullptr; }
    AnswersHeard(const AnswersHeard &) = delete;
    AnswersHeard &operator=(const AnswersHeard &) = delete;
};

} // namespace

void start_module_programming(int article_code, int &module_address, LncvCallResult &result)
{
    StartHeard heard;
    start_module_programming(article_code, module_address, result, heard);
}

void start_module_programming(int article_code, int &module_address, LncvCallResult &result, StartHeard &heard)
{
    const bool learn = start_reaches_every_module(article_code, module_address);
    // Listening on for further answers is part of the request.
    const QScopedValueRollback<int> waiting(requests_waiting, requests_waiting + 1);
    heard = {};
    int reply_address = 0;
    const auto answers_start = [] { return same_article() && reply_word(9) == 0 && !peer_is_request(); };
    // A start that reaches every module of the article may reach more than one.
    const AnswersHeard listening([&] {
        if (learn && answers_start() && !heard.answered.contains(reply_word(11)))
            heard.answered << reply_word(11);
    });
    result = request_peer_reply(
        LncvRequest::start(article_code, module_address), link_timings.start_reply,
        [&] {
            if (!answers_start())
                return Reply::Other;
            reply_address = reply_word(11);
            return learn || reply_address == module_address ? Reply::Accepted : Reply::Other;
        },
        &heard.went_out);
    if (result != kLncvDone || !learn)
        return;
    // The listener heard the answer taken too.
    wait_seconds(link_timings.further_answers);
    std::sort(heard.answered.begin(), heard.answered.end());
    if (heard.answered.size() > 1)
        return;
    module_address = reply_address;
    set_module_address_box(QString());
    lncv_values[0] = reply_address;
    set_module_address_box(QString::number(reply_address));
}

QList<int> read_answers(int article_code, int lncv)
{
    const QScopedValueRollback<int> waiting(requests_waiting, requests_waiting + 1);
    QList<int> values;
    const auto answers_read = [lncv] { return same_article() && reply_word(9) == lncv && !peer_is_request(); };
    const AnswersHeard listening([&] {
        if (answers_read())
            values << reply_word(11);
    });
    const LncvCallResult result = request_peer_reply(
        LncvRequest::read(article_code, lncv), link_timings.read_reply,
        [&] { return answers_read() ? Reply::Accepted : Reply::Other; }, nullptr, 1);
    if (result == kLncvDone)
        wait_seconds(link_timings.further_answers);
    return values;
}

void stop_module_programming(int article_code, int module_address, LncvCallResult &result)
{
    empty_receive_buffer();
    send_request(LncvRequest::stop(article_code, module_address), result);
}

void read_lncv(int article_code, int lncv, int32_t &value, LncvCallResult &result)
{
    int read_value = 0;
    result = request_peer_reply(LncvRequest::read(article_code, lncv), link_timings.read_reply, [&] {
        if (!same_article() || reply_word(9) != lncv)
            return Reply::Other;
        read_value = reply_word(11);
        return Reply::Accepted;
    });
    if (result == kLncvDone)
        value = read_value;
}

bool lncv_request_running()
{
    return requests_waiting > 0;
}

void write_lncv(int article_code, int lncv, int32_t value, LncvCallResult &result)
{
    // Cut to 16 bits, 66666 (no value) would reach the module as 1130.
    if (lncv < 0 || lncv > 65535 || value < 0 || value > 65535) {
        result = kLncvRejected;
        return;
    }
    if (write_waiting) {
        result = kLncvPortFailure;
        return;
    }
    const QScopedValueRollback<bool> writing(write_waiting, true);
    const QScopedValueRollback<int> waiting(requests_waiting, requests_waiting + 1);
    empty_receive_buffer();
    for (int attempt = 0; attempt < link_timings.tries; ++attempt) {
        for (int slot : {kSlotAck, kSlotPeer, kSlotImmediate}) {
            reply_slots.at(slot, 0) = 0;
            reply_slots.at(slot, ReplySlots::kMark) = 0;
        }
        send_request(LncvRequest::write(article_code, lncv, value), result);
        if (result != kLncvDone)
            return;
        // Only the acknowledge of an immediate packet answers the write; another
        // device's acknowledge on a busy bus is not ours. A damaged acknowledge
        // says nothing reliable, not even whose it is: the write goes again at
        // once (writing the same value twice does no harm).
        wait_until(
            [] {
                return port_device_gone() || reply_slots.damaged(kSlotAck) ||
                       (reply_slots.complete(kSlotAck) && reply_slots.at(kSlotAck, 0) == kOpLongAck &&
                        reply_slots.at(kSlotAck, 1) == kAckOfImmediate);
            },
            link_timings.write_reply);
        if (reply_slots.complete(kSlotAck) && reply_slots.at(kSlotAck, 1) == kAckOfImmediate) {
            result = reply_slots.at(kSlotAck, 2) == kAcceptCode ? kLncvDone : kLncvRejected;
            return;
        }
        if (port_device_gone()) {
            result = kLncvPortFailure;
            return;
        }
    }
    result = kLncvNoAnswer;
}

void send_hex_text(const QString &text)
{
    if (text.isEmpty())
        return;
    TxMessage message{};
    int count = 0;
    bool fits = true;
    auto store = [&](const QString &token) {
        int v = 0;
        for (QChar c : token) {
            const int d = QStringLiteral("0123456789abcdef").indexOf(c.toLower());
            if (d < 0)
                break;
            v = v * 16 + d;
            if (v > 0xFF) {
                fits = false;
                break;
            }
        }
        if (count >= static_cast<int>(message.size()))
            fits = false;
        else
            message[static_cast<size_t>(count++)] = static_cast<int16_t>(v);
    };
    QString token;
    for (QChar c : text) {
        if (c != QLatin1Char(' ')) {
            token += c;
        } else if (!token.isEmpty()) {
            store(token);
            token.clear();
        }
    }
    if (!token.isEmpty())
        store(token);
    if (count == 0)
        return;
    // A message the table cannot carry is not sent at all, rather than cut short.
    if (!fits) {
        last_result_code = kLncvPortFailure;
        return;
    }
    tx_message = message;
    send_loconet_message(tx_message, count - 1, last_result_code);
}
