// The light and signal decoder through the program's own commands: a module read
// over the real link, an output edited, the changes written; an LNCV file opened,
// edited and saved.
#include "lightsignal_fixture.h"

#include "link/link.h"
#include "link/lncv_file.h"
#include "mainwindow/menu_commands.h"
#include "mainwindow/programming_commands.h"
#include "report/report_engine.h"
#include "report/report_surface.h"
#include "support/sim_link.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLabel>

using namespace cmdtest;
using namespace lstest;

namespace
{

// KV_FIXTURES_DIR must be defined by the build as a string literal, since it is joined to the file
// name at compile time.
const QString kFixture = QStringLiteral(KV_FIXTURES_DIR "/lightsignal_7431.lcv");

// Output 6 as a turnout with output 7: address 12, "grün", 1.5 s; applied.
void apply_turnout()
{
    // Control indexes count from 0, so 5 opens output 6. The form tag tells which page is active:
    // 743102 is the editor of one output, 74310 the overview that applying returns to.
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

// Retypes a box of the active page as a user does: a click into it, Ctrl+A, the keys.
void retype_page(const QString &name, const QString &text)
{
    auto *box = page_control<QLineEdit>(name);
    QVERIFY2(box, qPrintable(name));
    retype_box(box, text);
}

// Takes the output number as shown to the user, from 1, and turns it into the control index.
void open_output(int n)
{
    click_page(QStringLiteral("cmdEinstell"), n - 1);
    QCOMPARE(current_form_tag, QStringLiteral("743102"));
}

void apply_output()
{
    // The button has to be enabled before the click, and afterwards the overview must be active
    // again. An entry that is refused and keeps the editor open therefore fails here and not later
    // in some row text.
    auto *apply = page_control<QAbstractButton>(QStringLiteral("cmdUebernehmen"));
    QVERIFY(apply && apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);
    QCOMPARE(current_form_tag, QStringLiteral("74310"));
}

// Returns a marker text when the label does not exist, so that the comparison fails with a
// readable message instead of using a null pointer.
QString row_time(int output)
{
    auto *l = page_control<QLabel>(QStringLiteral("lblZeit"), output - 1);
    return l ? l->text() : QStringLiteral("<none>");
}

// The printed report of the article, line by line.
QStringList report_lines()
{
    RecordingSurface rec(true);
    print_report(rec, 0, QStringLiteral("74310"));
    QStringList out;
    for (const auto &l : rec.lines)
        out << l.text;
    return out;
}

// The report's block of one output: its function and its time.
void check_report(const QStringList &lines, int output, const QString &function, const QString &time)
{
    // Finds the block by its heading, which holds the output number and its switch-on LNCV, 20 +
    // output, taken from the program's current values. The function follows one line below and the
    // time four lines below. value() yields an empty string past the end, so a report cut short
    // fails the comparison.
    const qsizetype at = lines.indexOf(get_text(8600) + QString::number(output) + get_text(8601) +
                                       QString::number(lncv_values[20 + output]));
    QVERIFY2(at >= 0, qPrintable(QString::number(output)));
    QCOMPARE(lines.value(at + 1), QStringLiteral("  ") + function);
    QCOMPARE(lines.value(at + 4), get_text(8604) + time);
}

} // namespace

// Each test gets its own program instance, created in init() and destroyed in cleanup(), so edits
// and loaded values do not carry over to the next test.
class TestLightSignalLink : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;

private slots:
    // Set before any program starts, because the expected texts depend on it: times are typed as
    // 12.75 but shown as 12,75.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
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
        // The simulated module starts with LNCVs 0 to 80 of the fixture file, so the texts checked
        // after reading are those of a known configuration.
        QMap<int, int> values;
        for (int n = 0; n <= 80; ++n)
            values[n] = fixture.values[n];
        const int m = link.sim.add_module(7431, 5, values);

        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74310"));
        read_module_command();
        QCOMPARE(row(1), QStringLiteral("Lichthauptsignal mit 3 Begriffen: LED rot"));
        QCOMPARE(row(6), QStringLiteral("Lichtsignal mit 2 Begriffen: grün"));

        // Output 6 starts as part of a two-aspect signal and becomes a turnout with 7. The partner
        // shows the opposite colour, so green on 6 means red on 7.
        apply_turnout();
        QCOMPARE(row(6), QStringLiteral("Weiche/ Magnetartikel: grün"));
        QCOMPARE(row(7), QStringLiteral("Weiche/ Magnetartikel: rot"));
        // Changes only the program's copy. After writing, the module must still hold 3 in LNCV 16,
        // which shows that the write leaves this number out.
        lncv_values[16] = 99; // never written for this article
        write_module_command();
        // Address 12 with green gives 12 * 10 + 1 = 121 to switch on and 120 to switch off, and
        // the partner has them swapped. 1.5 s is stored as 1.5 * 200 = 300. Output 10 (30, 50, 70)
        // must be empty, and the three-aspect signal on output 1 (11, 21) unchanged.
        const int expected[][2] = {{26, 121}, {46, 120}, {66, 300}, {27, 120}, {47, 121}, {67, 300},
                                   {30, 0},   {50, 0},   {70, 0},   {16, 3},   {21, 100}, {11, 101}};
        for (auto [n, v] : expected)
            QCOMPARE(link.sim.value(m, n), v);
    }

    // A turnout applied, then a 2-aspect signal on its address, then an unrelated
    // output: the turnout stays a turnout with its time in the overview, the
    // report, the module and a saved file.
    void untouchedOutputsKeep()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        close_port();
        QMap<int, int> values;
        for (int n = 0; n <= 80; ++n)
            values[n] = 0;
        // LNCV 0 holds the module address and has to agree with the 5 given to the simulator and
        // to the programming call.
        values[0] = 5;
        const int m = link.sim.add_module(7431, 5, values);
        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        click_main_button("btn3");
        QCOMPARE(row(3), QStringLiteral("-"));

        // The order matters: the turnout comes first, so that the signal on the same address and
        // the unrelated output 10 are both applied while it already exists.
        open_output(3);
        click_page(QStringLiteral("optFunktion"), 0);
        retype_page(QStringLiteral("txtWeichEin"), QStringLiteral("2048"));
        click_page(QStringLiteral("optRG"), 0);
        retype_page(QStringLiteral("txtZeit"), QStringLiteral("12.75"));
        retype_page(QStringLiteral("txtWeichAus"), QStringLiteral("4"));
        apply_output();

        open_output(6);
        click_page(QStringLiteral("optFunktion"), 2);
        click_page(QStringLiteral("optLicht"), 0);
        retype_page(QStringLiteral("txtLichtAdrEin_A"), QStringLiteral("2048"));
        // Despite its name this box takes the number of the second output, not an address: with 7
        // entered, output 7 becomes the other lamp on address 2048.
        retype_page(QStringLiteral("txtLichtAdrAus_A"), QStringLiteral("7"));
        click_page(QStringLiteral("optLichtRG_A"), 0);
        apply_output();

        open_output(10);
        click_page(QStringLiteral("optFunktion"), 1);
        retype_page(QStringLiteral("txtSchaltAdr"), QStringLiteral("50"));
        click_page(QStringLiteral("optSchaltRG"), 1);
        apply_output();

        const QString turnout = QStringLiteral("Weiche/ Magnetartikel: ");
        QCOMPARE(row(3), turnout + QStringLiteral("rot"));
        QCOMPARE(row(4), turnout + QStringLiteral("grün"));
        QCOMPARE(row_time(3), QStringLiteral("12,75"));
        QCOMPARE(row_time(4), QStringLiteral("12,75"));
        const QString signal = QStringLiteral("Lichtsignal mit 2 Begriffen: ");
        QCOMPARE(row(6), signal + QStringLiteral("rot"));
        QCOMPARE(row(7), signal + QStringLiteral("grün"));
        const QStringList lines = report_lines();
        check_report(lines, 3, turnout + QStringLiteral("rot"), QStringLiteral("12,75"));
        check_report(lines, 4, turnout + QStringLiteral("grün"), QStringLiteral("12,75"));
        check_report(lines, 6, signal + QStringLiteral("rot"), QStringLiteral("0"));

        // Turnout and signal have the same switching values, 20480 and 20481, and only the time
        // tells them apart: 2550 for outputs 3 and 4, 0 for 6 and 7. A lost time would turn the
        // turnout into a signal when it is read back.
        const QMap<int, int> expected = {{23, 20480}, {43, 20481}, {63, 2550},  {24, 20481}, {44, 20480},
                                         {64, 2550},  {26, 20480}, {46, 20481}, {66, 0},     {27, 20481},
                                         {47, 20480}, {67, 0},     {30, 501},   {50, 500},   {70, 0}};
        click_main_button("btn4");
        QCOMPARE(Program::panel(2), QStringLiteral("DATEN GESPEICHERT!"));
        for (auto [n, v] : expected.asKeyValueRange())
            QVERIFY2(link.sim.value(m, n) == v,
                     qPrintable(QStringLiteral("module LNCV %1: %2").arg(n).arg(link.sim.value(m, n))));

        const QString saved = p_->env->dir() + QStringLiteral("/outputs.lcv");
        // The answers must be in place before the menu item is picked, since saving asks for the
        // file name while the command runs.
        p_->answer(Script{{}, {saved}, ui::Yes});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        const LncvFileContent file = parse_lncv_bytes(file_bytes(saved));
        QVERIFY(file.error.isEmpty());
        for (auto [n, v] : expected.asKeyValueRange())
            QVERIFY2(file.values[n] == v, qPrintable(QStringLiteral("file LNCV %1: %2").arg(n).arg(file.values[n])));
    }

    // Works on files alone, without a simulated module: menu command 10 opens a file and 30 saves
    // one.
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
        // LNCVs missing from the map fall back to their value in the fixture, so this checks the
        // nine edited numbers and also that the rest of 1 to 80 came through unchanged.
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
