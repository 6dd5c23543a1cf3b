#pragma once
// One layer for message boxes, input boxes and file dialogs, so that tests can
// answer them. Never call the QMessageBox statics directly.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace ui {

// Button and icon flags, combinable as in the classic message-box call.
enum MsgStyle : int {
    OkOnly = 0,
    OkCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};

// Answers a message box can give.
enum Answer : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline constexpr const char *kTitle = "Korvista";

int message_box(const QString &text, int style = OkOnly, const QString &title = QString::fromLatin1(kTitle));
// How many message boxes the program has given so far (answered by a test or not).
int messages_given();

// While one lives, no window of the program's own opens: a message box gives its
// default answer at once, an input or file dialog is cancelled, a hint is not
// shown. For a redisplay of values already reported when they were first shown.
class QuietMessages
{
public:
    QuietMessages();
    ~QuietMessages();
    QuietMessages(const QuietMessages &) = delete;
    QuietMessages &operator=(const QuietMessages &) = delete;
};
// Whether a QuietMessages lives: windows of the program's own that do not go
// through this layer (the hint window) ask it too.
bool messages_quiet();

// Returns the typed text; an empty text when cancelled (as the classic input box).
QString input_box(const QString &prompt, const QString &title = QString::fromLatin1(kTitle),
                  const QString &default_text = QString());

// File dialogs; an empty result means cancelled. A name saved without a suffix
// gets the one the chosen filter names ("LCV Dateien (*.lcv)": ".lcv").
QString open_file_name(const QString &caption, const QString &dir, const QString &filter);
QString save_file_name(const QString &caption, const QString &dir, const QString &filter);

// Lays a window of the program's own out at the size its layout asks for and
// puts its centre on owner's (where given), before it is shown: its native
// window is then made at that size, and nothing moves it while it is mapped,
// when the server may still report the size it was made with.
void lay_out_window(QWidget *window, QWidget *owner = nullptr);

// From now on, a window of the program's own that closes while the user works in
// it and leaves no window active gives the keyboard back to the window it was
// shown over (else the main window), as a window manager does for an owned
// dialog; a bare X server does nothing. While a modal window is up, it is the
// one that gets the keyboard back. Where another application is active, no
// window is activated.
void return_keyboard_after_dialogs();

// --- Test hooks -----------------------------------------------------------
struct Shown {
    enum Kind { Message, Input, OpenFile, SaveFile } kind;
    QString text;   // message or prompt or caption
    QString title;
    int style = 0;  // message style flags
};

// When a responder is set, no real dialog is shown: the responder gets what
// would have been shown and returns the answer (for message boxes) or the
// text (for the other kinds, through answer_text).
struct Responder {
    std::function<int(const Shown &)> answer;            // message boxes
    std::function<QString(const Shown &)> answer_text;   // input and file dialogs
};
void set_responder(const Responder &r);
void clear_responder();
const QList<Shown> &shown();
void clear_shown();

}  // namespace ui
