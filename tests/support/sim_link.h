#pragma once
// The program's real link (USB interface kind, real QSerialPort) opened on a
// fresh module simulator. Everything is put back when it goes out of scope.
//
// Each try waits long for its answer: an answer that comes ends the wait at
// once, and on a busy machine a short wait turns a late answer into a retry or
// a failure. Where a module is meant not to answer, the test shortens the wait
// (short_waits()), as the time-out is then what it tests. Once the simulator
// has reached its answer limit the waits are short from the next request on.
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

#include <QTemporaryDir>

class SimLink
{
public:
    static constexpr double kReplyWait = 2.0;
    // For a request that is meant to time out.
    static constexpr double kShortWait = 0.02;
    // Where a wait is shared by requests meant to time out and requests meant
    // to be answered: the program's ten tries of it still leave an answer time.
    static constexpr double kMixedWait = 0.1;
    // After the first answer to a start at 65535, for the others.
    static constexpr double kFurtherAnswers = 0.1;

    // reply_wait: each try's wait for an answer, in seconds.
    explicit SimLink(double reply_wait = kReplyWait);
    ~SimLink();
    SimLink(const SimLink &) = delete;
    SimLink &operator=(const SimLink &) = delete;

    bool ok() const { return ok_; }
    QString error() const { return error_; }
    // Each try's wait for a start, read and write answer from now on.
    static void short_waits(double seconds = kShortWait);

    // The program's port is the simulator's link, which goes with its device
    // when it hangs up: a pseudo-terminal given out again meanwhile is not it.
    QTemporaryDir dir;
    LnSim sim;

private:
    bool ok_ = false;
    QString error_;
    LinkTimings saved_;
    bool saved_interface_ = false;
    bool saved_usb_ = false;
    QString saved_port_;
};
