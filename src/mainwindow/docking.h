#pragma once
// The two tool panels of the main window, the programming toolbar frmMainBar
// and the article list frmArtikel, float in their own small windows or dock
// into the main window. Placement: 0 floating, 1 docked at the top, 3 docked
// on the left, 4 docked on the right. Where the article list is kept in
// hFormDock / hDockLeft and in the check marks of mnuAnsicht_20/_25/_30.
#include <QDockWidget>
#include <functional>

class QListWidget;

// A dock panel whose title bar is a grip while docked and a caption with a
// close box while floating. A double click on its title bar (or on the panel
// where nothing else takes the click) runs double_clicked.
class DockPanel : public QDockWidget
{
    Q_OBJECT
public:
    DockPanel(const QString &name, QWidget *parent);
    std::function<void()> double_clicked;
    // The user's close: panels dock instead of closing until the program closes.
    std::function<void(bool &cancel)> close_requested;

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void follow_floating(bool floating);
};

// The toolbar: placement 1 docks it at the top, 0 floats it.
void dock_toolbar(int placement);
void align_docked_toolbar(int placement);
int toolbar_placement();

// The article list: 3 left, 4 right, anything else floats it. Sets hFormDock,
// hDockLeft and the three check marks.
void dock_article_list(int placement);
void align_docked_list(int placement);
int article_list_placement();
// After the user moved the list: only the flags and the check marks follow.
void note_list_placement(int placement);
bool article_list_floating();
// Hides or shows the list where it is (its window, or its place in the dock).
void set_article_list_shown(bool shown);
bool article_list_shown();

// Scrolls the item at index (from 1) into view and selects it when select is
// set; an index below 1 or beyond the last item means the last item.
void select_list_item(QListWidget *list, int index, bool select);
