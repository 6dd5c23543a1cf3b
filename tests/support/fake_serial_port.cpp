/*
 * Keeps the traffic of a pretended serial port and I/O space in plain containers that a test fills
 * and inspects. Control calls append to events in call order, while data passes through incoming
 * and written: feed() fills incoming and read() drains it. The install functions hand ownership
 * over and keep only a raw pointer for the test.
 */
#include "fake_serial_port.h"

#include "link/link.h"

void FakeSerialPort::feed(const QByteArray &bytes)
{
    incoming += bytes;
    // With a threshold of 0 the bytes are just queued, and the reader has to poll for them.
    if (receive_threshold > 0)
        emit received();
}

void FakeSerialPort::set_port(const QString &com_port)
{
    port_ = com_port;
    events << QStringLiteral("port ") + com_port;
}

bool FakeSerialPort::set_settings(const QString &settings)
{
    settings_ = settings;
    events << QStringLiteral("settings ") + settings;
    return true;
}

bool FakeSerialPort::open()
{
    events << QStringLiteral("open");
    if (fail_open)
        return false;
    open_ = true;
    return true;
}

void FakeSerialPort::close()
{
    events << QStringLiteral("close");
    open_ = false;
}

QByteArray FakeSerialPort::read(qint64 max)
{
    // A max of 0 or less takes the whole queue; read(2) on "abc" returns "ab" and leaves "c".
    const QByteArray out = max > 0 ? incoming.left(max) : incoming;
    incoming.remove(0, out.size());
    return out;
}

bool FakeSerialPort::write(const QByteArray &bytes)
{
    if (!open_ || fail_write)
        return false;
    written += bytes;
    // Runs after the bytes are logged and before write() returns, so a reply fed here is already
    // queued when the caller goes on to read.
    if (on_write)
        on_write(bytes);
    return true;
}

void FakeSerialPort::clear_input()
{
    events << QStringLiteral("clear input");
    incoming.clear();
}

void FakeSerialPort::drain_output(int)
{
    events << QStringLiteral("drain output");
}

void FakeSerialPort::set_break(bool on)
{
    events << (on ? QStringLiteral("break on") : QStringLiteral("break off"));
}

void FakeSerialPort::set_dtr(bool on)
{
    events << (on ? QStringLiteral("dtr on") : QStringLiteral("dtr off"));
}

void FakeSerialPort::set_rts(bool on)
{
    events << (on ? QStringLiteral("rts on") : QStringLiteral("rts off"));
}

void FakeSerialPort::set_buffer_sizes(int receive, int send)
{
    events << QStringLiteral("buffers %1/%2").arg(receive).arg(send);
}

FakeSerialPort *install_fake_serial_port()
{
    auto port = std::make_unique<FakeSerialPort>();
    FakeSerialPort *raw = port.get();
    set_comm1(std::move(port));
    return raw;
}

uint8_t FakePortIo::in(uint16_t address)
{
    // value() does not insert, so an address without an entry reads as 0 and stays out of the
    // table.
    const uint8_t v = registers.value(address, 0);
    reads.append({address, v});
    return v;
}

void FakePortIo::out(uint16_t address, uint8_t value)
{
    writes.append({address, value});
    registers[address] = value;
}

FakePortIo *install_fake_port_io()
{
    auto io = std::make_unique<FakePortIo>();
    FakePortIo *raw = io.get();
    set_port_io(std::move(io));
    return raw;
}
