// The LNCV requests as LocoNet messages: their bytes, the high bits and the
// checksum. Sending them is lncv_protocol.cpp's part.
#include "link/lncv_protocol.h"

namespace
{

int lo(int n)
{
    return n & 0xFF;
}
int hi(int n)
{
    // Article 8149 is 1FD5h: lo gives D5h and hi gives 1Fh.
    return (n / 256) & 0xFF;
}

} // namespace

LncvRequest LncvRequest::start(int article_code, int module_address)
{
    // The address travels in the value field and the LNCV number stays 0.
    return {0xED, 0x21, article_code, 0, module_address, kStartFlags};
}
LncvRequest LncvRequest::stop(int article_code, int module_address)
{
    return {0xE5, 0x21, article_code, 0, module_address, kStopFlags};
}
LncvRequest LncvRequest::read(int article_code, int lncv)
{
    return {0xED, 0x21, article_code, lncv, 0, 0};
}
LncvRequest LncvRequest::write(int article_code, int lncv, int value)
{
    return {0xED, 0x20, article_code, lncv, value, 0};
}

void LncvRequest::build(TxMessage &tx) const
{
    // 0Fh is the message length, 14 entries plus the checksum. Entry 6 stays 0 until
    // set_pxct1_bits fills it.
    const int bytes[14] = {
        opcode & 0xFF,    0x0F,     0x01,     0x05,      0x00,      command & 0xFF, 0x00, lo(article_code),
        hi(article_code), lo(lncv), hi(lncv), lo(value), hi(value), flags & 0xFF};
    for (int i = 0; i < 14; ++i)
        tx[static_cast<size_t>(i)] = static_cast<int16_t>(bytes[i]);
}

void set_pxct1_bits(TxMessage &tx)
{
    // Run this once per build: a second pass would clear entry 6 after the high bits are already
    // gone.
    tx[6] = 0;
    for (int n = 0; n < 7; ++n) {
        int16_t &b = tx[static_cast<size_t>(7 + n)];
        // A start for 8149 at 65535 has bit 7 set in entries 7, 11, 12 and 13, so entry 6 becomes
        // 71h.
        if (b & 0x80)
            tx[6] = static_cast<int16_t>(tx[6] | (1 << n));
        b = static_cast<int16_t>(b & 0x7F);
    }
}

QByteArray loconet_message_bytes(const TxMessage &tx, int last_index)
{
    QByteArray out;
    // Starting from FFh makes the XOR over the whole message, checksum included, come to FFh.
    int checksum = 0xFF;
    for (int i = 0; i <= last_index && i < static_cast<int>(tx.size()); ++i) {
        const int b = tx[static_cast<size_t>(i)] & 0xFF;
        out.append(static_cast<char>(b));
        checksum ^= b;
    }
    // Must stay the last byte: send_loconet_message splits it off to send it after the body.
    out.append(static_cast<char>(checksum));
    return out;
}
