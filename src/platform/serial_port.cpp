#include "platform/serial_port.h"

QString com_port_device(const QString &com_port)
{
    return com_port;
}
int com_port_number(const QString &)
{
    return 0;
}
std::unique_ptr<SerialPort> make_qt_serial_port()
{
    return nullptr;
}
