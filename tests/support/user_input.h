#pragma once
// What a user does with the mouse, for widget tests: the events go where the
// user's pointer would be, so focus and selection follow as they do for a user.
#include <functional>

class QAction;
class QLineEdit;
class QModelIndex;
class QPoint;
class QScrollBar;
class QString;
class QTableWidget;

// A left click on the main window's button of that name, which must be there and enabled.
void click_main_button(const char *name);
// A left click on the maximised editor's close box, the last button in the menu bar's corner.
void click_editor_close_box();
// A click and a double click on the article in the article list, docked on the left.
void double_click_article(const QString &article);
// Opens the item's menu with a click on the menu bar and clicks the item.
void pick_menu_item(QAction *item);
// A left click where the user sees the cell (row and column from 0): on the
// widget that stands over it (an edit box), else on the grid's viewport.
void click_table_cell(QTableWidget *grid, int row, int column);
// The grid's scroll bars' arrows, clicked with click_arrow (which says whether
// the bar moved) until the cell is in view; false where it never came into view.
bool scroll_cell_into_view(QTableWidget *grid, const QModelIndex &at,
                           const std::function<bool(QScrollBar *, const QPoint &)> &click_arrow);
// A left click into the middle of the box, and what is due before the user's next key.
void click_box(QLineEdit *box);
// Types text over the box's whole text: a click into the box, Ctrl+A, then the keys
// to the focused widget.
void retype_box(QLineEdit *box, const QString &text);
// Leaves the focused widget with the Tab key.
void tab_away();
// The Tab key as a keyboard gives it: the press to the focused widget, the release
// to the widget the press moved the focus to.
void tab_on();
