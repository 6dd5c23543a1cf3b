// A stream of 10,000 mixed LocoNet messages through the byte handler into the
// shown monitor window (and once more with the trace file on): messages per
// second and processor time, against a saturated LocoNet's ~1,700 bytes/s.
#include "editors/framework/editor_framework.h"
#include "link/monitor.h"
#include "link/monitor_window.h"
#include "link/receiver.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "support/test_env.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QEventLoop>
#include <cstdio>
#include <ctime>

namespace
{
// The message list is walked through repeatedly: with 17 entries, 10,000 messages are 588 full
// passes and 4 more.
constexpr int kMessages = 10000;

// Each string is one whole message in hex, from 2 to 14 bytes long, so the handler meets different
// lengths in turn.
QList<QByteArray> mixed_messages()
{
    const char *hex[] = {
        "827d",
        "837c",
        "a0052000",
        "a1051200",
        "a2050f00",
        "b00a3000",
        "b2003000",
        "b2050100",
        "bc0a0000",
        "b43c2000",
        "bb050000",
        "bf010200",
        "e408002104003200",
        "e408024001000500",
        "e70e05030320310000010f000000",
        "ef0e7c0100000000000000000000",
        "817e",
    };
    QList<QByteArray> r;
    for (const char *h : hex)
        r << QByteArray::fromHex(h);
    return r;
}

// The bytes are counted while sending, because the messages differ in length and the byte rate
// cannot be had from their number.
struct Figures {
    double wall_ms;
    double cpu_ms;
    qint64 bytes;
};

// As fast as the handler goes, the event loop served after every message (as
// when each message comes in a receive event of its own).
Figures run(const QList<QByteArray> &messages)
{
    qint64 bytes = 0;
    QElapsedTimer wall;
    // std::clock gives the processor time of the process, which is set against the wall time
    // below.
    const std::clock_t cpu0 = std::clock();
    wall.start();
    for (int i = 0; i < kMessages; ++i) {
        const QByteArray &m = messages[i % messages.size()];
        // char may be signed, so a byte such as 0xE7 would arrive as a negative number without the
        // cast.
        for (char c : m)
            handle_received_byte(static_cast<uchar>(c));
        bytes += m.size();
        QCoreApplication::processEvents();
    }
    // Work still queued after the last message belongs to the stream, so it is done before the
    // clocks are read.
    QCoreApplication::processEvents();
    return {wall.nsecsElapsed() / 1e6, (std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC, bytes};
}

// A saturated LocoNet in real time: 17 bytes of messages every 10 ms for two seconds.
void paced(const char *what, const QList<QByteArray> &messages)
{
    // 200 ticks of 10 ms make the two seconds.
    constexpr int kTickMs = 10;
    constexpr int kTicks = 200;
    int next = 0, ticks = 0;
    qint64 bytes = 0;
    QEventLoop loop;
    QTimer timer;
    // Qt's default timer may be off by some 5 percent; the precise type keeps the pace close to 10
    // ms.
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // Only whole messages are sent, so a tick may go past 17 bytes: the first one sends 2 + 2
        // + 4 + 4 + 4 = 16 and then 4 more, 20 in all. next runs on across ticks, so the following
        // tick continues in the list.
        for (int sent = 0; sent < 17;) {
            const QByteArray &m = messages[next++ % messages.size()];
            for (char c : m)
                handle_received_byte(static_cast<uchar>(c));
            sent += static_cast<int>(m.size());
            bytes += m.size();
        }
        if (++ticks == kTicks)
            loop.quit();
    });
    // Both clocks start before the timer, so the first 10 ms of waiting are included.
    QElapsedTimer wall;
    const std::clock_t cpu0 = std::clock();
    wall.start();
    timer.start(kTickMs);
    loop.exec();
    const double wall_ms = wall.nsecsElapsed() / 1e6;
    const double cpu_ms = (std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
    std::printf(
        "%s, paced at a saturated LocoNet: %d messages (%lld bytes) in %.0f ms, processor %.1f ms (%.1f%% of one "
        "core)\n",
        what, next, static_cast<long long>(bytes), wall_ms, cpu_ms, cpu_ms / wall_ms * 100.0);
}

void print(const char *what, const Figures &f)
{
    const double per_second = kMessages / (f.wall_ms / 1000.0);
    const double bytes_per_second = f.bytes / (f.wall_ms / 1000.0);
    // The processor share the monitor would take at 1,700 bytes per second.
    const double load = 1700.0 / bytes_per_second * (f.cpu_ms / f.wall_ms) * 100.0;
    std::printf("%s: %d messages (%lld bytes) in %.1f ms, processor %.1f ms: %.0f messages/s, %.0f bytes/s; "
                "at 1,700 bytes/s about %.2f%% of one core\n",
                what, kMessages, static_cast<long long>(f.bytes), f.wall_ms, f.cpu_ms, per_second, bytes_per_second,
                load);
}
} // namespace

int main(int argc, char **argv)
{
    // Keeps a platform given from outside and uses offscreen if it is missing or empty; this must
    // happen before the QApplication is built.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TestEnv env;
    // The first function answers messages with OK, the second supplies the text bench where one is
    // asked for, so no dialog halts the run.
    ui::set_responder(
        {[](const ui::Shown &) { return int(ui::Ok); }, [](const ui::Shown &) { return QStringLiteral("bench"); }});
    ensure_main_window();
    MonitorWindow *w = show_monitor_window();
    monitor_window_open = true;
    monitor_on = true;
    reset_receiver();
    const QList<QByteArray> messages = mixed_messages();

    print("monitor window", run(messages));
    // The same paced stream runs with the window shown and then hidden, so the difference between
    // the two is the cost of display.
    paced("monitor window shown", messages);
    w->hide();
    paced("monitor window hidden", messages);
    w->show();
    // The button toggles: this click turns the trace on for the next run, and the one after it
    // turns it off again.
    w->btnTraceOnOff()->click();
    print("monitor window and trace", run(messages));
    w->btnTraceOnOff()->click();
    // Printed after all the streams, so it shows how much text the window keeps of them.
    std::printf("monitor text kept at %d characters\n", w->text_length());
    destroy_main_window();
    return 0;
}
