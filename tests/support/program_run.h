#pragma once
// The program as a new user runs it: KVT.INI written as the README has it, the
// program started through its own entry as main.cpp calls it, every request
// of the run answered by the simulator.
#include "link/lncv_protocol.h"

#include <functional>

class QString;
class TestEnv;

// KVT.INI as the README has the user write it: language, interface and port only.
void put_readme_ini(const TestEnv &env, const QString &port);

// Runs the program through its own entry with act as its first event, then
// closes it, answering every question with "Nein". The next run starts as a
// new process does: with a window of its own, which reads the stored options.
void run_program(const std::function<void()> &act);

// Every request of the run is answered: a long wait costs nothing. The link is let go at the end.
struct AnsweredLink {
    const LinkTimings saved = link_timings;
    AnsweredLink();
    ~AnsweredLink();
};
