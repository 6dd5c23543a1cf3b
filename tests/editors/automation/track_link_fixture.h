#pragma once
// The station-track pages over the real link: a fresh program and simulated
// LocoNet on a pseudo-terminal for each test, a module read onto the page as
// the user starts one, and the round trip through an LNCV file.
#include "editors/framework/input_helpers.h"
#include "exit_track_fixture.h"
#include "link/lncv_file.h"
#include "linked_program.h"
#include "mainwindow/main_window.h"
#include "support/page_look.h"
#include "support/test_env.h"

#include <QTabBar>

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

// The road the user takes to the page of a window: the article double-clicked in
// the article list, the address typed into "Adresse", programming on, the module
// read on the mode page it opens, then "weiter" until that page shows.
inline void read_and_go_on_to(const QString &article, int address, const char *window)
{
    double_click_article(article);
    QVERIFY(qobject_cast<ModePage *>(active_editor_page()));
    retype_box(module_address_box(), QString::number(address));
    click_main_button("btn1");
    QVERIFY(programming_on);
    click_main_button("btn3");
    for (int i = 0; i < 3 && active_editor_page()->objectName() != QLatin1String(window); ++i)
        click(QStringLiteral("cmdWeiter"));
    QCOMPARE(active_editor_page()->objectName(), QLatin1String(window));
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

// Qt lays a page out from its event loop, which a test does not run between the
// user's steps: the page as the user sees it once what it shows has changed.
inline void laid_out()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The page shows what a fresh fill shows, but for the entry the keyboard is in.
inline void shows_the_fill()
{
    const QStringList differences = differences_from_fill(QApplication::focusWidget());
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
}

// A click on the track tab of the page, as the user picks it.
inline void click_track_tab(int tab)
{
    auto *strip = ctl<QTabWidget>(QStringLiteral("SSTab1"));
    QVERIFY(strip);
    if (strip->currentIndex() != tab)
        QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(tab).center());
    QCOMPARE(strip->currentIndex(), tab);
    laid_out();
}

// The toolbar's write, then the values saved with "LNCV-Datei speichern unter...":
// the module and the file hold value in lncv.
inline void written_and_saved(cmdtest::ProgramOnSim &on, int module, int lncv, int value)
{
    click_main_button("btn4");
    QCOMPARE(on.link_->sim.value(module, lncv), value);
    const QString path = on.p_->env->dir() + QStringLiteral("/entry_%1.lcv").arg(lncv);
    on.p_->answer(cmdtest::Script{{}, {path}, ui::Ok});
    pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
    QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], value);
}

// Tab until the keyboard is out of the entry of box, which has it.
inline void leave_entry(QWidget *box)
{
    for (int i = 0; i < 8 && same_entry(box, QApplication::focusWidget()); ++i)
        tab_away();
    QVERIFY(!same_entry(box, QApplication::focusWidget()));
}

// A switching entry of a track page that may name a command-station route: its
// kind options "Magnetartikel" and route, its group and route number boxes.
struct RouteEntry {
    const char *kind;
    int accessory, route; // indexes of the two kind options
    const char *group, *number;
    int boxes; // index of the group and route number boxes
    int lncv;
    int tab;
};

// The entry chosen anew as a route ("Magnetartikel", then the route kind) and
// group 2 typed into its group box, where the page or a click put the keyboard.
inline void group_typed_into_new_route(const RouteEntry &e, QLineEdit *&group, QLineEdit *&number)
{
    click_track_tab(e.tab);
    click(QString::fromLatin1(e.kind), e.accessory);
    click(QString::fromLatin1(e.kind), e.route);
    laid_out();
    group = ctl<QLineEdit>(QString::fromLatin1(e.group), e.boxes);
    number = ctl<QLineEdit>(QString::fromLatin1(e.number), e.boxes);
    QVERIFY(group && number);
    if (QApplication::focusWidget() != group)
        click_box(group);
    QTest::keyClick(QApplication::focusWidget(), '2');
}

// The entry on the open page chosen anew as a route: "Magnetartikel", the route
// kind, group 2 typed (the page puts the keyboard into the group box, or a click
// does), then the route box reached by a click or Tab: it keeps the 2, and route
// 5 stores group 2 route 5 (20110), shown once the entry is left.
inline void route_made_anew(const RouteEntry &e, bool by_tab)
{
    QLineEdit *group = nullptr, *number = nullptr;
    group_typed_into_new_route(e, group, number);
    if (QTest::currentTestFailed())
        return;
    if (by_tab)
        tab_on();
    else
        click_box(number);
    QCOMPARE(QApplication::focusWidget(), number);
    QCOMPARE(group->text(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), '5');
    QCOMPARE(lncv_values[e.lncv], 20110);
    leave_entry(number);
    QCOMPARE(group->text(), QStringLiteral("2"));
    QCOMPARE(number->text(), QStringLiteral("5"));
}

// The entry on the open page holds group 3 route 16 (20241): the route kind
// chosen anew and group 2 typed alone store nothing; once the entry is left, it
// shows the route held, also in the route box the layout dashed.
inline void half_made_route_left(const RouteEntry &e)
{
    QLineEdit *group = nullptr, *number = nullptr;
    group_typed_into_new_route(e, group, number);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(number->text(), QStringLiteral("-"));
    QCOMPARE(lncv_values[e.lncv], 20241);
    leave_entry(group);
    QCOMPARE(group->text(), QStringLiteral("3"));
    QCOMPARE(number->text(), QStringLiteral("16"));
    QVERIFY(on(QString::fromLatin1(e.kind), e.route));
}

// The entry on the open page holds group 3 route 16 (20241): route 17 typed is
// refused with a message naming the LNCV, which keeps route 16, shown once left.
inline void route_refused(const RouteEntry &e)
{
    click_track_tab(e.tab);
    auto *number = ctl<QLineEdit>(QString::fromLatin1(e.number), e.boxes);
    QVERIFY(number);
    click_box(number);
    ui::clear_shown();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("17"));
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().value(0).contains(QString::number(e.lncv)));
    QCOMPARE(lncv_values[e.lncv], 20241);
    leave_entry(number);
    QCOMPARE(number->text(), QStringLiteral("16"));
}

// The entry on the open page holds an accessory (121): the route kind chosen and
// group 2 typed alone stay over "Ansicht" > "Expertenansicht" and back, the
// keyboard in the group box; route 5 then stores group 2 route 5 (20110).
inline void route_kept_over_the_expert_view(const RouteEntry &e)
{
    click_track_tab(e.tab);
    click(QString::fromLatin1(e.kind), e.route);
    laid_out();
    auto *group = ctl<QLineEdit>(QString::fromLatin1(e.group), e.boxes);
    auto *number = ctl<QLineEdit>(QString::fromLatin1(e.number), e.boxes);
    QVERIFY(group && number);
    if (QApplication::focusWidget() != group)
        click_box(group);
    QTest::keyClick(QApplication::focusWidget(), '2');
    const QString number_text = number->text();
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
    QVERIFY(expert_view);
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
    QVERIFY(!expert_view);
    // Offscreen the menus leave no window active, as the desktop does once they close.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(main_window());
    QVERIFY(QTest::qWaitForWindowActive(main_window()));
    laid_out();
    QCOMPARE(lncv_values[e.lncv], 121);
    QVERIFY(on(QString::fromLatin1(e.kind), e.route) && !on(QString::fromLatin1(e.kind), e.accessory));
    QCOMPARE(main_window()->focusWidget(), group);
    QCOMPARE(group->text(), QStringLiteral("2"));
    QCOMPARE(number->text(), number_text);
    tab_on();
    QCOMPARE(QApplication::focusWidget(), number);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), '5');
    QCOMPARE(lncv_values[e.lncv], 20110);
    leave_entry(number);
    QCOMPARE(group->text(), QStringLiteral("2"));
}

} // namespace tracklink
