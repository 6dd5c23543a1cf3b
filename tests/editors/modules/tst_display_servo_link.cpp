// Boxes of the display and servo editors left after typing, over the real link:
// the module read with the toolbar, a number typed (or pasted) and the box left
// with Tab, then the toolbar's write and "LNCV-Datei speichern unter...". The box
// shows exactly what the fill shows, and the module and the file get that value;
// a number the box refuses leaves the value the module held.
#include "mainwindow/command_fixture.h"

#include "editors/modules/servo/servo_editor.h"
#include "link/lncv_file.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

using namespace cmdtest;

using Values = QMap<int, int>;
Q_DECLARE_METATYPE(Values)

namespace
{

// The tab of the page's tab control that holds the widget, clicked as the user does.
void click_tab_of(QWidget *w)
{
    for (QWidget *page = w; page && page->parentWidget(); page = page->parentWidget()) {
        auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
        if (!tabs || tabs->indexOf(page) < 0)
            continue;
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(page)).center());
        QCOMPARE(tabs->currentWidget(), page);
    }
}

// Types text over the box's text, or pastes it.
void enter(QLineEdit *box, const QString &text, bool paste)
{
    if (!paste) {
        retype_box(box, text);
        return;
    }
    click_box(box);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestDisplayServoLink : public QObject, ProgramOnSim
{
    Q_OBJECT

    int module_ = -1;

    // The article picked, module 3 with these values read with the toolbar.
    void read_module(const QString &article, int code, const Values &values)
    {
        module_ = link_->sim.add_module(code, 3, values);
        QVERIFY(Program::pick_and_program(article, QStringLiteral("3")));
        link_timings.tries = 2;
        click_main_button("btn3");
        QVERIFY(!values_modified);
    }

    // The toolbar's write, then the values saved under a new name: what the module
    // and the file hold for lncv.
    std::pair<int, int> written_and_saved(int lncv)
    {
        click_main_button("btn4");
        const int written = link_->sim.value(module_, lncv);
        const QString path = p_->env->dir() + QStringLiteral("/saved.lcv");
        p_->answer(Script{{}, {path}});
        pick_menu_item(menu_item(QStringLiteral("mnuDatei_30")));
        const LncvFileContent saved = parse_lncv_bytes(file_bytes(path));
        return {written, saved.error.isEmpty() ? saved.values[lncv] : -1};
    }

private slots:
    void init() { start_active(); }
    void cleanup() { stop(); }

    void boxLeft_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("code");
        QTest::addColumn<Values>("module");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("lncv");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        // The fill shows a rotation time of 0 as "0", whatever the box's leaving step shows.
        QTest::newRow("75400 rotation time emptied")
            << "75400" << 7540 << Values{{25, 50}} << "txtUmlauf_25" << 25 << "" << false << "0" << 0;
        QTest::newRow("75400 rotation time 0")
            << "75400" << 7540 << Values{{25, 50}} << "txtUmlauf_25" << 25 << "0" << false << "0" << 0;
        // Refused by the key step ("-") or cut by the leaving step: the module's value stays.
        QTest::newRow("75400 rotation time 256")
            << "75400" << 7540 << Values{{25, 50}} << "txtUmlauf_25" << 25 << "256" << false << "50" << 50;
        QTest::newRow("75400 address 2049")
            << "75400" << 7540 << Values{{1, 10}} << "txtAdr1_1" << 1 << "2049" << false << "10" << 10;
        QTest::newRow("75400 position 456")
            << "75400" << 7540 << Values{{2, 100}} << "txtpos1_2" << 2 << "456" << false << "100" << 100;
        QTest::newRow("75400 feedback 5000")
            << "75400" << 7540 << Values{{31, 40}} << "txtRueck_31" << 31 << "5000" << false << "40" << 40;
        QTest::newRow("75400 delay 0") << "75400" << 7540 << Values{{61, 7}} << "txtVerz_61" << 61 << "0" << false
                                       << "-" << kNoValue;
        // 74350, memory 4 showing 8 accessories from 100.
        const Values memory{{7, 5}, {8, 100}};
        QTest::newRow("74350 value 0") << "74350" << 7435 << memory << "txtAdr_3" << 8 << "0" << false << "0" << 0;
        QTest::newRow("74350 value emptied") << "74350" << 7435 << memory << "txtAdr_3" << 8 << "" << false << "0" << 0;
        QTest::newRow("74350 value 2049")
            << "74350" << 7435 << memory << "txtAdr_3" << 8 << "2049" << false << "100" << 100;
        QTest::newRow("74350 minute emptied")
            << "74350" << 7435 << Values{{39, 30}} << "txtMinute" << 39 << "" << false << "0" << 0;
        QTest::newRow("74350 hour 24") << "74350" << 7435 << Values{{38, 5}} << "txtStunde" << 38 << "24" << false
                                       << "5" << 5;
        QTest::newRow("74350 brightness 300")
            << "74350" << 7435 << Values{{41, 128}} << "txtHell" << 41 << "300" << false << "128" << 128;
        QTest::newRow("74340 start 99999")
            << "74340" << 7434 << Values{{17, 200}} << "txtStart" << 17 << "99999" << false << "200" << 200;
    }
    void boxLeft()
    {
        QFETCH(QString, article);
        QFETCH(int, code);
        QFETCH(Values, module);
        QFETCH(QString, box);
        QFETCH(int, lncv);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        read_module(article, code, module);
        auto *edit = page_control<QLineEdit>(box);
        QVERIFY2(edit, qPrintable(box));
        click_tab_of(edit);
        enter(edit, paste ? typed + QStringLiteral("abc") : typed, paste);
        tab_away();
        QCOMPARE(edit->text(), shown);
        QCOMPARE(lncv_values[lncv], stored);
        const auto [written, saved] = written_and_saved(lncv);
        QCOMPARE(written, stored == kNoValue ? module.value(lncv) : stored);
        QCOMPARE(saved, stored);
        QCOMPARE(edit->text(), shown);
    }

    // The position table's time step, typed or pasted with letters behind the number,
    // each entry left with Tab: once left the box shows the step stored and the label
    // the seconds it stands for, as activation shows them; the write and the file get
    // that step. A step the box turns into "-" (0, above 255) is refused: the step held
    // before it stays, the module's 30 or one typed and left before.
    void timeStep_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::addColumn<double>("seconds");
        QTest::newRow("12abc typed") << QStringList{"12abc"} << false << "12" << 12 << 0.144;
        QTest::newRow("12abc pasted") << QStringList{"12abc"} << true << "12" << 12 << 0.144;
        QTest::newRow("0 refused") << QStringList{"0"} << false << "30" << 30 << 0.36;
        QTest::newRow("256 refused") << QStringList{"256"} << false << "30" << 30 << 0.36;
        QTest::newRow("7, then 300 refused") << QStringList{"7", "300"} << false << "7" << 7 << 0.084;
        QTest::newRow("7, then 0 refused") << QStringList{"7", "0"} << false << "7" << 7 << 0.084;
    }
    void timeStep()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, paste);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        QFETCH(double, seconds);
        read_module(QStringLiteral("75400"), 7540, {{47, 1}, {51, 30}});
        QTest::mouseClick(page_control(QStringLiteral("cmdTabelle"), 470), Qt::LeftButton);
        ServoTableWindow *table = servo_table_window();
        QVERIFY(table);
        // The user brings the table window to the front.
        QApplication::setActiveWindow(table);
        QVERIFY(QTest::qWaitForWindowActive(table));
        auto *step = table->findChild<QLineEdit *>(QStringLiteral("txtZeit"));
        auto *label = table->findChild<QLabel *>(QStringLiteral("lblZeit"));
        QVERIFY(step && label);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString typed = entries.at(i);
            if (paste) {
                enter(step, typed, true);
            } else {
                click_box(step);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), typed);
            }
            // A refused step gives way to the held one at once, not only on leaving.
            if (i == entries.size() - 1)
                QCOMPARE(lncv_values[51], stored);
            tab_away();
        }
        QCOMPARE(step->text(), shown);
        const QString held = get_text(7912) + QLocale().toString(seconds, 'g', 6);
        QCOMPARE(label->text(), held);
        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        const auto [written, saved] = written_and_saved(51);
        QCOMPARE(written, stored);
        QCOMPARE(saved, stored);
        QCOMPARE(label->text(), held);
    }

    // 12 typed into the position table's time step, another window, then back to
    // the table with a click on its label: the box is as the user left it, and 3
    // typed next goes on with the number. Where the values changed meanwhile (a
    // file opened, the module read), the table is shown afresh: the step in
    // seconds, selected, which the 3 replaces. The write sends what the box shows.
    void timeStepBackInTheTable_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<double>("afresh"); // the seconds the box shows selected, 0: as left
        QTest::addColumn<QString>("shown"); // the box after the 3
        QTest::addColumn<int>("stored");
        QTest::newRow("a click into the servo editor") << "servo editor" << 0.0 << "123" << 123;
        QTest::newRow("another window") << "another window" << 0.0 << "123" << 123;
        QTest::newRow("a file opened") << "file" << 0.48 << "3" << 3;
        QTest::newRow("the module read") << "read" << 0.36 << "3" << 3;
    }
    void timeStepBackInTheTable()
    {
        QFETCH(QString, road);
        QFETCH(double, afresh);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        read_module(QStringLiteral("75400"), 7540, {{47, 1}, {51, 30}});
        QTest::mouseClick(page_control(QStringLiteral("cmdTabelle"), 470), Qt::LeftButton);
        QPointer<ServoTableWindow> table = servo_table_window();
        QVERIFY(table);
        QApplication::setActiveWindow(table);
        QVERIFY(QTest::qWaitForWindowActive(table));
        auto *step = table->findChild<QLineEdit *>(QStringLiteral("txtZeit"));
        QVERIFY(step);
        click_box(step);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QCOMPARE(step->text(), QStringLiteral("12"));
        QCOMPARE(lncv_values[51], 12);

        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        if (road == QLatin1String("servo editor")) {
            click_box(page_control<QLineEdit>(QStringLiteral("txtUmlauf"), 25));
        } else if (road == QLatin1String("another window")) {
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        } else if (road == QLatin1String("file")) {
            LncvTable file = lncv_values;
            file[51] = 40;
            const QString path = p_->env->dir() + QStringLiteral("/other.lcv");
            put_file(path, lncv_file_bytes(file, QStringLiteral("Servo"), 7540));
            if (QTest::currentTestFailed())
                return;
            p_->answer(Script{{}, {path}, ui::No});
            pick_menu_item(menu_item(QStringLiteral("mnuDatei_10")));
            QCOMPARE(lncv_values[51], 40);
        } else {
            click_main_button("btn3");
            QCOMPARE(lncv_values[51], 30);
        }
        QVERIFY(table);

        // The window manager activates the table on the click.
        QApplication::setActiveWindow(table);
        QVERIFY(QTest::qWaitForWindowActive(table));
        QTest::mouseClick(table->findChild<QLabel *>(QStringLiteral("lblZeit")), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), step);
        if (afresh > 0) {
            QCOMPARE(step->text(), QLocale().toString(afresh, 'g', 6));
            QCOMPARE(step->selectedText(), step->text());
        } else {
            QCOMPARE(step->text(), QStringLiteral("12"));
            QVERIFY(!step->hasSelectedText());
            QCOMPARE(step->cursorPosition(), 2);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QCOMPARE(step->text(), shown);
        QCOMPARE(lncv_values[51], stored);

        QApplication::setActiveWindow(main_window());
        QVERIFY(QTest::qWaitForWindowActive(main_window()));
        click_main_button("btn4");
        QCOMPARE(link_->sim.value(module_, 51), stored);
        QCOMPARE(step->text(), shown);
    }
};

QTEST_MAIN(TestDisplayServoLink)
#include "tst_display_servo_link.moc"
