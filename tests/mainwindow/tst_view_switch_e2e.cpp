// What the user typed into a box and has not left survives "Ansicht" >
// "Expertenansicht" and "Formularansicht": the box keeps its text and the
// keyboard, and its leaving, the toolbar write, a file saved or the close
// question take the typed value as if the expert view had never been opened.
// The light and signal decoder's output editor keeps the function chosen there
// too, also over the refill a write brings. Where the expert view changed other
// LNCVs only, all of that stays; where it changed the box's own, the box shows
// the new value, the servo decoder's position table too, in its own window. A
// file opened shows in the page, whatever the save question before it got.
// Each module is read from the simulator first, as the user does it.
#include "command_fixture.h"
#include "editors/framework/expert_table.h"
#include "link/lncv_file.h"
#include "support/shown_dialogs.h"
#include "support/test_env.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QTableWidget>

using namespace cmdtest;

namespace
{

// The 74310 at address 11: fade time 31 steps (0,992 s), output 1 unused.
const QMap<int, int> kModule{{10, 31}};

QWidget *keyboard()
{
    return main_window()->focusWidget();
}

void expert_view_and_back()
{
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
    QVERIFY(expert_view);
    QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frmTabelle"));
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
    QVERIFY(!expert_view);
}

using Lncvs = QMap<int, int>;

// "Expertenansicht", each cell clicked, its value typed and Return, "Formularansicht".
void expert_view_setting(const Lncvs &cells)
{
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_0")));
    auto *table = qobject_cast<ExpertTable *>(active_editor_page());
    QVERIFY(table);
    QTableWidget *grid = table->grid();
    const int n = table->lncvs_per_row();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const int row = it.key() / n, column = it.key() % n;
        QVERIFY2(scroll_cell_into_view(grid, grid->model()->index(row, column),
                                       [](QScrollBar *bar, const QPoint &arrow) {
                                           const int was = bar->value();
                                           QTest::mouseClick(bar, Qt::LeftButton, {}, arrow);
                                           return bar->value() != was;
                                       }),
                 "the cell is not in view");
        click_table_cell(grid, row, column);
        QCOMPARE(table->current_lncv(), it.key());
        QLineEdit *editor = table->cell_editor();
        QCOMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::number(it.value()));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(lncv_values[it.key()], it.value());
    }
    pick_menu_item(menu_item(QStringLiteral("mnuAnsicht_10")));
    QVERIFY(!expert_view);
}

void click_on_page(const QString &name, int index = -1)
{
    auto *button = page_control<QAbstractButton>(name, index);
    QVERIFY2(button && button->isVisible(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

class TestViewSwitchE2E : public QObject, ProgramOnSim
{
    Q_OBJECT
    int module_ = -1;

    // 74310 picked, address 11 typed into the toolbar, programming on, the module read.
    void program_and_read()
    {
        QVERIFY(Program::pick(QStringLiteral("74310")));
        QLineEdit *address = module_address_box();
        QVERIFY(address);
        click_box(address);
        QTest::keyClicks(address, QStringLiteral("11"));
        click_main_button("btn1");
        QVERIFY(programming_on);
        click_main_button("btn3");
        QCOMPARE(lncv_values[10], 31);
        QVERIFY(!values_modified);
    }
    QString values_path() const { return p_->env->dir() + QStringLiteral("/values.lcv"); }

private slots:
    void init()
    {
        start();
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        module_ = link_->sim.add_module(7431, 11, kModule);
    }
    void cleanup() { stop(); }

    void typedFadeTimeSurvivesTheExpertView_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how"); // what takes the typed value after the way back
        QTest::addColumn<int>("stored");  // LNCV 10 then
        // 2 s are 62.5 steps of 32 ms: the box rounds half to even.
        for (const char *how : {"Tab", "write", "save as", "Ctrl+S", "close box", "Sprache"})
            QTest::addRow("2, %s", how) << "2" << how << 62;
        // 9 s are more than 255 steps: refused, the LNCV keeps its value.
        for (const char *how : {"Tab", "write", "save as"})
            QTest::addRow("9 refused, %s", how) << "9" << how << 31;
    }
    void typedFadeTimeSurvivesTheExpertView()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(int, stored);
        program_and_read();
        auto *fade = page_control<QLineEdit>(QStringLiteral("txtUeberblend"));
        QVERIFY(fade);
        QCOMPARE(fade->text(), QStringLiteral("0,992"));
        retype_box(fade, typed);
        QCOMPARE(fade->text(), typed);

        expert_view_and_back();
        QCOMPARE(keyboard(), fade);
        QCOMPARE(fade->text(), typed);
        QCOMPARE(lncv_values[10], 31); // not left yet

        QStringList asked;
        const QString path = values_path();
        const auto answers = qScopeGuard([this] { p_->answer(Script{}); });
        ui::set_responder({[&](const ui::Shown &shown) {
                               asked << shown.text;
                               return int(ui::Yes);
                           },
                           [&](const ui::Shown &) { return path; }});
        if (how == QLatin1String("Tab")) {
            tab_on();
            QCOMPARE(lncv_values[10], stored);
            QCOMPARE(fade->text(), stored == 62 ? QStringLiteral("1,984") : QStringLiteral("0,992"));
            click_main_button("btn4");
        } else if (how == QLatin1String("write")) {
            click_main_button("btn4");
            QCOMPARE(keyboard(), fade);
        } else if (how == QLatin1String("save as")) {
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        } else if (how == QLatin1String("Ctrl+S")) {
            QTest::keyClick(keyboard(), Qt::Key_S, Qt::ControlModifier);
        } else if (how == QLatin1String("Sprache")) {
            pick_menu_item(menu_item(QStringLiteral("mnuSpeech_20")));
            // The save question (the typed time is a change); no restart in a test's folder.
            QVERIFY2(asked.value(0).startsWith(get_text(8676)), qPrintable(asked.join(u'|')));
            QVERIFY(!article_open);
        } else {
            click_editor_close_box();
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.value(0).startsWith(get_text(8676)), qPrintable(asked.join(u'|')));
            QVERIFY(!article_open);
        }
        if (how == QLatin1String("Tab") || how == QLatin1String("write")) {
            QVERIFY2(asked.isEmpty(), qPrintable(asked.join(u'|')));
            QCOMPARE(link_->sim.value(module_, 10), stored);
        } else {
            QCOMPARE(parse_lncv_bytes(file_bytes(path)).values[10], stored);
        }
        if (article_open)
            QCOMPARE(lncv_values[10], stored);
    }

    // Output 1 made a switched output and its address typed, not left, not
    // taken over yet: a refill where no LNCV changed keeps all of it.
    void outputEditorKeepsWhatWasChosen_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<Lncvs>("cells"); // set in the expert view
        QTest::newRow("nothing") << "nothing" << Lncvs{};
        QTest::newRow("expert view and back") << "expert view" << Lncvs{};
        QTest::newRow("toolbar write") << "write" << Lncvs{};
        // Blink generator 1 of outputs 17 to 20 and output 2's switch-on condition.
        QTest::newRow("other outputs' LNCVs set") << "expert view" << Lncvs{{4, 7}, {22, 500}};
    }
    void outputEditorKeepsWhatWasChosen()
    {
        QFETCH(QString, between);
        QFETCH(Lncvs, cells);
        program_and_read();
        click_on_page(QStringLiteral("cmdEinstell"), 0);
        QCOMPARE(current_form_tag, QStringLiteral("743102"));
        click_on_page(QStringLiteral("optFunktion"), 1); // "Schaltausgang"
        auto *address = page_control<QLineEdit>(QStringLiteral("txtSchaltAdr"));
        QVERIFY(address);
        retype_box(address, QStringLiteral("12"));
        if (!cells.isEmpty())
            expert_view_setting(cells);
        else if (between == QLatin1String("expert view"))
            expert_view_and_back();
        else if (between == QLatin1String("write"))
            click_main_button("btn4");
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(current_form_tag, QStringLiteral("743102"));
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("optFunktion"), 1)->isChecked());
        QVERIFY(page_control<QGroupBox>(QStringLiteral("fraFunktion"), 1)->isVisible());
        QCOMPARE(keyboard(), address);
        QCOMPARE(address->text(), QStringLiteral("12"));

        // The state chosen, the setting taken over and written.
        click_on_page(QStringLiteral("optSchaltRG"), 0);
        auto *apply = page_control<QAbstractButton>(QStringLiteral("cmdUebernehmen"));
        QVERIFY(apply && apply->isEnabled());
        p_->answer(Script{{ui::Yes}, {}});
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(current_form_tag, QStringLiteral("74310"));
        QCOMPARE(page_control<QLabel>(QStringLiteral("lblAdr"), 0)->text(), QStringLiteral("12"));
        if (!programming_on) // a write ends with programming off
            click_main_button("btn1");
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 41), 121);
        QCOMPARE(link_->sim.value(module_, 10), 31);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            QCOMPARE(link_->sim.value(module_, it.key()), it.value());
    }

    // The fade time typed, not left: an expert cell of another LNCV leaves it to
    // the box, which Tab or the write takes; a cell of LNCV 10 itself is shown.
    void typedFadeTimeOverExpertCells_data()
    {
        QTest::addColumn<Lncvs>("cells");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown"); // the box on the way back
        QTest::addColumn<int>("stored");    // LNCV 10 in the module
        for (const char *how : {"Tab", "write"})
            QTest::addRow("soft fade bits set, %s", how) << Lncvs{{8, 5}} << how << "2" << 62;
        QTest::newRow("fade time set") << Lncvs{{10, 100}} << "write"
                                       << "3,2" << 100;
        QTest::newRow("fade time and soft fade bits set") << Lncvs{{8, 5}, {10, 100}} << "write"
                                                          << "3,2" << 100;
    }
    void typedFadeTimeOverExpertCells()
    {
        QFETCH(Lncvs, cells);
        QFETCH(QString, how);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        program_and_read();
        auto *fade = page_control<QLineEdit>(QStringLiteral("txtUeberblend"));
        QVERIFY(fade);
        ui::clear_shown();
        retype_box(fade, QStringLiteral("2"));
        expert_view_setting(cells);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(keyboard(), fade);
        QCOMPARE(fade->text(), shown);
        QVERIFY(Program::messages().isEmpty()); // the way back raised no message

        if (how == QLatin1String("Tab")) {
            tab_on();
            QCOMPARE(fade->text(), QStringLiteral("1,984"));
        }
        click_main_button("btn4");
        QVERIFY(Program::messages().isEmpty());
        QCOMPARE(link_->sim.value(module_, 10), stored);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it.key() != 10)
                QCOMPARE(link_->sim.value(module_, it.key()), it.value());
    }

    // Output 1's own LNCVs set in the expert view: the editor shows them, the
    // kind and address it decodes to, not what was chosen and typed before.
    void outputEditorShowsItsChangedLncvs()
    {
        program_and_read();
        click_on_page(QStringLiteral("cmdEinstell"), 0);
        click_on_page(QStringLiteral("optFunktion"), 0); // "Weiche"
        auto *turnout = page_control<QLineEdit>(QStringLiteral("txtWeichEin"));
        QVERIFY(turnout);
        ui::clear_shown();
        retype_box(turnout, QStringLiteral("12"));
        // Switched output at 123, on for state 0.
        expert_view_setting({{21, 1230}, {41, 1231}});
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(current_form_tag, QStringLiteral("743102"));
        QVERIFY(page_control<QAbstractButton>(QStringLiteral("optFunktion"), 1)->isChecked());
        QVERIFY(!page_control<QAbstractButton>(QStringLiteral("optFunktion"), 0)->isChecked());
        QVERIFY(!page_control<QGroupBox>(QStringLiteral("fraFunktion"), 0)->isVisible());
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtSchaltAdr"))->text(), QStringLiteral("123"));
        QVERIFY(Program::messages().isEmpty());
    }

    // 75400's position table, a window of its own: its time step typed (stored
    // with each key), then the expert view. Where LNCV 51 was set there, the
    // box shows it on the way back, before the table is activated again.
    void positionTableFollowsItsLncv_data()
    {
        QTest::addColumn<Lncvs>("cells");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored"); // LNCV 51 in the module
        QTest::newRow("time step set") << Lncvs{{51, 40}} << QLocale().toString(40 * 0.012, 'g', 6) << 40;
        QTest::newRow("servo 2's time step set") << Lncvs{{52, 7}} << "25" << 25;
    }
    void positionTableFollowsItsLncv()
    {
        QFETCH(Lncvs, cells);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        // Servo 1 in table mode, 24 ms between the values.
        const int servo = link_->sim.add_module(7540, 12, {{47, 1}, {51, 2}});
        const auto neighbour = link_->sim.module(module_).lncvs;
        QVERIFY(Program::pick(QStringLiteral("75400")));
        QLineEdit *address = module_address_box();
        click_box(address);
        QTest::keyClicks(address, QStringLiteral("12"));
        click_main_button("btn1");
        click_main_button("btn3");
        QCOMPARE(lncv_values[51], 2);
        click_on_page(QStringLiteral("cmdTabelle"), 470);
        QWidget *table = shown_window(QStringLiteral("frmServoTabelle"));
        QVERIFY(table);
        // The user clicks into the table's window: the window system activates it.
        QApplication::setActiveWindow(table);
        QVERIFY(QTest::qWaitForWindowActive(table));
        auto *step = table->findChild<QLineEdit *>(QStringLiteral("txtZeit"));
        QVERIFY(step);
        ui::clear_shown();
        retype_box(step, QStringLiteral("25"));
        QCOMPARE(lncv_values[51], 25);

        // The menu bar clicked: the main window is active.
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        expert_view_setting(cells);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(current_form_tag, QStringLiteral("75400"));
        QCOMPARE(step->text(), shown);
        QCOMPARE(table->focusWidget(), step);
        QVERIFY(Program::messages().isEmpty());

        click_main_button("btn4");
        QCOMPARE(link_->sim.value(servo, 51), stored);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            QCOMPARE(link_->sim.value(servo, it.key()), it.value());
        QCOMPARE(link_->sim.module(module_).lncvs, neighbour);
    }

    // A file opened over changed values: whatever the save question got, the
    // page shows the file's values and its title the file's name, and a view
    // switch after it asks nothing. Yes saves first and, with programming on,
    // writes the module.
    void openedFileShowsInThePage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("module"); // LNCV 10 in the module after the open
        QTest::newRow("Ja") << int(ui::Yes) << 219;
        QTest::newRow("Nein") << int(ui::No) << 31;
    }
    void openedFileShowsInThePage()
    {
        QFETCH(int, answer);
        QFETCH(int, module);
        program_and_read();
        auto *fade = page_control<QLineEdit>(QStringLiteral("txtUeberblend"));
        QVERIFY(fade);
        const QString a1 = p_->env->dir() + QStringLiteral("/a1.lcv");
        const QString a5 = p_->env->dir() + QStringLiteral("/a5.lcv");
        retype_box(fade, QStringLiteral("2"));
        tab_on();
        p_->answer(Script{{}, {a1}});
        QTest::keyClick(keyboard(), Qt::Key_S, Qt::ControlModifier); // "Speichern" asks for the name
        QCOMPARE(parse_lncv_bytes(file_bytes(a1)).values[10], 62);
        // Opened under another name than the title holds.
        const QString copy = p_->env->dir() + QStringLiteral("/kopie.lcv");
        QVERIFY(QFile::copy(a1, copy));
        retype_box(fade, QStringLiteral("7"));
        tab_on();
        QCOMPARE(fade->text(), QStringLiteral("7,008"));

        p_->answer(Script{{answer}, answer == ui::Yes ? QStringList{a5, copy} : QStringList{copy}});
        ui::clear_shown();
        QTest::keyClick(keyboard(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(Program::messages().size(), 1); // the save question
        if (answer == ui::Yes)
            QCOMPARE(parse_lncv_bytes(file_bytes(a5)).values[10], 219);
        QCOMPARE(link_->sim.value(module_, 10), module);

        QCOMPARE(lncv_values[10], 62);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74310"));
        QCOMPARE(fade->text(), QStringLiteral("1,984"));
        QCOMPARE(active_editor_page()->parentWidget()->windowTitle(), copy);

        ui::clear_shown();
        expert_view_and_back();
        QVERIFY2(Program::messages().isEmpty(), qPrintable(Program::messages().value(0).text));
        QVERIFY(article_open);
        QCOMPARE(active_editor_page()->objectName(), QStringLiteral("frm74310"));
        QCOMPARE(page_control<QLineEdit>(QStringLiteral("txtUeberblend"))->text(), QStringLiteral("1,984"));
    }
};

QTEST_MAIN(TestViewSwitchE2E)
#include "tst_view_switch_e2e.moc"
