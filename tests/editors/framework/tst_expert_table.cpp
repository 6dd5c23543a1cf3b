// The expert table frmTabelle: grid layout, cell mapping, filling, tooltips,
// the floating cell editor with its navigation, value limits and messages.
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/unload_forms.h"
#include "mainwindow/article_choice.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/catalogue.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "support/test_env.h"
#include "support/toolbar_fixture.h"
#include "support/user_input.h"
#include "texts/texts.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolTip>
#include <QtTest>

// Drives the expert table through its own widgets and compares what the grid, the edit box and the
// global LNCV arrays hold afterwards. A test usually sets the layout flag, calls open() to bring
// the table up with known values, then sends clicks and keys to the grid and its edit box. Results
// are read back from lncv_values, the cell texts and the recorded messages. The arrays, lncv_count
// and the view flags are shared globals, so init() resets the state that the tests depend on. The
// usual start value 66666 lies above the highest valid value and is shown as 0, which makes an
// unwanted store of the shown text visible.
class TestExpertTable : public QObject
{
    Q_OBJECT
    TestEnv *env_ = nullptr;

    // Borrowed from the active editor page, not owned. It is set by open() or by a test's own
    // lookup, and grid() and editor() use it unchecked, so neither may be called before that.
    ExpertTable *table_ = nullptr;
    QTableWidget *grid() const { return table_->grid(); }
    QLineEdit *editor() const { return table_->cell_editor(); }

    // Opens the table as the article's own editor, with values read for 0..count.
    void open(const QString &article, int count, int value = 66666)
    {
        set_article_text(article);
        cmbArtikel_click();
        table_ = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table_);
        // The count and the values are set once the page is up. A test that is about the count at
        // the moment of opening therefore has to open the page itself, as
        // firstActivationLeavesCellsEmpty() does.
        lncv_count = count;
        // Both arrays get the same value, so the table starts out unmodified. The loop includes
        // count itself because numbering starts at 0: a count of 25 fills 26 entries.
        for (int i = 0; i <= count; ++i)
            lncv_values[i] = lncv_values_read[i] = value;
        // Opening the page may leave the cells without items, so they are filled again now that
        // the arrays hold the test's values.
        table_->fill_expert_grid();
        update_modified_state();
    }
    QString cell(int row, int col) const
    {
        QTableWidgetItem *it = grid()->item(row - 1, col - 1);
        return it ? it->text() : QStringLiteral("<none>");
    }
    // Selects the old text first, so the new one replaces it; an empty text becomes a Backspace on
    // that selection. The characters go in one key at a time, so "65536" passes through 6, 65, 655
    // and 6553 before it is complete. The edit box still stands over the cell afterwards.
    void type_in(int row, int col, const QString &text)
    {
        table_->click_cell(row, col);
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(editor(), text);
    }
    // A left click where the user sees the cell: on the edit box when it stands there.
    void click_on_cell(int row, int col) { click_table_cell(grid(), row - 1, col - 1); }
    // Digits typed to whatever has the keyboard, once it is the table's edit box.
    void type_at_once(const QString &digits)
    {
        // Waits for the focus instead of setting it, since whether the keyboard gets there by
        // itself is what the callers test. Nothing is selected here either, unlike in type_in(),
        // so the digits show what selection the table left.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(editor()), 20000);
        QVERIFY(editor()->isVisible());
        QTest::keyClicks(QApplication::focusWidget(), digits);
    }

private slots:
    void init()
    {
        // The environment is created before the main window and deleted after it in cleanup().
        env_ = new TestEnv;
        MainWindow *mw = ensure_main_window();
        install_article_choice();
        mw->show();
        QApplication::setActiveWindow(mw);
        // The focus checks go through QApplication::focusWidget(), which needs an active window of
        // this program.
        QVERIFY(QTest::qWaitForWindowActive(mw));
        // These flags are globals, and init() runs before each data row as well, so a row that set
        // expert10 or expert does not pass it on to the next.
        expert = expert10 = Mflag_tabelle = false;
        programming_on = article_open = values_modified = expert_view = false;
        current_article_code = 0;
        reset_lncv_values();
        ui::clear_shown();
        // Messages are answered with OK unless a test installs its own responder, as the close
        // tests do to answer Cancel.
        ui::set_responder({[](const ui::Shown &) { return int(ui::Ok); }, {}});
    }
    void cleanup()
    {
        destroy_main_window();
        forget_editor_forms();
        ui::clear_responder();
        table_ = nullptr;
        delete env_;
    }

    // Both layouts end with the row headed 2040: row 205 starts at 204 * 10 and row 103 at 102 *
    // 20. LNCV 2048 has a cell in both, with a few cells left over after it.
    void layout_data()
    {
        QTest::addColumn<bool>("ten");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("10 per row") << true << 10 << 205;
        QTest::newRow("20 per row") << false << 20 << 103;
    }
    void layout()
    {
        QFETCH(bool, ten);
        QFETCH(int, columns);
        QFETCH(int, rows);
        expert10 = ten;
        open(QStringLiteral("99990"), 25);
        QCOMPARE(grid()->columnCount(), columns);
        QCOMPARE(grid()->rowCount(), rows);
        QCOMPARE(grid()->horizontalHeaderItem(0)->text(), QStringLiteral("0"));
        QCOMPARE(grid()->horizontalHeaderItem(columns - 1)->text(), QString::number(columns - 1));
        QCOMPARE(grid()->verticalHeaderItem(0)->text(), QStringLiteral("0"));
        QCOMPARE(grid()->verticalHeaderItem(1)->text(), QString::number(columns));
        QCOMPARE(grid()->verticalHeaderItem(rows - 1)->text(), QStringLiteral("2040"));
        QCOMPARE(grid()->findChild<QLabel *>(QStringLiteral("lblCorner"))->text(), QStringLiteral("CV"));
        // A column is never narrower than 615 twips and shows a five-digit value whole.
        const int width = grid()->columnWidth(columns - 1);
        // At 15 twips to the pixel, 615 twips are 41 pixels. The two checks after it ask for the
        // widest texts to fit with more than 6 pixels to spare.
        QVERIFY(width >= 615 / 15);
        QVERIFY(grid()->fontMetrics().horizontalAdvance(QStringLiteral("65535")) + 6 < width);
        QVERIFY(grid()->fontMetrics().horizontalAdvance(QStringLiteral("2040")) + 6 <
                grid()->verticalHeader()->width());
    }

    // The number is (row - 1) * columns + (col - 1). Row 3, column 5 in tens gives 2 * 10 + 4 =
    // 24; row 103, column 20 in twenties gives 102 * 20 + 19 = 2059.
    void cellMapping_data()
    {
        QTest::addColumn<bool>("ten");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("lncv");
        QTest::newRow("10: first") << true << 1 << 1 << 0;
        QTest::newRow("10: row 3 col 5") << true << 3 << 5 << 24;
        QTest::newRow("10: last") << true << 205 << 10 << 2049;
        QTest::newRow("20: first") << false << 1 << 1 << 0;
        QTest::newRow("20: row 2 col 1") << false << 2 << 1 << 20;
        QTest::newRow("20: last") << false << 103 << 20 << 2059;
    }
    void cellMapping()
    {
        QFETCH(bool, ten);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, lncv);
        expert10 = ten;
        open(QStringLiteral("99990"), 10);
        QCOMPARE(table_->lncv_at(row, col), lncv);
        table_->click_cell(row, col);
        QCOMPARE(table_->current_lncv(), lncv);
        QVERIFY(editor()->isVisible());
        // visualRect() is in viewport coordinates, so the edit box must be positioned in those too
        // in order to cover its cell exactly.
        QCOMPARE(editor()->geometry(), grid()->visualRect(grid()->model()->index(row - 1, col - 1)));
    }

    void fill()
    {
        expert10 = true;
        open(QStringLiteral("99990"), 25, 7);
        // Values on and beyond both limits: 0 and 65535 are shown as they are, while -3, 65536 and
        // 66666 all appear as 0. The fill changes only the display, so a shown 0 does not mean
        // that the LNCV holds 0.
        lncv_values[1] = 0;
        lncv_values[2] = -3;
        lncv_values[3] = 65535;
        lncv_values[4] = 65536;
        lncv_values[5] = 66666;
        table_->fill_expert_grid();
        QCOMPARE(cell(1, 1), QStringLiteral("7"));
        QCOMPARE(cell(1, 2), QStringLiteral("0"));
        QCOMPARE(cell(1, 3), QStringLiteral("0"));
        QCOMPARE(cell(1, 4), QStringLiteral("65535"));
        QCOMPARE(cell(1, 5), QStringLiteral("0"));
        QCOMPARE(cell(1, 6), QStringLiteral("0"));
        QCOMPARE(cell(3, 6), QStringLiteral("7"));      // LNCV 25
        QCOMPARE(cell(3, 7), QStringLiteral("<none>")); // LNCV 26 stays empty
    }

    // A read or a file load while the edit box stands over a cell: the box shows
    // the new value, and typing replaces that one.
    void fillRefreshesTheCellEditor()
    {
        expert10 = true;
        open(QStringLiteral("99990"), 20, 5);
        table_->click_cell(1, 3);
        QCOMPARE(editor()->text(), QStringLiteral("5"));
        lncv_values[2] = 9;
        fill_current_editor();
        QCOMPARE(cell(1, 3), QStringLiteral("9"));
        QCOMPARE(editor()->text(), QStringLiteral("9"));
        QTest::keyClick(editor(), Qt::Key_Right); // the arrows still move from this cell
        QCOMPARE(table_->current_lncv(), 3);
    }

    // Whether opening alone fills the cells depends on lncv_count at that moment: with 30 the
    // first cell has no item, with 255 it shows 0 at once. open() would hide the difference,
    // because it sets the count later and fills the grid itself.
    void firstActivationLeavesCellsEmpty_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("small module") << 30 << "<none>";
        QTest::newRow("255 LNCVs or more") << 255 << "0";
    }
    void firstActivationLeavesCellsEmpty()
    {
        QFETCH(int, count);
        QFETCH(QString, first);
        lncv_count = count;
        set_article_text(QStringLiteral("99990"));
        cmbArtikel_click();
        table_ = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table_);
        QVERIFY(expert_view);
        QCOMPARE(cell(1, 1), first);
        QCOMPARE(table_->windowTitle(), QStringLiteral("99990")); // no editor page before it
        QVERIFY(env_->log_text().contains(QStringLiteral("TABELLE: OG= ") + QString::number(count)));
        fill_current_editor(); // what a module read does
        QCOMPARE(cell(1, 1), QStringLiteral("0"));
    }

    // The pointer rests on row 3, column 5, which is LNCV 24 in tens. A count of 24 still includes
    // it, a count of 23 does not.
    void tooltip_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tip");
        QTest::newRow("valid") << 24 << "Aktuelle CV: 24";
        QTest::newRow("beyond") << 23 << "Ungültige CV: 24";
    }
    void tooltip()
    {
        QFETCH(int, count);
        QFETCH(QString, tip);
        expert10 = true;
        open(QStringLiteral("99990"), count);
        // The model counts from 0, so index (2, 4) is row 3, column 5.
        const QPoint p = grid()->visualRect(grid()->model()->index(2, 4)).center();
        QMouseEvent move(QEvent::MouseMove, p, grid()->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grid()->viewport(), &move);
        QCOMPARE(grid()->viewport()->toolTip(), tip);
        // Over a header cell no tip shows, over the cell its tip.
        QWidget *header = grid()->horizontalHeader()->viewport();
        const QPoint h(header->width() / 2, header->height() / 2);
        // The viewport still carries the cell's tip from the move before, so this shows that the
        // tip does not leak to the header.
        QHelpEvent help(QEvent::ToolTip, h, header->mapToGlobal(h));
        QApplication::sendEvent(header, &help);
        QVERIFY(QToolTip::text().isEmpty());
        QHelpEvent over(QEvent::ToolTip, p, grid()->viewport()->mapToGlobal(p));
        QApplication::sendEvent(grid()->viewport(), &over);
        QCOMPARE(QToolTip::text(), tip);
    }

    // "shown" is the text of the edit box, "cellText" that of the grid item beneath it, and the
    // two can differ. After a deletion the box stays blank while the LNCV and its cell already
    // hold 0.
    void editing_data()
    {
        QTest::addColumn<QString>("article");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("cellText"); // what the cell shows once the edit box leaves it
        QTest::newRow("highest value") << "99990" << 1 << 3 << "65535" << 65535 << "65535" << 0 << "65535";
        // A refused value is not left in the cell as if it were stored.
        QTest::newRow("above 65535") << "99990" << 1 << 3 << "65536" << 66666 << "" << 7941 << "";
        QTest::newRow("deleted text stores 0") << "99990" << 1 << 3 << "" << 0 << "" << 0 << "0";
        // The cell takes over the typed "-7" as it stands, whereas a fill shows a negative value
        // as 0.
        QTest::newRow("negative kept") << "99990" << 1 << 3 << "-7" << -7 << "-7" << 0 << "-7";
        QTest::newRow("letters filtered") << "99990" << 1 << 3 << "4a2" << 42 << "42" << 0 << "42";
        // Row 14, column 9 is LNCV 13 * 10 + 8 = 138, and row 15, column 10 is LNCV 149. A blocked
        // cell swallows the digit without a message. The row for 81400 types into 138 as well, to
        // show that the block depends on the article.
        QTest::newRow("blocked for 8141") << "81410" << 14 << 9 << "5" << 66666 << "" << 0 << "";
        QTest::newRow("blocked for 8149") << "81490" << 15 << 10 << "5" << 66666 << "" << 0 << "";
        QTest::newRow("free for 8140") << "81400" << 14 << 9 << "5" << 5 << "5" << 0 << "5";
    }
    void editing()
    {
        QFETCH(QString, article);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, message);
        QFETCH(QString, cellText);
        expert = true; // every article goes to the table
        expert10 = true;
        // The count of 200 takes in LNCV 138 and 149, so a digit turned away there is turned away
        // by the block and not by the count.
        open(article, 200);
        const int lncv = table_->lncv_at(row, col);
        type_in(row, col, typed);
        QCOMPARE(lncv_values[lncv], stored);
        QCOMPARE(editor()->text(), shown);
        if (message) {
            QCOMPARE(ui::shown().size(), 1);
            QCOMPARE(ui::shown().first().text, get_text(message));
            QCOMPARE(ui::shown().first().style, ui::OkOnly | ui::Critical);
        } else {
            QVERIFY(ui::shown().isEmpty());
        }
        // Every LNCV was opened with 66666, also as its read value, so any other stored value
        // counts as a change and has to show in the flag and the status panel.
        const bool changed = stored != 66666;
        QCOMPARE(values_modified, changed);
        QCOMPARE(main_window()->status_panel(2), get_text(changed ? 9000 : 9001));
        QCOMPARE(cell(row, col), cellText);
    }

    // Pasting goes round the key filter: only digits and "-" may arrive, blanks
    // and line ends of a copied cell are dropped, anything else leaves the cell as it was.
    void paste_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("message");
        QTest::newRow("number") << "123" << 123 << "123" << 0;
        QTest::newRow("copied cell") << " 42\r\n" << 42 << "42" << 0;
        QTest::newRow("negative") << "-12" << -12 << "-12" << 0;
        // A text with anything but digits and "-" is turned away whole: "12abc" does not become
        // 12, nor "1.5" become 15. The 5 from before stays.
        QTest::newRow("letters") << "abc" << 5 << "5" << 0;
        QTest::newRow("number and letters") << "12abc" << 5 << "5" << 0;
        QTest::newRow("decimal") << "1.5" << 5 << "5" << 0;
        // Far too long for an int, yet it has to be handled as a number above 65535 and not as a
        // bad text. The LNCV then holds 66666, not the 5 it had before, so a refused number does
        // not bring the former value back.
        QTest::newRow("huge") << "99999999999999999999999" << 66666 << "" << 7941;
    }
    void paste()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, message);
        expert10 = true;
        open(QStringLiteral("99990"), 20, 5);
        table_->click_cell(1, 3);
        QGuiApplication::clipboard()->setText(clipboard);
        // With the old text selected, the paste replaces the 5; otherwise "123" would be added to
        // it.
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(lncv_values[2], stored);
        QCOMPARE(editor()->text(), shown);
        QCOMPARE(ui::shown().size(), message ? 1 : 0);
        if (message)
            QCOMPARE(ui::shown().first().text, get_text(message));
    }

    // An edit that came without a key (the context menu's paste, a drop) is
    // stored when the user moves on, not lost.
    void editWithoutKeyStoredOnLeaving_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::newRow("arrow key") << "arrow";
        QTest::newRow("click on another cell") << "click";
        QTest::newRow("closing the table") << "close"; // the save question must see it
    }
    void editWithoutKeyStoredOnLeaving()
    {
        QFETCH(QString, leave);
        expert10 = true;
        open(QStringLiteral("99990"), 20, 5);
        table_->click_cell(1, 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        editor()->selectAll();
        // Calling paste() directly changes the text without any key event, so storing on a key
        // cannot be what saves this edit.
        editor()->paste();
        QCOMPARE(editor()->text(), QStringLiteral("77"));
        if (leave == QLatin1String("click")) {
            QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                              grid()->visualRect(grid()->model()->index(1, 5)).center());
            // Index (1, 5) is LNCV 15, the cell clicked on. It must keep its 5: the pending 77
            // belongs to the cell being left, LNCV 2.
            QCOMPARE(lncv_values[15], 5);
        } else if (leave == QLatin1String("arrow")) {
            QTest::keyClick(editor(), Qt::Key_Right);
            QCOMPARE(lncv_values[3], 5);
        } else {
            // Cancel keeps the table open, so closing reports false and the cells can still be
            // read below. The question itself shows that the pending edit was stored before the
            // check for changes.
            ui::set_responder({[](const ui::Shown &) { return int(ui::Cancel); }, {}});
            QVERIFY(!close_editor_form(table_));
            QCOMPARE(ui::shown().size(), 1);
            QCOMPARE(ui::shown().first().style, ui::YesNoCancel | ui::Question);
        }
        QCOMPARE(lncv_values[2], 77);
        QCOMPARE(cell(1, 3), QStringLiteral("77"));
        QVERIFY(values_modified);
    }

    // However the user gets to a cell, the digits typed next replace its value.
    void digitsReplaceTheCellsValue_data()
    {
        // Every way ends on row 2, column 4, which is LNCV 13 in tens, so the checks at the end
        // hold for all rows.
        QTest::addColumn<QString>("way");
        QTest::newRow("a click") << "click";
        QTest::newRow("a second click on it") << "click twice";
        QTest::newRow("a click on another cell first") << "other cell";
        QTest::newRow("an arrow key") << "arrow";
        QTest::newRow("Enter") << "enter";
    }
    void digitsReplaceTheCellsValue()
    {
        QFETCH(QString, way);
        expert10 = true;
        open(QStringLiteral("99990"), 30, 123);
        if (way == QLatin1String("click") || way == QLatin1String("click twice")) {
            click_on_cell(2, 4);
            // This click lands on the edit box that now stands over the cell. A click in a line
            // edit normally drops the selection, and the digits would then be added to 123 instead
            // of replacing it.
            if (way == QLatin1String("click twice"))
                click_on_cell(2, 4);
        } else if (way == QLatin1String("other cell")) {
            click_on_cell(1, 2);
            click_on_cell(2, 4);
        } else {
            // The arrow starts one cell to the left, at (2, 3), and moves right; Enter starts one
            // cell above, at (1, 4), and moves down.
            click_on_cell(way == QLatin1String("arrow") ? 2 : 1, way == QLatin1String("arrow") ? 3 : 4);
            QTest::keyClick(QApplication::focusWidget(),
                            way == QLatin1String("arrow") ? Qt::Key_Right : Qt::Key_Return);
        }
        type_at_once(QStringLiteral("45"));
        // A failed check inside type_at_once() returns only from that helper, so the test has to
        // stop itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(table_->current_lncv(), 13);
        QCOMPARE(lncv_values[13], 45);
        QCOMPARE(cell(2, 4), QStringLiteral("45"));
        // The cells passed on the way must be untouched: 1 is the other cell clicked first, 3 the
        // start for Enter, 12 the start for the arrow. 14 is the cell to the right of the target.
        for (int i : {1, 3, 12, 14})
            QCOMPARE(lncv_values[i], 123);
    }

    // The table opened as the user opens it has the keyboard in its edit box,
    // over the current cell: digits typed at once replace that cell's value.
    void openedTableTakesDigitsAtOnce_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("double click in the docked list") << "list";
        QTest::newRow("expert view from a module editor") << "menu";
    }
    void openedTableTakesDigitsAtOnce()
    {
        QFETCH(QString, way);
        load_catalogue();
        if (way == QLatin1String("list")) {
            for (int i = 0; i <= 2047; ++i) // values still in memory, which the table shows
                lncv_values[i] = lncv_values_read[i] = 123;
            double_click_article(QStringLiteral("39000"));
        } else {
            set_article_text(QStringLiteral("72140"));
            cmbArtikel_click();
            QVERIFY(active_editor_page());
            // Article 72140 opens a module editor first, so the table can only come from the menu
            // item that follows.
            QVERIFY(!qobject_cast<ExpertTable *>(active_editor_page()));
            menu_item(QStringLiteral("mnuAnsicht_0"))->trigger();
        }
        table_ = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table_);
        type_at_once(QStringLiteral("45"));
        if (QTest::currentTestFailed())
            return;
        // The table is asked for its current cell, because this test is about the keyboard being
        // there at all and not about which cell it starts on.
        const int lncv = table_->current_lncv();
        QCOMPARE(lncv_values[lncv], 45);
        QCOMPARE(cell(grid()->currentRow() + 1, grid()->currentColumn() + 1), QStringLiteral("45"));
        QVERIFY(values_modified);
    }

    // Back in the table from another window or view, the keyboard is in its edit
    // box where the user left it: the next digits go on with the number typed.
    void comingBackToTheTable_data()
    {
        QTest::addColumn<QString>("other");
        QTest::newRow("the module editor's page") << "page";
        QTest::newRow("a window of its own") << "window";
    }
    void comingBackToTheTable()
    {
        QFETCH(QString, other);
        expert10 = true;
        load_catalogue();
        set_article_text(QStringLiteral("72140"));
        cmbArtikel_click();
        menu_item(QStringLiteral("mnuAnsicht_0"))->trigger();
        table_ = qobject_cast<ExpertTable *>(active_editor_page());
        QVERIFY(table_);
        for (int i = 0; i <= lncv_count; ++i)
            lncv_values[i] = lncv_values_read[i] = 123;
        fill_current_editor(); // what a module read does
        click_on_cell(1, 3);
        type_at_once(QStringLiteral("7"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lncv_values[2], 7);
        if (other == QLatin1String("page")) {
            menu_item(QStringLiteral("mnuAnsicht_10"))->trigger();
            QVERIFY(!qobject_cast<ExpertTable *>(active_editor_page()));
            menu_item(QStringLiteral("mnuAnsicht_0"))->trigger();
            // The same page object has to come back: a new table would have lost the cell and the
            // half-typed number.
            QCOMPARE(active_editor_page(), table_);
        } else {
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QApplication::setActiveWindow(main_window());
            QVERIFY(QTest::qWaitForWindowActive(main_window()));
        }
        type_at_once(QStringLiteral("45"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(table_->current_lncv(), 2); // the cell the user left
        // The 45 is added to the 7 already typed. If coming back selected the text, as reaching a
        // cell does, the result would be 45.
        QCOMPARE(lncv_values[2], 745);
        QCOMPARE(cell(1, 3), QStringLiteral("745"));
    }

    void moduleAddressFollowsLncv0_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("address");
        QTest::newRow("stored") << "42" << 42 << "42";
        QTest::newRow("deleted") << "" << 0 << "0";
        // A refused value does not stay behind as the address.
        QTest::newRow("above 65535") << "70000" << 66666 << "";
    }
    void moduleAddressFollowsLncv0()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, address);
        toolbar_address_box()->setText(QStringLiteral("5"));
        expert10 = true;
        open(QStringLiteral("99990"), 20);
        type_in(1, 1, typed);
        QCOMPARE(lncv_values[0], stored);
        QCOMPARE(module_address_text(), address);
    }

    // Left and right run on across row ends: from LNCV 9 at (1, 10) to LNCV 10 at (2, 1) and back.
    // At the first and last cell and at the top and bottom edge the position stays, with no jump
    // to the other end.
    void navigation_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::newRow("right") << int(Qt::Key_Right) << 1 << 3 << 1 << 4;
        QTest::newRow("right wraps") << int(Qt::Key_Right) << 1 << 10 << 2 << 1;
        QTest::newRow("right at the last cell") << int(Qt::Key_Right) << 205 << 10 << 205 << 10;
        QTest::newRow("left") << int(Qt::Key_Left) << 2 << 3 << 2 << 2;
        QTest::newRow("left wraps") << int(Qt::Key_Left) << 2 << 1 << 1 << 10;
        QTest::newRow("left at the first cell") << int(Qt::Key_Left) << 1 << 1 << 1 << 1;
        QTest::newRow("up") << int(Qt::Key_Up) << 2 << 3 << 1 << 3;
        QTest::newRow("up at the top") << int(Qt::Key_Up) << 1 << 3 << 1 << 3;
        QTest::newRow("down") << int(Qt::Key_Down) << 1 << 3 << 2 << 3;
        QTest::newRow("enter") << int(Qt::Key_Return) << 1 << 3 << 2 << 3;
        QTest::newRow("down at the bottom") << int(Qt::Key_Down) << 205 << 3 << 205 << 3;
    }
    void navigation()
    {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        expert10 = true;
        open(QStringLiteral("99990"), 2048, 5);
        table_->click_cell(row, col);
        QTest::keyClick(editor(), Qt::Key(key));
        QCOMPARE(grid()->currentRow() + 1, toRow);
        QCOMPARE(grid()->currentColumn() + 1, toCol);
        QCOMPARE(table_->current_lncv(), table_->lncv_at(toRow, toCol));
        const QString expected = cell(toRow, toCol);
        // With a count of 2048, the last cell, LNCV 2049, has no item, and the edit box has to be
        // empty there.
        QCOMPARE(editor()->text(), expected == QLatin1String("<none>") ? QString() : expected);
        QVERIFY(editor()->hasFocus());
    }

    void movingStoresNothing()
    {
        expert10 = true;
        open(QStringLiteral("99990"), 30); // every value 66666, shown as 0
        table_->click_cell(1, 1);
        // Starting at LNCV 0, the keys lead over 1, 2, 12, 22, 21 and 11, all within the count. If
        // leaving a cell stored the shown text, these would turn from 66666 into 0.
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return, Qt::Key_Left, Qt::Key_Up})
            QTest::keyClick(editor(), k);
        table_->click_cell(2, 5);
        for (int i = 0; i <= 30; ++i)
            QCOMPARE(lncv_values[i], 66666);
        QVERIFY(!values_modified);
        // An edit, then moving on: only the edited cell changed.
        type_in(1, 2, QStringLiteral("9"));
        QTest::keyClick(editor(), Qt::Key_Right);
        QCOMPARE(lncv_values[1], 9);
        QCOMPARE(lncv_values[2], 66666);
    }

    // LNCV 13 is the first one past a count of 12. It is not stored in either case; the flag
    // decides whether a message comes and the box is emptied, or the digit just stays in the box.
    void beyondLncvCount_data()
    {
        QTest::addColumn<bool>("warn");
        QTest::newRow("warnings on") << true;
        QTest::newRow("warnings off") << false;
    }
    void beyondLncvCount()
    {
        QFETCH(bool, warn);
        Mflag_tabelle = warn;
        expert10 = true;
        open(QStringLiteral("99990"), 12);
        type_in(2, 4, QStringLiteral("5")); // LNCV 13
        QCOMPARE(lncv_values[13], 66666);
        if (warn) {
            QCOMPARE(ui::shown().size(), 1);
            QCOMPARE(ui::shown().first().text, get_text(7939) + QStringLiteral("\r\n") + get_text(7940));
            QCOMPARE(ui::shown().first().style, ui::OkOnly | ui::Information);
            QCOMPARE(editor()->text(), QString());
        } else {
            QVERIFY(ui::shown().isEmpty());
            QCOMPARE(editor()->text(), QStringLiteral("5"));
        }
    }

    void cellsBeyondTheTablesAreNeverStored()
    {
        expert10 = true;
        open(QStringLiteral("99990"), 2048);
        // Raised after the fill, so the count no longer keeps LNCV 2049 out and only the table's
        // own upper limit can.
        lncv_count = 4000;                     // whatever a catalogue might say
        type_in(205, 10, QStringLiteral("5")); // LNCV 2049
        QCOMPARE(table_->current_lncv(), 2049);
        // LNCV 2048 is the last one open() filled; the digit typed into the cell after it must not
        // end up there.
        QCOMPARE(lncv_values[2048], 66666);
    }

    // A close question answered with Cancel gives the keyboard back to the
    // table's edit box; a key released in the toolbar's address box whose press
    // went elsewhere (the Enter of a save dialog) stores nothing into LNCV 0.
    void cancelledCloseKeepsTheFocus()
    {
        open(QStringLiteral("39000"), 24);
        // The refused number brings up its message first; the 7 typed next then makes the table
        // modified, without which closing would not ask.
        type_in(1, 3, QStringLiteral("65536"));
        QCOMPARE(ui::shown().size(), 1);
        type_in(1, 4, QStringLiteral("7"));
        QVERIFY(values_modified);
        // The question takes the keyboard from the window, as a real dialog does.
        ui::set_responder({[](const ui::Shown &) {
                               if (QWidget *had = QApplication::focusWidget()) {
                                   QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                                   QApplication::sendEvent(had, &out);
                               }
                               return int(ui::Cancel);
                           },
                           {}});
        QVERIFY(!close_editor_form(table_));
        // Back in the window, the keyboard is in the table's edit box.
        QVERIFY(editor()->isVisible());
        // Asks the window for its focus widget, not the application, so the check holds even while
        // the window is not the active one.
        QCOMPARE(main_window()->focusWidget(), editor());

        QLineEdit *address = module_address_box();
        address->setFocus();
        // Only the release is sent, with no press before it. The complete key clicks below do
        // store, which shows that the box itself works.
        QTest::sendKeyEvent(QTest::KeyAction::Release, address, Qt::Key_Return, '\r', Qt::NoModifier);
        QCOMPARE(lncv_values[0], 66666);
        QTest::keyClicks(address, QStringLiteral("5"));
        QCOMPARE(lncv_values[0], 5);
    }

    void closingEndsTheExpertView()
    {
        open(QStringLiteral("99990"), 10);
        QVERIFY(expert_view);
        QPointer<ExpertTable> t = table_;
        QVERIFY(close_editor_form(t));
        // The page may be deleted only once the event loop runs, so the test waits for the
        // QPointer to become null.
        QTRY_VERIFY(!t);
        QVERIFY(!expert_view);
        QVERIFY(!article_open);
        QVERIFY(!expert_table_in_use);
        // Closing an unedited table must not store the shown 0 over the 66666.
        QCOMPARE(lncv_values[3], 66666);
    }
};

QTEST_MAIN(TestExpertTable)
#include "tst_expert_table.moc"
