// The way README.md sends a new user: a fresh program folder, KVT.INI written
// before the first start, the simulator serving a module, and the program
// started through its own entry as main.cpp calls it.
#include "editors/framework/editor_framework.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "mainwindow/main_window.h"
#include "services/programming_state.h"
#include "platform/registry.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/settings.h"
#include "app/startup.h"
#include "services/working_state.h"
#include "support/lnsim.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace
{

QVariant stored(const char *name)
{
    return registry::read(1, QString::fromLatin1(registry::kProgramKey), QString::fromLatin1(name));
}

void click(const char *button)
{
    auto *b = main_window()->findChild<QAbstractButton *>(QLatin1String(button));
    QVERIFY(b);
    QVERIFY2(b->isEnabled(), button);
    b->click();
}

} // namespace

class TestReadmeRoute : public QObject
{
    Q_OBJECT

private slots:
    void firstStartReadsTheModule()
    {
        TestEnv env(TestEnv::Empty);
        LnSim sim;
        QVERIFY2(sim.start(), qPrintable(sim.error_text()));
        // The README names the simulator's fixed link, not its device.
        QVERIFY2(sim.link(env.temp() + QStringLiteral("/lnsim")), qPrintable(sim.error_text()));
        const int m = sim.add_module(7214, 3, {{1, 200}, {2, 17}});
        const LinkTimings saved = link_timings;
        // Every request is answered: a long wait costs nothing.
        link_timings.start_reply = link_timings.read_reply = link_timings.write_reply = SimLink::kReplyWait;
        const auto restore = qScopeGuard([&] {
            link_timings = saved;
            set_comm1(nullptr);
        });
        // The globals hold what a program that has not read its settings holds.
        LNinterface = LN_USB = false;
        ComPort.clear();
        put_file(env.app() + "/KVT.INI", "[LngPtnr]\r\nLngId=1\r\n[INTERFACE]\r\nLNinterface=True\r\nLN_USB=True\r\n"
                                         "[ComPort]\r\nComPort=" +
                                             sim.link_path().toLatin1() + "\r\n");
        ui::clear_shown();
        ui::set_responder({});
        const auto answers = qScopeGuard([] { ui::clear_responder(); });

        bool ran = false;
        QTimer::singleShot(0, [&] {
            const auto close = qScopeGuard([] {
                if (MainWindow *mw = main_window())
                    mw->close();
            });
            ran = true;
            // Qt's own buttons speak the program's language.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
            QComboBox *articles = main_window()->cmbArtikel();
            const int at = articles->findText(QStringLiteral("72140"), Qt::MatchStartsWith);
            QVERIFY(at >= 0);
            articles->setCurrentIndex(at);
            emit articles->activated(at);
            QLineEdit *address = module_address_box();
            QVERIFY(address);
            address->setFocus();
            QTest::keyClicks(address, QStringLiteral("3"));
            click("btn1");
            QVERIFY2(programming_on, qPrintable(ui::shown().value(0).text));
            QVERIFY(sim.module(m).programming);
            click("btn3");
            QCOMPARE(lncv_values[1], 200);
            QCOMPARE(lncv_values[2], 17);
            QCOMPARE(lncv_values_read[2], 17);
            QVERIFY2(ui::shown().isEmpty(), qPrintable(ui::shown().value(0).text));
        });
        // A run that hangs must not hold the suite.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(120000);

        char name[] = "korvista";
        char *argv[] = {name, nullptr};
        QCOMPARE(Main(1, argv), 0);
        QVERIFY(ran);
        // The close switched the module off and stored the file's options, not
        // false and 0, so the next start goes on with them.
        QTRY_VERIFY(!sim.module(m).programming);
        QCOMPARE(stored("LNinterface").toString(), QStringLiteral("True"));
        QCOMPARE(stored("LN-USB").toString(), QStringLiteral("True"));
        QCOMPARE(stored("COMPORT").toString(), sim.link_path());
    }
};

QTEST_MAIN(TestReadmeRoute)
#include "tst_readme_route.moc"
