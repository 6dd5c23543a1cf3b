#include "link/link.h"

#include "platform/serial_port.h"

#include <QTimer>

namespace
{
std::unique_ptr<SerialPort> comm1;
}

SerialPort &Comm1()
{
    if (!comm1)
        comm1 = make_qt_serial_port();
    return *comm1;
}
void set_comm1(std::unique_ptr<SerialPort> port)
{
    comm1 = std::move(port);
}
QTimer &Timer1()
{
    static QTimer t;
    return t;
}
bool port_is_open()
{
    return comm1 && comm1->is_open();
}
void close_port()
{
    if (port_is_open())
        comm1->close();
}
void open_interface(int &result)
{
    result = 1;
}
void open_usb_interface(int &result)
{
    result = 1;
}
void open_ln_interface(int &result)
{
    result = 1;
}
void send_text_with_cts(const QString &, int &result)
{
    result = 1;
}
void find_usb_interface_ports(int &, std::span<int16_t>, std::span<QString>) {}
void set_usb_port_source(std::function<QList<UsbPortInfo>()>) {}
QString registry_bytes_to_text(const QByteArray &bytes, int count)
{
    return QString::fromLatin1(bytes.left(count));
}
