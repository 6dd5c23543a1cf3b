// The LocoNet monitor: message lines, wrapping and cutting, the options, Start/Stop and the trace file.
#include "editors/framework/editor_framework.h"
#include "link/monitor.h"
#include "link/monitor_window.h"
#include "link/receiver.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "support/shown_dialogs.h"
#include "support/sim_link.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using Messages = QList<QByteArray>;

namespace
{
// Two hex digits make one byte, so "827d" gives the two bytes 82 and 7D.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Lays a whole message where the receiver would have assembled it. There is no bounds check, so
// the message has to fit in rx_buffer.
void put_in_rx_buffer(const QByteArray &message)
{
    for (int i = 0; i < message.size(); ++i)
        rx_buffer[static_cast<size_t>(i)] = static_cast<uchar>(message[i]);
    // Bytes of an earlier, longer message stay behind in the buffer; the length is what separates
    // them from this one.
    rx_length = static_cast<int32_t>(message.size());
}

// Asks for the text directly, past rx_buffer and the window. The checksum is not judged on this
// path, so messages given here may end in a dummy 00. What a message teaches the monitor, such as
// a slot's address or a pending request, does last until the next call.
QString line_of(const QByteArray &message)
{
    // Room for 32 bytes, one per int and zeroed beforehand. The index is unchecked, so a longer
    // message would write past the array.
    std::array<int32_t, 32> b{};
    for (int i = 0; i < message.size(); ++i)
        b[static_cast<size_t>(i)] = static_cast<uchar>(message[i]);
    return monitor_message_text(b.data(), static_cast<int>(message.size()));
}
} // namespace

// Tests of the monitor's functions and its window. The monitor's state is global and outlives a
// test, so init() puts it back and the tests depend on neither their order nor each other.
class TestMonitor : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    QString answer_; // what the input box answers

    // Runs a message through format_monitor_message(), the function the window installs as the
    // message hook, so its effect can be checked straight afterwards. Unlike line_of(), this path
    // judges the checksum: the last byte must bring the XOR of all bytes to FF, as 82 and 7D do,
    // or the message is shown as damaged.
    static void feed(const QByteArray &message)
    {
        put_in_rx_buffer(message);
        format_monitor_message();
    }
    // Reads a trace file from the program's folder. It is opened without text translation, so \r\n
    // stays visible to the comparison, and each byte becomes one Latin-1 character. A file that
    // cannot be opened gives the same empty text as an empty file.
    QString trace_text(const QString &name) const
    {
        QFile f(env_->app() + u'/' + name + QStringLiteral(".txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    // Message boxes without the input box that asks for the trace name, so counts of messages are
    // not disturbed by it.
    static QList<ui::Shown> messages() { return shown_of_kind(ui::Shown::Message); }

private slots:
    // Qt Test runs this before each test function and, for a test with data, before each row. A
    // row therefore starts with an empty slot table and no pending request.
    void init()
    {
        // Made before the main window and deleted after it in cleanup(), so the window never
        // outlives its environment.
        env_ = new TestEnv;
        ensure_main_window();
        monitor_slot_table = {};
        monitor_pending_request = 0;
        monitor_hex = false;
        monitor_ascii_hex = false;
        monitor_trace_on = false;
        monitor_trace_name.clear();
        monitor_on = false;
        monitor_window_open = true;
        // Cleared so that loadState() can see that showing the window is what installs the hook.
        monitor_message_hook = nullptr;
        // A fixed time makes the trace stamps predictable: 01:02:03.456 is 3600 + 120 + 3 = 3723
        // seconds and 456 milliseconds, written as 003723 and 456 around the decimal point.
        set_monitor_clock([] { return QTime(1, 2, 3, 456); });
        // An empty answer counts as a cancelled input box.
        answer_.clear();
        ui::clear_shown();
        // Message boxes are answered with OK at once, so none blocks a test. The input box reads
        // answer_ when it is asked, so a test can set the answer just before its click.
        ui::set_responder(
            {[](const ui::Shown &) { return int(ui::Ok); }, [this](const ui::Shown &) { return answer_; }});
    }
    // Runs after a failed test as well, which may have left the trace open or the window showing.
    void cleanup()
    {
        // The trace file lies inside the environment's folder, so it is closed before that goes.
        close_monitor_trace();
        destroy_main_window();
        ui::clear_responder();
        set_monitor_clock({});
        delete env_;
    }

    // The values around 16 show that the text keeps two digits, with a leading zero, and capital
    // letters.
    void hexByteText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << QStringLiteral("00");
        QTest::newRow("below 16") << 0x0F << QStringLiteral("0F");
        QTest::newRow("16") << 0x10 << QStringLiteral("10");
        QTest::newRow("largest") << 0xFF << QStringLiteral("FF");
    }
    void hexByteText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(hex_byte_text(value), text);
    }

    // The last byte of many rows is a dummy 00, since line_of() does not judge the checksum. Some
    // rows that expect no text set asciiHex: an unknown message would then appear as HEX, so an
    // empty line proves that the message is known and deliberately silent.
    void lines_data()
    {
        QTest::addColumn<Messages>("before"); // shown first, in order
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("asciiHex");
        QTest::addColumn<QString>("line");

        // Slot data: byte 2 is the slot (5), bytes 4 and 9 the address (3 + 1 * 128 = 131), byte 5
        // the speed (0x20 = 32). Byte 6, 0x31, holds backward (0x20), F0 (0x10) and F1 (0x01);
        // byte 10, 0x0F, holds F5 to F8.
        const QByteArray slot5 = hex("e70e05030320310000010f000000");
        QTest::newRow("power off") << Messages{} << hex("827d") << false
                                   << QStringLiteral("Gleisspannung ausgeschaltet");
        QTest::newRow("power on") << Messages{} << hex("837c") << false
                                  << QStringLiteral("Gleisspannung eingeschaltet");
        QTest::newRow("idle shows nothing") << Messages{} << hex("817e") << true << QString();
        // A speed message names the slot, not the loco. Until slot data has been seen the address
        // in the table is 0.
        QTest::newRow("speed of an unseen slot")
            << Messages{} << hex("a0052000") << false << QStringLiteral("Lok 0 = Geschw. 32");
        QTest::newRow("speed after slot data")
            << Messages{slot5} << hex("a0052000") << false << QStringLiteral("Lok 131 = Geschw. 32");
        // 0x12 is F0 (0x10) and F2 (0x02); with 0x20 clear the direction is forward.
        QTest::newRow("forward with F0 and F2")
            << Messages{slot5} << hex("a1051200") << false << QStringLiteral("Lok 131 = vorwärts F0 F2 ");
        QTest::newRow("backward with F1")
            << Messages{} << hex("a1052100") << false << QStringLiteral("Lok 0 = rückwärts F1 ");
        QTest::newRow("F5 to F8") << Messages{} << hex("a2050f00") << false << QStringLiteral("Lok 0 = F5 F6 F7 F8 ");
        // The address counts from 0 on the wire and from 1 in the text: 0x0A becomes 11. In 0x30,
        // 0x20 means green and 0x10 means on.
        QTest::newRow("switch green on") << Messages{} << hex("b00a3000") << false
                                         << QStringLiteral("Mag.-Art.: 11 - grün - ein ");
        // The low bits of the third byte carry the high part of the address: 1 * 128 + 10 + 1 =
        // 139.
        QTest::newRow("switch red off, high address")
            << Messages{} << hex("b00a0100") << false << QStringLiteral("Mag.-Art.: 139 - rot - aus ");
        // One address covers two inputs, and 0x20 picks the second: 0 * 2 + 1 + 1 = 2. 0x10 means
        // occupied.
        QTest::newRow("feedback occupied")
            << Messages{} << hex("b2003000") << false << QStringLiteral("Rückmelder 2 = belegt");
        // (1 * 128 + 5) * 2 + 0 + 1 = 267, with both 0x20 and 0x10 clear.
        QTest::newRow("feedback free") << Messages{} << hex("b2050100") << false
                                       << QStringLiteral("Rückmelder 267 = frei");
        QTest::newRow("switch-state request")
            << Messages{} << hex("bc0a0000") << false << QStringLiteral("Statusanfrage nach Mag.-Art. 11");
        // 3C is the request's opcode BC without its top bit. The answer carries no address, so it
        // makes sense only after the request that is kept as pending.
        QTest::newRow("answer green") << Messages{hex("bc0a0000")} << hex("b43c2000") << false
                                      << QStringLiteral(" Antwort: grün");
        QTest::newRow("answer red") << Messages{hex("bc0a0000")} << hex("b43c0000") << false
                                    << QStringLiteral(" Antwort: rot");
        QTest::newRow("acknowledge without a request") << Messages{} << hex("b43c2000") << true << QString();
        // 3F acknowledges another opcode, BF. It ends the wait, so the 3C that follows is no
        // longer taken for the answer.
        QTest::newRow("other acknowledge clears the request")
            << Messages{hex("bc0a0000"), hex("b43f7f00")} << hex("b43c2000") << false << QString();
        QTest::newRow("slot request") << Messages{} << hex("bb050000") << false
                                      << QStringLiteral("Statusanfrage nach Slot 5");
        QTest::newRow("loco address request")
            << Messages{} << hex("bf010200") << false << QStringLiteral("Anfrage nach Lokadresse: 130");
        QTest::newRow("slot data") << Messages{} << slot5 << false
                                   << QStringLiteral("Slot  5 = Lokadr. 131, Geschw. 32 ,rückwärts F0 F1 F5 F6 F7 F8 ");
        // The receiver number is split like an address: the low bit of 0x21 gives 128, plus 4 is
        // 132. The speed is 0x32 = 50.
        QTest::newRow("receiver speed") << Messages{} << hex("e408002104003200") << false
                                        << QStringLiteral("TAVRA/Fentor Empf. 132: Geschw.= 50 Km/h");
        QTest::newRow("receiver poll") << Messages{} << hex("e408012001000000") << false
                                       << QStringLiteral("TAVRA/Fentor Empf. 1 Senderabfrage ");
        QTest::newRow("block free") << Messages{} << hex("e408012001000200") << false
                                    << QStringLiteral("TAVRA/Fentor Empf. 1: Block frei");
        QTest::newRow("block occupied") << Messages{} << hex("e408012001000300") << false
                                        << QStringLiteral("TAVRA/Fentor Empf. 1: Block belegt");
        QTest::newRow("receiver report without text") << Messages{} << hex("e408012000000100") << true << QString();
        // The category is byte 2 plus one, here 3, and the train's address is in byte 6. 0x40 in
        // byte 3 gives the direction from S1 to S2.
        QTest::newRow("train from S1 to S2")
            << Messages{} << hex("e408024001000500") << false
            << QStringLiteral("TAVRA/Fentor Empf. 1: Adr.= 5 Kat.= 3 , von S1 nach S2");
        // Byte 5 is the high part of the train's address: 1 * 128 + 5 = 133. 0x60 in byte 3 turns
        // the direction round.
        QTest::newRow("train from S2 to S1")
            << Messages{} << hex("e408036001010500") << false
            << QStringLiteral("TAVRA/Fentor Empf. 1: Adr.= 133 Kat.= 4 , von S2 nach S1");
        QTest::newRow("train without direction") << Messages{} << hex("e408000001000500") << false
                                                 << QStringLiteral("TAVRA/Fentor Empf. 1: Adr.= 5 Kat.= 1 ");
        QTest::newRow("other E4 message") << Messages{} << hex("e40a0000000000000000") << true << QString();
        QTest::newRow("unknown opcode as HEX")
            << Messages{} << hex("ef0e7c01") << true << QStringLiteral("HEX: EF 0E 7C 01 ");
        QTest::newRow("unknown opcode hidden") << Messages{} << hex("ef0e7c01") << false << QString();
    }
    void lines()
    {
        QFETCH(Messages, before);
        QFETCH(QByteArray, message);
        QFETCH(bool, asciiHex);
        QFETCH(QString, line);
        monitor_ascii_hex = asciiHex;
        // Their texts are dropped; what counts is the state they leave for the message under test.
        for (const QByteArray &m : before)
            line_of(m);
        QCOMPARE(line_of(message), line);
    }

    // init() left monitoring, the HEX option for unknown messages and the hook switched off, so
    // finding them on shows that the window sets them itself.
    void loadState()
    {
        MonitorWindow *w = show_monitor_window();
        QCOMPARE(w->objectName(), QStringLiteral("frmMonitor"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Korvista Monitor"));
        QCOMPARE(w->cmdStartStop()->text(), QStringLiteral("Stop"));
        QCOMPARE(w->btnTraceOnOff()->text(), QStringLiteral("Verlauf speichern"));
        QCOMPARE(w->btnClear()->text(), QStringLiteral("Monitor Löschen?"));
        QCOMPARE(w->btnCancel()->text(), QStringLiteral("Abbruch"));
        QVERIFY(w->LNM_ascii_hex_chk()->isChecked());
        QVERIFY(!w->LNM_hex_chk()->isChecked());
        QVERIFY(monitor_on);
        QVERIFY(monitor_window_open);
        QVERIFY(monitor_ascii_hex);
        QVERIFY(!monitor_hex);
        QVERIFY(monitor_message_hook == &format_monitor_message);
        // Activation switches monitoring on again, also after Stop.
        w->cmdStartStop()->click();
        QVERIFY(!monitor_on);
        // Hiding first makes the next showing a fresh activation. That arrives through the event
        // loop, hence the waiting check.
        w->hide();
        show_monitor_window();
        QTRY_VERIFY(monitor_on);
        QVERIFY(env_->log_text().contains(QStringLiteral("-start monitorform-")));
    }

    // The link's failure message takes the focus; getting it back is no new
    // activation, or every OK would bring the message again.
    void backFromADialogIsNoActivation()
    {
        // A failed check returns from the test at once; the guard puts the link settings back even
        // then.
        const auto restore = qScopeGuard([interface = LNinterface, usb = LN_USB, port = ComPort] {
            LNinterface = interface;
            LN_USB = usb;
            ComPort = port;
        });
        LNinterface = true;
        LN_USB = false;
        // A port the adapter cannot use makes opening the link fail without any hardware, so each
        // activation leaves one countable message.
        ComPort = QStringLiteral("5"); // the direct adapter works on COM1 and COM2 only
        MainWindow *mw = main_window();
        mw->show();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        MonitorWindow *w = show_monitor_window();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(messages().size(), 1);

        // Stands in for the failure message, which the responder answers without a real box ever
        // taking the focus.
        QDialog box(w);
        box.setModal(true);
        box.show();
        box.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &box);
        box.hide();
        w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        // Gives a wrongly triggered second activation the chance to show its message before the
        // count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(messages().size(), 1);

        // Coming from the main window it is one.
        mw->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mw));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTRY_COMPARE(messages().size(), 2);
        QCOMPARE(env_->log_text().count(QStringLiteral("-start monitorform-")), 2);
    }

    void receivedBytesReachTheWindow()
    {
        MonitorWindow *w = show_monitor_window();
        // Drops any part of a message left by an earlier test, which would swallow the first bytes
        // here.
        reset_receiver();
        const auto receive = [](const QByteArray &bytes) {
            for (char c : bytes)
                handle_received_byte(static_cast<uchar>(c));
        };
        // Assembled from the byte stream, a message split anywhere.
        receive(hex("827db200"));
        // The first piece ended inside B2 00 30 7D, and this one ends before the slot data's
        // checksum 0C. The last line of the expected text also shows that the slot data was
        // learnt, since slot 5 is then named as loco 131.
        receive(hex("307de70e05030320310000010f0000"));
        receive(hex("0ca005207a"));
        QCOMPARE(w->text(), QStringLiteral("Gleisspannung ausgeschaltet\nRückmelder 2 = belegt\n"
                                           "Slot  5 = Lokadr. 131, Geschw. 32 ,rückwärts F0 F1 F5 F6 F7 F8 \n"
                                           "Lok 131 = Geschw. 32\n"));
        w->cmdStartStop()->click();
        // Taken after the click, because stopping writes a line of its own.
        const QString stopped = w->text();
        receive(hex("837c"));
        QCOMPARE(w->text(), stopped);
    }

    // The whole way from the simulated link to the window. The bytes arrive through the event
    // loop, so the text is waited for.
    void messagesFromTheLink()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        MonitorWindow *w = show_monitor_window();
        link.sim.send(LnSim::with_checksum(QByteArray::fromHex("b20030")));
        link.sim.send(LnSim::with_checksum(QByteArray::fromHex("bc0a00")));
        link.sim.send(LnSim::with_checksum(QByteArray::fromHex("b43c20")));
        QTRY_COMPARE(w->text(), QStringLiteral("Rückmelder 2 = belegt\nStatusanfrage nach Mag.-Art. 11\n"
                                               " Antwort: grün\n"));
    }

    void wrapAtEighty_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("lines");
        const QString a(80, u'a');
        QTest::newRow("80") << 80 << QStringList{a};
        QTest::newRow("81") << 81 << QStringList{a, QStringLiteral("b")};
        QTest::newRow("160") << 160 << QStringList{a, QString(80, u'b')};
        // The text is split at most once: the second line keeps all 120 remaining characters.
        QTest::newRow("200, split once") << 200 << QStringList{a, QString(120, u'b')};
        QTest::newRow("empty adds nothing") << 0 << QStringList{};
    }
    void wrapAtEighty()
    {
        QFETCH(int, length);
        QFETCH(QStringList, lines);
        MonitorWindow *w = show_monitor_window();
        // The first 80 characters are a, the rest b, so the expected lines show exactly where the
        // cut falls.
        append_monitor_line(QString(std::min(length, 80), u'a') + QString(std::max(length - 80, 0), u'b'));
        QCOMPARE(w->text(), lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n');
    }

    void cutBeyond5000()
    {
        MonitorWindow *w = show_monitor_window();
        const QByteArray power = hex("837c"); // 27 characters and a line break
        int appended = 0;
        while (w->text_length() <= kMonitorTextLimit) {
            feed(power);
            ++appended;
        }
        // 178 messages make 4984 characters, still within 5000; the 179th makes 5012 and ends the
        // loop. Going over the limit does not cut yet.
        QCOMPARE(appended, 5001 / 28 + 1);
        const QString before = w->text();
        feed(power);
        // The cut comes with the next message: the old text is reduced to its last
        // kMonitorTextKept characters, even in the middle of a line, and the new 28 are added.
        QCOMPARE(w->text_length(), kMonitorTextKept + 28);
        QCOMPARE(w->text(), before.right(kMonitorTextKept) + get_text(8888) + u'\n');
        // The newest line comes into view.
        QScrollBar *bar = w->rtbMoni()->verticalScrollBar();
        QTRY_VERIFY(bar->value() > 0 && w->rtbMoni()->viewport()->rect().contains(w->rtbMoni()->cursorRect()));
        QCOMPARE(w->rtbMoni()->textCursor().position(), w->text_length());
    }

    // The two options exclude each other, but both may be off. In HEX mode every message fed here
    // appears as bytes without line breaks, including the idle and E4 messages that have no text
    // line.
    void hexRunsOn()
    {
        MonitorWindow *w = show_monitor_window();
        QTest::mouseClick(w->LNM_hex_chk(), Qt::LeftButton);
        QVERIFY(monitor_hex);
        QVERIFY(!monitor_ascii_hex);
        QVERIFY(!w->LNM_ascii_hex_chk()->isChecked());
        feed(hex("827d"));
        feed(hex("e40a0000000000000011"));
        feed(hex("817e"));
        QCOMPARE(w->text(), QStringLiteral("82 7D E4 0A 00 00 00 00 00 00 00 11 81 7E "));

        QTest::mouseClick(w->LNM_ascii_hex_chk(), Qt::LeftButton);
        QVERIFY(monitor_ascii_hex);
        QVERIFY(!monitor_hex);
        QVERIFY(!w->LNM_hex_chk()->isChecked());
        QTest::mouseClick(w->LNM_ascii_hex_chk(), Qt::LeftButton);
        QVERIFY(!monitor_ascii_hex);
        w->btnClear()->click();
        // The checksum is right, so the message is hidden for being unknown and not marked as
        // damaged.
        feed(hex("ef0e7c62"));
        QCOMPARE(w->text(), QString());
    }

    // A message whose checksum fails is shown marked as damaged, in either mode,
    // and teaches the monitor nothing: no slot address, no pending request.
    void damagedMessageIsMarked_data()
    {
        QTest::addColumn<bool>("hexMode");
        QTest::addColumn<QString>("text");
        const QString slot = QStringLiteral("Prüfsummenfehler: E7 0E 05 03 03 20 31 00 00 01 0F 00 00 0D ");
        const QString request = QStringLiteral("Prüfsummenfehler: BC 0A 00 48 ");
        // The speed names loco 0 because the damaged slot data was not learnt, and the final
        // acknowledge adds nothing because the damaged request is not pending.
        QTest::newRow("lines") << false << slot + u'\n' + request + QStringLiteral("\nLok 0 = Geschw. 32\n");
        QTest::newRow("hex") << true << slot + request + QStringLiteral("A0 05 20 7A B4 3C 20 57 ");
    }
    void damagedMessageIsMarked()
    {
        QFETCH(bool, hexMode);
        QFETCH(QString, text);
        MonitorWindow *w = show_monitor_window();
        monitor_hex = hexMode;
        feed(hex("e70e05030320310000010f00000d")); // slot data of loco 131, one bit flipped
        feed(hex("bc0a0048"));                     // switch-state request, one bit flipped
        feed(hex("a005207a"));
        feed(hex("b43c2057"));
        QCOMPARE(w->text(), text);
        // Intact slot data would have left the low address part, 3, here.
        QCOMPARE(monitor_slot_table[5][4], 0);
        QCOMPARE(monitor_pending_request, 0);
    }

    void startStopAndTrace()
    {
        MonitorWindow *w = show_monitor_window();
        const QString sep = QLocale().decimalPoint();
        // The stamp uses the decimal point of the locale, so the expectation must not fix a full
        // stop or a comma.
        const QString stamp = QStringLiteral("003723") + sep + QStringLiteral("456");
        // Without a trace only the text changes.
        w->cmdStartStop()->click();
        QVERIFY(!monitor_on);
        QCOMPARE(w->cmdStartStop()->text(), QStringLiteral("Start"));
        QCOMPARE(w->text(), QStringLiteral("\n STOP: Monitor angehalten!\n"));
        w->cmdStartStop()->click();
        QVERIFY(monitor_on);
        QVERIFY(!env_->log_text().contains(QStringLiteral("Monitor läuft")));

        answer_ = QStringLiteral("spur");
        w->btnTraceOnOff()->click();
        QVERIFY(monitor_trace_on);
        QCOMPARE(monitor_trace_name, QStringLiteral("spur"));
        QCOMPARE(w->btnTraceOnOff()->text(), QStringLiteral("Speichern aus"));
        QCOMPARE(ui::shown().last().text, QStringLiteral("Bitte geben sie einen Dateinamen an."));
        feed(hex("b200307d"));
        feed(hex("817e")); // no text, no trace line
        // 30 bytes make 5 + 30 * 3 = 95 characters. The window would wrap that at 80, but the
        // trace keeps it on one line. 29 times EF leaves EF in the XOR, so 10 is the right
        // checksum.
        const QString long_line = QStringLiteral("HEX: ") + QStringLiteral("EF ").repeated(29) + QStringLiteral("10 ");
        feed(QByteArray(29, '\xef') + hex("10"));
        w->cmdStartStop()->click();
        w->cmdStartStop()->click();
        w->btnTraceOnOff()->click();
        QVERIFY(!monitor_trace_on);
        QCOMPARE(w->btnTraceOnOff()->text(), QStringLiteral("Verlauf speichern"));
        // The stop and start lines keep their leading space in the trace, hence two spaces after
        // the dash; in the program's log there is one.
        QCOMPARE(trace_text(QStringLiteral("spur")),
                 QStringLiteral("-start trace-\r\n") + stamp + QStringLiteral(" - Rückmelder 2 = belegt\r\n") + stamp +
                     QStringLiteral(" - ") + long_line + QStringLiteral("\r\n") + stamp +
                     QStringLiteral(" -  STOP: Monitor angehalten!\r\n") + stamp +
                     QStringLiteral(" -  START: Monitor läuft!\r\n-stop trace-\r\n"));
        const QString log = env_->log_text();
        QVERIFY(log.contains(stamp + QStringLiteral(" - STOP: Monitor angehalten!")));
        QVERIFY(log.contains(stamp + QStringLiteral(" - START: Monitor läuft!")));
        QCOMPARE(log.count(QStringLiteral("-start trace-")), 1);
        QCOMPARE(log.count(QStringLiteral("-stop trace-")), 1);
        // After the trace is off messages reach the window only.
        feed(hex("b200307d"));
        // The file already holds one such line from before, so its end is checked and not its
        // content.
        QVERIFY(!trace_text(QStringLiteral("spur")).endsWith(QStringLiteral("belegt\r\n")));
        // A second trace with the same name appends.
        w->btnTraceOnOff()->click();
        w->btnTraceOnOff()->click();
        QCOMPARE(trace_text(QStringLiteral("spur")).count(QStringLiteral("-start trace-")), 2);
    }

    // The name becomes part of a path in the program's folder, so separators and double dots are
    // refused with a message. An empty name is a cancelled box and stays silent.
    void traceRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("message");
        QTest::newRow("cancelled") << QString() << false;
        QTest::newRow("parent folder") << QStringLiteral("../spur") << true;
        QTest::newRow("dots inside") << QStringLiteral("a..b") << true;
        QTest::newRow("slash") << QStringLiteral("log/spur") << true;
        QTest::newRow("backslash") << QStringLiteral("log\\spur") << true;
        QTest::newRow("cannot be opened") << QStringLiteral("folder") << true;
    }
    void traceRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, message);
        // The trace adds .txt to the name, so a folder of that name makes opening the file fail
        // for the answer "folder".
        QVERIFY(QDir(env_->app()).mkdir(QStringLiteral("folder.txt")));
        MonitorWindow *w = show_monitor_window();
        ui::clear_shown(); // whatever opening the link on activation said
        answer_ = name;
        w->btnTraceOnOff()->click();
        QVERIFY(!monitor_trace_on);
        QVERIFY(!monitor_trace_is_open());
        QCOMPARE(w->btnTraceOnOff()->text(), QStringLiteral("Verlauf speichern"));
        QCOMPARE(messages().size(), message ? 1 : 0);
        if (message)
            QCOMPARE(messages().first().style, ui::OkOnly | ui::Critical);
        // A message after the refusal must not create a trace file either.
        feed(hex("827d"));
        QCOMPARE(QDir(env_->dir()).entryList({QStringLiteral("*.txt")}), QStringList{});
        // Restricted to files, as folder.txt is a folder this test made itself.
        QCOMPARE(QDir(env_->app()).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList{});
        QVERIFY(!env_->log_text().contains(QStringLiteral("-start trace-")));
    }

    void hideAndUnload()
    {
        MonitorWindow *w = show_monitor_window();
        answer_ = QStringLiteral("spur");
        w->btnTraceOnOff()->click();
        w->btnCancel()->click();
        QVERIFY(!w->isVisible());
        // Cancelling only hides the window: the object stays and goes on collecting messages, as
        // the next check shows.
        QCOMPARE(monitor_window(), w);
        feed(hex("827d"));
        QCOMPARE(w->text(), get_text(8887) + u'\n');

        // Becomes null when the window is deleted. That happens later, through the event loop,
        // while monitor_window() is null as soon as the window is closed.
        QPointer<MonitorWindow> gone = w;
        w->close();
        QVERIFY(!monitor_window_open);
        QCOMPARE(monitor_window(), nullptr);
        QTRY_VERIFY(gone.isNull());
        QVERIFY(env_->log_text().contains(QStringLiteral("-unload monitorform-")));
        // Unloaded: nothing is formatted, but the trace stays on and open.
        feed(hex("837c"));
        QVERIFY(monitor_trace_on);
        QVERIFY(monitor_trace_is_open());
        QVERIFY(!trace_text(QStringLiteral("spur")).contains(get_text(8888)));
        // Loaded again: the button offers a new trace, its click switches the old one off.
        w = show_monitor_window();
        QVERIFY(monitor_window_open);
        QCOMPARE(w->btnTraceOnOff()->text(), QStringLiteral("Verlauf speichern"));
        // The click goes by monitor_trace_on and not by the button's text, so it ends the trace
        // that outlived the window and asks for no new name.
        w->btnTraceOnOff()->click();
        QVERIFY(!monitor_trace_on);
        QVERIFY(trace_text(QStringLiteral("spur")).endsWith(QStringLiteral("-stop trace-\r\n")));
    }
};

// Supplies a main() with a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestMonitor)
#include "tst_monitor.moc"
