#include "platform/ui_dialogs.h"

#include "platform/main_frame.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QRegularExpression>
#include <optional>

namespace ui
{
namespace
{
std::optional<Responder> g_responder;
QList<Shown> g_shown;
int g_messages_given = 0;

QWidget *dialog_parent()
{
    return QApplication::activeWindow();
}

// The suffix of a filter's first pattern: "LCV Dateien (*.lcv)" gives "lcv";
// "*" and "*.*" give none.
QString filter_suffix(const QString &filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;)*?\\[]+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Qt's default-suffix rule: a file name without a dot of its own gets it.
QString with_default_suffix(const QString &path, const QString &suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || QFileInfo(path).fileName().contains(u'.'))
        return path;
    return path + u'.' + suffix;
}

int answer_from_button(QMessageBox::StandardButton b)
{
    switch (b) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Abort:
        return Abort;
    case QMessageBox::Retry:
        return Retry;
    case QMessageBox::Ignore:
        return Ignore;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Cancel;
    }
}

int g_quiet = 0;

// The answer of the button-th button (0 the first) of a style's buttons.
int answer_of(int style, int button)
{
    static const int answers[6][3] = {{Ok, Ok, Ok},      {Ok, Cancel, Cancel}, {Abort, Retry, Ignore},
                                      {Yes, No, Cancel}, {Yes, No, No},        {Retry, Cancel, Cancel}};
    const int set = style & 7;
    return set < 6 ? answers[set][button] : Ok;
}

int default_button(int style)
{
    return (style & DefaultButton3) ? 2 : (style & DefaultButton2) ? 1 : 0;
}
} // namespace

QuietMessages::QuietMessages()
{
    ++g_quiet;
}
QuietMessages::~QuietMessages()
{
    --g_quiet;
}
bool messages_quiet()
{
    return g_quiet > 0;
}

int message_box(const QString &text, int style, const QString &title)
{
    if (g_quiet > 0)
        return answer_of(style, default_button(style));
    Shown s{Shown::Message, text, title, style};
    g_shown.append(s);
    ++g_messages_given;
    if (g_responder) {
        if (g_responder->answer)
            return g_responder->answer(s);
        // No answer given: the first button.
        return answer_of(style, 0);
    }
    QMessageBox box(dialog_parent());
    box.setWindowTitle(title);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (style & 0x70) {
    case Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Information:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    QList<QMessageBox::StandardButton> buttons;
    switch (style & 7) {
    case OkCancel:
        buttons = {QMessageBox::Ok, QMessageBox::Cancel};
        break;
    case AbortRetryIgnore:
        buttons = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
        break;
    case YesNoCancel:
        buttons = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        break;
    case YesNo:
        buttons = {QMessageBox::Yes, QMessageBox::No};
        break;
    case RetryCancel:
        buttons = {QMessageBox::Retry, QMessageBox::Cancel};
        break;
    default:
        buttons = {QMessageBox::Ok};
        break;
    }
    QMessageBox::StandardButtons all;
    for (auto b : buttons)
        all |= b;
    box.setStandardButtons(all);
    const int def = default_button(style);
    if (def < buttons.size())
        box.setDefaultButton(buttons[def]);
    return answer_from_button(static_cast<QMessageBox::StandardButton>(box.exec()));
}

QString input_box(const QString &prompt, const QString &title, const QString &default_text)
{
    if (g_quiet > 0)
        return QString();
    Shown s{Shown::Input, prompt, title, 0};
    g_shown.append(s);
    if (g_responder)
        return g_responder->answer_text ? g_responder->answer_text(s) : default_text;
    bool ok = false;
    QString r = QInputDialog::getText(dialog_parent(), title, prompt, QLineEdit::Normal, default_text, &ok);
    return ok ? r : QString();
}

QString open_file_name(const QString &caption, const QString &dir, const QString &filter)
{
    if (g_quiet > 0)
        return QString();
    Shown s{Shown::OpenFile, caption, caption, 0};
    g_shown.append(s);
    if (g_responder)
        return g_responder->answer_text ? g_responder->answer_text(s) : QString();
    return QFileDialog::getOpenFileName(dialog_parent(), caption, dir, filter);
}

QString save_file_name(const QString &caption, const QString &dir, const QString &filter)
{
    if (g_quiet > 0)
        return QString();
    Shown s{Shown::SaveFile, caption, caption, 0};
    g_shown.append(s);
    const QString first_filter = filter.section(QStringLiteral(";;"), 0, 0);
    if (g_responder)
        return g_responder->answer_text ? with_default_suffix(g_responder->answer_text(s), filter_suffix(first_filter))
                                        : QString();
    // The dialog adds the suffix itself, so that its question before
    // overwriting asks about the file that is written.
    QFileDialog dialog(dialog_parent(), caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(filter_suffix(first_filter));
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&dialog](const QString &f) { dialog.setDefaultSuffix(filter_suffix(f)); });
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

namespace
{
class DialogCloseWatcher : public QObject
{
public:
    explicit DialogCloseWatcher(QObject *parent) : QObject(parent)
    {
        // The user left the program for another application while its windows
        // stayed open; a window coming or going without any active is no such leaving.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *now) {
            if (now) {
                user_elsewhere_ = false;
                return;
            }
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                    user_elsewhere_ = true;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
            w->testAttribute(Qt::WA_DontShowOnScreen))
            return false;
        // Where the user works in another application, the program takes nothing
        // from it; a dialog may close before it was ever active.
        const bool dialog = w->isModal() || w->windowType() == Qt::Dialog;
        const bool in_use = QApplication::activeWindow() ||
                            (QGuiApplication::focusWindow() && QGuiApplication::focusWindow() == w->windowHandle());
        if (!in_use && (user_elsewhere_ || !dialog))
            return false;
        QPointer<QWidget> over = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        QPointer<QWidget> gone(w);
        // Once the window has gone, where no window manager chose another one.
        QTimer::singleShot(0, this, [over, gone] {
            QWidget *active = QApplication::activeWindow();
            // The window gone may still count as active until X tells otherwise,
            // later on a busy machine: it holds the keyboard no more.
            if (active && (active == gone || !active->isVisible()))
                active = nullptr;
            // A modal window still up is the one the user answers or leaves: the
            // keyboard goes back to it, not to a window it blocks, nor nowhere.
            if (QWidget *modal = QApplication::activeModalWidget()) {
                if (modal->isVisible() && !modal->isMinimized() && active != modal && !modal->isAncestorOf(active))
                    modal->activateWindow();
                return;
            }
            if (active)
                return;
            QWidget *target = over ? over.data() : main_frame().window();
            if (target && target->isVisible() && !target->isMinimized())
                target->activateWindow();
        });
        return false;
    }

private:
    bool user_elsewhere_ = false;
};
} // namespace

void lay_out_window(QWidget *window, QWidget *owner)
{
    if (!window || window->isVisible())
        return;
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
        // Still sized by its layout, as a window Qt sizes itself is.
        window->setAttribute(Qt::WA_Resized, false);
    }
    if (owner)
        window->move(owner->frameGeometry().center() - window->rect().center());
}

void return_keyboard_after_dialogs()
{
    static QPointer<DialogCloseWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new DialogCloseWatcher(qApp);
    qApp->installEventFilter(watcher);
}

void set_responder(const Responder &r)
{
    g_responder = r;
}
void clear_responder()
{
    g_responder.reset();
}
const QList<Shown> &shown()
{
    return g_shown;
}
int messages_given()
{
    return g_messages_given;
}
void clear_shown()
{
    g_shown.clear();
}

} // namespace ui
