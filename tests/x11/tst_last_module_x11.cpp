// The last module under a window manager (openbox), which activates the main
// window as it comes up and again as a dialog closes.
#include "support/x_last_module_rows.h"

int main(int argc, char **argv)
{
    return run_last_module_rows(argc, argv, XSession::WindowManager::Openbox);
}
