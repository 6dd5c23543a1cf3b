// The simulator command's fixed link to its device, which changes from start
// to start: made, taken over from a simulator that was killed, refused where it
// would destroy something, and gone when the simulator ends.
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
QString start(QProcess &sim, const QString &link)
{
    sim.start(lnsim_command(), {QStringLiteral("--link"), link, QStringLiteral("--module"), QStringLiteral("7214:3")});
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
};

QTEST_MAIN(TestLnsimLink)
#include "tst_lnsim_link.moc"
