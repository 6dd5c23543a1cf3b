#pragma once
// The program's real link (USB interface kind, real QSerialPort) opened on a
// fresh module simulator, with short protocol time-outs. Everything is put
// back when it goes out of scope.
//
//     SimLink link;
//     QVERIFY2(link.ok(), qPrintable(link.error()));
//     const int m = link.sim.add_module(7214, 3, {{1, 200}});
//     int32_t v = 0; LncvCallResult r = 1;
//     int address = 3;
//     start_module_programming(7214, address, r);
//     read_lncv(7214, 1, v, r);
#include "lnsim.h"

#include "link/lncv_protocol.h"

class SimLink
{
public:
    // reply_wait: each try's wait for an answer, in seconds.
    explicit SimLink(double reply_wait = 0.1);
    ~SimLink();
    SimLink(const SimLink &) = delete;
    SimLink &operator=(const SimLink &) = delete;

    bool ok() const { return ok_; }
    QString error() const { return error_; }

    LnSim sim;

private:
    bool ok_ = false;
    QString error_;
    LinkTimings saved_;
    bool saved_interface_ = false;
    bool saved_usb_ = false;
    QString saved_port_;
};
