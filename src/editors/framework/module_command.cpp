/*
 * Sends a single confirmed write to the module and turns its result code into a message and a log
 * line. The run asks the question, marks the form as busy, waits for the write, and then either
 * closes the form or passes the code to the reporting function. The form may vanish during the
 * wait, so a guarded pointer tracks it and is checked once the write returns.
 */
#include "editors/framework/module_command.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "link/lncv_protocol.h"
#include "link/write_changed.h"
#include "platform/ui_dialogs.h"
#include "services/log.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QPointer>

void report_module_failure(int r, const ModuleCommandTexts &texts, int lncv)
{
    const QString code = QString::number(r);
    // For code 1 the blank gives " 1", otherwise "1"; the log lines and the rejection message use
    // the bare code.
    const QString shown_code = texts.code_sign_blank ? u' ' + code : code;
    switch (r) {
    case kLncvDone:
        return;
    case kLncvPortFailure:
        ui::message_box(get_text(texts.port_error) + shown_code + QStringLiteral("!\r\n") + get_text(texts.port_hint),
                        ui::Exclamation);
        write_log_line(texts.log_port + code);
        break;
    case kLncvNoAnswer:
        ui::message_box(get_text(texts.module_error) + shown_code + QStringLiteral(" !\r\n") +
                            get_text(texts.module_address) + module_address_text() + get_text(texts.module_absent),
                        ui::Exclamation);
        write_log_line(texts.log_module + code);
        break;
    default:
        if (texts.rejected)
            ui::message_box(get_text(texts.rejected) + code + QStringLiteral(" !"), ui::Exclamation);
        else // reported as the write command reports a refused value
            report_rejected_lncv(lncv);
        write_log_line(texts.log_rejected + code);
        break;
    }
}

void run_module_command(EditorForm *form, int lncv, int value, const ModuleCommandTexts &texts)
{
    static const char *kBusy = "kvModuleCommandBusy";
    // The property belongs to the form, so a second command is refused only on the same window
    // while the first one waits.
    if (!form || !programming_on || form->property(kBusy).toBool())
        return;
    // Any answer but Yes or OK leaves before the busy mark is set, so nothing needs undoing.
    if (texts.yes_no
            ? ui::message_box(get_text(texts.question), ui::YesNo | ui::Information | ui::DefaultButton2) != ui::Yes
            : ui::message_box(get_text(texts.question), ui::OkCancel | ui::Question) != ui::Ok)
        return;
    int32_t r = 0;
    QPointer<EditorForm> self(form);
    form->setProperty(kBusy, true);
    write_lncv(current_article_code, lncv, value, r);
    if (self)
        self->setProperty(kBusy, false);
    // Closed while the module was asked: the close has ended the programming already,
    // and there is no window left to close or to report for.
    if (!self || !loaded_editor_forms().contains(self.data()))
        return;
    if (r == kLncvDone) {
        close_editor_form(form);
        return;
    }
    report_module_failure(r, texts, lncv);
    if (texts.close_after_failure)
        close_editor_form(form);
}
