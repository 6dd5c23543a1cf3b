/*
 * Owns the serial port and the poll timer of the link and sets them up for one of three link
 * kinds. open_interface picks the kind from LNinterface and LN_USB; each set-up gives result 1 at
 * its start and 0 only at its end, so that an early return counts as failed. Received bytes then
 * reach the receiver either through the port's received signal or, for the direct adapter, through
 * the Timer1 poll. Both objects are created on first use and shared by all functions here, so a
 * set-up has to undo what an earlier link kind left behind, such as a running timer.
 */
#include "link/link.h"

#include "link/lncv_protocol.h"
#include "link/receiver.h"
#include "platform/error.h"
#include "platform/main_frame.h"
#include "platform/port_io.h"
#include "platform/registry.h"
#include "platform/serial_port.h"
#include "platform/ui_dialogs.h"
#include "services/app_paths.h"
#include "services/log.h"
#include "services/settings.h"
#include "texts/texts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTimer>

namespace
{

constexpr int kErrPortOpen = 8002;

std::unique_ptr<SerialPort> comm1;
// The application is the timer's parent and may delete it; the QPointer then turns null, and
// Timer1 can create another one.
QPointer<QTimer> timer1;
std::function<QList<UsbPortInfo>()> usb_port_source;

void drop_link_objects()
{
    comm1.reset();
    delete timer1.data();
}

void connect_port(SerialPort &port)
{
    // The port is also the context of the connection, so the connection ends when the port is
    // replaced. Each new port therefore needs its own call of this function.
    QObject::connect(&port, &SerialPort::received, &port, [] { on_comm_received(); });
    close_port_hook = [] { close_port(); };
    static bool registered = false;
    // Without an application object the registration is left to a later port; once done it is not
    // repeated.
    if (!registered && QCoreApplication::instance()) {
        // The port and the timer go before the event dispatcher does.
        qAddPostRoutine(drop_link_objects);
        registered = true;
    }
}

void set_panel1(int text_number)
{
    set_status_panel(1, get_text(text_number));
}

// Port faults of the command-station and direct-adapter set-ups pass to the caller.
void open_or_throw(SerialPort &port)
{
    // A port that is already open is left as it is and counts as success.
    if (!port.is_open() && !port.open())
        throw KvError(kErrPortOpen, QStringLiteral("open_interface"), port.error_text());
}

void settings_or_throw(SerialPort &port, const QString &settings)
{
    if (!port.set_settings(settings))
        throw KvError(kErrPortOpen, QStringLiteral("open_interface"), port.error_text());
}

// Collects the command station's answer until it holds "]"; the event queue is
// not served meanwhile, so the receiver does not take the answer.
bool collect_handshake_reply(SerialPort &port)
{
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    const qint64 limit_ms = static_cast<qint64>(link_timings.handshake * 1000);
    while (!reply.contains(']')) {
        // Only the time left is passed to the wait, so an answer that trickles in cannot stretch
        // the total. With a limit of 2000 ms and 1500 ms gone, the next wait lasts 500 ms at most.
        const qint64 left = limit_ms - clock.elapsed();
        if (left <= 0)
            return false;
        // The answer may come in several pieces, so they are joined before the search for "]".
        // Bytes already buffered are read without waiting.
        if (port.bytes_available() > 0 || port.wait_for_data(static_cast<int>(left)))
            reply += port.read(port.bytes_per_read);
        if (!port.is_open())
            return false;
    }
    return true;
}

void open_command_station_link(int &result)
{
    result = 1;
    SerialPort &port = Comm1();
    set_panel1(8926);
    if (!port.is_open())
        port.set_port(ComPort);
    // The first command goes out at 2400 bit/s and its answer is read at that speed; only then
    // does the port change to 19200.
    settings_or_throw(port, QStringLiteral("2400,n,8,2"));
    open_or_throw(port);
    port.bytes_per_read = 100;
    // The handshake answers are read here; the receiver must not take them.
    port.receive_threshold = 0;

    port.set_break(true);
    wait_seconds(link_timings.break_time);
    port.set_break(false);
    wait_seconds(link_timings.settle);

    int sent = 0;
    send_text_with_cts(QStringLiteral("xB19200\r"), sent);
    // Here sent is an error code, not a count: 0 means that the whole text went out.
    if (sent != 0 || !collect_handshake_reply(port))
        return;
    wait_seconds(link_timings.settle);
    // The port is closed and opened again so that it starts with the new speed. The wait before it
    // gives the other side time to change over.
    port.close();
    settings_or_throw(port, QStringLiteral("19200,n,8,2"));
    open_or_throw(port);

    send_text_with_cts(QStringLiteral("x&LN$55AA\r"), sent);
    if (sent != 0 || !collect_handshake_reply(port))
        return;

    // A direct adapter link may have left the poll running. This link delivers its bytes through
    // the received signal, and the poll would compete for them.
    Timer1().stop();
    port.close();
    port.bytes_per_read = 1;
    open_or_throw(port);
    port.send_threshold = 0;
    // The receiver is switched on again only now, after both handshake answers have been read.
    port.receive_threshold = 1;
    write_log_line(QStringLiteral(": Kommunikation realer COMPORT OK"));
    result = 0;
}

// A port that is not set or names no device is refused before anything opens,
// with the setting that needs mending.
bool refuse_unusable_port(int &result)
{
    const QString setting = ComPort.trimmed();
    const bool not_set = com_port_device(setting).isEmpty() || setting == QLatin1String("0");
    // Comm1() may create the port object here, but nothing is opened. A setting of "0" counts as
    // not set, whatever device com_port_device gives for it.
    if (!not_set && Comm1().names_device(setting))
        return false;
    const QString problem =
        not_set ? QStringLiteral("Es ist keine Schnittstelle eingestellt.")
                : QStringLiteral("Die Schnittstelle \"%1\" (%2) gibt es nicht.").arg(setting, com_port_device(setting));
    // The menu path of the options dialog, as the menus show it.
    const auto caption = [](int text_number) { return get_text(text_number).remove(u'&'); };
    QString text =
        problem + QStringLiteral("\r\nBitte unter %1 > %2 > %3 oder in %4 unter [ComPort] den Wert ComPort einstellen: "
                                 "eine Nummer n für /dev/ttyS<n-1> oder den Pfad des Geräts.")
                      .arg(caption(8049), caption(8050), caption(7213), ini_path);
    if (options_stored())
        text += QStringLiteral("\r\nDie gespeicherten Optionen gehen der Datei vor: COMPORT in %1.")
                    .arg(registry::store_location());
    ui::message_box(text, ui::OkOnly | ui::Exclamation);
    write_log(1,
              not_set ? QStringLiteral("keine Schnittstelle eingestellt") : QStringLiteral("kein Geraet: ") + setting,
              ComPort);
    // The distinct code tells callers that the user has already seen a message; the returned true
    // tells the set-up to stop.
    result = kLinkRefused;
    return true;
}

} // namespace

SerialPort &Comm1()
{
    if (!comm1) {
        comm1 = make_qt_serial_port();
        connect_port(*comm1);
    }
    return *comm1;
}

void set_comm1(std::unique_ptr<SerialPort> port)
{
    if (comm1)
        comm1->close();
    // nullptr leaves comm1 empty, and the next call of Comm1() then creates a real port. The old
    // port was closed first, so the device is free for its successor.
    comm1 = std::move(port);
    if (comm1)
        connect_port(*comm1);
}

QTimer &Timer1()
{
    if (!timer1) {
        timer1 = new QTimer(QCoreApplication::instance());
        timer1->setObjectName(QStringLiteral("Timer1"));
        timer1->setInterval(link_timings.poll_interval_ms);
        QObject::connect(timer1, &QTimer::timeout, [] { poll_received_bytes(); });
    }
    return *timer1;
}

bool port_is_open()
{
    // Asks comm1 itself rather than Comm1(), so that a mere status query does not create a port.
    return comm1 && comm1->is_open();
}

bool port_device_gone()
{
    return comm1 && comm1->device_gone();
}

bool port_usable()
{
    return port_is_open() && !port_device_gone();
}

void close_port()
{
    if (port_is_open())
        comm1->close();
}

void close_port_if_gone()
{
    if (port_device_gone())
        close_port();
}

void open_interface(int &result)
{
    // The direct adapter names its own limit on the port first.
    const bool direct_adapter = LNinterface && !LN_USB;
    // A link that is already open skips the check, so its port is not refused because the setting
    // has changed since.
    if (!port_is_open() && !direct_adapter && refuse_unusable_port(result))
        return;
    if (!LNinterface)
        open_command_station_link(result);
    else if (LN_USB)
        open_usb_interface(result);
    else
        open_ln_interface(result);
}

void open_usb_interface(int &result)
{
    result = 1;
    set_panel1(8929);
    SerialPort &port = Comm1();
    // The port of an open link cannot be changed under it.
    if (port.is_open() && port.port() != ComPort)
        return;
    port.set_port(ComPort);
    // Unlike the other two set-ups, this one reports port faults through result 1 and does not
    // throw.
    if (!port.set_settings(QStringLiteral("115200,n,8,1")))
        return;
    port.send_threshold = 0;
    port.receive_threshold = 1;
    port.set_dtr(false);
    port.set_rts(false);
    port.eof_detection = false;
    port.handshaking = false;
    port.set_buffer_sizes(1024, 1024);
    port.bytes_per_read = 0;
    if (!port.is_open() && !port.open())
        return;
    // Drops input that arrived before the set-up was complete, so that the receiver starts with
    // fresh bytes.
    port.clear_input();
    Timer1().stop();
    result = 0;
    write_log_line(QStringLiteral(": Kommunikation USB-PORT OK"));
}

void open_ln_interface(int &result)
{
    result = 1;
    const int com = com_port_number(ComPort);
    // The divisor is written straight to the UART below, and the code has base addresses for COM1
    // and COM2 only. Any other number is refused before the port is touched.
    if (com != 1 && com != 2) {
        ui::message_box(get_text(8928), ui::Exclamation);
        return;
    }
    if (refuse_unusable_port(result))
        return;
    set_panel1(8927);
    SerialPort &port = Comm1();
    port.set_port(ComPort);
    port.set_rts(true);
    settings_or_throw(port, QStringLiteral("19200,n,8,1"));
    port.bytes_per_read = 1;
    open_or_throw(port);
    port.clear_input();

    // LocoNet speed: divisor 7 of the UART's 115200 bit/s.
    const uint16_t base = com == 1 ? 0x3F8 : 0x2F8;
    // Bit 0x80 of the line control register turns base + 0 and base + 1 into the low and high byte
    // of the divisor. 115200 / 7 gives about 16457 bit/s. Writing the saved value back restores
    // the data registers and keeps the 8,n,1 format. This has to follow the opening of the port,
    // which programs the divisor for 19200.
    const uint8_t line_control = Inp32(base + 3);
    Out32(base + 3, line_control | 0x80);
    Out32(base + 0, 7);
    Out32(base + 1, 0);
    Out32(base + 3, line_control);

    port.send_threshold = 0;
    // With the threshold at 0 the received signal stays out of play, and the timer started below
    // fetches the bytes instead.
    port.receive_threshold = 0;
    Timer1().setInterval(link_timings.poll_interval_ms);
    Timer1().start();
    write_log_line(QStringLiteral(": Kommunikation LN_Interface OK"));
    result = 0;
}

void send_text_with_cts(const QString &text, int &result)
{
    result = 0;
    if (text.isEmpty())
        return;
    SerialPort &port = Comm1();
    // Earlier output is drained before the clock starts, so waiting for it does not use up the
    // time for this text.
    port.drain_output(link_timings.drain_ms());
    QElapsedTimer clock;
    clock.start();
    const QByteArray bytes = text.toLatin1();
    auto seconds = [&clock] { return clock.nsecsElapsed() / 1e9; };
    for (qsizetype i = 0; i < bytes.size();) {
        // The limit covers the whole text, not each character. A port that is closed never gives
        // CTS and so ends here with result 1.
        if (seconds() > link_timings.handshake) {
            result = 1;
            return;
        }
        // Events are served between characters, and a handler may close the port; that is why the
        // next line asks again whether it is open.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        if (port_is_open() && port.cts()) {
            if (!port.write(bytes.mid(i, 1))) {
                result = 1;
                return;
            }
            // The index moves on only after a successful write, so a pass without CTS tries the
            // same character again.
            ++i;
            continue;
        }
        wait_until([] { return port_is_open() && Comm1().cts(); }, link_timings.handshake - seconds(),
                   link_timings.cts_poll_ms);
    }
}

void find_usb_interface_ports(int &count, std::span<int16_t> port_numbers, std::span<QString> device_names)
{
    QList<UsbPortInfo> ports;
    if (usb_port_source) {
        ports = usb_port_source();
    } else {
        // The search goes by USB ids, so ports that lack either id are left out from the start.
        for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
            if (info.hasVendorIdentifier() && info.hasProductIdentifier())
                ports.append({info.vendorIdentifier(), info.productIdentifier(), info.systemLocation()});
    }
    // Entries 1..count; entry 0 stays unused.
    const qsizetype room = std::min(port_numbers.size(), device_names.size()) - 1;
    static const QRegularExpression ttys(QStringLiteral("^/dev/ttyS(\\d+)$"));
    count = 0;
    for (const UsbPortInfo &p : ports) {
        if (p.vendor_id != 0x10C4 || p.product_id != 0xEA60)
            continue;
        // room is one less than the shorter table, since entry 0 is not used: tables of 5 and 8
        // entries take 4 ports. For an empty table room is -1 and the loop ends with count 0.
        if (count >= room)
            break;
        ++count;
        const QRegularExpressionMatch m = ttys.match(p.device);
        // Device numbers start at 0 and COM numbers at 1: /dev/ttyS3 gives 4, while /dev/ttyUSB0
        // does not match and gives 0.
        port_numbers[static_cast<size_t>(count)] = static_cast<int16_t>(m.hasMatch() ? m.captured(1).toInt() + 1 : 0);
        device_names[static_cast<size_t>(count)] = p.device;
    }
}

void set_usb_port_source(std::function<QList<UsbPortInfo>()> source)
{
    usb_port_source = std::move(source);
}

QString registry_bytes_to_text(const QByteArray &bytes, int count)
{
    // A count beyond the end gives all the bytes there are; zero or a negative count gives an
    // empty text.
    return count <= 0 ? QString() : QString::fromLatin1(bytes.left(count));
}
