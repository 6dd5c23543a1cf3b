// The keyboard rows on a bare X server: no window manager activates, stacks or
// closes the program's windows; the clicks that bring a window back reach it
// before its activation.
#include "support/x_keyboard_rows.h"

int main(int argc, char **argv)
{
    return run_keyboard_rows(argc, argv, XSession::WindowManager::None,
                             {QStringLiteral("nextDigitLandsInTheBox"), QStringLiteral("leavingStepRunsOnce"),
                              QStringLiteral("ownedWindowStaysAbove"), QStringLiteral("importHandsTheAddressBox"),
                              QStringLiteral("lokTakesTheKeyboardAfterAnAddressEdit"),
                              QStringLiteral("distanceBelowMinimumKeepsTheBox"),
                              QStringLiteral("adresseWhileProgramming")});
}
