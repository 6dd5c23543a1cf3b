// The three link set-ups against doubles of the serial-port and port-I/O layers,
// and the search for the USB interface.
#include "link/link.h"
#include "link/lncv_protocol.h"
#include "mainwindow/main_window.h"
#include "platform/error.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "support/fake_serial_port.h"
#include "support/test_env.h"
#include "texts/texts.h"

#include <QTimer>
#include <QtTest>

using Writes = QList<QPair<uint16_t, int>>;

// Drives open_interface() through its two flags: LNinterface false selects the command station,
// LNinterface with LN_USB the USB interface, and LNinterface without LN_USB the direct adapter on
// COM1 or COM2. The fakes record what reaches the port and the registers, and the tests compare
// those records with the result code, the status panel and the log. The port search and the name
// helpers are tested without a fake port.
class TestLinkSetup : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;
    // Timings as they were before initTestCase() shortened them. command_station() takes the full
    // handshake time from here, and cleanupTestCase() puts the whole set back.
    LinkTimings saved_;

private slots:
    void initTestCase()
    {
        env_ = new TestEnv;
        ensure_main_window();
        saved_ = link_timings;
        // These two are cut once for all rows. The handshake time is left alone here because the
        // value it needs depends on the row, see command_station().
        link_timings.break_time = 0.01;
        link_timings.settle = 0.01;
    }
    void cleanupTestCase()
    {
        link_timings = saved_;
        set_comm1(nullptr);
        set_port_io(nullptr);
        set_usb_port_source({});
        destroy_main_window();
        delete env_;
    }
    void init()
    {
        ui::clear_shown();
        // A successful direct_adapter() row leaves the timer running. Without this stop, the next
        // row's check that the set-up started it would pass on the leftover.
        Timer1().stop();
    }

    void command_station_data()
    {
        QTest::addColumn<bool>("usb");
        QTest::addColumn<bool>("cts");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QString>("settings");
        // The second command goes out after a ] has come in: the row without one ends after
        // xB19200 and its settings stay at 2400.
        const QByteArray both("xB19200\rx&LN$55AA\r");
        QTest::newRow("handshake") << false << true << QByteArray("]") << 0 << both << "19200,n,8,2";
        QTest::newRow("LN_USB alone is no USB link") << true << true << QByteArray("]") << 0 << both << "19200,n,8,2";
        QTest::newRow("bracket anywhere") << false << true << QByteArray("V2.1]ok") << 0 << both << "19200,n,8,2";
        QTest::newRow("no bracket") << false << true << QByteArray("ok") << 1 << QByteArray("xB19200\r")
                                    << "2400,n,8,2";
        // Without CTS nothing is written, although by then the port has been opened and the break
        // sent.
        QTest::newRow("no CTS") << false << false << QByteArray("]") << 1 << QByteArray() << "2400,n,8,2";
    }
    void command_station()
    {
        QFETCH(bool, usb);
        QFETCH(bool, cts);
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(QByteArray, written);
        QFETCH(QString, settings);
        FakeSerialPort *port = install_fake_serial_port();
        port->cts_on = cts;
        // The fake answers when a carriage return arrives as a write of its own, so this relies on
        // the commands being sent byte by byte.
        port->on_write = [port, answer](const QByteArray &b) {
            if (b == "\r")
                port->feed(answer);
        };
        LNinterface = false;
        LN_USB = usb;
        ComPort = QStringLiteral("2");
        // Short only where the handshake is to time out: each byte sent serves
        // pending events, which takes its time on a busy machine.
        link_timings.handshake = result != 0 ? 0.05 : saved_.handshake;
        Timer1().start();
        const qsizetype log_before = env_->log_text().size();
        // No row expects 42, so a result that open_interface() never sets shows up as a failure.
        int r = 42;
        open_interface(r);
        QCOMPARE(r, result);
        QCOMPARE(main_window()->status_panel(1), get_text(8926));
        QCOMPARE(port->written, written);
        QCOMPARE(port->settings(), settings);
        // Checked for the failing rows too: result 1 still leaves the port open, and the six
        // opening events are the same.
        QVERIFY(port->is_open());
        QCOMPARE(port->port(), QStringLiteral("2"));
        QVERIFY(port->events.mid(0, 6) ==
                (QStringList{"port 2", "settings 2400,n,8,2", "open", "break on", "break off", "drain output"}));
        const bool logged =
            env_->log_text().mid(log_before).contains(QStringLiteral(": Kommunikation realer COMPORT OK\r\n"));
        QCOMPARE(logged, result == 0);
        if (result == 0) {
            QVERIFY(!Timer1().isActive());
            QCOMPARE(port->bytes_per_read, 1);
            QCOMPARE(port->receive_threshold, 1);
            // A successful set-up ends by reopening the port, so the fake must record nothing
            // after this pair.
            QCOMPARE(port->events.mid(port->events.size() - 2), (QStringList{"close", "open"}));
        }
    }

    void usb_interface_data()
    {
        QTest::addColumn<bool>("fail_open");
        QTest::addColumn<int>("result");
        QTest::newRow("opens") << false << 0;
        QTest::newRow("port fails") << true << 1;
    }
    // A port that cannot be opened is reported as result 1 here and nothing is thrown, unlike in
    // direct_adapter_port_fault_passes_on(). Status text, settings, DTR, RTS, read size and
    // threshold must be the same in both rows.
    void usb_interface()
    {
        QFETCH(bool, fail_open);
        QFETCH(int, result);
        FakeSerialPort *port = install_fake_serial_port();
        port->fail_open = fail_open;
        LNinterface = true;
        LN_USB = true;
        ComPort = QStringLiteral("/dev/ttyUSB0");
        Timer1().start();
        const QString log_before = env_->log_text();
        int r = 42;
        open_interface(r);
        QCOMPARE(r, result);
        QCOMPARE(main_window()->status_panel(1), get_text(8929));
        QCOMPARE(port->settings(), QStringLiteral("115200,n,8,1"));
        QVERIFY(port->events.contains(QStringLiteral("dtr off")));
        QVERIFY(port->events.contains(QStringLiteral("rts off")));
        QCOMPARE(port->bytes_per_read, 0);
        QCOMPARE(port->receive_threshold, 1);
        const QString added = env_->log_text().mid(log_before.size());
        QCOMPARE(added.contains(QStringLiteral(": Kommunikation USB-PORT OK")), result == 0);
        if (result == 0) {
            QVERIFY(port->events.endsWith(QStringLiteral("clear input")));
            QVERIFY(!Timer1().isActive());
        }
    }

    // Divisor 7 through the line control register, in this order.
    void direct_adapter_data()
    {
        QTest::addColumn<QString>("com");
        QTest::addColumn<int>("result");
        QTest::addColumn<Writes>("writes");
        // On a PC UART the top bit of line control (base + 3) turns base and base + 1 into the low
        // and high byte of the divisor. It must be set before 7 and 0 are written and cleared
        // afterwards, or these two registers would not go back to carrying data. With the standard
        // clock, 115200 / 7 gives about 16457 baud.
        QTest::newRow("COM1") << "1" << 0 << Writes{{0x3FB, 0x83}, {0x3F8, 7}, {0x3F9, 0}, {0x3FB, 0x03}};
        QTest::newRow("COM2") << "2" << 0 << Writes{{0x2FB, 0x83}, {0x2F8, 7}, {0x2F9, 0}, {0x2FB, 0x03}};
        QTest::newRow("COM3") << "3" << 1 << Writes{};
        QTest::newRow("a device path") << "/dev/ttyUSB0" << 1 << Writes{};
    }
    void direct_adapter()
    {
        QFETCH(QString, com);
        QFETCH(int, result);
        QFETCH(Writes, writes);
        FakeSerialPort *port = install_fake_serial_port();
        FakePortIo *io = install_fake_port_io();
        // The set-up reads line control once, writes 0x03 | 0x80 = 0x83 and finally puts the 0x03
        // back, so the expected writes depend on this start value.
        io->registers[0x3FB] = 0x03;
        io->registers[0x2FB] = 0x03;
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
        LNinterface = true;
        LN_USB = false;
        ComPort = com;
        int r = 42;
        open_interface(r);
        ui::clear_responder();
        QCOMPARE(r, result);
        QCOMPARE(io->writes, writes);
        if (result == 0) {
            QCOMPARE(io->reads.size(), 1);
            QCOMPARE(main_window()->status_panel(1), get_text(8927));
            // The port layer still reports 19200, because the divisor is written to the registers
            // behind its back.
            QCOMPARE(port->settings(), QStringLiteral("19200,n,8,1"));
            QVERIFY(port->events.contains(QStringLiteral("rts on")));
            QCOMPARE(port->receive_threshold, 0);
            QCOMPARE(port->bytes_per_read, 1);
            QVERIFY(Timer1().isActive());
            QCOMPARE(Timer1().interval(), 100);
            QVERIFY(env_->log_text().endsWith(QStringLiteral(": Kommunikation LN_Interface OK\r\n")));
        } else {
            // An unsuitable port is refused before the serial port is touched, and the io->writes
            // comparison shows the same for the registers.
            QVERIFY(port->events.isEmpty());
            QCOMPARE(ui::shown().size(), 1);
            QCOMPARE(ui::shown().first().text, get_text(8928));
            QCOMPARE(ui::shown().first().style, int(ui::Exclamation));
        }
    }

    // Port faults of this set-up pass to the caller's error handling.
    void direct_adapter_port_fault_passes_on()
    {
        FakeSerialPort *port = install_fake_serial_port();
        port->fail_open = true;
        install_fake_port_io();
        LNinterface = true;
        LN_USB = false;
        ComPort = QStringLiteral("1");
        int r = 42;
        QVERIFY_THROWS_EXCEPTION(KvError, open_interface(r));
    }

    void usb_interface_search_data()
    {
        QTest::addColumn<QList<UsbPortInfo>>("ports");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int16_t>>("numbers");
        QTest::addColumn<QStringList>("names");
        // Three ports, of which the first and the last carry the identifiers searched for; the
        // middle one must be skipped.
        const QList<UsbPortInfo> two{
            {0x10C4, 0xEA60, "/dev/ttyS2"}, {0x0403, 0x6001, "/dev/ttyUSB0"}, {0x10C4, 0xEA60, "/dev/ttyUSB1"}};
        QTest::newRow("two interfaces") << two << 11 << 2 << QList<int16_t>{3, 0}
                                        << QStringList{"/dev/ttyS2", "/dev/ttyUSB1"};
        // Slot 0 is not used, so a table of 2 holds one interface, and the count is what was
        // stored and not the two that match.
        QTest::newRow("table with room for one") << two << 2 << 1 << QList<int16_t>{3} << QStringList{"/dev/ttyS2"};
        QTest::newRow("none") << QList<UsbPortInfo>{{0x0403, 0x6001, "/dev/ttyUSB0"}} << 11 << 0 << QList<int16_t>{}
                              << QStringList{};
    }
    void usb_interface_search()
    {
        QFETCH(QList<UsbPortInfo>, ports);
        QFETCH(int, room);
        QFETCH(int, count);
        QFETCH(QList<int16_t>, numbers);
        QFETCH(QStringList, names);
        set_usb_port_source([ports] { return ports; });
        // Filled with -1 so that the last check can tell whether slot 0 was written.
        std::vector<int16_t> nums(static_cast<size_t>(room), -1);
        std::vector<QString> devs(static_cast<size_t>(room));
        int n = -1;
        find_usb_interface_ports(n, nums, devs);
        QCOMPARE(n, count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(nums[static_cast<size_t>(i + 1)], numbers[i]);
            QCOMPARE(devs[static_cast<size_t>(i + 1)], names[i]);
        }
        QCOMPARE(nums[0], int16_t(-1));
    }

    void port_names_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("number");
        QTest::newRow("COM1") << "1"
                              << "/dev/ttyS0" << 1;
        // Blanks around the number are ignored, and the device index is one lower: 12 becomes
        // /dev/ttyS11. Anything that is a path keeps its name and has number 0.
        QTest::newRow("COM12") << " 12 "
                               << "/dev/ttyS11" << 12;
        QTest::newRow("path") << "/dev/pts/4"
                              << "/dev/pts/4" << 0;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }
    void port_names()
    {
        QFETCH(QString, setting);
        QFETCH(QString, device);
        QFETCH(int, number);
        QCOMPARE(com_port_device(setting), device);
        QCOMPARE(com_port_number(setting), number);
    }

    void registry_bytes()
    {
        // The array holds 00012, a NUL and an x, and the length 5 cuts before the NUL. A length of
        // 0 gives an empty text, and 9 on four bytes stops at the four.
        QCOMPARE(registry_bytes_to_text(QByteArray("000\x31\x32\0xx", 7), 5), QStringLiteral("00012"));
        QCOMPARE(registry_bytes_to_text(QByteArray("COM3"), 0), QString());
        QCOMPARE(registry_bytes_to_text(QByteArray("COM3"), 9), QStringLiteral("COM3"));
    }
};

QTEST_MAIN(TestLinkSetup)
#include "tst_link_setup.moc"
