// LNCV requests: the bytes on the wire, and the exchanges with simulated modules
// over a pseudo-terminal.
#include "editors/framework/editor_framework.h"
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "link/receiver.h"
#include "mainwindow/main_bar.h"
#include "mainwindow/main_window.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/fake_serial_port.h"
#include "support/sim_link.h"
#include "support/test_env.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>
#include <ctime>
#include <utility>

namespace
{

// Lets the expected bytes be written in spaced pairs, as a LocoNet trace shows them. Empty text
// gives an empty array.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Returns processor time used by the whole process, not wall time. A thread that sleeps adds
// nothing to it while a busy loop adds about a second per second, so device_goes_away can compare
// the two to tell a sleeping wait from a spinning one.
double process_cpu_seconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Builds the bytes of a request without any port. The order matters: build fills in the plain
// values, then set_pxct1_bits moves the high bits out of the data bytes, and the checksum has to
// cover the result. The 13 is the index of the last byte before the checksum, so 14 bytes plus the
// checksum give the 15 that the length byte 0F announces.
QByteArray wire(const LncvRequest &r)
{
    TxMessage tx{};
    r.build(tx);
    set_pxct1_bits(tx);
    return loconet_message_bytes(tx, 13);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init before every test
// row, and a slot ending in _data supplies the rows for the slot of the same name. A failed
// QVERIFY or QCOMPARE returns from the function it stands in, so later lines of that slot do not
// run. The port, the link flags and last_result_code are globals that outlive a test, so a new
// test has to set those it depends on.
class TestLncvProtocol : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

private slots:
    void initTestCase()
    {
        env_ = new TestEnv;
        ensure_main_window(); // its load reads the link settings; the links below set their own
    }
    // The port is taken away first, while the window and the environment still exist, and the
    // environment goes last because it was made first.
    void cleanupTestCase()
    {
        set_comm1(nullptr);
        destroy_main_window();
        delete env_;
    }
    // Clears what an earlier row may have left behind: half-received bytes, and a learned address
    // in lncv_values. learned_address relies on the second, since it expects kNoValue in LNCV 0
    // when nothing was learned.
    void init()
    {
        reset_receiver();
        lncv_values.fill(kNoValue);
    }

    void requests_on_the_wire_data()
    {
        QTest::addColumn<LncvRequest>("request");
        QTest::addColumn<QByteArray>("bytes");
        // Numbers go low byte first: 7214 is 1C2E hex and appears as 2E 1C, and LNCV 5 as 05 00.
        // The last byte makes the XOR of the whole message FF.
        QTest::newRow("read LNCV 5") << LncvRequest::read(7214, 5)
                                     << hex("ED 0F 01 05 00 21 00 2E 1C 05 00 00 00 00 0F");
        // 200 is C8 hex, but a data byte may not have bit 7 set. It goes out as 48, and the lost
        // bit is carried by bit 4 of the seventh byte, hence 10 there.
        QTest::newRow("write LNCV 1 := 200")
            << LncvRequest::write(7214, 1, 200) << hex("ED 0F 01 05 00 20 10 2E 1C 01 00 48 00 00 52");
        // Three bytes lose their bit 7 here: both halves of 65535 turn from FF into 7F, and the
        // flag byte 80 turns into 00. Their bits 4, 5 and 6 add up to the 70 in the seventh byte.
        QTest::newRow("start 65535") << LncvRequest::start(7214, 65535)
                                     << hex("ED 0F 01 05 00 21 70 2E 1C 00 00 7F 7F 00 7A");
        // A stop uses opcode E5 instead of ED but keeps the command byte 21 of a read or start.
        // The flag 40 in the byte before the checksum sets it apart, and being below 80 it needs
        // no bit in the seventh byte.
        QTest::newRow("stop address 3") << LncvRequest::stop(7214, 3)
                                        << hex("E5 0F 01 05 00 21 00 2E 1C 00 00 03 00 40 41");
    }
    void requests_on_the_wire()
    {
        QFETCH(LncvRequest, request);
        QFETCH(QByteArray, bytes);
        // Compared as spaced hex text so that a failure prints readable bytes instead of escaped
        // characters.
        QCOMPARE(wire(request).toHex(' '), bytes.toHex(' '));
    }

    // The expected bytes include the checksum that the sender appends: for ED 0F it is 1D, because
    // ED xor 0F is E2 and E2 xor 1D is FF. Text that is refused puts nothing on the wire, not even
    // the values before the bad one.
    void hex_text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("result");
        QTest::newRow("two tokens") << "ED 0F" << hex("ED 0F 1D") << 0;
        QTest::newRow("blanks around and doubled") << "  ED   0F  " << hex("ED 0F 1D") << 0;
        QTest::newRow("lower case, digits stop at a non-digit") << "b4 6dx 7F" << hex("B4 6D 7F 59") << 0;
        QTest::newRow("no digit gives 0") << "zz" << hex("00 FF") << 0;
        // The 42 is the value hex_text stores beforehand, so this row demands that empty text
        // leaves last_result_code untouched instead of reporting success.
        QTest::newRow("empty text sends nothing") << "" << QByteArray() << 42;
        QTest::newRow("value above FF is not sent") << "ED 1FF" << QByteArray() << 1;
        QTest::newRow("22 values are not sent") << QStringLiteral("01 ").repeated(22) << QByteArray() << 1;
        // The longest text accepted. An odd number of 01 bytes has the XOR 01, so the checksum is
        // FE.
        QTest::newRow("21 values are sent")
            << QStringLiteral("01 ").repeated(21) << QByteArray(21, '\x01') + char(0xFE) << 0;
    }
    void hex_text()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        QFETCH(int, result);
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        // Both flags are set so that CTS plays no part and the rows test just the text parsing.
        LNinterface = true;
        LN_USB = true;
        last_result_code = 42;
        send_hex_text(text);
        QCOMPARE(port->written.toHex(' '), sent.toHex(' '));
        QCOMPARE(last_result_code, result);
    }

    // The command-station link sends each byte only while CTS is on and the
    // checksum only once CTS is back; the direct adapter never waits for it.
    void send_and_cts_data()
    {
        QTest::addColumn<bool>("ln_interface");
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("cts");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bytes_sent");
        // Three bytes are the two of the message plus the checksum. With CTS off the
        // command-station link gives up with result 1 before the first byte, and LN_USB alone does
        // not change that: LNinterface decides whether CTS counts.
        QTest::newRow("command station, CTS on") << false << false << true << 0 << 3;
        QTest::newRow("command station, CTS off") << false << false << false << 1 << 0;
        QTest::newRow("command station with LN_USB, CTS off") << false << true << false << 1 << 0;
        QTest::newRow("direct adapter ignores CTS") << true << false << false << 0 << 3;
        QTest::newRow("USB interface ignores CTS") << true << true << false << 0 << 3;
    }
    void send_and_cts()
    {
        QFETCH(bool, ln_interface);
        QFETCH(bool, usb);
        QFETCH(bool, cts);
        QFETCH(int, result);
        QFETCH(int, bytes_sent);
        // The CTS limits are cut to fractions of a second so that the rows with CTS off end
        // quickly. They are global, so the old ones are kept for putting back.
        const LinkTimings saved = link_timings;
        link_timings.cts_bytes = 0.05;
        link_timings.cts_total = 0.08;
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        port->cts_on = cts;
        LNinterface = ln_interface;
        LN_USB = usb;
        TxMessage tx{};
        tx[0] = 0xED;
        tx[1] = 0x0F;
        LncvCallResult r = 42;
        send_loconet_message(tx, 1, r);
        // Put back before the comparisons, because a failing QCOMPARE leaves the function and
        // later tests would run with the short limits.
        link_timings = saved;
        QCOMPARE(r, result);
        QCOMPARE(port->written.size(), bytes_sent);
    }

    // All bytes out, then CTS falls: the checksum waits for it and goes out when it returns.
    void checksum_waits_for_cts()
    {
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        LNinterface = false;
        // The size is 2 once the last byte before the checksum is out, which is the moment CTS has
        // to fall. The checksum makes it 3, so the handler does not drop CTS a second time. The
        // timer that raises CTS again can fire only if the sender keeps serving events while it
        // waits.
        port->on_write = [port](const QByteArray &) {
            if (port->written.size() == 2) {
                port->cts_on = false;
                QTimer::singleShot(30, [port] { port->cts_on = true; });
            }
        };
        TxMessage tx{};
        tx[0] = 0xED;
        tx[1] = 0x0F;
        LncvCallResult r = 42;
        QElapsedTimer t;
        t.start();
        send_loconet_message(tx, 1, r);
        QCOMPARE(r, 0);
        // The bound stays a little under the 30 ms of the timer to allow for timer tolerance. A
        // checksum sent without waiting would finish far sooner.
        QVERIFY(t.elapsed() >= 25);
        QCOMPARE(port->written.toHex(' '), hex("ED 0F 1D").toHex(' '));
    }

    // With no port at all, read, write and start report kLncvPortFailure, and a failed read leaves
    // the caller's value as it was, here 7.
    void closed_port_is_a_port_failure()
    {
        set_comm1(nullptr);
        LNinterface = true;
        LN_USB = true;
        int32_t value = 7;
        LncvCallResult r = 0;
        read_lncv(7214, 1, value, r);
        QCOMPARE(r, kLncvPortFailure);
        QCOMPARE(value, 7);
        write_lncv(7214, 1, 5, r);
        QCOMPARE(r, kLncvPortFailure);
        int address = 3;
        start_module_programming(7214, address, r);
        QCOMPARE(r, kLncvPortFailure);
    }

    // The regular session in its required order: programming is started, values are read and
    // written, and the session is stopped.
    void start_read_write_stop()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        // The values are picked for the encoding: 200 and 65535 have bytes with bit 7 set, which
        // must be rebuilt from the separate bit byte, and LNCV 300 and 1234 hex need both of their
        // bytes, so an exchanged or dropped half shows up.
        const int m = link.sim.add_module(7214, 3, {{1, 200}, {2, 65535}, {300, 0x1234}});
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        QCOMPARE(address, 3);
        QVERIFY(link.sim.module(m).programming);
        // The module has no LNCV 7 of its own here. The simulation answers 0 for it, so the read
        // counts as a success with value 0.
        for (auto [lncv, expected] : {std::pair{1, 200}, {2, 65535}, {300, 0x1234}, {7, 0}}) {
            int32_t value = -1;
            read_lncv(7214, lncv, value, r);
            QCOMPARE(r, 0);
            QCOMPARE(value, expected);
        }
        write_lncv(7214, 1, 201, r);
        QCOMPARE(r, 0);
        QCOMPARE(link.sim.value(m, 1), 201);
        stop_module_programming(7214, 3, r);
        QCOMPARE(r, 0);
        // A stop has no reply, so result 0 says only that the bytes were sent. The module may
        // handle them a moment later, hence the repeated check instead of a single one.
        QTRY_VERIFY(!link.sim.module(m).programming);
    }

    // Every message a send reported as sent reaches the module, also when the
    // next one follows at once: nothing still on its way is discarded.
    void stops_back_to_back_arrive_whole()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.options().echo = false;
        QList<QByteArray> sent;
        for (int address = 1; address <= 40; ++address) {
            LncvCallResult r = 42;
            stop_module_programming(7214, address, r);
            QCOMPARE(r, 0);
            sent << wire(LncvRequest::stop(7214, address));
        }
        // The count is awaited first, since the last messages can still be on their way when the
        // loop ends. After that the contents and their order are compared in one go.
        QTRY_COMPARE(link.sim.received().size(), sent.size());
        QCOMPARE(link.sim.received(), sent);
        QCOMPARE(link.sim.bad_messages(), 0);
    }

    // A reply for another article, LNCV or address costs a try; ten such replies give 2.
    void replies_that_are_not_the_answer_data()
    {
        QTest::addColumn<int>("wrong");
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("wrong_replies");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("requests");
        QTest::newRow("read, other LNCV 3 times") << int(LnSim::Wrong::Lncv) << false << 3 << 0 << 4;
        QTest::newRow("read, other LNCV 10 times") << int(LnSim::Wrong::Lncv) << false << 10 << 2 << 10;
        QTest::newRow("read, other article 2 times") << int(LnSim::Wrong::Article) << false << 2 << 0 << 3;
        QTest::newRow("start, other address 10 times") << int(LnSim::Wrong::Address) << true << 10 << 2 << 10;
        QTest::newRow("start, other article once") << int(LnSim::Wrong::Article) << true << 1 << 0 << 2;
    }
    void replies_that_are_not_the_answer()
    {
        QFETCH(int, wrong);
        QFETCH(bool, start);
        QFETCH(int, wrong_replies);
        QFETCH(int, result);
        QFETCH(int, requests);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.add_module(7214, 3, {{5, 99}});
        LncvCallResult r = 42;
        int address = 3;
        // A read needs a module already in programming mode. The start rows skip this because the
        // start itself is the request being tested.
        if (!start) {
            start_module_programming(7214, address, r);
            QCOMPARE(r, 0);
        }
        // Drops the start request from the log, so that the count below covers just the request
        // under test. The wrong replies are switched on after it for the same reason: the
        // preparing start must be answered properly.
        link.sim.clear_log();
        link.sim.options().wrong = LnSim::Wrong(wrong);
        link.sim.options().wrong_replies = wrong_replies;
        int32_t value = -1;
        if (start)
            start_module_programming(7214, address, r);
        else
            read_lncv(7214, 5, value, r);
        QCOMPARE(r, result);
        QCOMPARE(link.sim.requests(), requests);
        // When every try fails the value keeps its -1. No value from a wrong reply may leak out to
        // the caller.
        if (!start)
            QCOMPARE(value, result == 0 ? 99 : -1);
        QCOMPARE(address, 3);
    }

    // A damaged answer (one bit flipped, the checksum fails) is never taken: the
    // request goes again at once, without waiting out its time.
    void damaged_answer_is_not_taken_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("damaged");
        // 7214, LNCV 5 = 99 with bit 2 of the value's high byte flipped (1123).
        QTest::newRow("read") << "read" << hex("E5 0F 05 49 4B 1F 00 2E 1C 05 00 63 04 00 59");
        // Address 3 learned as 2.
        QTest::newRow("start") << "start" << hex("E5 0F 05 49 4B 1F 40 2E 1C 00 00 02 00 00 7C");
        // Accepted (7F) received as 77: no refusal.
        QTest::newRow("write") << "write" << hex("B4 6D 77 59");
    }
    void damaged_answer_is_not_taken()
    {
        QFETCH(QString, request);
        QFETCH(QByteArray, damaged);
        SimLink link(1.0);
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(7214, 3, {{5, 99}});
        LncvCallResult r = 42;
        int address = 3;
        if (request != QLatin1String("start")) {
            start_module_programming(7214, address, r);
            QCOMPARE(r, 0);
        }
        link.sim.clear_log();
        // Keeps the simulated module from answering the first request itself, so that the damaged
        // message is the first answer to arrive.
        link.sim.options().silent = true;
        connect(&link.sim, &LnSim::message_received, &link.sim, [&link, damaged](const QByteArray &) {
            if (!link.sim.options().silent)
                return;
            link.sim.options().silent = false; // the next try is answered well
            link.sim.send(damaged);
        });
        QElapsedTimer t;
        t.start();
        int32_t value = -1;
        // Matters for the start row. When 65535 is asked, the address in the reply is taken over,
        // so an accepted damaged reply would show as 2. Had 3 been asked, the reply would be
        // turned down for its address and the checksum would not be tested.
        address = 65535;
        if (request == QLatin1String("read"))
            read_lncv(7214, 5, value, r);
        else if (request == QLatin1String("start"))
            start_module_programming(7214, address, r);
        else
            write_lncv(7214, 5, 1000, r);
        QCOMPARE(r, 0);
        // One request got the damaged answer and the second got the good one.
        QCOMPARE(link.sim.requests(), 2);
        // The limit separates a repeat sent at once from one that first sits out the wait for an
        // answer.
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
        if (request == QLatin1String("read"))
            QCOMPARE(value, 99);
        else if (request == QLatin1String("start"))
            QCOMPARE(address, 3);
        else
            QCOMPARE(link.sim.value(m, 5), 1000);
    }

    void garbage_and_split_replies()
    {
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        // Both bytes of ABCD have bit 7 set, so a reply read without its separate bit byte would
        // give 2B4D instead.
        link.sim.add_module(7214, 3, {{1, 0xABCD}});
        // A LocoNet message starts with a byte that has bit 7 set, so 01, 7F and 00 cannot begin
        // one and have to be skipped. 83 7C is a complete message by its checksum, since 83 xor 7C
        // is FF, but it answers no LNCV request.
        link.sim.options().garbage = hex("01 7F 83 7C 00");
        link.sim.options().split = 4;
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        int32_t value = 0;
        read_lncv(7214, 1, value, r);
        QCOMPARE(r, 0);
        QCOMPARE(value, 0xABCD);
        write_lncv(7214, 1, 17, r);
        QCOMPARE(r, 0);
        // One request each for start, read and write: the extra bytes must not cost a try.
        QCOMPARE(link.sim.requests(), 3);
    }

    // The interface unplugged while a read waits for its answer: the read fails
    // as a port failure at once, the wait sleeps instead of spinning on the dead
    // device, and later requests fail at once. The port stays open, with its
    // device gone, until it is closed: nothing opens another device under it.
    void device_goes_away()
    {
        SimLink link(0.2);
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.add_module(7214, 3, {{1, 5}});
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        // Without an answer the read is still waiting when the device disappears 50 ms later. The
        // timer is served by that same wait.
        link.sim.options().silent = true;
        QTimer::singleShot(50, &link.sim, [&link] { link.sim.hang_up(); });
        QElapsedTimer t;
        t.start();
        const double cpu0 = process_cpu_seconds();
        int32_t value = -1;
        read_lncv(7214, 1, value, r);
        const double wall = t.nsecsElapsed() / 1e9;
        const double cpu = process_cpu_seconds() - cpu0;
        QCOMPARE(r, kLncvPortFailure);
        QCOMPARE(value, -1);
        QVERIFY(port_is_open());
        QVERIFY(port_device_gone());
        QVERIFY2(wall < 1.0, qPrintable(QString::number(wall)));
        // A wait that polled the dead device without sleeping would use nearly as much processor
        // time as wall time. Half leaves room for the ordinary work of the test.
        QVERIFY2(cpu < wall / 2, qPrintable(QStringLiteral("%1 s processor in %2 s").arg(cpu).arg(wall)));
        t.restart();
        write_lncv(7214, 1, 9, r);
        QCOMPARE(r, kLncvPortFailure);
        QVERIFY(t.elapsed() < 100);
        // Closing clears both states: the port no longer counts as open, and the note that its
        // device is gone is dropped as well.
        close_port();
        QVERIFY(!port_is_open());
        QVERIFY(!port_device_gone());
    }

    // Requests started from an event handled while a write waits for its answer:
    // another write is refused as a port failure (an acknowledge cannot tell two
    // writes apart), other requests run; the waiting write still gets its own
    // answer, here a refusal.
    void request_inside_a_write_data()
    {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<int>("inner_result");
        QTest::newRow("write") << "write" << int(kLncvPortFailure);
        QTest::newRow("read") << "read" << 0;
        QTest::newRow("start") << "start" << 0;
        QTest::newRow("hex text") << "hex text" << 0;
    }
    void request_inside_a_write()
    {
        QFETCH(QString, inner);
        QFETCH(int, inner_result);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(7214, 3, {{4, 1}, {5, 1}});
        // Writes to LNCV 4 are refused, so the outer write has an outcome that no inner request in
        // the rows is expected to have. If it picked up an answer meant for the inner one, the
        // result would differ.
        link.sim.reject(m, 4);
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        LncvCallResult inner_r = 42;
        int32_t inner_value = -1;
        bool nested = false;
        connect(&link.sim, &LnSim::message_received, &link.sim, [&](const QByteArray &) {
            // The inner request makes the module report a message too, which calls this handler
            // again. The flag is set before the inner request starts, so the nesting stops at one
            // level, and the later write at the end of the test passes through untouched.
            if (std::exchange(nested, true))
                return;
            QVERIFY(lncv_request_running());
            int inner_address = 3;
            if (inner == QLatin1String("write"))
                write_lncv(7214, 5, 9, inner_r);
            else if (inner == QLatin1String("read"))
                read_lncv(7214, 5, inner_value, inner_r);
            else if (inner == QLatin1String("start"))
                start_module_programming(7214, inner_address, inner_r);
            else
                send_hex_text(QStringLiteral("BB 00 00")), inner_r = last_result_code;
        });
        write_lncv(7214, 4, 9, r);
        QVERIFY(nested);
        QCOMPARE(r, kLncvRejected);
        QCOMPARE(inner_r, inner_result);
        QCOMPARE(inner_value, inner == QLatin1String("read") ? 1 : -1);
        // LNCV 5 still holds its first value, which shows for the write row that the refused inner
        // write did not reach the module.
        QCOMPARE(link.sim.value(m, 5), 1);
        QVERIFY(!lncv_request_running());
        // The link is free again afterwards.
        write_lncv(7214, 5, 9, r);
        QCOMPARE(r, 0);
    }

    void silent_module()
    {
        SimLink link(0.02);
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.add_module(7214, 3);
        link.sim.options().silent = true;
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, kLncvNoAnswer);
        // A start that gets no answer is sent ten times before it gives up.
        QCOMPARE(link.sim.requests(), 10);
        int32_t value = 5;
        read_lncv(7214, 1, value, r);
        QCOMPARE(r, kLncvNoAnswer);
        QCOMPARE(value, 5);
        write_lncv(7214, 1, 5, r);
        QCOMPARE(r, kLncvNoAnswer);
        // The log is not cleared in between, so 30 is ten tries each for start, read and write.
        QCOMPARE(link.sim.requests(), 30);
    }

    // The address learned from the reply reaches the caller, LNCV 0 and the toolbar box.
    void learned_address_data()
    {
        QTest::addColumn<int>("article");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("address");
        QTest::newRow("65535 learns") << 7214 << 65535 << 0 << 23;
        QTest::newRow("65534 learns for 8149") << 8149 << 65534 << 0 << 23;
        // With article 7214 the number 65534 is looked for as an ordinary address. The module has
        // address 23, so the start fails and the asked address stays in the variable.
        QTest::newRow("65534 is an address for others") << 7214 << 65534 << 2 << 65534;
    }
    void learned_address()
    {
        QFETCH(int, article);
        QFETCH(int, asked);
        QFETCH(int, result);
        QFETCH(int, address);
        QLineEdit *box = ensure_main_window()->main_bar()->text1();
        // A marker text: after a failed start the box must still show it, which proves that it was
        // not written.
        box->setText(QStringLiteral("old"));
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.add_module(article, 23);
        int module_address = asked;
        LncvCallResult r = 42;
        start_module_programming(article, module_address, r);
        QCOMPARE(r, result);
        QCOMPARE(module_address, address);
        // The caller's variable, lncv_values and the box are checked separately because a start
        // has to update all three on success and none of them on failure.
        QCOMPARE(lncv_values[0], result == 0 ? 23 : kNoValue);
        QCOMPARE(box->text(), result == 0 ? QStringLiteral("23") : QStringLiteral("old"));
    }

    // 7Fh accepts, any other code rejects at once; an acknowledge of another
    // opcode is not the module's answer.
    void write_acknowledge_data()
    {
        QTest::addColumn<bool>("reject");
        QTest::addColumn<QByteArray>("foreign_ack");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("requests");
        QTest::newRow("accepted") << false << QByteArray() << 0 << 1;
        // A refusal is final: result 3 comes after a single request, unlike silence, which is
        // answered by repeating.
        QTest::newRow("rejected") << true << QByteArray() << 3 << 1;
        QTest::newRow("foreign acknowledge first") << false << hex("B4 3A 00 70") << 0 << 1;
    }
    void write_acknowledge()
    {
        QFETCH(bool, reject);
        QFETCH(QByteArray, foreign_ack);
        QFETCH(int, result);
        QFETCH(int, requests);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(7214, 3, {{4, 1}});
        if (reject)
            link.sim.reject(m, 4);
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        link.sim.clear_log();
        link.sim.options().garbage = foreign_ack;
        write_lncv(7214, 4, 9, r);
        QCOMPARE(r, result);
        QCOMPARE(link.sim.requests(), requests);
        // A refused write leaves the 1 the module started with.
        QCOMPARE(link.sim.value(m, 4), reject ? 1 : 9);
    }

    // What 16 bits cannot carry is never sent: cut short, 66666 (no value) would
    // reach the module as 1130.
    void write_outside_16_bits_is_refused_data()
    {
        QTest::addColumn<int>("lncv");
        QTest::addColumn<int>("value");
        QTest::newRow("no value") << 1 << 66666;
        QTest::newRow("negative value") << 1 << -1;
        // Cut to 16 bits, 65537 would become LNCV 1 and -1 would become LNCV 65535, so the write
        // would land in a different, existing number.
        QTest::newRow("LNCV above 65535") << 65537 << 5;
        QTest::newRow("negative LNCV") << -1 << 5;
    }
    void write_outside_16_bits_is_refused()
    {
        QFETCH(int, lncv);
        QFETCH(int, value);
        SimLink link;
        QVERIFY2(link.ok(), qPrintable(link.error()));
        const int m = link.sim.add_module(7214, 3);
        int address = 3;
        LncvCallResult r = 42;
        start_module_programming(7214, address, r);
        QCOMPARE(r, 0);
        link.sim.clear_log();
        write_lncv(7214, lncv, value, r);
        // The same code as for a refusal by the module, here given before anything is sent. The
        // request count of 0 tells the two apart, so callers cannot conclude from the code that
        // the module was asked.
        QCOMPARE(r, kLncvRejected);
        QCOMPARE(link.sim.requests(), 0);
        // LNCV 0 is present from the start although the test lists no values. Any further key
        // would mean that a write got through.
        QCOMPARE(link.sim.module(m).lncvs.keys(), QList<int>{0});
    }

    void foreign_acknowledge_alone_is_no_answer()
    {
        SimLink link(0.02);
        QVERIFY2(link.ok(), qPrintable(link.error()));
        link.sim.options().echo = false;
        connect(&link.sim, &LnSim::message_received, &link.sim,
                [&link](const QByteArray &) { link.sim.send(hex("B4 3A 7F 0F")); });
        LncvCallResult r = 42;
        write_lncv(7214, 4, 9, r);
        QCOMPARE(r, kLncvNoAnswer);
        // No simulated module is there to accept or refuse the write, so it uses up its ten tries.
        QCOMPARE(link.sim.received().size(), 10);
    }

    // Both waits must run the event loop, as timers and arriving bytes are handled there. The 20
    // ms timer fires during the 100 ms wait only for that reason.
    void waits_serve_events_and_end_on_time()
    {
        bool fired = false;
        QTimer::singleShot(20, [&fired] { fired = true; });
        QElapsedTimer t;
        t.start();
        wait_seconds(0.1);
        QVERIFY(fired);
        QVERIFY(t.elapsed() >= 100);
        // wait_until gives true when its condition holds and false when the time runs out. The
        // condition is already met here, so the 5 seconds are only an upper limit.
        QVERIFY(wait_until([&fired] { return fired; }, 5.0));
        QVERIFY(!wait_until([] { return false; }, 0.01));
    }
};

// The tests use a real main window, so QTEST_MAIN has to set up a QApplication, which it does when
// Qt Widgets is in use. The moc file after it is needed because the class with Q_OBJECT is
// declared in a source file, not in a header.
QTEST_MAIN(TestLncvProtocol)
#include "tst_lncv_protocol.moc"
