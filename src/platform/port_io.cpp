#include "platform/port_io.h"

uint8_t Inp32(uint16_t)
{
    return 0;
}
void Out32(uint16_t, uint8_t) {}
void set_port_io(std::unique_ptr<PortIo>) {}
