// lnsim: serves simulated LocoNet modules on a pseudo-terminal until stopped.
//
//   lnsim [--module ARTICLE:ADDRESS[:LNCV=VALUE,...]]... [--silent] [--garbage HEX]
//
// Prints the port name and serves until interrupted; give it to the program as its COM port (USB interface link).
#include "lnsim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated LocoNet modules on a pseudo-terminal."));
    parser.addHelpOption();
    QCommandLineOption module_opt(QStringLiteral("module"),
                                  QStringLiteral("A module: article code, address and LNCV values (default 7214:1)."),
                                  QStringLiteral("ARTICLE:ADDRESS[:LNCV=VALUE,...]"));
    QCommandLineOption silent_opt(QStringLiteral("silent"), QStringLiteral("Answer nothing."));
    QCommandLineOption garbage_opt(QStringLiteral("garbage"), QStringLiteral("Bytes sent before every reply."),
                                   QStringLiteral("HEX"));
    parser.addOptions({module_opt, silent_opt, garbage_opt});
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    LnSim sim;
    if (!sim.start()) {
        err << "lnsim: " << sim.error_text() << Qt::endl;
        return 1;
    }
    QStringList modules = parser.values(module_opt);
    if (modules.isEmpty())
        modules << QStringLiteral("7214:1");
    for (const QString &spec : modules) {
        const QStringList f = spec.split(QLatin1Char(':'));
        bool ok_a = false, ok_b = false;
        const int article = f.value(0).toInt(&ok_a);
        const int address = f.value(1).toInt(&ok_b);
        if (f.size() < 2 || f.size() > 3 || !ok_a || !ok_b || article < 0 || article > 65535 || address < 0 ||
            address > 65535) {
            err << "lnsim: not a module: " << spec << " (ARTICLE:ADDRESS[:LNCV=VALUE,...])" << Qt::endl;
            return 2;
        }
        QMap<int, int> values;
        for (const QString &pair : f.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList kv = pair.split(QLatin1Char('='));
            bool ok_n = false, ok_v = false;
            const int n = kv.value(0).toInt(&ok_n);
            const int v = kv.value(1).toInt(&ok_v);
            if (kv.size() != 2 || !ok_n || !ok_v || n < 0 || n > 65535 || v < 0 || v > 65535) {
                err << "lnsim: not an LNCV value: " << pair << " (LNCV=VALUE)" << Qt::endl;
                return 2;
            }
            values[n] = v;
        }
        sim.add_module(article, address, values);
    }
    sim.options().silent = parser.isSet(silent_opt);
    sim.options().garbage = QByteArray::fromHex(parser.value(garbage_opt).toLatin1());

    out << sim.port_name() << Qt::endl;
    return app.exec();
}
