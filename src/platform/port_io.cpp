/*
 * Routes byte-wide port reads and writes through one replaceable object, by default one that asks
 * the kernel for access before touching the port. A refusal throws, so no byte is read or written
 * without the permission.
 */
#include "platform/port_io.h"

#include "platform/error.h"

#include <cerrno>
#include <cstring>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define KV_HAVE_IOPERM 1
#endif

namespace
{

class MachinePortIo final : public PortIo
{
public:
    uint8_t in(uint16_t address) override
    {
        grant(address);
#ifdef KV_HAVE_IOPERM
        return inb(address);
#else
        // Not reached, since grant throws on every path in such a build.
        return 0;
#endif
    }
    void out(uint16_t address, uint8_t value) override
    {
        grant(address);
#ifdef KV_HAVE_IOPERM
        // The system's outb takes the value first, then the port.
        outb(value, address);
#else
        (void)value;
#endif
    }

private:
    static void grant(uint16_t address)
    {
        // Address 0x3F8 reads "I/O port 3F8h" in the message.
        const QString where = QStringLiteral("I/O port %1h").arg(QString::number(address, 16).toUpper());
#ifdef KV_HAVE_IOPERM
        // Linux grants ports per thread, so asking on each access also covers calls from different
        // threads.
        if (ioperm(address, 1, 1) == 0)
            return;
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        throw KvError(kErrPortIo, QStringLiteral("Inp32/Out32"),
                      QStringLiteral("No access to %1 (%2); the direct adapter needs the right to reach I/O ports.")
                          .arg(where, why));
#else
        throw KvError(kErrPortIo, QStringLiteral("Inp32/Out32"),
                      QStringLiteral("No access to %1: this system offers no I/O port access.").arg(where));
#endif
    }
};

std::unique_ptr<PortIo> &current()
{
    // Built on first use, so callers do not depend on the order in which globals are initialised.
    static std::unique_ptr<PortIo> io = std::make_unique<MachinePortIo>();
    return io;
}

} // namespace

uint8_t Inp32(uint16_t address)
{
    return current()->in(address);
}

void Out32(uint16_t address, uint8_t value)
{
    current()->out(address, value);
}

void set_port_io(std::unique_ptr<PortIo> io)
{
    current() = io ? std::move(io) : std::make_unique<MachinePortIo>();
}
