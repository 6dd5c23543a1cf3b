#pragma once
// The main window as the lower folders see it: the status panels, the toolbar's
// boxes and buttons, menu items, the pointer, the lamp and the area of the child
// windows. The main window installs its frame when it is created; until then
// (and in tests that install none) every call finds nothing and does nothing.
// Tests may install a frame of their own.
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QObject;
class QWidget;

class MainFrame
{
public:
    virtual ~MainFrame() = default;
    // The window: parent of the program's other top-level windows, its size and place.
    virtual QWidget *window() const { return nullptr; }
    virtual QMdiArea *mdi_area() const { return nullptr; }
    // A menu item or one of the window's own controls by objectName ("mnuAnsicht_20",
    // "cmdAn"); never a control of a child window of the same name.
    virtual QObject *item(const QString &) const { return nullptr; }
    // Panels 1 and 2 of the status bar sbProgrammierung.
    virtual void set_status_panel(int, const QString &) {}
    virtual QString status_panel(int) const { return QString(); }
    // The article box cmbArtikel and the toolbar's module-address box (Text1 of frmMainBar).
    virtual QComboBox *article_box() const { return nullptr; }
    virtual QLineEdit *module_address_box() const { return nullptr; }
    // The toolbar's programming lamp: stopped and dark.
    virtual void stop_lamp() {}
    // The clicks of the programming buttons cmdAn and cmdAus.
    virtual void run_programming_on() {}
    virtual void run_programming_off() {}
    // The hint of a topic in the hint dialog over the main window (while Mflag is on),
    // and text added to what the dialog shows next.
    virtual void show_hint(const QString &, int) {}
    virtual void add_to_hint(const QString &) {}
    virtual void clear_hint() {}
    // The article list window built afresh from the catalogue.
    virtual void rebuild_article_list() {}
};

// The installed frame, or one that has nothing.
MainFrame &main_frame();
// nullptr takes the frame away again.
void install_main_frame(MainFrame *frame);
// What creates the main window where a lower folder needs one (the article box
// filled from the catalogue, an editor shown); the start sequence sets it.
void set_main_frame_factory(std::function<void()> create);
// The installed frame, after running the factory when there is none.
MainFrame &ensure_main_frame();

// Shorthands over the installed frame; names the window does not have are ignored.
void set_status_panel(int panel, const QString &text);
QString status_panel(int panel);
void set_main_item_enabled(const QString &name, bool enabled);
bool main_item_enabled(const QString &name);
void set_menu_checked(const QString &name, bool checked);
bool menu_checked(const QString &name);
// The text of the article box (set without a pick: opens nothing).
QString article_text();
void set_article_text(const QString &text);
// nullptr while the window has no such box.
QLineEdit *module_address_box();
QString module_address_text();
void set_module_address_text(const QString &text);
// Focus into the module-address box; select: its whole text selected.
void focus_module_address(bool select);
// The whole main window; true while there is none.
void set_main_window_enabled(bool enabled);
bool main_window_enabled();
// The busy (hourglass) pointer of the application, and back to normal (the
// main window's own pointer too).
void busy_pointer();
void normal_pointer();
// The main window's own wait pointer, and back to the default one.
void show_main_wait_pointer();
void reset_main_pointer();
// The active child window of the main window's area (nullptr: none).
QMdiSubWindow *active_sub_window();
