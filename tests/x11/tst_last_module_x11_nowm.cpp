// The last module on a bare X server: nobody activates the main window at the
// start; the user's first click does.
#include "support/x_last_module_rows.h"

int main(int argc, char **argv)
{
    return run_last_module_rows(argc, argv, XSession::WindowManager::None);
}
