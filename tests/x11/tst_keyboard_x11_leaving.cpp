// The keyboard rows under a window manager (openbox): every way of leaving a
// box, the expert view's cells and a file opened over a typed value.
#include "support/x_keyboard_rows.h"

int main(int argc, char **argv)
{
    return run_keyboard_rows(argc, argv, XSession::WindowManager::Openbox,
                             {QStringLiteral("leavingStepRunsOnce"), QStringLiteral("typedValueOverExpertCells"),
                              QStringLiteral("fileOpenedOverChanges")});
}
