/*
 * Ties the program's link to a simulator for the lifetime of one object. The global timings and
 * port settings are saved first, then pointed at the simulator before the port is opened; the
 * destructor puts them back. A failed start or opening leaves its reason in error_.
 */
#include "sim_link.h"

#include "link/link.h"
#include "link/receiver.h"
#include "services/settings.h"

SimLink::SimLink(double reply_wait)
    : saved_(link_timings), saved_interface_(LNinterface), saved_usb_(LN_USB), saved_port_(ComPort)
{
    link_timings.start_reply = reply_wait;
    link_timings.read_reply = reply_wait;
    link_timings.write_reply = reply_wait;
    // The simulator's modules answer a start together; paced, 15 bytes apart.
    link_timings.further_answers = kFurtherAnswers;
    QObject::connect(&sim, &LnSim::message_received, &sim, [this] {
        // Once a simulator with an answer limit falls silent, long waits would only be waited out;
        // a negative limit leaves them alone.
        if (sim.options().answer_limit >= 0 && !sim.answering())
            short_waits();
    });
    if (!sim.start() || !sim.link(dir.filePath(QStringLiteral("lnsim")))) {
        error_ = sim.error_text();
        return;
    }
    set_comm1(nullptr);
    reset_receiver();
    LNinterface = true;
    LN_USB = true;
    ComPort = sim.link_path();
    // Starts as a failure: only a 0 set by the call counts as open.
    int result = 1;
    open_usb_interface(result);
    ok_ = result == 0;
    if (!ok_)
        error_ = QStringLiteral("the link did not open on %1").arg(sim.port_name());
}

void SimLink::short_waits(double seconds)
{
    link_timings.start_reply = seconds;
    link_timings.read_reply = seconds;
    link_timings.write_reply = seconds;
}

SimLink::~SimLink()
{
    // Closed first, while the settings still name the simulator's port.
    close_port();
    link_timings = saved_;
    LNinterface = saved_interface_;
    LN_USB = saved_usb_;
    ComPort = saved_port_;
}
