// The keyboard rows under a window manager (openbox): a number the box refuses
// to be left with stops every command, and its message shows over what was typed.
#include "support/x_keyboard_rows.h"

int main(int argc, char **argv)
{
    return run_keyboard_rows(
        argc, argv, XSession::WindowManager::Openbox,
        {QStringLiteral("refusedNumberStopsCommands"), QStringLiteral("refusedLeaveKeepsTypedNumber")});
}
