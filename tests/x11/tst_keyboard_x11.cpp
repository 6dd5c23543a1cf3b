// The keyboard rows under a window manager (openbox), beside another application:
// where the user was typing, the next digit lands.
#include "support/x_keyboard_rows.h"

int main(int argc, char **argv)
{
    return run_keyboard_rows(
        argc, argv, XSession::WindowManager::Openbox,
        {QStringLiteral("nextDigitLandsInTheBox"), QStringLiteral("ownedWindowStaysAbove"),
         QStringLiteral("importHandsTheAddressBox"), QStringLiteral("lokTakesTheKeyboardAfterAnAddressEdit"),
         QStringLiteral("distanceBelowMinimumKeepsTheBox"), QStringLiteral("adresseWhileProgramming")});
}
