// The windows' sizes and the query's keyboard on a bare X server: nobody but
// the program sizes, places and activates its windows.
#include "support/x_window_rows.h"

int main(int argc, char **argv)
{
    return run_window_rows(argc, argv, XSession::WindowManager::None);
}
