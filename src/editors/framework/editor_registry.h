#pragma once
// Editor windows by name: each editor family registers its windows (name, tag,
// factory, fill routine) when the start-up sequence registers the families.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class EditorForm;
class QWidget;

using FillRoutine = void (*)();

struct EditorRegistration {
    QString window;                       // objectName, "frm72140"
    QString tag;                          // stored in current_form_tag on activation, "72140"
    std::function<EditorForm *()> create; // a new, not yet loaded window
    FillRoutine fill = nullptr;           // family fill routine run on activation
};

// Adds or replaces the registration of reg.window.
void register_editor(const EditorRegistration &reg);
// nullptr when the window is not registered.
const EditorRegistration *editor_registration(const QString &window);
bool editor_registered(const QString &window);
// Every registered window name, sorted.
class QSize;
QStringList registered_editor_windows();
// The room the largest registered window needs to show without scroll bars
// (made and dropped again for the measure; none is loaded).
QSize largest_editor_size();

// The loaded instance of the window, or a new one whose load step has run;
// nullptr when the window is not registered.
EditorForm *editor_form(const QString &window);
// The loaded instance, nullptr when there is none.
EditorForm *loaded_editor_form(const QString &window);
QList<EditorForm *> loaded_editor_forms();
// Drops the hold on every editor window: hidden ones are deleted, visible ones
// stay open; a window asked for later is created afresh.
void forget_editor_forms();

// Shows the window maximised as a child of the main window's MDI area and
// activates it (its activate step runs when it was not the active page).
void show_editor_form(EditorForm *form);
// Hides the window (page switch); it stays loaded.
void hide_editor_form(EditorForm *form);
// While one lives, a view hidden and shown again (the expert view and back) is
// only looked away from: where the LNCVs the box holding the keyboard stands for
// did not change meanwhile (fb::stands_for), it keeps what the user typed there
// over its refill.
class ViewSwitch
{
public:
    ViewSwitch();
    ~ViewSwitch();
    ViewSwitch(const ViewSwitch &) = delete;
    ViewSwitch &operator=(const ViewSwitch &) = delete;
};
// Whether a view is being switched for another (the expert view and back).
bool view_switch_under_way();
// Closes the window as the user would: close request and close steps run.
// Returns false when the closing was cancelled.
bool close_editor_form(EditorForm *form);

// The editor page activated last that is still shown; works under a modal
// dialog and offscreen. nullptr when none.
EditorForm *active_editor_page();
// The main window's active child: the active editor page, else the current
// MDI child (also while another window is active); nullptr when none.
QWidget *active_child_window();
// The active child window and its frame in the main window's area enabled or not.
void set_active_child_enabled(bool enabled);
// A control by name and index on the active editor page; nullptr when there is
// no page or no such control.
QWidget *find_control(const QString &name, int index = -1);
template <class T> T *find_control_as(const QString &name, int index = -1)
{
    return qobject_cast<T *>(find_control(name, index));
}

// The refill of the active editor page after new values came in (read, write,
// file open): the page returns to its load state, then the family fill routine
// registered for it runs, or its own fill; the expert grid while the expert
// table is shown.
void fill_current_editor();
// The one way values reach the page shown once it is shown: its fill for what
// is held. Given what was held before (a leave, a command such as the write,
// which may set a refused value back to the module's), the tabs in front and
// the entry the keyboard is in stay whole as the user has it where its LNCVs
// hold what they held before. Without (a read, a file opened) the page is shown
// afresh and keeps no entry; where the fill hides or disables the control
// holding the keyboard, the keyboard goes to the page's next control.
struct LncvTable;
void refill_current_editor(const LncvTable *before);
// A window of the page shown (the servo's position table) refilled, or coming
// back to the user: the same door, with the window's own fill; before is what
// the LNCVs held when the user last had it.
void refill_page_window(QWidget *window, const std::function<void()> &fill, const LncvTable &before);
// New values came in: every loaded editor page refills on its next activation
// (the page shown is refilled at once through fill_current_editor).
void refill_editors_on_activation();
