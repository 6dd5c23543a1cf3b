/*
 * Offers three reset commands for the module of an open editor and writes the chosen one to it.
 * Choosing an option fixes the command code and enables the clear button; execute then writes the
 * code, reports a failure and closes the editor. The dialog is not modal, so the editor can vanish
 * or the article can change while it is open. That is why opener_alive is asked again before each
 * step that depends on them. One dialog exists at a time, held in g_dialog.
 */
#include "editors/automation/modes/reset_dialog.h"

#include "editors/automation/modes/main_window_glue.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "link/lncv_protocol.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

// Outlives the dialog, but each new dialog starts with its clear button disabled, so an old code
// is not sent without a new choice.
int32_t lncv_command_code = 0;

namespace
{
// Becomes null by itself when the dialog is deleted on close.
QPointer<ResetDialog> g_dialog;
constexpr int kCommandLncv = 2;
} // namespace

ResetDialog::ResetDialog(EditorForm *opener, QWidget *parent)
    : QDialog(parent, Qt::Window), opener_(opener), article_code_(current_article_code)
{
    setObjectName(QStringLiteral("frmRESET"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QString::number(current_article_code) + get_text(7350));
    auto *root = new QVBoxLayout(this);
    auto *frame = new QGroupBox(get_text(7353), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setToolTip(get_text(7352));
    auto *fl = new QVBoxLayout(frame);
    // Option i writes 96 + i.
    const int captions[] = {7361, 7359, 7357};
    const int tips[] = {7360, 7358, 7356};
    for (int i = 1; i <= 3; ++i) {
        auto *r = new QRadioButton(get_text(captions[i - 1]), frame);
        r->setObjectName(QStringLiteral("Option1_%1").arg(i));
        r->setToolTip(get_text(tips[i - 1]));
        fl->addWidget(r);
        connect(r, &QRadioButton::clicked, this, [this, i] { option_chosen(i); });
    }
    root->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    clear_ = new QPushButton(get_text(7355), this);
    clear_->setObjectName(QStringLiteral("cmdClear"));
    // Stays disabled until an option has set the command code.
    clear_->setEnabled(false);
    auto *cancel = new QPushButton(get_text(7354), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch(1);
    buttons->addWidget(clear_);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(clear_, &QPushButton::clicked, this, &ResetDialog::execute);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    // The editor gone, a command would go out under a cleared or another article.
    if (opener) {
        // With the dialog as context, the connection ends with it, and the lambda cannot run on a
        // deleted dialog.
        connect(opener, &QObject::destroyed, this, [this] { clear_->setEnabled(false); });
        opener->installEventFilter(this);
    }
}

bool ResetDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Hidden by a page change or closed: decided once the close has run.
    if (watched == opener_ && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        QTimer::singleShot(0, this, &ResetDialog::follow_opener);
    return QDialog::eventFilter(watched, event);
}

void ResetDialog::follow_opener()
{
    // Only ever disables. If the editor was merely hidden and is still loaded, the button keeps
    // its state.
    if (!opener_alive())
        clear_->setEnabled(false);
}

bool ResetDialog::opener_alive() const
{
    // The pointer covers a destroyed editor, the list one that is closed but not yet deleted. The
    // article test stops a command meant for one article from going out under another, and 0
    // counts as none.
    return opener_ && loaded_editor_forms().contains(opener_.data()) && current_article_code == article_code_ &&
           article_code_ != 0;
}

void ResetDialog::option_chosen(int index)
{
    // Option 1 gives 97 and option 3 gives 99.
    lncv_command_code = 96 + index;
    // Choosing another option during a running write must not enable the button for a second one.
    clear_->setEnabled(opener_alive() && !running_);
}

void ResetDialog::close_opener()
{
    if (opener_alive())
        close_editor_form(opener_);
    clear_->setEnabled(false);
}

void ResetDialog::execute()
{
    // Asked again at the click, because the editor may have gone since the option was chosen.
    if (running_ || !opener_alive()) {
        clear_->setEnabled(false);
        return;
    }
    running_ = true;
    clear_->setEnabled(false);
    // The dialog can be closed and deleted during the write, so no member may be touched before
    // this pointer is checked.
    QPointer<ResetDialog> self(this);
    // Starts as a failure, so only a result set by the write can count as success.
    LncvCallResult r = kLncvPortFailure;
    write_lncv(article_code_, kCommandLncv, lncv_command_code, r);
    if (!self)
        return;
    running_ = false;
    const QString code = QString::number(r);
    switch (r) {
    case kLncvDone:
        run_programming_off();
        // Deletion on close is deferred to the event loop, so opener_ and article_code_ can still
        // be used in the next step.
        close();
        if (opener_alive())
            close_editor_form(opener_);
        return;
    case kLncvPortFailure:
        ui::message_box(get_text(7345) + code + QStringLiteral("!\r\n") + get_text(7346), ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral("; form reset cmdClear -->Comport error: ") + code);
        break;
    case kLncvNoAnswer:
        ui::message_box(get_text(7347) + code + QStringLiteral(" !\r\n") + get_text(7348) + module_address_text() +
                            get_text(7349),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form reset cmdClear -->modul error: not connected ") + code);
        break;
    default:
        // Refused: reported as the write command reports a refused value.
        ui::message_box(get_text(8923) + u' ' + code + QStringLiteral(" !\r\n") + get_text(8924) +
                            QString::number(kCommandLncv) + get_text(8925),
                        ui::OkOnly | ui::Exclamation);
        write_log_line(QStringLiteral(": form reset cmdClear -->rejected: ") + code);
        break;
    }
    // The message box lets events run and the user may have closed the dialog meanwhile. After a
    // failure the editor is closed as well, but the dialog stays open with its button disabled.
    if (self)
        close_opener();
}

ResetDialog *show_reset_dialog(EditorForm *opener)
{
    // A dialog belongs to one editor. One opened for another is closed, and the pointer is cleared
    // at once because the deletion comes later; otherwise the old dialog would be shown again.
    if (g_dialog && g_dialog->opener() != opener) {
        g_dialog->close();
        g_dialog = nullptr;
    }
    // Without an opener the dialog still appears, but opener_alive is then false and the clear
    // button cannot be enabled.
    if (!g_dialog)
        g_dialog = new ResetDialog(opener, opener ? opener->window() : nullptr);
    g_dialog->show();
    g_dialog->raise();
    g_dialog->activateWindow();
    return g_dialog;
}
