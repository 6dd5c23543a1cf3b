#pragma once
// The automation pages over the real link: a fresh program and simulated
// LocoNet on a pseudo-terminal for each test, and the main-window steps of a
// module read as the user takes them.
#include "link/link.h"
#include "mode_page_fixture.h"
#include "support/user_input.h"

namespace linked
{

// The toolbar's module address replaced by typing (an empty text clears it).
inline void type_address(const QString &address)
{
    QLineEdit *box = module_address_box();
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    if (address.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, address);
}

// The address typed and programming switched on.
inline void switch_on_at(const QString &address)
{
    type_address(address);
    click_main_button("btn1");
    QVERIFY(programming_on);
}

// ProgramOnSim with two tries a request.
struct LinkedProgram : cmdtest::ProgramOnSim {
    void start()
    {
        ProgramOnSim::start();
        link_timings.tries = 2;
    }
    // start() with the main window active, as the desktop shows it.
    void start_active()
    {
        start();
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
    }
};

} // namespace linked
