#pragma once
// The serial-port component the LocoNet link talks through: port name, line
// settings text, buffers, CTS/DTR/RTS, break and the receive event. The program
// uses QtSerialPort; tests put a double of their own in its place.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class SerialPort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // A ComPort setting: a number n names /dev/ttyS<n-1>, anything else is a device path.
    virtual void set_port(const QString &com_port) = 0;
    virtual QString port() const = 0;
    // "baud,parity,data bits,stop bits", for example "115200,n,8,1". False for a
    // text that does not parse or settings the port refuses.
    virtual bool set_settings(const QString &settings) = 0;
    virtual QString settings() const = 0;

    // False when the ComPort setting names no device this port could open.
    // Test doubles have no devices to look at: every setting is theirs.
    virtual bool names_device(const QString &com_port) const
    {
        Q_UNUSED(com_port);
        return true;
    }

    // open() on a port whose device went away opens the device afresh.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    // The device went away (unplugged, hung up) while the port was open. The
    // port stays open for the program, and nothing goes through it, until the
    // program closes it: every request fails as a port failure instead of a
    // silent reopening on whatever device now has the name.
    virtual bool device_gone() const { return false; }

    virtual qint64 bytes_available() const = 0;
    // Blocks up to ms for more data without serving the event queue and without
    // raising the receive event; true when data is waiting.
    virtual bool wait_for_data(int ms) = 0;
    // Up to max bytes of what has arrived (max 0: everything).
    virtual QByteArray read(qint64 max) = 0;
    // False when the bytes cannot be handed to the port.
    virtual bool write(const QByteArray &bytes) = 0;
    virtual void clear_input() = 0;
    // Waits up to ms until everything written has left the port. Nothing is
    // discarded: bytes a send handed over must still reach the wire.
    virtual void drain_output(int ms) = 0;

    virtual bool cts() const = 0;
    virtual void set_break(bool on) = 0;
    virtual void set_dtr(bool on) = 0;
    virtual void set_rts(bool on) = 0;
    virtual void set_buffer_sizes(int receive, int send) = 0;

    // Text of the last failure of the port.
    virtual QString error_text() const = 0;

    // Component properties the link sets and the receiver honours.
    int receive_threshold = 1; // receive events after this many bytes; 0: none
    int send_threshold = 0;
    int bytes_per_read = 0; // 0: everything waiting
    bool eof_detection = false;
    bool handshaking = false;

signals:
    // Data arrived (the receive event).
    void received();
};

// The device a ComPort setting names: "3" is /dev/ttyS2, a path stays as it is.
QString com_port_device(const QString &com_port);
// The COM number of a setting, 0 for a device path or an empty setting.
int com_port_number(const QString &com_port);
// True when path is a character device or a link to one.
bool is_character_device(const QString &path);

// A port over QSerialPort.
std::unique_ptr<SerialPort> make_qt_serial_port();
