// The windows' sizes and the query's keyboard under a window manager (openbox).
#include "support/x_window_rows.h"

int main(int argc, char **argv)
{
    return run_window_rows(argc, argv, XSession::WindowManager::Openbox);
}
