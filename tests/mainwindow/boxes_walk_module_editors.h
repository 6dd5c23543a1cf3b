#pragma once
// The places of the walk over every box for one family (boxes_walk_places.h).
#include "editors/framework/editor_registry.h"
#include "editors/modules/servo/servo_codec.h"
#include "editors/modules/switchpanel/switchpanel_codec.h"
#include "mainwindow/main_window.h"
#include "support/shown_dialogs.h"
#include "support/user_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <array>

namespace module_walk
{

// The tab that holds w brought to the front with a click, as the user does.
inline void front_tab(QWidget *w)
{
    for (; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget *stack = w->parentWidget();
        auto *strip = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
        const int i = strip ? strip->indexOf(w) : -1;
        if (i >= 0 && strip->currentIndex() != i)
            QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, strip->tabBar()->tabRect(i).center());
    }
}

// A click on a button of the page: an option or a check box on its indicator.
inline void click(const QString &name, int index = -1)
{
    auto *b = find_control_as<QAbstractButton>(name, index);
    QVERIFY2(b, qPrintable(name));
    front_tab(b);
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

inline void choose(const QString &name, int index = -1)
{
    auto *b = find_control_as<QAbstractButton>(name, index);
    if (b && !b->isChecked())
        click(name, index);
}

inline int index_of(const QString &name)
{
    return name.section(u'_', -1).toInt();
}

// Aids 1 and 2: every row holds its address's pattern, and no key combination is set.
inline void place_address_rows(const sp::RowAid &aid, WalkPlace &at)
{
    std::array<int32_t, 2049> v{};
    for (int row = 0; row < aid.rows; ++row)
        sp::store_row(aid, row, 10 * (row + 1), v);
    for (int n = 10; n <= 199; ++n)
        if (n < 30 || n >= 100)
            at.values[n] = v[static_cast<size_t>(n)];
}

// Aid 3: twenty key functions, one per tab, of every kind.
inline void place_key_functions(WalkPlace &at)
{
    for (int n = 100; n <= 199; ++n)
        at.values[n] = 0;
    // Keys 1 to 10 alone, key 1 followed by keys 2 to 10, key 2 followed by key 1.
    QList<int> lncvs;
    for (int k = 1; k <= 10; ++k)
        lncvs << sp::single_key_lncv(k);
    for (int t = 2; t <= 10; ++t)
        lncvs << sp::key_lncv(1, t);
    lncvs << sp::key_lncv(2, 1);
    const int codes[6] = {sp::Red, sp::Green, sp::Toggle, sp::Free, sp::Occupied, -1};
    for (int i = 0; i < lncvs.size(); ++i) {
        const int code = codes[i % 6];
        at.values[lncvs[i]] = code < 0 ? sp::route_entry(1 + i % 3, 1 + i % 16) : sp::entry(100 + i, code);
    }
    // The address box opens with an accessory, the route boxes with a route whose
    // other box holds a number.
    at.open = [](QLineEdit *box) {
        if (box->isEnabled())
            return;
        const QString name = box->objectName();
        const int p = index_of(name);
        // A tab without a key function opens none of its boxes.
        auto *use = find_control_as<QAbstractButton>(QStringLiteral("chkVerwenden"), p - p % 10);
        if (use && !use->isChecked())
            return;
        if (name.startsWith(QLatin1String("Text2"))) {
            click(QStringLiteral("opSchalt1"), p);
            return;
        }
        click(QStringLiteral("opSchalt1"), p + 2);
        auto *other = find_control_as<QLineEdit>(
            name.startsWith(QLatin1String("txtGruppe")) ? QStringLiteral("txtStr") : QStringLiteral("txtGruppe"), p);
        QVERIFY(other);
        // The keyboard stays in the tab: leaving it would show the function held.
        if (other->text() == QLatin1String("-"))
            retype_box(other, QStringLiteral("1"));
    };
}

// Aid 4: every condition an accessory or a feedback with its state.
inline void place_lamp_conditions(WalkPlace &at)
{
    for (int n = 10; n <= 29; ++n)
        at.values[n] = sp::entry(40 + n, n % 4);
}

// The output editor: the function and the light-signal kind of the box's frame,
// and the check boxes that open the blink rates and the time limit.
inline void open_output_box(QLineEdit *box)
{
    const QString frame = box->parentWidget()->objectName();
    if (frame.startsWith(QLatin1String("fraFunktion_"))) {
        choose(QStringLiteral("optFunktion"), index_of(frame));
    } else if (frame.startsWith(QLatin1String("fraLicht_"))) {
        choose(QStringLiteral("optFunktion"), 2);
        choose(QStringLiteral("optLicht"), index_of(frame));
    }
    const QString name = box->objectName();
    if (name.startsWith(QLatin1String("txtSchaltBlinkrate_"))) {
        choose(QStringLiteral("chkSchaltBlink"));
        choose(QStringLiteral("chkSchaltBlinkgen"), index_of(name));
    } else if (name == QLatin1String("txtZeitBegr")) {
        choose(QStringLiteral("chkSchaltzeit"));
    }
}

// 75400: servo s's position table, opened with its "Tabelle" button.
inline QWidget *open_position_table(int s)
{
    QApplication::setActiveWindow(main_window());
    if (!QTest::qWaitForWindowActive(main_window()))
        return nullptr;
    click(QStringLiteral("cmdTabelle"), servo::table_option_index(s, 0));
    QWidget *table = shown_window(QStringLiteral("frmServoTabelle"));
    if (!table)
        return nullptr;
    QApplication::setActiveWindow(table);
    return QTest::qWaitForWindowActive(table) ? table : nullptr;
}

} // namespace module_walk

inline void place_module_editors(const QString &window, WalkPlace &at)
{
    using namespace module_walk;
    if (window == QLatin1String("frm72140")) {
        at.values[8] = 1230; // a switch-off address: its box opens
    } else if (window == QLatin1String("frm732201") || window == QLatin1String("frm732301")) {
        // Every command with an address and a colour.
        for (int n = 61; n <= 124; ++n)
            at.values[n] = 10 * (n + 100) + n % 2;
        if (window == QLatin1String("frm732301")) {
            at.parts = 2;
            at.command_parts = 2;
        }
    } else if (window == QLatin1String("frm743001")) {
        place_address_rows(sp::key_pair_aid(), at);
    } else if (window == QLatin1String("frm743002")) {
        place_address_rows(sp::single_key_aid(), at);
    } else if (window == QLatin1String("frm743003")) {
        place_key_functions(at);
        at.parts = 12;
        at.command_parts = 4;
    } else if (window == QLatin1String("frm743004")) {
        place_lamp_conditions(at);
    } else if (window == QLatin1String("frm743102")) {
        // The overview's "Einstellen" of output 1 opens the editor on it.
        at.reach = [] {
            click(QStringLiteral("cmdAbbrechen"));
            click(QStringLiteral("cmdEinstell"), 0);
        };
        at.open = &open_output_box;
    } else if (window == QLatin1String("frm74350")) {
        // Memories 1, 2, 3 and 6 in modes that take a value.
        for (int k : {0, 1, 2, 5}) {
            at.values[2 * k + 1] = 1 + k % 4;
            at.values[2 * k + 2] = 100 * (k + 1);
        }
    } else if (window == QLatin1String("frm75400")) {
        // Every servo in table mode, its table walked after the page.
        for (int s = 1; s <= 4; ++s) {
            at.values[servo::table_mode_lncv(s)] = 1;
            at.values[50 + s] = 2 * s;
            at.windows << [s] { return open_position_table(s); };
        }
    }
}
