/*
 * Runs the dialog that sends one batch command to LNCV 1 and then reads the whole module back.
 * Choosing an option sets the command code; the first three options also need text, which is
 * combined with the code into the command, while the last two are complete in themselves. Start
 * writes the command, refills both LNCV tables and closes the dialog, after which the page is
 * redrawn. While the module is being asked, busy_ blocks closing, a change of option and a second
 * start. The page behind is disabled on showing and enabled again on each way out.
 */
#include "editors/modules/lightsignal/batch_aid.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/module_command.h"
#include "editors/modules/lightsignal/lightsignal_editor.h"
#include "editors/modules/lightsignal/signal_kinds.h"
#include "link/lncv_protocol.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

const ModuleCommandTexts kTexts{.question = 0,
                                .port_error = 1233,
                                .port_hint = 1234,
                                .module_error = 1235,
                                .module_address = 1236,
                                .module_absent = 1237,
                                .log_port = QStringLiteral(": form 743103 cmdGo -->ComPort error: "),
                                .log_module = QStringLiteral(": form 743103 cmdGo -->modul error: "),
                                .log_rejected = QStringLiteral(": form 743103 cmdGo -->rejected: "),
                                .rejected = 1235};

// Command code per option button, in button order. The first three go to ls::batch_value together
// with the text; 8 and 9 are sent as they stand.
const int kCodes[5] = {1, 2, 3, 8, 9};

void enable_owner_page(bool on)
{
    set_enabled_keeping_keyboard(active_child_window(), on);
}

} // namespace

BatchAid::BatchAid(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm743103"));
    setWindowTitle(get_text(1239));
    auto *root = new QVBoxLayout(this);
    auto *frame = new QGroupBox(get_text(1240), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *fl = new QVBoxLayout(frame);
    for (int i = 0; i < 5; ++i) {
        options_[i] = fb::new_radio(frame, QStringLiteral("Option1"), i, get_text(1245 - i));
        connect(options_[i], &QRadioButton::clicked, this, [this, i] { option_clicked(i); });
        fl->addWidget(options_[i]);
    }
    text1_ = fb::new_edit(frame, QStringLiteral("Text1"));
    text1_->clear();
    text1_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text1_->setEnabled(false);
    text1_->installEventFilter(this);
    stands_for_no_lncv(text1_, "the start of a batch command that Start sends straight to the module");
    connect(text1_, &QLineEdit::textEdited, this, &BatchAid::text_edited);
    fl->addWidget(text1_);
    auto *label = fb::new_label(frame, QStringLiteral("Label1"), -1, get_text(1246));
    label->setWordWrap(true);
    fl->addWidget(label);
    root->addWidget(frame);
    go_ = new QPushButton(QStringLiteral("Start"), this);
    go_->setObjectName(QStringLiteral("cmdGo"));
    go_->setEnabled(false);
    connect(go_, &QPushButton::clicked, this, &BatchAid::start);
    root->addWidget(go_);
}

void BatchAid::showEvent(QShowEvent *event)
{
    // Showing starts with no option chosen, and Start, disabled in the constructor, waits for a
    // choice.
    for (QRadioButton *o : options_)
        fb::choose(o, false);
    enable_owner_page(false);
    set_editor_help_ids();
    QDialog::showEvent(event);
}

void BatchAid::closeEvent(QCloseEvent *event)
{
    // The module is still being asked: the wait returns into this window.
    if (busy_) {
        event->ignore();
        return;
    }
    enable_owner_page(true);
    QDialog::closeEvent(event);
}

void BatchAid::reject()
{
    // Escape arrives here without passing closeEvent first, so this path needs its own busy test
    // and its own enabling of the page.
    if (busy_)
        return;
    enable_owner_page(true);
    QDialog::reject();
}

bool BatchAid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_) {
        // Returning true drops the typed comma, so only the inserted point reaches the box.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == QLatin1String(",")) {
            text1_->insert(QStringLiteral("."));
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            text1_->selectAll();
    }
    return QDialog::eventFilter(watched, event);
}

void BatchAid::option_clicked(int index)
{
    if (index < 0 || index > 4 || busy_)
        return;
    command_code_ = kCodes[index];
    // batch_command_ may still hold an earlier option's value here, so Start stays off until an
    // edit has computed a new one.
    if (index < 3) {
        text1_->setEnabled(true);
        go_->setEnabled(false);
        text1_->setFocus();
        return;
    }
    // Codes 8 and 9 need no text: the code itself is the command, and Start is free at once.
    batch_command_ = command_code_;
    text1_->clear();
    text1_->setEnabled(false);
    go_->setEnabled(true);
}

void BatchAid::text_edited()
{
    const std::optional<int> v = ls::batch_value(command_code_, text1_->text());
    if (!v) {
        text1_->clear();
        ui::message_box(get_text(1238));
        return;
    }
    batch_command_ = *v;
    go_->setEnabled(true);
}

// Override cursors stack, so each call with true must be matched by exactly one call with false,
// or the wait cursor stays.
void BatchAid::set_busy(bool busy)
{
    busy_ = busy;
    for (QRadioButton *o : options_)
        o->setEnabled(!busy);
    go_->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool BatchAid::read_back()
{
    for (int i = 1; i <= lncv_count; ++i) {
        int32_t v = 0;
        // The result starts as a failure, so the loop goes on only if the call reports success
        // itself.
        LncvCallResult r = kLncvPortFailure;
        read_lncv(current_article_code, i, v, r);
        if (r != kLncvDone) {
            // What was not read stays without value rather than showing a guess.
            for (int k = i; k <= lncv_count; ++k)
                lncv_values[k] = lncv_values_read[k] = kNoValue;
            // Busy ends before the message appears, so the user meets it with the normal cursor.
            // The caller must not end it again.
            set_busy(false);
            report_module_failure(r, kTexts, i);
            return false;
        }
        // Both tables take the value, so what was just read does not differ from what is to be
        // edited.
        lncv_values[i] = lncv_values_read[i] = v;
    }
    return true;
}

void BatchAid::start()
{
    if (busy_ || !go_->isEnabled())
        return;
    // Remembered because the box is locked while the module is asked and must come back as it was
    // if the write fails.
    const bool text_on = text1_->isEnabled();
    text1_->setEnabled(false);
    set_busy(true);
    LncvCallResult r = kLncvPortFailure;
    write_lncv(current_article_code, 1, batch_command_, r);
    last_result_code = r;
    if (r == kLncvDone) {
        // A failed read-back has already ended the busy state, so it is ended here only after
        // success.
        if (read_back())
            set_busy(false);
        QApplication::processEvents();
        // busy_ is false on both paths by now; otherwise closeEvent would refuse. The redraw
        // follows even after a failed read-back, as the tables have changed.
        close();
        refresh_signal_decoder_form();
        return;
    }
    set_busy(false);
    // The write failed, so the dialog stays open with the chosen command still set for another
    // try.
    text1_->setEnabled(text_on);
    report_module_failure(r, kTexts, 1);
    enable_owner_page(true);
}

void show_batch_aid()
{
    QWidget *page = active_child_window();
    auto *aid = new BatchAid(page ? page->window() : nullptr);
    // show() returns at once, so the dialog lives on the heap and deletes itself when closed.
    aid->setAttribute(Qt::WA_DeleteOnClose);
    aid->setWindowModality(Qt::ApplicationModal);
    aid->show();
}
