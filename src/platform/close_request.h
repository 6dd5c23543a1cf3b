#pragma once
// A polite request to close from outside (the restart program's SIGTERM on
// Linux) reaches the program as an ordinary event on the user-interface thread.
#include <functional>

// Installs the handler once; on_request runs in the event loop.
void install_close_request_handler(std::function<void()> on_request);
