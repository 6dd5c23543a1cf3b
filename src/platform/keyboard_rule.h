#pragma once
// Only the user moves the keyboard between the boxes of a window (Tab, Shift+Tab,
// a click, an access key), or the program where one of its own steps does. A
// window activated or deactivated, a menu opened and closed, a popup coming and
// going is no entering or leaving of a box: its steps (the filters installed on
// it) do not run, and text, caret and selection stay as they were. Qt remembers
// each window's focus widget and gives it back when the window is active again.
// A click on nothing (a page, a frame, a label) is no move either. A click on a
// tab, a button's access key and the click that brings a window back are moves:
// the box left runs its leaving step first, and where that keeps the keyboard in
// the box, the tab, the button or the click does nothing.
#include <QEvent>
#include <QPointer>
#include <QString>

class QFocusEvent;
class QWidget;

// A focus change the user or a step of the program made: it enters or leaves.
bool moves_keyboard(const QFocusEvent *event);

// Sent to a widget once all of its leaving step has run (every filter and its own
// handling) and it did not keep the keyboard: what must follow a leave runs on it,
// after whatever the box's own steps stored.
QEvent::Type left_event();

// A widget for which this says true is left without its leaving step (its
// filters): Qt's own handling runs and the leave is told as any other.
void set_leaving_step_skipped(bool (*skipped)(const QWidget *widget));

// While one lives, the focus changes the program makes (a view hidden, a window
// disabled, the keyboard given back) are no moves either.
class QuietFocus
{
public:
    QuietFocus();
    ~QuietFocus();
    QuietFocus(const QuietFocus &) = delete;
    QuietFocus &operator=(const QuietFocus &) = delete;
};

// Where the keyboard is: the widget and, in a text box, its text, caret and selection.
struct KeyboardPlace {
    QPointer<QWidget> widget;
    QString text;
    int cursor = 0;
    int selection_start = -1;
    int selection_length = 0;

    static KeyboardPlace of(QWidget *widget);
};

// A text box that kept the keyboard while steps ran on it: caret and selection
// as they were, or the whole text selected where it was rewritten, so that the
// next key types over it.
void keep_caret(const KeyboardPlace &place);

// A command that may disable, hide or refill the window whose focus widget holds
// the keyboard: when it is done, that widget has it again (without its steps)
// unless the program or the user put it elsewhere meanwhile; a text rewritten
// meanwhile is selected whole.
// A redisplay that moves nothing on purpose (Redisplay) gives the keyboard back
// wherever its steps put it meanwhile.
class KeyboardKept
{
public:
    enum Moves { MayMove, Redisplay };
    explicit KeyboardKept(QWidget *window = nullptr, Moves moves = MayMove);
    ~KeyboardKept();
    KeyboardKept(const KeyboardKept &) = delete;
    KeyboardKept &operator=(const KeyboardKept &) = delete;

private:
    KeyboardPlace place_;
    Moves moves_;
};

// The one place that decides whether the box holding the keyboard may be left.
// A command that takes the values out or moves away asks it before it runs: the
// box's leaving step runs once (asked again for the same text, as a command
// within a command asks, it does not run again) and the box keeps the keyboard,
// with caret and selection. False where the step kept the user in the box: the
// command does not run.
bool box_lets_go(QWidget *box);
// The box box_lets_go is running the leaving step of, nullptr otherwise: its
// entry is not left, since the box keeps the keyboard when the step lets it go.
QWidget *box_let_go_for_command();

// The keyboard that the program's own steps placed in a window not active yet
// (a module window opened at the start, before the window manager or the user
// activates the main window): the window coming active is no move into that
// box, as it is none where the window was already active when the steps ran.
void keyboard_placed_while_inactive(QWidget *window);

// Disables or enables a window, or a part of one, that may hold the keyboard,
// which a disabled widget loses: it gets it back when enabled again.
void set_enabled_keeping_keyboard(QWidget *widget, bool enabled);

// A view (a page, the expert table) hidden while another is shown in its place:
// the widget holding the keyboard in it gets it back when the view is shown again.
void hide_view_keeping_keyboard(QWidget *view);
// Where the keyboard was in a hidden view (no widget: nowhere in it); showing
// the view again is no move.
KeyboardPlace view_keyboard_place(QWidget *view);
// After the view is shown: true where its widget got the keyboard back.
bool give_view_keyboard_back(QWidget *view);
