#pragma once
// Test doubles of the serial-port and port-I/O layers, for what a pseudo-terminal
// cannot show: CTS, break, line settings and the UART registers.
//
//     auto *port = install_fake_serial_port();   // becomes Comm1
//     port->cts_on = true;
//     port->on_write = [port](const QByteArray &b) { if (b == "\r") port->feed("]"); };
#include "platform/port_io.h"
#include "platform/serial_port.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <functional>

class FakeSerialPort final : public SerialPort
{
public:
    // What happened, in order: "port 3", "settings 2400,n,8,2", "open", "close",
    // "break on", "dtr off", "rts on", "clear input", "drain output".
    QStringList events;
    QByteArray written;
    QByteArray incoming;
    bool cts_on = true;
    bool fail_open = false;
    bool fail_write = false;
    std::function<void(const QByteArray &)> on_write;

    // Bytes arrive: queued, and the receive event is raised as the port would.
    void feed(const QByteArray &bytes);

    void set_port(const QString &com_port) override;
    QString port() const override { return port_; }
    bool set_settings(const QString &settings) override;
    QString settings() const override { return settings_; }
    bool open() override;
    void close() override;
    bool is_open() const override { return open_; }
    qint64 bytes_available() const override { return incoming.size(); }
    bool wait_for_data(int) override { return !incoming.isEmpty(); }
    QByteArray read(qint64 max) override;
    bool write(const QByteArray &bytes) override;
    void clear_input() override;
    void drain_output(int ms) override;
    bool cts() const override { return cts_on; }
    void set_break(bool on) override;
    void set_dtr(bool on) override;
    void set_rts(bool on) override;
    void set_buffer_sizes(int receive, int send) override;
    QString error_text() const override { return QStringLiteral("fake port failure"); }

private:
    QString port_;
    QString settings_;
    bool open_ = false;
};

// Installs a fresh fake as Comm1 and returns it (owned by the link).
FakeSerialPort *install_fake_serial_port();

// Records every access; in() answers from a table of register values.
class FakePortIo final : public PortIo
{
public:
    QList<QPair<uint16_t, int>> reads;  // address, value returned
    QList<QPair<uint16_t, int>> writes; // address, value written
    QMap<uint16_t, uint8_t> registers;
    uint8_t in(uint16_t address) override;
    void out(uint16_t address, uint8_t value) override;
};

// Installs a fresh fake as the port I/O and returns it (owned by the layer).
FakePortIo *install_fake_port_io();
