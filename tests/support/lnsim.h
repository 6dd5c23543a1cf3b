#pragma once
// LocoNet module simulator on a pseudo-terminal.
//
// It holds modules (article code, module address, LNCV values) and answers the
// LNCV requests of the program as real modules do: start programming (also the
// broadcast address 65535, and 65534 for article 8149), read, write and stop.
// Start and read are answered by a peer transfer E5 0F 05 49 4B 1F, PXCT1,
// article code, LNCV number, value, flags, checksum; a write by the long
// acknowledge B4 6D 7F (accepted) or B4 6D <reject_code> (rejected). Like a
// LocoNet interface it echoes every message it receives (option echo).
//
// It runs in the test's own event loop (a socket notifier on the pty's master
// side), so a test stays single-threaded: the link's waits serve that loop.
//
//     LnSim sim;
//     QVERIFY2(sim.start(), qPrintable(sim.error_text()));
//     const int m = sim.add_module(7214, 3, {{1, 200}, {5, 17}});
//     ComPort = sim.port_name();  LNinterface = true;  LN_USB = true;
//     int r = 1;  open_interface(r);          // the real link on the pty
//     ... start_module_programming / read_lncv / write_lncv ...
//     QCOMPARE(sim.value(m, 1), 201);
//
// Faults a test can switch on through options(): silent, answer_limit, split,
// garbage, wrong_replies with wrong, and per module reject(lncv), ignore(lncv)
// and start_answer_lost.
// A noisy bus: drop, foreign, stray and flip strike answers at random (seed);
// paced carries every byte at the speed of a real LocoNet.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <random>

class QLockFile;
class QSocketNotifier;
class QTimer;

class LnSim : public QObject
{
    Q_OBJECT
public:
    struct Module {
        int article_code = 0;
        int address = 0;
        QMap<int, int> lncvs;           // an LNCV without an entry reads as 0, LNCV 0 as the address
        QSet<int> rejected;             // writes to these LNCVs are refused
        QSet<int> ignored;              // reads and writes of these LNCVs get no answer
        bool start_answer_lost = false; // it hears a start, but its answer never arrives
        bool programming = false;
    };

    enum class Wrong { Article, Lncv, Address };

    struct Options {
        bool echo = true;          // echo every received message first
        bool silent = false;       // answer nothing (the echo stays)
        int answer_limit = -1;     // answer this many requests, then stay silent; -1: always
        int split = 0;             // > 0: replies leave in pieces of this many bytes, 1 ms apart
        QByteArray garbage;        // sent before every reply
        int wrong_replies = 0;     // the next n replies carry a wrong field ...
        Wrong wrong = Wrong::Lncv; // ... this one (address: start replies only; LNCV: read replies)
        int reject_code = 0x01;    // acknowledge code of a refused write

        // Each answer meets each fault with its probability (0..1), drawn from a
        // generator started at seed.
        double drop = 0;    // the answer is lost (the request was carried out)
        double foreign = 0; // another device's message goes first
        double stray = 0;   // one to three stray bytes go first
        double flip = 0;    // one bit of the answer is flipped
        quint32 seed = 1;

        // The pace of a real LocoNet: every byte takes byte_ms on the bus (the
        // program's messages and their echo too), and a module answers
        // answer_delay_ms after a request has passed. split is then ignored.
        bool paced = false;
        double byte_ms = 0.6;
        double answer_delay_ms = 5.0;
    };

    explicit LnSim(QObject *parent = nullptr);
    ~LnSim() override;

    // Opens the pseudo-terminal; false with error_text() when it cannot.
    bool start();
    QString error_text() const { return error_; }
    // The device the program opens (a ComPort setting).
    QString port_name() const { return port_name_; }

    // A fixed path for the device, which changes from start to start: a
    // symbolic link to it that lasts as long as the simulator. A stale link is
    // replaced; a path held by another running simulator, or that is no link,
    // is refused (false with error_text()).
    bool link(const QString &path);
    QString link_path() const { return link_path_; }
    // <temp>/lnsim-<user id>: the same for every run of one user.
    static QString default_link_path();

    // The article code of an article as a user names it: the number the
    // article list shows (72140, 39000: its first four digits) or the code
    // itself (7214). -1 for any other text.
    static int article_code_of(const QString &article);

    // Returns the module's index.
    int add_module(int article_code, int address, const QMap<int, int> &lncvs = {});
    Module &module(int index) { return modules_[index]; }
    int value(int index, int lncv) const { return modules_[index].lncvs.value(lncv, 0); }
    void set_value(int index, int lncv, int value) { modules_[index].lncvs[lncv] = value; }
    void reject(int index, int lncv) { modules_[index].rejected.insert(lncv); }
    void ignore(int index, int lncv) { modules_[index].ignored.insert(lncv); }

    Options &options() { return options_; }

    // Every complete message received with a good checksum, in order.
    const QList<QByteArray> &received() const { return received_; }
    // Messages dropped for a bad checksum.
    int bad_messages() const { return bad_messages_; }
    // LNCV requests (start, read, write) received.
    int requests() const { return requests_; }
    // False while silent or once the answer limit is reached.
    bool answering() const
    {
        return !options_.silent && (options_.answer_limit < 0 || answered_ < options_.answer_limit);
    }
    // Answers struck by a fault of the noisy bus (one answer may count twice).
    int faults() const { return faults_; }
    // Empties the log and restarts the count of answer_limit.
    void clear_log();

    // The device goes away, as an unplugged interface does, and the link with it.
    void hang_up();
    // ... and comes back as a plugged-in one does: a new device, to which the
    // link (when one is set) now points. The modules keep their state, those in
    // programming mode too. False with error_text() when it cannot.
    bool come_back();

    // Sends raw bytes to the program now.
    void send(const QByteArray &bytes);
    // A message with its checksum appended.
    static QByteArray with_checksum(QByteArray body);
    // A field of an LNCV message with bit 7 restored from byte 6: the byte at
    // pos, or the 16-bit word whose low byte is at pos.
    static int field_byte(const QByteArray &m, int pos);
    static int field_word(const QByteArray &m, int pos);

signals:
    void message_received(const QByteArray &message);

private:
    void on_readable();
    void take_byte(int b);
    void handle_message(const QByteArray &m);
    void reply(QByteArray message);
    void write_now(const QByteArray &bytes);
    void write_next_piece();
    QByteArray peer_reply(int article_code, int lncv, int value, int flags);
    // Puts bytes on the bus (to the program when deliver), not before not_before_ns
    // and after everything already on it; then() runs once they have passed.
    void carry(const QByteArray &bytes, bool deliver, qint64 not_before_ns, std::function<void()> then = {});
    void pump();
    bool chance(double probability);
    int random_below(int n);
    QByteArray foreign_message();

    int master_ = -1;
    int slave_ = -1;
    QString port_name_;
    QString link_path_;
    std::unique_ptr<QLockFile> link_lock_; // whose holder owns the link
    QString error_;
    QSocketNotifier *notifier_ = nullptr;
    QList<Module> modules_;
    Options options_;
    QList<QByteArray> received_;
    int bad_messages_ = 0;
    int requests_ = 0;
    int answered_ = 0;
    QByteArray assembling_;
    int expected_ = 0;
    QByteArray pending_; // split replies on their way
    int faults_ = 0;
    std::mt19937 rng_;
    quint32 rng_seed_ = 0;
    bool rng_started_ = false;

    struct OnBus {
        qint64 at_ns; // when the byte has passed
        char byte;
        bool deliver;
        std::function<void()> then;
    };
    QList<OnBus> bus_;
    qint64 bus_free_ns_ = 0;
    QElapsedTimer clock_;
    QTimer *pump_ = nullptr;
};
