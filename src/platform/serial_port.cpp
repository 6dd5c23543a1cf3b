#include "platform/serial_port.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QThread>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <sys/stat.h>
#endif

QString com_port_device(const QString &com_port)
{
    const QString t = com_port.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n > 0)
        return QStringLiteral("/dev/ttyS%1").arg(n - 1);
    return t;
}

int com_port_number(const QString &com_port)
{
    bool ok = false;
    const int n = com_port.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

bool is_character_device(const QString &path)
{
    if (path.isEmpty())
        return false;
#ifdef Q_OS_UNIX
    // stat follows links: a fixed link to a changing device counts as the device.
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
#else
    return true;
#endif
}

namespace
{

class QtSerialPort final : public SerialPort
{
public:
    QtSerialPort()
    {
        connect(&port_, &QSerialPort::readyRead, this, [this] {
            if (receive_threshold > 0 && !waiting_)
                emit received();
        });
        // An unplugged interface reports read errors without end and swallows
        // every write. Its handle is let go (outside QSerialPort's own read
        // handler), so nothing spins on it; the port stays open for the program
        // until it closes it.
        connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
            if ((e != QSerialPort::ResourceError && e != QSerialPort::ReadError && e != QSerialPort::WriteError) ||
                !usable())
                return;
            gone_ = true;
            error_ = QStringLiteral("%1: %2").arg(port_.portName(), port_.errorString());
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (gone_ && port_.isOpen())
                        port_.close();
                },
                Qt::QueuedConnection);
        });
    }

    void set_port(const QString &com_port) override
    {
        port_setting_ = com_port;
        port_.setPortName(com_port_device(com_port));
    }
    QString port() const override { return port_setting_; }

    bool names_device(const QString &com_port) const override
    {
        // A folder or a plain file opens as well, and then fails in ways that
        // name no setting.
        return is_character_device(com_port_device(com_port));
    }

    bool set_settings(const QString &settings) override
    {
        const QStringList f = settings.split(QLatin1Char(','));
        bool ok_baud = false, ok_bits = false;
        if (f.size() != 4) {
            error_ = QStringLiteral("Invalid port settings: %1").arg(settings);
            return false;
        }
        const int baud = f[0].trimmed().toInt(&ok_baud);
        const int bits = f[2].trimmed().toInt(&ok_bits);
        const QString parity = f[1].trimmed().toLower();
        const QString stop = f[3].trimmed();
        QSerialPort::Parity p = QSerialPort::NoParity;
        if (parity == QLatin1String("n"))
            p = QSerialPort::NoParity;
        else if (parity == QLatin1String("e"))
            p = QSerialPort::EvenParity;
        else if (parity == QLatin1String("o"))
            p = QSerialPort::OddParity;
        else if (parity == QLatin1String("m"))
            p = QSerialPort::MarkParity;
        else if (parity == QLatin1String("s"))
            p = QSerialPort::SpaceParity;
        else
            ok_bits = false;
        QSerialPort::StopBits s = QSerialPort::OneStop;
        if (stop == QLatin1String("2"))
            s = QSerialPort::TwoStop;
        else if (stop == QLatin1String("1.5"))
            s = QSerialPort::OneAndHalfStop;
        else if (stop != QLatin1String("1"))
            ok_bits = false;
        if (!ok_baud || baud <= 0 || !ok_bits || bits < 5 || bits > 8) {
            error_ = QStringLiteral("Invalid port settings: %1").arg(settings);
            return false;
        }
        settings_ = settings;
        baud_ = baud;
        bits_ = static_cast<QSerialPort::DataBits>(bits);
        parity_ = p;
        stop_ = s;
        return usable() ? apply() : true;
    }
    QString settings() const override { return settings_; }

    bool open() override
    {
        if (usable())
            return true;
        close();
        if (!port_.open(QIODevice::ReadWrite)) {
            error_ = QStringLiteral("%1: %2").arg(port_.portName(), port_.errorString());
            return false;
        }
        if (!apply()) {
            port_.close();
            return false;
        }
        port_.setReadBufferSize(0);
        // Lines nobody set keep what the system gives them on opening.
        if (dtr_)
            port_.setDataTerminalReady(*dtr_);
        if (rts_)
            port_.setRequestToSend(*rts_);
        return true;
    }
    void close() override
    {
        const bool gone = gone_;
        gone_ = false;
        if (!port_.isOpen())
            return;
        // What was written last (the stop request before the port closes)
        // still goes out; closing would drop Qt's write buffer. A device that
        // went away takes nothing more.
        if (!gone) {
            port_.flush();
            if (port_.bytesToWrite() > 0)
                port_.waitForBytesWritten(200);
        }
        port_.close();
    }
    bool is_open() const override { return port_.isOpen() || gone_; }
    bool device_gone() const override { return gone_; }

    qint64 bytes_available() const override { return usable() ? port_.bytesAvailable() : 0; }
    bool wait_for_data(int ms) override
    {
        if (!usable())
            return false;
        if (port_.bytesAvailable() > 0)
            return true;
        waiting_ = true;
        const bool got = port_.waitForReadyRead(ms);
        waiting_ = false;
        return got || port_.bytesAvailable() > 0;
    }
    QByteArray read(qint64 max) override
    {
        if (!usable())
            return {};
        return max > 0 ? port_.read(max) : port_.readAll();
    }
    bool write(const QByteArray &bytes) override
    {
        if (!usable()) {
            if (!gone_)
                error_ = QStringLiteral("Port is not open");
            return false;
        }
        if (port_.write(bytes) != bytes.size()) {
            error_ = port_.errorString();
            return false;
        }
        // Hand the bytes to the system now: a message followed at once by closing
        // the port (the stop when an editor closes) must still go out. A device
        // that went away refuses them here.
        port_.flush();
        return !gone_;
    }
    void clear_input() override
    {
        if (usable()) {
            port_.clear(QSerialPort::Input);
            port_.readAll();
        }
    }
    void drain_output(int ms) override
    {
        if (!usable())
            return;
        QElapsedTimer clock;
        clock.start();
        auto left = [&] { return ms - static_cast<int>(clock.elapsed()); };
        // Qt's own buffer first, then the system's.
        while (port_.bytesToWrite() > 0 && left() > 0)
            if (!port_.waitForBytesWritten(left()))
                return;
#ifdef Q_OS_UNIX
        int queued = 0;
        while (::ioctl(port_.handle(), TIOCOUTQ, &queued) == 0 && queued > 0 && left() > 0)
            QThread::usleep(200);
#endif
    }

    bool cts() const override
    {
        if (!usable())
            return false;
        return port_.pinoutSignals().testFlag(QSerialPort::ClearToSendSignal);
    }
    void set_break(bool on) override
    {
        if (usable())
            port_.setBreakEnabled(on);
    }
    void set_dtr(bool on) override
    {
        dtr_ = on;
        if (usable())
            port_.setDataTerminalReady(on);
    }
    void set_rts(bool on) override
    {
        rts_ = on;
        if (usable())
            port_.setRequestToSend(on);
    }
    // The system's buffers serve; QSerialPort's own read buffer is unbounded.
    void set_buffer_sizes(int, int) override {}

    QString error_text() const override
    {
        return error_;
    }

private:
    // Open, with its device still there.
    bool usable() const
    {
        return port_.isOpen() && !gone_;
    }

    bool apply()
    {
        if (!port_.setBaudRate(baud_) || !port_.setDataBits(bits_) || !port_.setParity(parity_) ||
            !port_.setStopBits(stop_) ||
            !port_.setFlowControl(handshaking ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl)) {
            error_ = QStringLiteral("%1: %2").arg(port_.portName(), port_.errorString());
            return false;
        }
        return true;
    }

    mutable QSerialPort port_;
    QString port_setting_;
    QString settings_ = QStringLiteral("9600,n,8,1");
    QString error_;
    qint32 baud_ = 9600;
    QSerialPort::DataBits bits_ = QSerialPort::Data8;
    QSerialPort::Parity parity_ = QSerialPort::NoParity;
    QSerialPort::StopBits stop_ = QSerialPort::OneStop;
    std::optional<bool> dtr_, rts_;
    bool waiting_ = false;
    bool gone_ = false; // the device went away; its handle is let go at the next turn of the event loop
};

} // namespace

std::unique_ptr<SerialPort> make_qt_serial_port()
{
    return std::make_unique<QtSerialPort>();
}
