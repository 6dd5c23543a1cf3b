// The keyboard rows on a bare X server: a refused number, the expert view's
// cells and a file opened over a typed value, with no window manager between.
#include "support/x_keyboard_rows.h"

int main(int argc, char **argv)
{
    return run_keyboard_rows(argc, argv, XSession::WindowManager::None,
                             {QStringLiteral("refusedNumberStopsCommands"),
                              QStringLiteral("refusedLeaveKeepsTypedNumber"),
                              QStringLiteral("typedValueOverExpertCells"), QStringLiteral("fileOpenedOverChanges")});
}
