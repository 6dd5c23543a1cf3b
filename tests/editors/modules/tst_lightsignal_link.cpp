// The light and signal decoder through the program's own commands: a module read
// over the real link, an output edited, the changes written; an LNCV file opened,
// edited and saved.
#include "lightsignal_fixture.h"

#include "link/link.h"
#include "link/lncv_file.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/programming_commands.h"
#include "support/sim_link.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLabel>

using namespace cmdtest;
using namespace lstest;

namespace
{

const QString kFixture = QStringLiteral(KV_FIXTURES_DIR "/lightsignal_7431.lcv");

// Output 6 as a turnout with output 7: address 12, "grün", 1.5 s; applied.
void apply_turnout()
{
    click_page(QStringLiteral("cmdEinstell"), 5);
    QCOMPARE(current_form_tag, QStringLiteral("743102"));
    click_page(QStringLiteral("optFunktion"), 0);
    type_page(QStringLiteral("txtWeichEin"), -1, QStringLiteral("12"));
    click_page(QStringLiteral("optRG"), 1);
    type_page(QStringLiteral("txtZeit"), -1, QStringLiteral("1.5"));
    type_page(QStringLiteral("txtWeichAus"), -1, QStringLiteral("7"));
    click_page(QStringLiteral("cmdUebernehmen"));
    QCOMPARE(current_form_tag, QStringLiteral("74310"));
}

} // namespace

class TestLightSignalLink : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;

private slots:
    void init()
    {
        p_ = start_program();
        QVERIFY(QTest::qWaitForWindowActive(ensure_main_window()));
    }
    void cleanup() { p_.reset(); }

    void readEditWrite()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        close_port();
        const LncvFileContent fixture = parse_lncv_bytes(file_bytes(kFixture));
        QVERIFY(fixture.error.isEmpty());
        QMap<int, int> values;
        for (int n = 0; n <= 80; ++n)
            values[n] = fixture.values[n];
        const int m = link.sim.add_module(7431, 5, values);

        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74310"));
        read_module_command();
        QCOMPARE(row(1), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED rot"));
        QCOMPARE(row(6), QStringLiteral("Lichtsignal mit 2 Begriffen: grün"));

        apply_turnout();
        QCOMPARE(row(6), QStringLiteral("Weiche/ Magnetartikel: grün"));
        QCOMPARE(row(7), QStringLiteral("Weiche/ Magnetartikel: rot"));
        lncv_values[16] = 99; // never written for this article
        write_module_command();
        const int expected[][2] = {{26, 121}, {46, 120}, {66, 300}, {27, 120}, {47, 121}, {67, 300},
                                   {30, 0},   {50, 0},   {70, 0},   {16, 3},   {21, 100}, {11, 101}};
        for (auto [n, v] : expected)
            QCOMPARE(link.sim.value(m, n), v);
    }

    void lcvRoundTrip()
    {
        QVERIFY(Program::pick(QStringLiteral("74310")));
        const QString saved = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{}, {kFixture}, ui::Yes});
        run_menu_command(10, 0);
        QCOMPARE(row(3), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED gelb"));
        QCOMPARE(row(17), QStringLiteral("Blinkender Ausgang zeitbegrenzt: grün"));
        apply_turnout();
        p_->answer(Script{{}, {saved}, ui::Yes});
        run_menu_command(30, 0);
        const LncvFileContent before = parse_lncv_bytes(file_bytes(kFixture));
        const LncvFileContent after = parse_lncv_bytes(file_bytes(saved));
        QVERIFY(after.error.isEmpty());
        QCOMPARE(after.article_code, 7431);
        const QMap<int, int> changed = {{26, 121}, {46, 120}, {66, 300}, {27, 120}, {47, 121},
                                        {67, 300}, {30, 0},   {50, 0},   {70, 0}};
        for (int n = 1; n <= 80; ++n)
            QCOMPARE(after.values[n], changed.value(n, before.values[n]));

        // Opened again: the overview shows the saved turnout.
        p_->answer(Script{{ui::No}, {saved}, ui::No});
        run_menu_command(10, 0);
        QCOMPARE(row(6), QStringLiteral("Weiche/ Magnetartikel: grün"));
        QCOMPARE(row(10), QStringLiteral("-"));
    }
};

QTEST_MAIN(TestLightSignalLink)
#include "tst_lightsignal_link.moc"
