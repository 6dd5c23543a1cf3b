/*
 * Turns SIGTERM into a call from the event loop: the signal handler writes a byte into a socket
 * pair, and a notifier on the other end reads it and runs the stored callback.
 */
#include "platform/close_request.h"

#include <QSocketNotifier>
#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace
{
std::function<void()> g_on_request;
#ifdef Q_OS_UNIX
int g_pipe[2] = {-1, -1};

void on_signal(int)
{
    // Only async-signal-safe work here: the notifier does the rest.
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_pipe[0], &c, 1);
}
#endif
} // namespace

void install_close_request_handler(std::function<void()> on_request)
{
    g_on_request = std::move(on_request);
#ifdef Q_OS_UNIX
    // A later call only swaps the callback; the pair and its notifier stay.
    if (g_pipe[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char c = 0;
        // Takes one byte a time: with two queued, the notifier fires again for the second.
        [[maybe_unused]] const auto n = ::read(g_pipe[1], &c, 1);
        if (g_on_request)
            g_on_request();
    });
    // Set up last, so that the handler finds the pair open.
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
#endif
}
