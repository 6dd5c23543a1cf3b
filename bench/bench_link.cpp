// Reads all 2048 LNCVs of a simulated module over a pseudo-terminal with the
// real link, and measures what a wait for a silent module costs the processor.
// The simulator answers at once, so the time per LNCV is the program's own share
// (plus the simulator's, which runs in this process too).
//
// Then, on a bus paced like a real LocoNet (lnsim --paced as its own process),
// the read and write of one LNCV side by side with a bare client (a loop that
// sends the request and waits for the answer's last byte): through the link's
// read_lncv and write_lncv, and through the main window's read and write
// commands.
#include "bench_support.h"
#include "editors/framework/editor_framework.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "mainwindow/programming_commands.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// Processor time of the whole process, all threads together. It stands still while the process
// sleeps, so set against wall time it shows whether a wait is idle or spinning.
double cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Builds the bytes with the link's own message code, so that both sides send the same requests.
// The PXCT1 bits are set on the finished message, hence after build().
QByteArray request_bytes(const LncvRequest &r)
{
    TxMessage tx{};
    r.build(tx);
    set_pxct1_bits(tx);
    return loconet_message_bytes(tx, 13);
}

// The yardstick for the link: it owns the descriptor from construction to destruction and looks
// only at the opcode and length of an answer, not at its content or checksum.
class BareClient
{
public:
    explicit BareClient(const QString &device)
    {
        fd_ = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (fd_ < 0)
            return;
        // Raw mode switches off echo, line buffering and the translation of control characters,
        // which would hold back or alter binary messages. The flush drops input left from before.
        termios t{};
        ::tcgetattr(fd_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(fd_, TCSANOW, &t);
        ::tcflush(fd_, TCIFLUSH);
    }
    ~BareClient()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    // Sends the request and returns once a message of the answer's opcode and
    // length has arrived whole; false after a second without one.
    bool exchange(const QByteArray &request, int answer_opcode, int answer_length)
    {
        // A partly written request counts as failed, since its answer would never come.
        if (::write(fd_, request.constData(), static_cast<size_t>(request.size())) != request.size())
            return false;
        // got is -1 outside a wanted message, otherwise the number of its bytes so far. It lives
        // outside the loop because one read may end in the middle of a message.
        int got = -1;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            // The second runs anew with each wait, so it measures silence on the line and not the
            // length of the whole exchange.
            if (::poll(&p, 1, 1000) <= 0)
                return false;
            unsigned char buf[64];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) {
                // In LocoNet only an opcode has the top bit set, so such a byte always starts a
                // new message. For 0xE5 and length 15 the opcode sets got to 0 and counts as 1;
                // the 14 data bytes after it bring got to 15. Another opcode in between sets it
                // back to -1.
                if (buf[i] & 0x80)
                    got = buf[i] == answer_opcode ? 0 : -1;
                if (got >= 0 && ++got == answer_length)
                    return true;
            }
        }
    }

private:
    int fd_ = -1;
};

// Sums for one way of reading or writing. Failed calls are part of ms and count too, so time-outs
// raise the mean.
struct Side {
    double ms = 0;
    int count = 0;
    int failed = 0;
    double per_lncv() const { return count ? ms / count : 0; }
};

// Each round takes the three ways in turn over the same simulated module, and only one of them
// holds the port at a time. Every write leaves values that the next step's read is checked
// against: for LNCV 7 in round 1 the bare client writes 107, the link 157 and the commands 177.
// The result is the program's exit code.
int paced_comparison()
{
    constexpr int kRounds = 3;
    constexpr int kPerRound = 100;
    // An article of the catalogue, so that the commands can open it.
    constexpr int article = 7540;
    QProcess sim;
    // The module argument becomes 7540:3:1=200; article 7540 and address 3 are the ones used in
    // the requests below.
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lnsim"),
              {QStringLiteral("--link"), bench_lnsim_link(), QStringLiteral("--paced"), QStringLiteral("--module"),
               QStringLiteral("%1:3:1=200").arg(article)});
    if (!sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_link: lnsim did not start: %s\n", qPrintable(sim.errorString()));
        return 1;
    }
    // The simulator's first output line is the name of its port; without trimming, the line end
    // would become part of the device path.
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    // open_usb_interface takes no port as argument, so the interface and port settings have to be
    // in place before it is called.
    LNinterface = true;
    LN_USB = true;
    ComPort = port;

    answer_all(ui::No);
    MainWindow *mw = ensure_main_window();
    mw->show();
    load_catalogue();
    install_article_choice();
    // Gives the catalogue entry 100 LNCVs, as many as the other sides handle per round. This needs
    // the loaded catalogue with 75400 in it, and comes before the article is chosen.
    catalogue_lncv_counts[catalogue_article_numbers.indexOf(QStringLiteral("75400"))] = kPerRound;
    set_article_text(QStringLiteral("75400"));
    cmbArtikel_click();
    set_module_address_text(QStringLiteral("3"));

    Side bare_read, bare_write, link_read, link_write, command_read, command_write;
    QElapsedTimer clock;
    // Times each call by itself, so the loop and the bookkeeping stay out of the sum. The callable
    // gets the LNCV number from 1 to 100 and returns whether it succeeded.
    auto time = [&clock](Side &side, auto &&one) {
        for (int n = 1; n <= kPerRound; ++n) {
            clock.start();
            const bool ok = one(n);
            side.ms += clock.nsecsElapsed() / 1e6;
            ++side.count;
            side.failed += ok ? 0 : 1;
        }
    };
    for (int round = 0; round < kRounds; ++round) {
        {
            // The inner block closes the bare client's descriptor before the link opens the same
            // port.
            BareClient bare(port);
            // The start request comes first, as the reads and writes need a module in programming
            // mode.
            if (!bare.ok() || !bare.exchange(request_bytes(LncvRequest::start(article, 3)), 0xE5, 15)) {
                std::fprintf(stderr, "bench_link: the bare client got no answer on %s\n", qPrintable(port));
                return 1;
            }
            time(bare_read,
                 [&](int n) { return bare.exchange(request_bytes(LncvRequest::read(article, n)), 0xE5, 15); });
            // A write is answered by the 4-byte long acknowledge 0xB4, a read by a 15-byte 0xE5
            // message.
            time(bare_write, [&](int n) {
                return bare.exchange(request_bytes(LncvRequest::write(article, n, round * 100 + n)), 0xB4, 4);
            });
        }
        // Starts as a failure, so that only a call that sets 0 counts as success.
        int result = 1;
        open_usb_interface(result);
        int address = 3;
        LncvCallResult r = 1;
        start_module_programming(article, address, r);
        if (result != 0 || r != 0) {
            std::fprintf(stderr, "bench_link: the link got no answer on %s\n", qPrintable(port));
            return 1;
        }
        time(link_read, [&](int n) {
            // No LNCV value is -1, so a value that was not filled in cannot pass the check.
            int32_t v = -1;
            read_lncv(article, n, v, r);
            return r == 0 && v == round * 100 + n; // as the bare client wrote it
        });
        time(link_write, [&](int n) {
            write_lncv(article, n, round * 100 + n + 50, r);
            return r == 0;
        });
        // The commands below start from a closed port, as the link did.
        close_port();

        lncv_values[0] = 3;
        programming_on_command();
        // The command returns nothing, so its success is read from this flag.
        if (!programming_on) {
            std::fprintf(stderr, "bench_link: programming did not start on %s\n", qPrintable(port));
            return 1;
        }
        // The command handles all LNCVs in one call, so one time is added for 100 of them, and the
        // command's own overhead is spread over them.
        clock.start();
        read_module_command();
        command_read.ms += clock.nsecsElapsed() / 1e6;
        command_read.count += kPerRound;
        // Checks the link's writes and lays out the next values outside the timed part.
        for (int n = 1; n <= kPerRound; ++n) {
            command_read.failed += lncv_values_read[n] == round * 100 + n + 50 ? 0 : 1;
            lncv_values[n] = round * 100 + n + 70;
        }
        clock.start();
        write_module_command();
        command_write.ms += clock.nsecsElapsed() / 1e6;
        command_write.count += kPerRound;
        // A value counts as written once it appears in lncv_values_read.
        for (int n = 1; n <= kPerRound; ++n)
            command_write.failed += lncv_values_read[n] == round * 100 + n + 70 ? 0 : 1;
        // The next round's bare client opens the port itself, so it must not stay open here.
        if (port_is_open())
            close_port();
    }
    destroy_main_window();
    sim.kill();
    sim.waitForFinished();
    // The percentage is the link's extra time over the bare client: 20 ms against 21 ms gives
    // +5.0%.
    auto line = [](const char *what, const Side &bare, const Side &link) {
        std::printf("%s per LNCV on the paced bus: bare client %.2f ms, link %.2f ms (%+.1f%%), failed %d / %d\n", what,
                    bare.per_lncv(), link.per_lncv(), 100 * (link.per_lncv() / bare.per_lncv() - 1), bare.failed,
                    link.failed);
    };
    line("read_lncv ", bare_read, link_read);
    line("write_lncv", bare_write, link_write);
    // The commands are set against the same bare figures as the single calls.
    line("read command ", bare_read, command_read);
    line("write command", bare_write, command_write);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApp bench_app(argc, argv);
    constexpr int kArticle = 7214;
    constexpr int kLncvs = 2048;

    {
        // Default time-outs: the reply wait only ends early because the answer arrived.
        SimLink link(link_timings.read_reply);
        if (!link.ok()) {
            std::fprintf(stderr, "bench_link: %s\n", qPrintable(link.error()));
            return 1;
        }
        QMap<int, int> values;
        // Spreads the values over the 16-bit range, so that a mix-up of neighbours shows: LNCV 9
        // gets 71271 % 65536 = 5735. LNCV 0 is left to the simulator.
        for (int n = 1; n < kLncvs; ++n)
            values[n] = (n * 7919) % 65536;
        const int m = link.sim.add_module(kArticle, 3, values);
        int address = 3;
        LncvCallResult r = 1;
        start_module_programming(kArticle, address, r);
        if (r != 0) {
            std::fprintf(stderr, "bench_link: programming did not start (%d)\n", r);
            return 1;
        }
        const double cpu0 = cpu_seconds();
        QElapsedTimer wall;
        wall.start();
        int wrong = 0;
        for (int n = 0; n < kLncvs; ++n) {
            int32_t v = -1;
            read_lncv(kArticle, n, v, r);
            // Compares with what the simulator holds, so LNCV 0 is checked as well.
            if (r != 0 || v != link.sim.value(m, n))
                ++wrong;
        }
        const double ms = wall.nsecsElapsed() / 1e6;
        const double cpu = cpu_seconds() - cpu0;
        std::printf("read %d LNCVs: %.1f ms in all, %.3f ms per LNCV, processor %.1f ms (%.3f ms per LNCV), "
                    "%d wrong\n",
                    kLncvs, ms, ms / kLncvs, cpu * 1000, cpu * 1000 / kLncvs, wrong);
        if (wrong)
            return 1;
    }
    {
        // A new link and simulator, as the first pair ended with its block. No programming is
        // started, since nothing would answer.
        SimLink link(link_timings.read_reply);
        link.sim.add_module(kArticle, 3);
        link.sim.options().silent = true;
        const double cpu0 = cpu_seconds();
        QElapsedTimer wall;
        wall.start();
        int32_t v = 0;
        LncvCallResult r = 0;
        read_lncv(kArticle, 1, v, r);
        const double s = wall.nsecsElapsed() / 1e9;
        const double cpu = cpu_seconds() - cpu0;
        std::printf("read from a silent module: result %d after %.2f s, processor %.1f ms = %.2f%% of one core\n", r, s,
                    cpu * 1000, 100 * cpu / s);
    }
    return paced_comparison();
}
