// Message assembly by opcode class and the capture of replies into their slots.
#include "link/link.h"
#include "link/receiver.h"
#include "platform/ui_dialogs.h"
#include "support/fake_serial_port.h"
#include "support/test_env.h"

#include <QtTest>

namespace
{

// Holds the messages the hook has copied, in the order they were completed.
QList<QByteArray> monitored;

// Runs as monitor_message_hook while the finished message still stands in rx_buffer. It copies the
// rx_length bytes out because the next message is assembled in the same buffer.
void record_message()
{
    QByteArray m;
    for (int i = 0; i < rx_length; ++i)
        m.append(static_cast<char>(rx_buffer[static_cast<size_t>(i)]));
    monitored.append(m);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Hands bytes to the receiver one at a time, without a port. The cast matters where char is
// signed: E5 would otherwise arrive as a negative number instead of 229.
void feed(const QByteArray &bytes)
{
    for (char c : bytes)
        handle_received_byte(static_cast<unsigned char>(c));
}

// Reads the first n bytes of a slot whether or not its reply is complete, so tests can also look
// at a partly filled slot.
QByteArray slot_bytes(int slot, int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(static_cast<char>(reply_slots.at(slot, i)));
    return out;
}

// A good reply for slot 1. The second byte, 0F, gives the length of 15 with opcode and checksum
// counted, and the last byte, 2B, brings the XOR of all bytes to FF. Changing any single byte
// therefore breaks the checksum.
const QByteArray kPeer = hex("E5 0F 05 49 4B 1F 00 2E 1C 05 00 11 00 00 2B");

} // namespace

// Bytes enter through feed() or a fake serial port and are checked in two places: whole messages
// in monitored, and replies in reply_slots. The opcode picks the slot: B4 goes to 0, E5 to 1, ED
// to 2 and E7 to 3. The two results are independent, so a message can reach the monitor without
// filling a slot, and a slot can finish before its message does.
class TestReceiver : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

private slots:
    void initTestCase()
    {
        env_ = new TestEnv;
        monitor_message_hook = record_message;
    }
    void cleanupTestCase()
    {
        monitor_message_hook = nullptr;
        set_comm1(nullptr);
        delete env_;
    }
    // Qt Test calls this before each test function and each data row, so no half message, slot
    // mark or switch carries over.
    void init()
    {
        reset_receiver();
        monitored.clear();
        monitor_on = true;
        comport_logging = false;
        ui::clear_shown();
    }

    // Chunks as the port may deliver them: every split gives the same messages and slots.
    void assembly_and_capture_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("messages");
        // A slot of -1 means that no capture is expected; the slots are then not checked.
        QTest::addColumn<int>("slot");
        QTest::addColumn<QByteArray>("captured");
        QTest::newRow("long acknowledge") << QList<QByteArray>{hex("B4 6D 7F 59")}
                                          << QList<QByteArray>{hex("B4 6D 7F 59")} << 0 << hex("B4 6D 7F 59");
        QTest::newRow("peer transfer in three events")
            << QList<QByteArray>{kPeer.left(4), kPeer.mid(4, 7), kPeer.mid(11)} << QList<QByteArray>{kPeer} << 1
            << kPeer;
        // 01 02 and 7F 00 lie below 80h, so outside a message they cannot start one and are
        // dropped. 83 and 85 are opcodes of the two-byte class.
        QTest::newRow("garbage and two-byte messages around")
            << QList<QByteArray>{hex("01 02 83 7C"), kPeer, hex("7F 00 85 7A")}
            << QList<QByteArray>{hex("83 7C"), kPeer, hex("85 7A")} << 1 << kPeer;
        // The XOR of these bytes is D1, not FF, yet the message is expected in the monitor:
        // assembly goes by length, not by checksum.
        QTest::newRow("six-byte message") << QList<QByteArray>{hex("D0 01 02 03 04 05")}
                                          << QList<QByteArray>{hex("D0 01 02 03 04 05")} << -1 << QByteArray();
        // The second E5 has its top bit set, which marks an opcode, so the eight bytes before it
        // are given up and one message results, not two.
        QTest::newRow("opcode mid-message restarts")
            << QList<QByteArray>{kPeer.left(8), kPeer} << QList<QByteArray>{kPeer} << 1 << kPeer;
        QTest::newRow("slot data, 14 bytes") << QList<QByteArray>{hex("E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16")}
                                             << QList<QByteArray>{hex("E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16")} << 3
                                             << hex("E7 0E 01 02 03 04 05 06 07 08 09 0A 0B 16");
        QTest::newRow("count 2 completes at once")
            << QList<QByteArray>{hex("E0 02")} << QList<QByteArray>{hex("E0 02")} << -1 << QByteArray();
        // No number of received bytes matches a count of 0, so the message stays open and the
        // monitor gets nothing.
        QTest::newRow("count 0 never completes")
            << QList<QByteArray>{hex("E0 00 01 02 03")} << QList<QByteArray>{} << -1 << QByteArray();
    }
    void assembly_and_capture()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, messages);
        QFETCH(int, slot);
        QFETCH(QByteArray, captured);
        for (const QByteArray &c : chunks)
            feed(c);
        QCOMPARE(monitored, messages);
        if (slot >= 0) {
            QVERIFY(reply_slots.complete(slot));
            QCOMPARE(slot_bytes(slot, captured.size()).toHex(' '), captured.toHex(' '));
        }
    }

    // A 16-byte peer transfer: the capture ends after 15 bytes, the message after
    // 16. Its first 15 bytes are no reply: their checksum fails.
    void capture_length_is_fixed_per_slot()
    {
        // The count byte 10h announces 16 bytes. After 15 of them the XOR is E9 instead of FF,
        // which is why the slot is marked damaged.
        const QByteArray m = hex("E5 10 05 49 4B 1F 00 2E 1C 05 00 11 00 00 22 33");
        feed(m.left(15));
        QVERIFY(reply_slots.damaged(1));
        QVERIFY(!reply_slots.complete(1));
        QVERIFY(monitored.isEmpty());
        feed(m.mid(15));
        QCOMPARE(monitored, QList<QByteArray>{m});
        QCOMPARE(reply_slots.at(1, 14), 0x22);
        // The sixteenth byte, 33, went into the message but not into the slot.
        QCOMPARE(reply_slots.at(1, 15), 0);
    }

    // One bit flipped anywhere: the reply is in, but marked as damaged, never complete.
    void damaged_reply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("slot");
        // 77 differs from 7F in bit 3, so the XOR of the four bytes comes to F7.
        QTest::newRow("acknowledge 7F sent, 77 received") << hex("B4 6D 77 59") << 0;
        QTest::newRow("value byte, bit 2") << hex("E5 0F 05 49 4B 1F 00 2E 1C 05 00 11 04 00 2B") << 1;
        QTest::newRow("checksum byte") << hex("E5 0F 05 49 4B 1F 00 2E 1C 05 00 11 00 00 2A") << 1;
        QTest::newRow("PXCT1 byte") << hex("E5 0F 05 49 4B 1F 10 2E 1C 05 00 11 00 00 2B") << 1;
    }
    void damaged_reply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, slot);
        feed(reply);
        QVERIFY(reply_slots.damaged(slot));
        QVERIFY(!reply_slots.complete(slot));
        // A failed checksum also ends the capture; it does not wait for more bytes.
        QVERIFY(!reply_capture_on);
        // The next good reply of the slot is complete again.
        feed(slot == 0 ? hex("B4 6D 7F 59") : kPeer);
        QVERIFY(reply_slots.complete(slot));
    }

    // EDh inside a peer transfer moves the capture to slot 2; slot 1 keeps its part.
    void capture_moves_to_a_new_opcode()
    {
        feed(kPeer);
        QVERIFY(reply_slots.complete(1));
        feed(kPeer.left(5));
        QVERIFY2(!reply_slots.complete(1), "a capture that starts clears its slot's mark");
        feed(hex("ED 0F 01"));
        QCOMPARE(reply_slot, 2);
        QVERIFY(!reply_slots.complete(1));
        QCOMPARE(slot_bytes(1, 5), kPeer.left(5));
        // Starting a capture clears the mark but not the old bytes, so a slot's content means a
        // whole reply only while complete() is true.
        QCOMPARE(reply_slots.at(1, 5), kPeer[5]); // the rest is still the earlier reply
    }

    void monitor_off_assembles_silently()
    {
        monitor_on = false;
        feed(kPeer);
        QVERIFY(monitored.isEmpty());
        QVERIFY(!rx_active);
        // The length stays at 15 after the message has ended; rx_active tells whether one is still
        // open.
        QCOMPARE(rx_length, 15);
    }

    // A count byte that lies cannot run the assembly past its buffer.
    void overlong_message_is_dropped_with_a_message()
    {
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        port->bytes_per_read = 0;
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
        // With a count of 0 no length ends the message, so the 600 data bytes run on until the
        // buffer's limit stops them.
        port->feed(hex("E0 00") + QByteArray(600, '\x01'));
        ui::clear_responder();
        QVERIFY(!rx_active);
        QCOMPARE(ui::shown().size(), 1);
        QCOMPARE(ui::shown().first().style, int(ui::Critical));
        QVERIFY(ui::shown().first().title.startsWith(QStringLiteral("Korvista: ")));
        QVERIFY(env_->log_text().contains(QStringLiteral(": Unerwarteter Fehler im Modul ")));
        // The receiver goes on with the next message.
        port->feed(hex("B4 6D 7F 59"));
        // The acknowledge is the sole entry: the dropped message never reached the monitor.
        QCOMPARE(monitored, QList<QByteArray>{hex("B4 6D 7F 59")});
    }

    void comport_logging_writes_one_line_per_byte()
    {
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        port->bytes_per_read = 0;
        comport_logging = true;
        // One TestEnv serves all tests of this class, so its log may already hold such lines; the
        // difference is what counts.
        const int before = env_->log_text().count(QStringLiteral("COMPORT-INHALT: "));
        port->feed(QByteArray("ab\x7F"));
        comport_logging = false;
        const QString log = env_->log_text();
        QCOMPARE(log.count(QStringLiteral("COMPORT-INHALT: ")) - before, 3);
        // Each line repeats the whole chunk and then gives one byte's value, so the same text is
        // expected with 97, 98 and 127.
        for (int b : {97, 98, 127})
            QVERIFY(log.contains(QStringLiteral("COMPORT-INHALT: ab\x7F BYTE = %1 ##").arg(b)));
    }

    // One byte per read: every byte still passes once and in order.
    void byte_per_read_and_poll()
    {
        FakeSerialPort *port = install_fake_serial_port();
        QVERIFY(port->open());
        port->bytes_per_read = 1;
        port->feed(kPeer);
        QCOMPARE(monitored, QList<QByteArray>{kPeer});
        // With the threshold at 0 the port announces nothing, so the acknowledge waits until
        // poll_received_bytes() fetches it.
        port->receive_threshold = 0;
        port->feed(hex("B4 6D 7F 59"));
        QCOMPARE(monitored.size(), 1);
        poll_received_bytes();
        QCOMPARE(monitored.size(), 2);
        QCOMPARE(port->bytes_available(), 0);
        port->close();
        poll_received_bytes(); // a tick on a closed port does nothing
    }

    void editor_load_resets_the_capture()
    {
        feed(hex("B4 6D 7F 59"));
        // Three bytes leave a capture open in slot 1 while slot 0 holds a whole reply; the reset
        // must deal with both.
        feed(kPeer.left(3));
        reset_reply_capture();
        QVERIFY(!reply_capture_on);
        QCOMPARE(slot_bytes(0, 3), QByteArray(3, '\0'));
    }
};

QTEST_MAIN(TestReceiver)
#include "tst_receiver.moc"
