// The simulator command's fixed link to its device, which changes from start
// to start: made, taken over from a simulator that was killed, refused where it
// would destroy something, and gone when the simulator ends.
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "link/receiver.h"
#include "services/settings.h"
#include "support/test_env.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace
{

QString lnsim_command()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .absoluteFilePath(QStringLiteral("lnsim"));
}

bool is_char_device(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Starts the simulator on the link; its first output line, or its error text.
QString start(QProcess &sim, const QString &link, const QString &module = QStringLiteral("7214:3"))
{
    sim.start(lnsim_command(), {QStringLiteral("--link"), link, QStringLiteral("--module"), module});
    if (!sim.waitForStarted())
        return sim.errorString();
    while (!sim.canReadLine() && sim.state() == QProcess::Running)
        sim.waitForReadyRead(5000);
    if (sim.state() != QProcess::Running) {
        sim.waitForFinished();
        return QString::fromLocal8Bit(sim.readAllStandardError()).trimmed();
    }
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

// The program's link (USB interface kind) opened on the simulator's link;
// the settings are put back when it goes.
struct ProgramLink {
    explicit ProgramLink(const QString &path)
        : interface(LNinterface), usb(LN_USB), port(ComPort), timings(link_timings)
    {
        // Every request is answered: a long wait costs nothing on a busy machine.
        link_timings.start_reply = link_timings.read_reply = link_timings.write_reply = 2.0;
        LNinterface = LN_USB = true;
        ComPort = path;
        set_comm1(nullptr);
        reset_receiver();
        int result = 1;
        open_usb_interface(result);
        opened = result == 0;
    }
    ~ProgramLink()
    {
        close_port();
        LNinterface = interface;
        LN_USB = usb;
        ComPort = port;
        link_timings = timings;
    }
    ProgramLink(const ProgramLink &) = delete;
    ProgramLink &operator=(const ProgramLink &) = delete;

    const bool interface, usb;
    const QString port;
    const LinkTimings timings;
    bool opened = false;
};

} // namespace

class TestLnsimLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!QFile::exists(lnsim_command()))
            QSKIP("lnsim is not built");
    }

    void link_data()
    {
        QTest::addColumn<QString>("before"); // what the path holds before the start
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("end"); // the signal that ends the simulator

        QTest::newRow("nothing") << QStringLiteral("nothing") << QString() << int(SIGINT);
        QTest::newRow("left by a killed simulator") << QStringLiteral("killed") << QString() << int(SIGTERM);
        QTest::newRow("a link to nothing") << QStringLiteral("dangling") << QString() << int(SIGTERM);
        QTest::newRow("a plain file") << QStringLiteral("file") << QStringLiteral("is there and is no link") << 0;
        QTest::newRow("a running simulator's")
            << QStringLiteral("running") << QStringLiteral("is served by another simulator") << 0;
    }
    void link()
    {
        QFETCH(QString, before);
        QFETCH(QString, refusal);
        QFETCH(int, end);
        TestEnv env(TestEnv::Empty);
        const QString path = env.temp() + QStringLiteral("/lnsim");
        QProcess earlier;
        if (before == QLatin1String("killed") || before == QLatin1String("running")) {
            QCOMPARE(start(earlier, path), path);
            if (before == QLatin1String("killed")) {
                earlier.kill();
                QVERIFY(earlier.waitForFinished());
                QVERIFY(QFileInfo(path).isSymLink());
            }
        } else if (before == QLatin1String("dangling")) {
            QVERIFY(QFile::link(env.temp() + QStringLiteral("/gone"), path));
        } else if (before == QLatin1String("file")) {
            put_file(path, "mine");
        }
        const auto stop_earlier = qScopeGuard([&] {
            earlier.terminate();
            earlier.waitForFinished();
        });
        const QString earlier_device = QFileInfo(path).symLinkTarget();

        QProcess sim;
        const QString printed = start(sim, path);
        if (!refusal.isEmpty()) {
            QVERIFY2(printed.contains(refusal), qPrintable(printed));
            QCOMPARE(sim.exitCode(), 1);
            // What was there stays.
            if (before == QLatin1String("file"))
                QCOMPARE(file_bytes(path), QByteArray("mine"));
            else
                QCOMPARE(QFileInfo(path).symLinkTarget(), earlier_device);
            return;
        }
        QCOMPARE(printed, path);
        const QString device = QFileInfo(path).symLinkTarget();
        QVERIFY2(is_char_device(device), qPrintable(device));
        while (!sim.canReadLine() && sim.waitForReadyRead(30000)) {
        }
        QVERIFY(QString::fromLocal8Bit(sim.readLine()).contains(device));

        ::kill(static_cast<pid_t>(sim.processId()), end);
        QVERIFY(sim.waitForFinished());
        QCOMPARE(sim.exitStatus(), QProcess::NormalExit);
        QCOMPARE(sim.exitCode(), 0);
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(!QFile::exists(path + QStringLiteral(".lock")));
    }

    // The article as the program's list shows it or as its four-digit code;
    // the module answers the program, which asks by the code.
    void moduleArticle_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code"); // 0: refused
        QTest::newRow("as the list shows it") << "72140" << 7214;
        QTest::newRow("the code") << "7214" << 7214;
        QTest::newRow("five digits") << "39000" << 3900;
        QTest::newRow("the four-digit article") << "8372" << 8372;
        QTest::newRow("three digits") << "721" << 0;
        QTest::newRow("six digits") << "721400" << 0;
        QTest::newRow("a letter") << "7214a" << 0;
        QTest::newRow("a sign") << "-7214" << 0;
        QTest::newRow("nothing") << "" << 0;
    }
    void moduleArticle()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        TestEnv env(TestEnv::Empty);
        const QString path = env.temp() + QStringLiteral("/lnsim");
        QProcess sim;
        const QString printed = start(sim, path, article + QStringLiteral(":3:1=200"));
        const auto stop = qScopeGuard([&] {
            sim.terminate();
            sim.waitForFinished();
        });
        if (code == 0) {
            QCOMPARE(sim.exitCode(), 2);
            // It says what it takes.
            QVERIFY2(printed.contains(QStringLiteral("not an article: ") + article), qPrintable(printed));
            QVERIFY2(printed.contains(QStringLiteral("72140")) && printed.contains(QStringLiteral("7214)")),
                     qPrintable(printed));
            return;
        }
        QCOMPARE(printed, path);

        // The program's own link on the simulator's fixed link, as the README has it.
        const ProgramLink link(path);
        QVERIFY(link.opened);
        int address = 3;
        LncvCallResult result = 1;
        start_module_programming(code, address, result);
        QCOMPARE(result, 0);
        int32_t value = 0;
        read_lncv(code, 1, value, result);
        QCOMPARE(result, 0);
        QCOMPARE(value, 200);
        stop_module_programming(code, address, result);
    }

    // Unplugged and plugged in again by signals, the simulator comes back on the
    // same link as a new device, its module still in programming mode: the
    // program reads on after opening the link afresh, with no new start.
    void replugged()
    {
        TestEnv env(TestEnv::Empty);
        const QString path = env.temp() + QStringLiteral("/lnsim");
        QProcess sim;
        QCOMPARE(start(sim, path, QStringLiteral("72140:3:1=200")), path);
        const auto stop = qScopeGuard([&] {
            sim.terminate();
            sim.waitForFinished();
        });
        const auto next_line = [&sim] {
            while (!sim.canReadLine() && sim.state() == QProcess::Running)
                sim.waitForReadyRead(5000);
            return QString::fromLocal8Bit(sim.readLine()).trimmed();
        };
        QVERIFY(next_line().startsWith(QStringLiteral("(the link to ")));

        const ProgramLink link(path);
        QVERIFY(link.opened);
        int address = 3;
        LncvCallResult result = 1;
        start_module_programming(7214, address, result);
        QCOMPARE(result, 0);

        ::kill(static_cast<pid_t>(sim.processId()), SIGUSR1);
        QCOMPARE(next_line(), QStringLiteral("unplugged"));
        int32_t value = 0;
        read_lncv(7214, 1, value, result);
        QCOMPARE(result, 1);
        QTRY_VERIFY(port_device_gone());

        ::kill(static_cast<pid_t>(sim.processId()), SIGUSR2);
        QVERIFY(next_line().startsWith(QStringLiteral("plugged in: ") + path));
        const QString new_device = QFileInfo(path).symLinkTarget();
        QVERIFY2(is_char_device(new_device), qPrintable(new_device));
        close_port_if_gone();
        int opened = 1;
        open_usb_interface(opened);
        QCOMPARE(opened, 0);
        read_lncv(7214, 1, value, result);
        QCOMPARE(result, 0);
        QCOMPARE(value, 200);
        // Stopped, it answers no read until started again.
        stop_module_programming(7214, 3, result);
        QCOMPARE(result, 0);
        link_timings.read_reply = 0.05;
        read_lncv(7214, 1, value, result);
        QCOMPARE(result, 2);
    }
};

QTEST_MAIN(TestLnsimLink)
#include "tst_lnsim_link.moc"
