#pragma once
// The action-memory pages (two-sensor and block-section) opened from their
// mode page as the user reaches them, and the tabs that show one memory.
#include "link/lncv_file.h"
#include "linked_program.h"
#include "mode_page_fixture.h"
#include "support/test_env.h"
#include "editors/framework/input_helpers.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QTimer>
#include <QTabWidget>

namespace memtest
{
using namespace modetest;

// LNCV numbers and values.
using Values = QMap<int, int>;

// A table of boxes typed into and left: the page's generation and values, the
// memory shown, the box, what is typed, and the LNCV and text once left.
inline void left_box_columns()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("memory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("lncvNumber");
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("shown");
}

// Tab until the keyboard is in a control that stores into none of the box's LNCVs.
inline void tab_out_of_entry(const QWidget *box)
{
    for (int i = 0; i < 10; ++i) {
        tab_away();
        if (!same_entry(box, QApplication::focusWidget()))
            return;
    }
    QFAIL("the keyboard stays in the entry");
}

// A row of that table on the page shown: the box retyped with the mouse and keys,
// its entry left with Tab.
inline void check_left_box()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(int, lncvNumber);
    auto *box = ctl<QLineEdit>(name, index);
    QVERIFY(box && box->isVisible() && box->isEnabled());
    retype_box(box, typed);
    tab_out_of_entry(box);
    QTEST(lncv_values[lncvNumber], "held");
    QTEST(box->text(), "shown");
}

// The page of a generation opened from its mode page, as after a read of these LNCVs.
template <class Page>
Page *open_memory_page(int generation, int article, const Values &values, int kind, const QString &window)
{
    ModePage *mode = open_article(generation == 1 ? QStringLiteral("81500") : QStringLiteral("81510"));
    if (!mode)
        return nullptr;
    current_article_code = article;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lncv_values[it.key()] = lncv_values_read[it.key()] = it.value();
    editor_kind = kind;
    if (!replace_editor_page(window))
        return nullptr;
    return qobject_cast<Page *>(active_editor_page());
}

inline int lncv(int n)
{
    return lncv_values[n];
}

inline QString text_of(const QString &name, int index)
{
    return ctl<QLineEdit>(name, index)->text();
}

// The offscreen platform's notes on size hints and its plugin drowned out.
inline void quiet_platform_notes()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
        if (!msg.contains(QLatin1String("propagateSizeHints")) && !msg.contains(QLatin1String("This plugin")))
            fprintf(stderr, "%s\n", qPrintable(msg));
    });
}

namespace sensor
{
// The tabs that show memory m: sensor, kind, memory.
inline void show_memory(int m)
{
    const int kind = m / 10, s = (m % 10) / 5, t = m % 5;
    ctl<QTabWidget>("sstSensor")->setCurrentIndex(s);
    ctl<QTabWidget>("sstSoGeMa", s)->setCurrentIndex(kind);
    ctl<QTabWidget>("sstFunktion", 3 * s + kind)->setCurrentIndex(t);
    QCoreApplication::processEvents(); // laid out before the user's next click
}
} // namespace sensor

namespace block
{
// The tabs that show action memory m.
inline void show_memory(int m)
{
    static const char *const strips[3] = {"sstSonder", "sstGesch", "sstMagnet"};
    ctl<QTabWidget>("sstMain")->setCurrentIndex(m / 10);
    ctl<QTabWidget>(strips[m / 10])->setCurrentIndex(m % 10);
    QCoreApplication::processEvents(); // laid out before the user's next click
}

inline void show_wait(int w)
{
    ctl<QTabWidget>("sstMain")->setCurrentIndex(3);
    ctl<QTabWidget>("sstWarte")->setCurrentIndex(w);
    QCoreApplication::processEvents();
}
} // namespace block

// An action-memory page over the real link: the module read, values written and saved.
struct MemoryPageOnSim : linked::LinkedProgram {
    // The module at 5 read with the toolbar, the page opened as after the mode page.
    int read_page(int article, const QMap<int, int> &module, int kind, const QString &window)
    {
        const int m = link_->sim.add_module(article, 5, module);
        if (!open_article(QString::number(article) + u'0'))
            return -1;
        linked::switch_on_at(QStringLiteral("5"));
        click_main_button("btn3");
        editor_kind = kind;
        if (!replace_editor_page(window))
            return -1;
        return m;
    }

    // The toolbar's write, then "LNCV-Datei speichern unter...": both get value for lncv.
    void written_and_saved(int module, int lncv, int value)
    {
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module, lncv), value);
        const QString path = p_->env->dir() + QStringLiteral("/entry.lcv");
        const auto answers = qScopeGuard([this] { p_->answer(cmdtest::Script{}); });
        ui::set_responder({[](const ui::Shown &) { return int(ui::Yes); }, [path](const ui::Shown &) { return path; }});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[lncv], value);
    }

    // "Expertenansicht" and "Formularansicht" from the menu.
    static void expert_view_and_back()
    {
        // The offscreen desktop delivers a menu's activation after the menu is gone;
        // a desktop gives it back to the window beneath, as here, for as long as
        // the window lives.
        QObject::connect(qApp, &QApplication::focusChanged, main_window(), [] {
            QWidget *active = QApplication::activeWindow();
            if (qobject_cast<QMenu *>(active) && !active->isVisible())
                QTimer::singleShot(0, main_window(), [] { QApplication::setActiveWindow(main_window()); });
        });
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
        QVERIFY(expert_view);
        pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
        QVERIFY(!expert_view);
        QTRY_COMPARE(QApplication::activeWindow(), main_window());
    }

    // Switching memory 25 holding group 3, route 16: the turnout kind, then the
    // route kind, group 2 typed, the route box reached by a click or by Tab: the
    // group stays, and the route typed stores both as typed. A route refused
    // leaves the route held.
    static void route_rows()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("group"); // both boxes once the entry is left
        QTest::addColumn<QString>("number");
        QTest::newRow("click") << "click"
                               << "5" << 20110 << "2"
                               << "5";
        QTest::newRow("Tab") << "Tab"
                             << "5" << 20110 << "2"
                             << "5";
        QTest::newRow("route 17 refused") << "Tab"
                                          << "17" << 20241 << "3"
                                          << "16";
    }
    void route_typed_over_a_route(int kind, const char *window, const std::function<void()> &show)
    {
        QFETCH(QString, how);
        QFETCH(QString, route);
        QFETCH(int, stored);
        const int m = read_page(8151, {{2, 2}, {16, 205}, {85, 20000}, {95, 20241}}, kind, QLatin1String(window));
        QVERIFY(m >= 0);
        show();
        QCOMPARE(text_of("txtGruppe", 950), QStringLiteral("3"));
        click("opSchalt1", 950);
        click("opSchalt1", 952);
        auto *group = ctl<QLineEdit>("txtGruppe", 950);
        auto *number = ctl<QLineEdit>("txtStr", 950);
        QCOMPARE(QApplication::focusWidget(), group);
        QTest::keyClicks(group, "2");
        if (how == QLatin1String("click"))
            click_box(number);
        else
            tab_on();
        QCOMPARE(QApplication::focusWidget(), number);
        QCOMPARE(group->text(), QStringLiteral("2"));
        p_->answer(cmdtest::Script{{}, {}, ui::Ok});
        QTest::keyClicks(number, route);
        QCOMPARE(lncv_values[95], stored);
        tab_out_of_entry(number);
        QTEST(group->text(), "group");
        QTEST(number->text(), "number");
        written_and_saved(m, 95, stored);
    }

    // 81400's switching memory: the route kind chosen and a group typed alone
    // survive "Expertenansicht" and "Formularansicht"; the route typed after
    // them stores both.
    void route_kind_over_the_expert_view(int kind, const char *window, const std::function<void()> &show)
    {
        const int m = read_page(8140, {{2, 2}, {85, 20000}, {95, 170}}, kind, QLatin1String(window));
        QVERIFY(m >= 0);
        show();
        QVERIFY(on("opRG1", 950));
        click("opSchalt1", 952);
        auto *group = ctl<QLineEdit>("txtGruppe", 950);
        QCOMPARE(QApplication::focusWidget(), group);
        QTest::keyClicks(group, "2");
        QCOMPARE(lncv_values[95], 170);

        expert_view_and_back();
        QVERIFY(on("opSchalt1", 952) && !on("opSchalt1", 950));
        QVERIFY(group->isEnabled() && ctl<QLineEdit>("txtStr", 950)->isEnabled());
        QVERIFY(!ctl<QLineEdit>("Text2", 950)->isEnabled());
        QCOMPARE(group->text(), QStringLiteral("2"));
        QTRY_COMPARE(QApplication::focusWidget(), group);
        tab_on();
        auto *number = ctl<QLineEdit>("txtStr", 950);
        QTRY_COMPARE(QApplication::focusWidget(), number);
        QTest::keyClicks(number, "5");
        QCOMPARE(lncv_values[95], 20110);
        tab_out_of_entry(group);
        QCOMPARE(group->text(), QStringLiteral("2"));
        written_and_saved(m, 95, 20110);
    }
};
} // namespace memtest
