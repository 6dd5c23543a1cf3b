/*
 * Reads bytes from the master side of a pseudo-terminal, assembles them into messages and answers
 * LNCV requests from a table of modules. Control runs from the notifier through on_readable(),
 * take_byte() and handle_message() to reply(), which applies the random faults and picks the way
 * out: at once, in pieces through pending_, or timed through bus_. It all happens in one event
 * loop, so the queues need no locks. start() has to come before link(), which points at the port
 * name start() obtained. hang_up() and come_back() exchange the device while modules_ stays as it
 * is.
 */
#include "lnsim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// Data bytes carry seven bits; bit 7 of the byte at pos sits in m[6] as bit pos - 7, so pos must
// be 7 to 13. The value 200 (0xC8) at pos 11 arrives as 0x48 with 0x10 set in m[6], and 0x48 |
// 0x80 gives 200 again.
int unpack(const QByteArray &m, int pos)
{
    int b = static_cast<unsigned char>(m[pos]) & 0x7F;
    if (static_cast<unsigned char>(m[6]) & (1 << (pos - 7)))
        b |= 0x80;
    return b;
}

// The low byte comes first: 0x2E and 0x1C give 28 * 256 + 46 = 7214.
int word(const QByteArray &m, int lo_pos)
{
    return unpack(m, lo_pos + 1) * 256 + unpack(m, lo_pos);
}

} // namespace

int LnSim::field_byte(const QByteArray &m, int pos)
{
    return unpack(m, pos);
}

int LnSim::field_word(const QByteArray &m, int pos)
{
    return word(m, pos);
}

LnSim::LnSim(QObject *parent) : QObject(parent)
{
    // Started once and not restarted, so the times in bus_ and bus_free_ns_ share one zero point,
    // across a change of device too.
    clock_.start();
    pump_ = new QTimer(this);
    pump_->setSingleShot(true);
    pump_->setTimerType(Qt::PreciseTimer);
    connect(pump_, &QTimer::timeout, this, [this] { pump(); });
}

LnSim::~LnSim()
{
    // The lock is held only after link() succeeded, so a path that was refused is not removed
    // here.
    if (link_lock_)
        QFile::remove(link_path_);
    hang_up();
}

QString LnSim::default_link_path()
{
    return QDir::tempPath() + QStringLiteral("/lnsim-%1").arg(::getuid());
}

bool LnSim::link(const QString &path)
{
    // The lock tells a link of a simulator that still runs from one left by a
    // simulator that was killed; Qt takes over a lock whose process is gone.
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    if (!lock->tryLock(0)) {
        qint64 pid = 0;
        QString host, app;
        lock->getLockInfo(&pid, &host, &app);
        error_ = lock->error() == QLockFile::LockFailedError
                     ? QStringLiteral("%1 is served by another simulator (process %2); give --link another path")
                           .arg(path)
                           .arg(pid)
                     : QStringLiteral("cannot lock %1.lock").arg(path);
        return false;
    }
    const QFileInfo old(path);
    // exists() follows a link and says no when its device is gone; isSymLink() still finds such a
    // stale link, which would otherwise make QFile::link() fail.
    if (old.isSymLink() || old.exists()) {
        if (!old.isSymLink()) {
            error_ = QStringLiteral("%1 is there and is no link; it is not replaced").arg(path);
            return false;
        }
        QFile::remove(path);
    }
    if (!QFile::link(port_name_, path)) {
        error_ = QStringLiteral("cannot make the link %1 to %2").arg(path, port_name_);
        return false;
    }
    link_path_ = path;
    // Kept only once the link is made. On the returns above, the local QLockFile releases the lock
    // as it goes out of scope.
    link_lock_ = std::move(lock);
    return true;
}

void LnSim::hang_up()
{
    // An unplugged device's node goes: the link must not name a device that
    // another pseudo-terminal may be given meanwhile.
    if (link_lock_ && master_ >= 0)
        QFile::remove(link_path_);
    // The notifier goes before its descriptor is closed, so it cannot watch a number the system
    // may hand out again.
    delete notifier_;
    notifier_ = nullptr;
    if (master_ >= 0)
        ::close(master_);
    if (slave_ >= 0)
        ::close(slave_);
    // With -1 here write_now() drops its bytes, and a second hang_up() closes nothing.
    master_ = slave_ = -1;
}

bool LnSim::come_back()
{
    hang_up();
    // What was under way on the old device must not run into the new one: half a message, the rest
    // of a split reply, and bytes or requests still on the paced bus.
    assembling_.clear();
    expected_ = 0;
    pending_.clear();
    bus_.clear();
    if (!start())
        return false;
    if (link_path_.isEmpty())
        return true;
    QFile::remove(link_path_);
    if (!QFile::link(port_name_, link_path_)) {
        error_ = QStringLiteral("cannot make the link %1 to %2").arg(link_path_, port_name_);
        return false;
    }
    return true;
}

bool LnSim::start()
{
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        error_ = QStringLiteral("openpty: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Raw bytes both ways; the slave stays open here so that the master never
    // sees a hang-up while the program has the port closed.
    termios t{};
    ::tcgetattr(slave_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(slave_, TCSANOW, &t);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    port_name_ = QString::fromLocal8Bit(name);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { on_readable(); });
    return true;
}

int LnSim::article_code_of(const QString &article)
{
    const QString t = article.trimmed();
    if (t.size() != 4 && t.size() != 5)
        return -1;
    // Checked digit by digit because toInt() would also take a sign, as in "+721", which has four
    // characters.
    for (const QChar ch : t)
        if (ch < u'0' || ch > u'9')
            return -1;
    return t.left(4).toInt();
}

int LnSim::add_module(int article_code, int address, const QMap<int, int> &lncvs)
{
    Module m;
    m.article_code = article_code;
    m.address = address;
    m.lncvs = lncvs;
    // Overrides an entry for LNCV 0 in lncvs, so that the table and the address start out equal.
    m.lncvs[0] = address;
    modules_.append(m);
    return static_cast<int>(modules_.size()) - 1;
}

void LnSim::clear_log()
{
    received_.clear();
    bad_messages_ = 0;
    requests_ = 0;
    answered_ = 0;
    faults_ = 0;
}

QByteArray LnSim::with_checksum(QByteArray body)
{
    // The checksum makes the XOR over the whole message 0xFF, which is what take_byte() tests. For
    // the single byte 0x83 it is 0xFF ^ 0x83 = 0x7C.
    int c = 0xFF;
    for (char b : body)
        c ^= static_cast<unsigned char>(b);
    body.append(static_cast<char>(c));
    return body;
}

void LnSim::send(const QByteArray &bytes)
{
    write_now(bytes);
}

void LnSim::on_readable()
{
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // The master is non-blocking, so the loop ends when nothing is left to read. A read may
        // hold part of a message or several; take_byte() keeps the state between calls.
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            take_byte(static_cast<unsigned char>(buf[i]));
    }
}

void LnSim::take_byte(int b)
{
    // Only an opcode has bit 7 set, so one that arrives early discards the unfinished message and
    // assembly starts afresh. Its high bits give the length: 0xB4 means 4 bytes, while 0xE5 leaves
    // it to the next byte.
    if (b & 0x80) {
        assembling_.clear();
        switch (b & 0xF0) {
        case 0x80:
        case 0x90:
            expected_ = 2;
            break;
        case 0xA0:
        case 0xB0:
            expected_ = 4;
            break;
        case 0xC0:
        case 0xD0:
            expected_ = 6;
            break;
        default:
            expected_ = -1; // from the count byte
        }
    } else if (assembling_.isEmpty()) {
        return; // a data byte outside any message
    }
    assembling_.append(static_cast<char>(b));
    // The count covers the whole message, opcode and checksum included: 0x0F means 15 bytes. A
    // count of 0 is raised to 2, since the expected_ > 0 test below would otherwise keep the
    // message from ending.
    if (expected_ < 0 && assembling_.size() == 2)
        expected_ = b < 2 ? 2 : b;
    if (expected_ > 0 && assembling_.size() >= expected_) {
        const QByteArray m = assembling_;
        assembling_.clear();
        int c = 0;
        for (char x : m)
            c ^= static_cast<unsigned char>(x);
        if (c != 0xFF) {
            ++bad_messages_;
            return;
        }
        received_.append(m);
        // Captures the message by value, because on a paced bus this runs later, from pump().
        auto handle = [this, m] {
            handle_message(m);
            emit message_received(m);
        };
        if (options_.paced) {
            // The interface puts the message on the bus; the modules hear it once it has passed.
            carry(m, options_.echo, 0, handle);
            return;
        }
        // The echo leaves before the message is handled, so the program reads its own request
        // ahead of the answer.
        if (options_.echo)
            write_now(m);
        handle();
    }
}

// The inverse of unpack(): bit 7 of each of the seven data bytes is collected in pxct1. A value of
// 65535 fills data bytes 4 and 5, so pxct1 gets 0x30 and both go out as 0x7F. The length is 6 + 1
// + 7 + 1 = 15, matching the count byte 0x0F.
QByteArray LnSim::peer_reply(int article_code, int lncv, int value, int flags)
{
    const int full[7] = {article_code & 0xFF, (article_code >> 8) & 0xFF, lncv & 0xFF, (lncv >> 8) & 0xFF,
                         value & 0xFF,        (value >> 8) & 0xFF,        flags & 0xFF};
    QByteArray m("\xE5\x0F\x05\x49\x4B\x1F", 6);
    int pxct1 = 0;
    for (int n = 0; n < 7; ++n)
        if (full[n] & 0x80)
            pxct1 |= 1 << n;
    m.append(static_cast<char>(pxct1));
    for (int n = 0; n < 7; ++n)
        m.append(static_cast<char>(full[n] & 0x7F));
    return with_checksum(m);
}

// Lets through only 15-byte LNCV messages, then sorts them by opcode, command and flags into stop,
// start, read and write. Stop gets no answer and does not count as a request.
void LnSim::handle_message(const QByteArray &m)
{
    const int op = static_cast<unsigned char>(m[0]);
    if (m.size() != 15 || (op != 0xED && op != 0xE5) || m[2] != 0x01 || m[3] != 0x05)
        return;
    const int command = static_cast<unsigned char>(m[5]);
    const int article = word(m, 7);
    const int lncv = word(m, 9);
    const int value = word(m, 11);
    const int flags = unpack(m, 13);

    if (op == 0xE5) { // stop
        if (command == 0x21 && (flags & 0x40))
            for (Module &mod : modules_)
                if (mod.article_code == article && (mod.address == value || value == 65535))
                    mod.programming = false;
        return;
    }
    if (command != 0x20 && command != 0x21)
        return;
    ++requests_;
    // Asked once for each answer about to be given, so a broadcast start that reaches three
    // modules uses up three of answer_limit.
    auto answer = [this] {
        if (!answering())
            return false;
        ++answered_;
        return true;
    };
    // Returns 1 to be added to the field, and uses up a wrong reply only when the configured field
    // is the one asked for. A read therefore leaves a pending wrong address for a later start.
    auto wrong = [this](Wrong field) {
        if (options_.wrong_replies <= 0 || options_.wrong != field)
            return 0;
        --options_.wrong_replies;
        return 1;
    };

    for (Module &mod : modules_) {
        if (mod.article_code != article)
            continue;
        if (command == 0x21 && (flags & 0x80)) { // start
            const bool broadcast = value == 65535 || (value == 65534 && article == 8149);
            if (mod.address != value && !broadcast)
                continue;
            // Every module the start reaches hears it, whether its answer gets out or not.
            mod.programming = true;
            // The lost answer is tested first, so it does not count towards answer_limit.
            if (mod.start_answer_lost || !answer())
                continue;
            const int art = article + wrong(Wrong::Article);
            reply(peer_reply(art, 0, mod.address + wrong(Wrong::Address), 0x80));
        } else if (command == 0x21) { // read
            if (!mod.programming || mod.ignored.contains(lncv))
                continue;
            if (!answer())
                return;
            const int art = article + wrong(Wrong::Article);
            // LNCV 0 is the module's address where a test gave it no value of its own.
            const int held = mod.lncvs.value(lncv, lncv == 0 ? mod.address : 0);
            reply(peer_reply(art, lncv + wrong(Wrong::Lncv), held, 0x00));
        } else { // write
            if (!mod.programming || mod.ignored.contains(lncv))
                continue;
            // A request without an answer because of silent or answer_limit stops here, before the
            // value is stored. The drop fault strikes later, in reply(), when the write has been
            // done.
            if (!answer())
                return;
            const bool refused = mod.rejected.contains(lncv);
            if (!refused) {
                mod.lncvs[lncv] = value;
                // Writing LNCV 0 moves the module, so later starts and stops must name the new
                // address.
                if (lncv == 0)
                    mod.address = value;
            }
            reply(with_checksum(QByteArray("\xB4\x6D", 2) + char(refused ? options_.reject_code : 0x7F)));
        }
    }
}

// A probability of 0 draws no number, so a fault that is off does not shift the sequence of the
// others. Setting another seed restarts the generator at the next draw. The draw lies below 1, so
// a probability of 1 hits each time.
bool LnSim::chance(double probability)
{
    if (probability <= 0)
        return false;
    if (!rng_started_ || rng_seed_ != options_.seed) {
        rng_.seed(options_.seed);
        rng_seed_ = options_.seed;
        rng_started_ = true;
    }
    return std::uniform_real_distribution<double>(0, 1)(rng_) < probability;
}

// Needs n of at least 1. It does not seed the generator itself; its callers get here only after
// chance() has done so.
int LnSim::random_below(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
}

QByteArray LnSim::foreign_message()
{
    // Traffic of other devices: another article's LNCV answer, an acknowledge
    // of another request, a switch, a feedback report, a speed, power on.
    switch (random_below(6)) {
    case 0:
        return peer_reply(1, 5, 777, 0);
    case 1:
        return with_checksum(QByteArray("\xB4\x3A\x00", 3));
    case 2:
        return with_checksum(QByteArray("\xB0\x0A\x30", 3));
    case 3:
        return with_checksum(QByteArray("\xB2\x00\x30", 3));
    case 4:
        return with_checksum(QByteArray("\xA0\x05\x20", 3));
    default:
        return with_checksum(QByteArray("\x83", 1));
    }
}

void LnSim::reply(QByteArray message)
{
    if (chance(options_.drop)) {
        ++faults_;
        return;
    }
    QByteArray before = options_.garbage;
    if (chance(options_.foreign)) {
        ++faults_;
        before += foreign_message();
    }
    if (chance(options_.stray)) {
        ++faults_;
        for (int n = 1 + random_below(3); n > 0; --n)
            before += static_cast<char>(random_below(256));
    }
    // Strikes before the bytes in front are joined on, so the flipped bit is in the answer itself,
    // its opcode and checksum included.
    if (chance(options_.flip)) {
        ++faults_;
        message[random_below(static_cast<int>(message.size()))] ^= static_cast<char>(1 << random_below(8));
    }
    message.prepend(before);
    if (options_.paced) {
        carry(message, true, clock_.nsecsElapsed() + static_cast<qint64>(options_.answer_delay_ms * 1e6));
        return;
    }
    if (options_.split <= 0) {
        write_now(message);
        return;
    }
    // Bytes already pending mean that a timer is under way and will reach the new ones too; a
    // second chain would send pieces too close together. With split 4 a 15-byte reply leaves as 4,
    // 4, 4 and 3 bytes.
    const bool idle = pending_.isEmpty();
    pending_ += message;
    if (idle)
        write_next_piece();
}

void LnSim::write_next_piece()
{
    if (pending_.isEmpty())
        return;
    write_now(pending_.left(options_.split));
    pending_.remove(0, options_.split);
    if (!pending_.isEmpty())
        QTimer::singleShot(1, this, [this] { write_next_piece(); });
}

void LnSim::carry(const QByteArray &bytes, bool deliver, qint64 not_before_ns, std::function<void()> then)
{
    const qint64 byte_ns = static_cast<qint64>(options_.byte_ms * 1e6);
    // The first byte starts at the latest of now, the end of what is queued, and the requested
    // time. At 0.6 ms a byte, a 4-byte message on a free bus has passed after 2.4 ms.
    qint64 at = std::max({clock_.nsecsElapsed(), bus_free_ns_, not_before_ns});
    for (char b : bytes) {
        at += byte_ns;
        bus_.append({at, b, deliver, {}});
    }
    bus_free_ns_ = at;
    if (then) {
        // Without bytes there is no last entry to hang the callback on, so an undelivered
        // placeholder carries it.
        if (bytes.isEmpty())
            bus_.append({at, 0, false, std::move(then)});
        else
            bus_.last().then = std::move(then);
    }
    // A running timer can stay as it is: new entries are not due before those already queued.
    if (!pump_->isActive())
        pump_->start(0);
}

void LnSim::pump()
{
    // Everything that has passed by now goes out in one write, in bus order;
    // what a passed message sets off runs after its bytes.
    QByteArray out;
    while (!bus_.isEmpty() && bus_.first().at_ns <= clock_.nsecsElapsed()) {
        // Taken out of the list before its callback runs, because the callback may reach carry()
        // through reply() and append to bus_.
        OnBus b = bus_.takeFirst();
        if (b.deliver)
            out += b.byte;
        if (b.then) {
            write_now(out);
            out.clear();
            b.then();
        }
    }
    write_now(out);
    if (bus_.isEmpty())
        return;
    const double wait_ms = (bus_.first().at_ns - clock_.nsecsElapsed()) / 1e6;
    // Rounded up so that the timer does not fire before the byte is due: 0.4 ms becomes 1. A time
    // already past gives 0. This also replaces a start(0) that a callback made through carry().
    pump_->start(std::max(0, static_cast<int>(std::ceil(wait_ms))));
}

void LnSim::write_now(const QByteArray &bytes)
{
    if (master_ < 0)
        return;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // Any failure but an interrupted call ends the loop, a full buffer on the non-blocking
        // master included, so the event loop is not held up.
        if (n <= 0)
            break;
        done += n;
    }
}
