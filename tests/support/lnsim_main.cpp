// lnsim: serves simulated LocoNet modules on a pseudo-terminal until stopped.
//
//   lnsim [--module ARTICLE:ADDRESS[:LNCV=VALUE,...]]... [--link PATH] [--silent] [--garbage HEX]
//         [--drop P] [--foreign P] [--stray P] [--flip P] [--seed N]
//         [--paced] [--byte-time MS] [--answer-delay MS]
//
// Prints the link to its device (give it to the program as its COM port, USB
// interface link) and the device, and serves until interrupted. SIGUSR1 takes
// the device away as an unplugged interface; SIGUSR2 brings a new one back on
// the same link, the modules as they were (in programming mode too).
#include "lnsim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace
{

// Global because a signal handler gets no context of its own: on_signal() writes to [1], the
// notifier in serve_signals() reads from [0].
int signal_pipe[2] = {-1, -1};

// A handler may interrupt any code, so it calls only write(), which is allowed there, and leaves
// the real work to the event loop.
void on_signal(int sig)
{
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const ssize_t n = ::write(signal_pipe[1], &byte, 1);
}

// Ctrl+C, kill and a closed terminal end the event loop, so that the link is
// removed on the way out; SIGUSR1 and SIGUSR2 unplug and plug the device.
bool serve_signals(QCoreApplication &app, LnSim &sim, QTextStream &out)
{
    if (::pipe(signal_pipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, &sim, &out] {
        char sig = 0;
        // Takes one signal per activation; if more bytes wait, the pipe stays readable and the
        // notifier fires again.
        if (::read(signal_pipe[0], &sig, 1) != 1)
            return;
        if (sig == SIGUSR1) {
            sim.hang_up();
            out << "unplugged" << Qt::endl;
        } else if (sig == SIGUSR2) {
            if (sim.come_back())
                out << "plugged in: " << sim.link_path() << " (the link to " << sim.port_name() << ")" << Qt::endl;
            else
                out << "not plugged in: " << sim.error_text() << Qt::endl;
        } else {
            // Leaves through the event loop instead of exiting, so main() returns and the
            // destructor of sim removes the link.
            app.quit();
        }
    });
    // Zeroed flags mean no SA_RESTART, so a system call may come back with EINTR;
    // LnSim::write_now() retries in that case.
    struct sigaction sa = {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    // Installed last, when the pipe and its reader exist; a signal before this has its default
    // effect.
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
        ::sigaction(sig, &sa, nullptr);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated LocoNet modules on a pseudo-terminal."));
    parser.addHelpOption();
    QCommandLineOption module_opt(
        QStringLiteral("module"),
        QStringLiteral("A module: article number as the program's list shows it (72140) or its four-digit code "
                       "(7214), address and LNCV values (default 7214:1)."),
        QStringLiteral("ARTICLE:ADDRESS[:LNCV=VALUE,...]"));
    QCommandLineOption link_opt(
        QStringLiteral("link"),
        QStringLiteral("A fixed link to the device, which changes from start to start (default %1).")
            .arg(LnSim::default_link_path()),
        QStringLiteral("PATH"), LnSim::default_link_path());
    QCommandLineOption silent_opt(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    QCommandLineOption garbage_opt(QStringLiteral("garbage"), QStringLiteral("Bytes sent before every reply."),
                                   QStringLiteral("HEX"));
    // The faults of a noisy bus, each a probability from 0 to 1.
    struct Fault {
        const char *name;
        const char *help;
        // A pointer to member lets one table serve both the option list and the loop that stores
        // each parsed value in options.
        double LnSim::Options::*probability;
    };
    const Fault faults[] = {
        {"drop", "Probability that an answer is lost.", &LnSim::Options::drop},
        {"foreign", "Probability that another device's message goes before an answer.", &LnSim::Options::foreign},
        {"stray", "Probability that stray bytes go before an answer.", &LnSim::Options::stray},
        {"flip", "Probability that one bit of an answer flips.", &LnSim::Options::flip},
    };
    QList<QCommandLineOption> fault_opts;
    // Appended in table order, because the loop that reads the values pairs fault_opts[i] with
    // faults[i].
    for (const Fault &f : faults)
        fault_opts.append(QCommandLineOption(QLatin1String(f.name), QLatin1String(f.help), QStringLiteral("P")));
    QCommandLineOption seed_opt(QStringLiteral("seed"), QStringLiteral("Start of the faults' random numbers (1)."),
                                QStringLiteral("N"));
    QCommandLineOption paced_opt(QStringLiteral("paced"),
                                 QStringLiteral("Carry every byte at the pace of a real LocoNet."));
    QCommandLineOption byte_opt(QStringLiteral("byte-time"), QStringLiteral("Paced: milliseconds a byte (0.6)."),
                                QStringLiteral("MS"));
    QCommandLineOption delay_opt(QStringLiteral("answer-delay"),
                                 QStringLiteral("Paced: milliseconds from a request to its answer (5)."),
                                 QStringLiteral("MS"));
    parser.addOptions({module_opt, link_opt, silent_opt, garbage_opt, seed_opt, paced_opt, byte_opt, delay_opt});
    parser.addOptions(fault_opts);
    // Ends the program itself on --help or an unknown option, so what follows deals only with the
    // values.
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    // A number option within [low, high]; false after a message when it is not.
    auto number = [&](const QCommandLineOption &opt, double low, double high, double &value) {
        // An option not given leaves value alone, so the default from LnSim::Options stands.
        if (!parser.isSet(opt))
            return true;
        bool ok = false;
        const double v = parser.value(opt).toDouble(&ok);
        if (!ok || v < low || v > high) {
            err << "lnsim: --" << opt.names().first() << " takes a number from " << low << " to " << high << Qt::endl;
            return false;
        }
        value = v;
        return true;
    };
    LnSim::Options options;
    for (qsizetype i = 0; i < fault_opts.size(); ++i)
        if (!number(fault_opts[i], 0, 1, options.*faults[i].probability))
            return 2;
    if (!number(byte_opt, 0, 1000, options.byte_ms) || !number(delay_opt, 0, 10000, options.answer_delay_ms))
        return 2;
    if (parser.isSet(seed_opt)) {
        bool ok = false;
        // toUInt() also refuses a negative number and one beyond 32 bits.
        options.seed = parser.value(seed_opt).toUInt(&ok);
        if (!ok) {
            err << "lnsim: --seed takes a whole number from 0 to 4294967295" << Qt::endl;
            return 2;
        }
    }
    options.paced = parser.isSet(paced_opt);
    options.silent = parser.isSet(silent_opt);
    // fromHex() skips characters that are not hex digits, so "E5 0F" and "E50F" give the same two
    // bytes. Without the option the result is empty and nothing is sent ahead.
    options.garbage = QByteArray::fromHex(parser.value(garbage_opt).toLatin1());
    const QString link = parser.value(link_opt).trimmed();
    if (link.isEmpty()) {
        err << "lnsim: --link takes a path" << Qt::endl;
        return 2;
    }
    LnSim sim;
    // The order matters: link() needs the port name from start(), and the signal handlers are in
    // place before the link exists, so an interrupt from then on still gets it removed.
    if (!sim.start() || !serve_signals(app, sim, out) || !sim.link(link)) {
        // serve_signals() sets no error text, so an empty one means that the pipe failed.
        err << "lnsim: " << (sim.error_text().isEmpty() ? QStringLiteral("no signal pipe") : sim.error_text())
            << Qt::endl;
        return 1;
    }
    QStringList modules = parser.values(module_opt);
    if (modules.isEmpty())
        modules << QStringLiteral("7214:1");
    for (const QString &module_text : modules) {
        const QStringList f = module_text.split(QLatin1Char(':'));
        bool ok_b = false;
        // value() gives an empty string past the end of the list, so "7214" without an address
        // fails through ok_b and can be parsed before the size is checked.
        const int address = f.value(1).toInt(&ok_b);
        if (f.size() < 2 || f.size() > 3 || !ok_b || address < 0 || address > 65535) {
            err << "lnsim: not a module: " << module_text << " (ARTICLE:ADDRESS[:LNCV=VALUE,...])" << Qt::endl;
            return 2;
        }
        const int article = LnSim::article_code_of(f.value(0));
        if (article < 0) {
            err << "lnsim: not an article: " << f.value(0)
                << " (ARTICLE is the article number as the program's list shows it, 72140, or its four-digit code, "
                   "7214)"
                << Qt::endl;
            return 2;
        }
        QMap<int, int> values;
        // For "7214:3:1=200,5=17" the pairs are 1=200 and 5=17. A missing third field or a
        // trailing comma yields no pair and is accepted.
        for (const QString &pair : f.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList kv = pair.split(QLatin1Char('='));
            bool ok_n = false, ok_v = false;
            const int n = kv.value(0).toInt(&ok_n);
            const int v = kv.value(1).toInt(&ok_v);
            if (kv.size() != 2 || !ok_n || !ok_v || n < 0 || n > 65535 || v < 0 || v > 65535) {
                err << "lnsim: not an LNCV value: " << pair << " (LNCV=VALUE)" << Qt::endl;
                return 2;
            }
            // A repeated LNCV keeps its last value, and add_module() replaces one given for LNCV 0
            // by the address.
            values[n] = v;
        }
        sim.add_module(article, address, values);
    }
    // Set before the event loop starts, so the first request already meets these options.
    sim.options() = options;

    // Printed once the modules are in place; Qt::endl flushes, so a script reading through a pipe
    // gets the path at once.
    out << sim.link_path() << Qt::endl << "(the link to " << sim.port_name() << ")" << Qt::endl;
    return app.exec();
}
