#pragma once
// The one LocoNet link of the program: the serial port Comm1, the Timer1 poll of
// the direct adapter, and their set-up for the link kind the settings choose.
#include <QByteArray>
#include <QList>
#include <QString>
#include "platform/serial_port.h"
#include <functional>
#include <memory>
#include <span>

class QTimer;

// The serial port of the link (created on first use).
SerialPort &Comm1();
// Puts another port in place of Comm1 (tests); nullptr brings back a real one.
void set_comm1(std::unique_ptr<SerialPort> port);
// The 100 ms poll of the direct adapter; stopped until a direct adapter link opens.
QTimer &Timer1();

// Open for the program: also while its device has gone away, until closed.
bool port_is_open();
// The device of the open port went away (unplugged): nothing goes through it.
bool port_device_gone();
// Open with its device there: messages can go out.
bool port_usable();
// Closes Comm1 when it is open.
void close_port();
// Closes the port when its device went away, so that the next opening of the
// link takes the device afresh (the interface may be back).
void close_port_if_gone();

// Result of open_interface for a ComPort setting that is not set or names no
// device: refused before any port is touched, the message shown and logged.
inline constexpr int kLinkRefused = 3;

// Opens the link for LNinterface / LN_USB / ComPort: result 0 open, 1 failed,
// kLinkRefused for a port setting that cannot name a device.
// The command-station and direct-adapter set-ups throw KvError for a port that
// cannot be opened or programmed; the callers trap it.
void open_interface(int &result);
void open_usb_interface(int &result);
void open_ln_interface(int &result);
// Sends the text one character at a time while CTS is on: 0 sent, 1 time-out.
void send_text_with_cts(const QString &text, int &result);

// The ports of the LocoNet USB interface (USB id 10C4/EA60), into entries
// 1..count: port_numbers gets the COM number (0 when the device is not a
// /dev/ttyS port), device_names the device path. Never more than both tables hold.
void find_usb_interface_ports(int &count, std::span<int16_t> port_numbers, std::span<QString> device_names);
// One serial port as the search sees it.
struct UsbPortInfo {
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    QString device; // /dev/ttyUSB0
};
// Replaces the system's port list for the search (tests); an empty function: the system's.
void set_usb_port_source(std::function<QList<UsbPortInfo>()> source);

// Bytes 0..count-1 as text, one character per byte.
QString registry_bytes_to_text(const QByteArray &bytes, int count);
