#pragma once
// The keyboard stays where the user put it. A command of the program, or a window
// of its own, borrows it from the widget holding it and gives it back, caret and
// selection as they were: the user neither left that widget nor entered it again,
// so neither its leaving nor its entering steps run. Only a widget the program or
// the user moved the keyboard to meanwhile keeps it.
#include <QPointer>
#include <QString>

class QWidget;

// Where the keyboard is: the widget and, in a text box, its text, caret and selection.
struct KeyboardPlace {
    QPointer<QWidget> widget;
    QString text;
    int cursor = 0;
    int selection_start = -1;
    int selection_length = 0;

    static KeyboardPlace of(QWidget *widget);
};

// The widget gets the keyboard back without its entering steps (now, or when its
// window is next activated), unless it was put somewhere else meanwhile. A text
// box keeps its caret and selection; where its text was rewritten meanwhile the
// whole new text is selected, so that the next key types over it.
void give_keyboard_back(const KeyboardPlace &place);
// A text box that kept the keyboard while steps ran on it (its leaving step):
// caret and selection as they were, or the whole text selected where it was rewritten.
void keep_caret(const KeyboardPlace &place);

// Borrows the keyboard for as long as it lives: from the focus widget of
// `window` (nullptr: of the active window). While borrowed the keyboard waits
// with that window, which may be disabled, refilled and deactivated meanwhile.
class KeyboardKept
{
public:
    explicit KeyboardKept(QWidget *window = nullptr);
    ~KeyboardKept();
    KeyboardKept(const KeyboardKept &) = delete;
    KeyboardKept &operator=(const KeyboardKept &) = delete;

private:
    bool borrowed_ = false;
    KeyboardPlace place_;
    QPointer<QWidget> window_;
};

// A window of the program's own (a dialog, a tool window): the keyboard it takes
// goes back to where it was once the window is hidden or gone.
void keep_keyboard_while_open(QWidget *window);

// Disables or enables a window, or a part of one, that may hold the keyboard,
// which a disabled widget loses for good: it waits with the window in between.
void set_enabled_keeping_keyboard(QWidget *widget, bool enabled);
