#pragma once
// Byte access to I/O ports (the direct adapter's UART). On Linux x86 this is
// ioperm/inb/outb and needs the right to do so; without it every access throws
// a KvError that says why. Tests install a double.
#include <cstdint>
#include <memory>

class PortIo
{
public:
    virtual ~PortIo() = default;
    virtual uint8_t in(uint16_t address) = 0;
    virtual void out(uint16_t address, uint8_t value) = 0;
};

// Number of the KvError the port I/O throws.
inline constexpr int kErrPortIo = 8020;

uint8_t Inp32(uint16_t address);
void Out32(uint16_t address, uint8_t value);

// Replaces the port I/O (nullptr: the machine's own again).
void set_port_io(std::unique_ptr<PortIo> io);
