// The light-signal frames of the output editor typed into as a user does, a signal
// written to the simulated module, and the batch programming aid against the
// simulator: its enabling, success, a silent, a rejecting and a failing module.
#include "lightsignal_fixture.h"

#include "editors/framework/field_binding.h"
#include "editors/modules/lightsignal/batch_aid.h"
#include "editors/modules/lightsignal/output_editor.h"
#include "link/link.h"
#include "mainwindow/programming_commands.h"
#include "support/sim_link.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>

using namespace cmdtest;
using namespace lstest;

namespace
{

// An index of -1, the default, asks for a control that stands alone under its name; the numbered
// members of a control array are asked for by 0, 1, 2 and so on. The result may be null, so
// text_of tests it before use.
QLineEdit *box(const QString &name, int index = -1)
{
    return page_control<QLineEdit>(name, index);
}

QString text_of(const QString &name, int index)
{
    QLineEdit *e = box(name, index);
    return e ? e->text() : QStringLiteral("<none>");
}

// A page without the button counts as not enabled, the same answer as for a disabled one.
bool apply_enabled()
{
    auto *b = page_control<QAbstractButton>(QStringLiteral("cmdUebernehmen"));
    return b && b->isEnabled();
}

// The editor of output n with the light-signal kind k chosen.
void open_signal(int n, int k)
{
    // Outputs count from 1 and the buttons from 0, so output 6 is opened by button 5.
    click_page(QStringLiteral("cmdEinstell"), n - 1);
    // A failed comparison returns from this helper only; the calling test goes on to its own
    // checks.
    QCOMPARE(current_form_tag, QStringLiteral("743102"));
    // The function comes first and the kind second: option 2 selects light signals, and k is then
    // the index of the kind, 0 to 7 in these tests.
    click_page(QStringLiteral("optFunktion"), 2);
    click_page(QStringLiteral("optLicht"), k);
}

QStringList message_texts()
{
    QStringList out;
    for (const ui::Shown &s : Program::messages())
        out << s.text;
    return out;
}

// The aid is a window of its own, so it is looked for among the top-level widgets and not on the
// editor page. Only a visible one counts: an aid that was closed but still exists gives nullptr,
// just as if none had been opened.
BatchAid *batch_aid()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *aid = qobject_cast<BatchAid *>(w); aid && aid->isVisible())
            return aid;
    return nullptr;
}

// The start button "cmdGo" is found without an index, the choices "Option1" by theirs.
QAbstractButton *aid_button(BatchAid *aid, const char *name, int index = -1)
{
    return fb::control<QAbstractButton>(aid, QLatin1String(name), index);
}

QLineEdit *aid_text(BatchAid *aid)
{
    return fb::control<QLineEdit>(aid, QStringLiteral("Text1"));
}

// A module at address 5 whose LNCVs 1..80 all read 0 unless given.
QMap<int, int> zero_module(const QMap<int, int> &values = {})
{
    QMap<int, int> m;
    // Each number from 0 to 80 gets an entry, 0 unless the caller gives a value; a given value
    // with a key above 80 is dropped.
    for (int n = 0; n <= 80; ++n)
        m[n] = values.value(n, 0);
    return m;
}

} // namespace

// p_ owns the program under test. QtTest calls init and cleanup around each data row, so a row
// starts with a new Program, and a SimLink local to a test is already destroyed when cleanup runs.
class TestLightSignalSignals : public QObject
{
    Q_OBJECT
    std::unique_ptr<Program> p_;

private slots:
    void init()
    {
        p_ = start_program();
        // The tests type and click as a user does, so the main window has to be active before a
        // test begins.
        QVERIFY(QTest::qWaitForWindowActive(ensure_main_window()));
    }
    void cleanup()
    {
        // The aid is still open after the batch_start rows with stays_open set, or after a check
        // that failed half-way. It is closed while the program it belongs to still exists.
        if (BatchAid *aid = batch_aid())
            aid->close();
        p_.reset();
    }

    // "fields" lists what the boxes of the array show, from index 0, after "keys" went into the
    // box "index". One typed address numbers its neighbours: 12 in the middle box of kind 2 gives
    // 11, 12, 13.
    void ascending_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("kind 1") << 1 << "txtLicht_b" << 0 << "5" << QStringList{"5", "6"} << true;
        QTest::newRow("kind 2, middle") << 2 << "txtLicht_C" << 1 << "12" << QStringList{"11", "12", "13"} << true;
        QTest::newRow("kind 3") << 3 << "txtLicht_D" << 1 << "9" << QStringList{"8", "9"} << true;
        QTest::newRow("kind 4") << 4 << "txtLicht_E" << 0 << "20" << QStringList{"20", "21"} << true;
        QTest::newRow("kind 5") << 5 << "txtLicht_F" << 0 << "3" << QStringList{"3", "4"} << true;
        // The third box isn't visible to the user for this kind but is numbered along with the
        // others, so 42 is expected in it.
        QTest::newRow("kind 6, hidden third")
            << 6 << "txtLicht_g" << 0 << "40" << QStringList{"40", "41", "42"} << true;
        QTest::newRow("kind 7") << 7 << "txtLicht_H" << 0 << "7" << QStringList{"7", "8"} << true;
        QTest::newRow("letter swallowed") << 3 << "txtLicht_D" << 0 << "7x" << QStringList{"7", "8"} << true;
        // 7 first fills the boxes with 7, 8, 9. The backspace then empties only the typed box, the
        // neighbours keep 8 and 9, and the signal can't be applied.
        QTest::newRow("back to empty") << 2 << "txtLicht_C" << 0 << "7\b" << QStringList{"", "8", "9"} << false;
        QTest::newRow("minus only") << 1 << "txtLicht_b" << 1 << "-" << QStringList{"-", "-"} << false;
        // The neighbour is still counted up to 1, but address 0 isn't accepted for the signal.
        QTest::newRow("zero") << 7 << "txtLicht_H" << 0 << "0" << QStringList{"0", "1"} << false;
    }

    void ascending()
    {
        QFETCH(int, kind);
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(QString, keys);
        QFETCH(QStringList, fields);
        QFETCH(bool, accepted);
        QVERIFY(Program::pick(QStringLiteral("74310")));
        open_signal(6, kind);
        type_page(array, index, keys);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(text_of(array, i), fields[i]);
        QCOMPARE(apply_enabled(), accepted);
        // An entry that isn't acceptable only keeps the apply button disabled; no message box
        // appears while typing.
        QVERIFY(message_texts().isEmpty());
    }

    // Kind 0: keys before a colour do nothing; the label names the other state; the
    // chosen state holds when the address is edited last.
    void two_aspect_pair()
    {
        QVERIFY(Program::pick(QStringLiteral("74310")));
        open_signal(3, 0);
        type_page(QStringLiteral("txtLichtAdrEin_A"), -1, QStringLiteral("7"));
        type_page(QStringLiteral("txtLichtAdrAus_A"), -1, QStringLiteral("12"));
        // Two valid addresses aren't enough: without a chosen colour there is no command to store.
        QVERIFY(!apply_enabled());
        QCOMPARE(page_control<QLabel>(QStringLiteral("lblColor"))->text(), QString());
        click_page(QStringLiteral("optLichtRG_A"), 0);
        QCOMPARE(page_control<QLabel>(QStringLiteral("lblColor"))->text(), QStringLiteral("grün"));
        QVERIFY(apply_enabled());
        click_page(QStringLiteral("optLichtRG_A"), 1);
        QCOMPARE(page_control<QLabel>(QStringLiteral("lblColor"))->text(), QStringLiteral("rot"));
        type_page(QStringLiteral("txtLichtAdrAus_A"), -1, QStringLiteral("3")); // itself
        QVERIFY(!apply_enabled());
        // Output n keeps its commands in LNCV 20 + n and 40 + n, as the checks below show for 3
        // and 12. For 21 the first would be LNCV 41, which already belongs to output 1.
        type_page(QStringLiteral("txtLichtAdrAus_A"), -1, QStringLiteral("21"));
        QVERIFY(!apply_enabled());
        type_page(QStringLiteral("txtLichtAdrAus_A"), -1, QStringLiteral("12"));
        type_page(QStringLiteral("txtLichtAdrEin_A"), -1, QStringLiteral("8"));
        QVERIFY(apply_enabled());
        click_page(QStringLiteral("cmdUebernehmen"));
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        // A command is the address times ten plus the colour, 0 for red and 1 for green. Address 8
        // with green chosen gives 81 in LNCV 23 and 80 in LNCV 43 for output 3; the partner,
        // output 12, gets the reverse in LNCV 32 and 52.
        QCOMPARE(lncv_values[23], 81);
        QCOMPARE(lncv_values[43], 80);
        QCOMPARE(lncv_values[32], 80);
        QCOMPARE(lncv_values[52], 81);
        QCOMPARE(row(3), QStringLiteral("Lichtsignal mit 2 Begriffen: grün"));
        QCOMPARE(message_texts().size(), 1); // the question before the change
    }

    void fourth_output_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("refused");
        // Of the outputs 5 to 8 only the last is refused, for both kinds.
        for (int n : {5, 6, 7, 8}) {
            QTest::addRow("kind 1 on %d", n) << 1 << n << (n == 8);
            QTest::addRow("kind 5 on %d", n) << 5 << n << (n == 8);
        }
    }

    void fourth_output()
    {
        QFETCH(int, kind);
        QFETCH(int, output);
        QFETCH(bool, refused);
        QVERIFY(Program::pick(QStringLiteral("74310")));
        open_signal(output, kind);
        const QString array = kind == 1 ? QStringLiteral("txtLicht_b") : QStringLiteral("txtLicht_F");
        // A key released while the refusal is open must not stack a second box.
        QLineEdit *field = box(array, 0);
        // Only the first message triggers the extra key. Without the counter, a box raised by that
        // key would press it again, and so on without end.
        int answered = 0;
        ui::set_responder({[&](const ui::Shown &) {
                               if (answered++ == 0)
                                   QTest::keyClick(field, Qt::Key_1);
                               return int(ui::Ok);
                           },
                           {}});
        type_page(array, 0, QStringLiteral("5"));
        QCOMPARE(apply_enabled(), !refused);
        const QStringList expected =
            refused ? QStringList{QStringLiteral("Dieser Ausgang(8)unterstüzt die gewählte Funktion nicht!")}
                    : QStringList{};
        // The joined texts must match as a whole, so a second refusal caused by the extra key
        // would fail here.
        QCOMPARE(message_texts().join(u'|'), expected.join(u'|'));
    }

    // A kind-2 signal set up in the window and written reaches the module.
    void four_aspect_written()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        close_port();
        const int m = link.sim.add_module(7431, 5, zero_module());
        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        read_module_command();
        open_signal(3, 2);
        // Only the first address is typed; the other two follow as 11 and 12.
        type_page(QStringLiteral("txtLicht_C"), 0, QStringLiteral("10"));
        click_page(QStringLiteral("cmdUebernehmen"));
        QCOMPARE(row(3), QStringLiteral("Lichthauptsignal mit 4 Begriffen: LED gelb"));
        QCOMPARE(row(17), QStringLiteral("Lichthauptsignal mit 4 Begriffen: LED rot 2"));
        write_module_command();
        // Pairs of LNCV and value. The colour is again the last digit: output 1 has 100 and 101 in
        // LNCV 21 and 41, output 3 has 111 and 110 in LNCV 23 and 43. Output 17 shows a lamp in
        // its row, yet its own LNCVs 37, 57 and 77 stay 0.
        const int expected[][2] = {{11, 102}, {21, 100}, {22, 101}, {23, 111}, {24, 121}, {41, 101},
                                   {42, 100}, {43, 110}, {44, 120}, {37, 0},   {57, 0},   {77, 0}};
        for (auto [n, v] : expected)
            QVERIFY2(link.sim.value(m, n) == v, qPrintable(QString::number(n)));

        // Reopened from its second red lamp, the editor shows the whole signal.
        click_page(QStringLiteral("cmdEinstell"), 16);
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("optLicht"), 2)->isChecked());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(text_of(QStringLiteral("txtLicht_C"), i), QString::number(10 + i));
        // The signal was set up from output 3 but takes the whole group 1 to 4, with output 17 for
        // the second red lamp.
        const int lamps[] = {1, 2, 3, 4, 17};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(page_control<QLabel>(QStringLiteral("lblAdrFarbe_C"), i)->text(), QString::number(lamps[i]));
    }

    void batch_enabling()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        close_port();
        link.sim.add_module(7431, 5, zero_module());
        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        // Fetched before the aid opens, because the aid disables this page and must enable it
        // again when it closes.
        EditorForm *overview = active_editor_page();
        click_page(QStringLiteral("cmdProgHilfe"));
        BatchAid *aid = batch_aid();
        QVERIFY(aid);
        QVERIFY(!overview->isEnabled());
        QAbstractButton *go = aid_button(aid, "cmdGo");
        QLineEdit *start = aid_text(aid);
        QVERIFY(!go->isEnabled());
        QVERIFY(!start->isEnabled());
        QCOMPARE(aid->windowTitle(), QStringLiteral("Programmierhilfe"));

        click_on(aid_button(aid, "Option1", 0));
        QVERIFY(start->isEnabled());
        QVERIFY(!go->isEnabled());
        QTest::keyClicks(start, QStringLiteral("5"));
        QVERIFY(go->isEnabled());
        QCOMPARE(start->text(), QStringLiteral("5"));
        // The command is the address times ten plus a digit for the option: 5 with option 0 gives
        // 51, and 2028 with option 1 gives 20282 further down.
        QCOMPARE(aid->command_value(), 51);
        click_on(aid_button(aid, "Option1", 1));
        // Changing the option withdraws the address typed for the previous one, so the start
        // button waits for a new entry.
        QVERIFY(!go->isEnabled());
        QTest::keyClicks(start, QStringLiteral("x"));
        QCOMPARE(start->text(), QString());
        QVERIFY(!go->isEnabled());
        QCOMPARE(message_texts(), QStringList{QStringLiteral("Bitte eine gültige Adresse eingeben")});
        QTest::keyClicks(start, QStringLiteral("2028"));
        QCOMPARE(aid->command_value(), 20282);
        // These two choices need no address: the box is emptied and disabled, the start button is
        // enabled at once, and the command is the fixed number 8 or 9.
        for (int i : {3, 4}) {
            click_on(aid_button(aid, "Option1", i));
            QVERIFY(go->isEnabled());
            QVERIFY(!start->isEnabled());
            QCOMPARE(start->text(), QString());
            QCOMPARE(aid->command_value(), i == 3 ? 8 : 9);
        }
        QCOMPARE(message_texts().size(), 1);
        aid->close();
        QVERIFY(overview->isEnabled());
    }

    // An empty fault, message or log means that none is expected. The aid stays open when the
    // command itself failed; in the last row the command got through and only the reading back
    // broke off, so the aid is closed although a message is shown.
    void batch_start_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");
        QTest::addColumn<bool>("stays_open");
        QTest::addColumn<int>("read"); // LNCVs read back

        QTest::newRow("success") << ""
                                 << ""
                                 << "" << false << 80;
        QTest::newRow("silent module") << "silent"
                                       << "Modul Fehler: 2 !\r\nModul mit der Adresse 5 ist nicht vorhanden!"
                                       << ": form 743103 cmdGo -->modul error: 2" << true << 0;
        QTest::newRow("port gone") << "port"
                                   << "Com Port Fehler: 1!\r\nMessage kann nicht gesendet werden!"
                                   << ": form 743103 cmdGo -->ComPort error: 1" << true << 0;
        QTest::newRow("rejected") << "reject"
                                  << "Modul Fehler: 3 !"
                                  << ": form 743103 cmdGo -->rejected: 3" << true << 0;
        QTest::newRow("stops answering mid-read") << "stops"
                                                  << "Modul Fehler: 2 !\r\nModul mit der Adresse 5 ist nicht vorhanden!"
                                                  << ": form 743103 cmdGo -->modul error: 2" << false << 10;
    }

    // Turnouts from address 5: LNCV 1 written, the module read back into both tables.
    void batch_start()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(QString, log);
        QFETCH(bool, stays_open);
        QFETCH(int, read);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        close_port();
        // What the module holds once it has carried the command out: output 1 a turnout.
        const int m = link.sim.add_module(
            7431, 5, zero_module({{21, 50}, {41, 51}, {61, 200}, {22, 51}, {42, 50}, {62, 200}, {10, 16}}));
        QVERIFY(Program::pick_and_program(QStringLiteral("74310"), QStringLiteral("5")));
        // The module holds 16 in LNCV 10, the tables 33. A 33 left at the end shows that nothing
        // was read back, a 16 that the read reached this LNCV.
        lncv_values[10] = lncv_values_read[10] = 33;
        click_page(QStringLiteral("cmdProgHilfe"));
        // A successful command closes the aid, which may delete it during the click below; the
        // QPointer then turns null instead of dangling.
        QPointer<BatchAid> aid = batch_aid();
        QVERIFY(aid);
        click_on(aid_button(aid, "Option1", 0));
        QTest::keyClicks(aid_text(aid), QStringLiteral("5"));
        // The faults are set only now, since opening the editor and the aid needs a module that
        // answers.
        if (fault == QLatin1String("silent")) {
            link.sim.options().silent = true;
            SimLink::short_waits();
        } else if (fault == QLatin1String("port"))
            link.sim.hang_up();
        else if (fault == QLatin1String("reject"))
            link.sim.reject(m, 1);
        link.sim.clear_log();
        // One answer for writing LNCV 1 and ten for reading, so LNCVs 1 to 10 arrive and the
        // request for LNCV 11 stays unanswered.
        if (fault == QLatin1String("stops"))
            link.sim.options().answer_limit = 1 + 10;
        // Drops earlier messages, so that the comparison below sees only those of the command.
        ui::clear_shown();
        // While the module is asked, the aid takes no new command and refuses to close.
        int enabled_meanwhile = 0, asked = 0;
        // The aid is the context of the connection, so the handler stops being called once the aid
        // is destroyed and doesn't use a null pointer. The sum stays 0 only if both buttons were
        // disabled at each message.
        QObject::connect(&link.sim, &LnSim::message_received, aid, [&] {
            ++asked;
            enabled_meanwhile += aid_button(aid, "cmdGo")->isEnabled() + aid_button(aid, "Option1", 2)->isEnabled();
            aid->close();
        });
        click_on(aid_button(aid, "cmdGo"));
        // Shows that the handler really ran, without which the 0 in the next check would prove
        // nothing. With the port gone, no message reaches the simulator.
        QCOMPARE(asked > 0, fault != QLatin1String("port"));
        QCOMPARE(enabled_meanwhile, 0);

        QCOMPARE(message_texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!log.isEmpty())
            QCOMPARE(p_->env->log_text().count(log), 1);
        // The pointer is tested before the visibility, as the aid may no longer exist.
        QCOMPARE(bool(aid) && aid->isVisible(), stays_open);
        if (stays_open) {
            QVERIFY(aid_button(aid, "cmdGo")->isEnabled());
            QVERIFY(aid_button(aid, "Option1", 0)->isEnabled());
        }
        QVERIFY(active_editor_page()->isEnabled());
        // 51 is address 5 with the digit of option 0. It is in the module wherever the write was
        // accepted, also when the reading stopped later; otherwise LNCV 1 is still 0.
        QCOMPARE(link.sim.value(m, 1), fault.isEmpty() || fault == QLatin1String("stops") ? 51 : 0);
        for (int n = 1; n <= 80; ++n) {
            const int module_value = n == 1 && link.sim.value(m, 1) == 51 ? 51 : link.sim.value(m, n);
            // With nothing read, only the 33 set above remains and the rest has no value. With 10
            // read, LNCVs 1 to 10 match the module and 11 to 80 have no value; with 80 read, they
            // all match.
            const int expected = read == 0 ? (n == 10 ? 33 : kNoValue) : n <= read ? module_value : kNoValue;
            QVERIFY2(lncv_values[n] == expected && lncv_values_read[n] == expected,
                     qPrintable(QStringLiteral("LNCV %1: %2").arg(n).arg(lncv_values[n])));
        }
        // Output 1 is described from the values read back: 50 in LNCV 21 is address 5 with red.
        if (read == 80)
            QCOMPARE(row(1), QStringLiteral("Weiche/ Magnetartikel: rot"));
    }
};

QTEST_MAIN(TestLightSignalSignals)
#include "tst_lightsignal_signals.moc"
