#include "link/lncv_protocol.h"

TxMessage tx_message{};
int32_t last_result_code = 0;
LinkTimings link_timings;

void start_module_programming(int, int &, LncvCallResult &result)
{
    result = kLncvPortFailure;
}
void stop_module_programming(int, int, LncvCallResult &result)
{
    result = kLncvPortFailure;
}
void read_lncv(int, int, int32_t &, LncvCallResult &result)
{
    result = kLncvPortFailure;
}
void write_lncv(int, int, int32_t, LncvCallResult &result)
{
    result = kLncvPortFailure;
}
void set_pxct1_bits(TxMessage &) {}
void send_loconet_message(const TxMessage &, int, LncvCallResult &result)
{
    result = kLncvPortFailure;
}
QByteArray loconet_message_bytes(const TxMessage &, int)
{
    return {};
}
void wait_seconds(double) {}
bool wait_until_impl(bool (*)(void *), void *, double, int)
{
    return false;
}
void send_hex_text(const QString &) {}
