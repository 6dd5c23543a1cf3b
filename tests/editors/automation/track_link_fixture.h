#pragma once
// The station-track pages over the real link: a fresh program and simulated
// LocoNet on a pseudo-terminal for each test, a module read onto the page as
// the user starts one, and the round trip through an LNCV file.
#include "exit_track_fixture.h"
#include "link/lncv_file.h"
#include "linked_program.h"

namespace tracklink
{
using namespace exittest;
using namespace linked;

// Both generations of a manager as rows of a data-driven test.
inline void generation_rows()
{
    QTest::addColumn<int>("generation");
    QTest::newRow("81500") << 1;
    QTest::newRow("81510") << 2;
}

// The article of a generation picked, programming switched on at the module's
// address, the track page window shown and read from the module.
inline void read_at_address(int generation, const char *window, int address)
{
    QVERIFY(Program::pick(article(generation)));
    switch_on_at(QString::number(address));
    QVERIFY(replace_editor_page(QLatin1String(window)));
    click_main_button("btn3");
}
inline void read_at_address_5(int generation, const char *window)
{
    read_at_address(generation, window, 5);
}

// The values saved to an LNCV file at path and the page closed without
// saving again; saved receives what was written.
inline void save_and_close(Program &p, const QString &path, LncvTable &saved)
{
    QVERIFY(write_lncv_file(lncv_values, path, QStringLiteral("Test")));
    saved = lncv_values;
    p.answer(cmdtest::Script{{}, {}, ui::No});
    QVERIFY(close_editor_form(active_editor_page()));
}

// The file at path loaded into the open page as the user loads one: every
// LNCV from 13 on as it was saved.
inline void load_and_compare(Program &p, const QString &path, const LncvTable &saved)
{
    p.answer(cmdtest::Script{{}, {path}, ui::Ok});
    int mode = 0;
    read_lncv_file(mode);
    fill_current_editor();
    for (int n = 13; n <= lncv_count; ++n)
        QCOMPARE(lncv_values[n], saved[n]);
}

} // namespace tracklink
