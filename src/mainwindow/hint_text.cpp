/*
 * Turns a topic number, a caller's text or the tag of the active editor page into one hint, keeps
 * it in the shared hint_text and shows it in a modal dialog. show_hint_text decides whether to
 * show at all; build_hint_text picks the wording.
 */
#include "mainwindow/hint_text.h"

#include "editors/automation/core/mode_flags.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "mainwindow/main_window.h"
#include "platform/ui_dialogs.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

namespace
{

const QString kBlank = QStringLiteral("\r\n\r\n");
const QString kBreak = QStringLiteral("\r\n");

QString t(int n)
{
    return get_text(n);
}

QString topic_hint(int topic)
{
    switch (topic) {
    case 1:
        return t(8949) + kBreak + t(8950) + kBlank + t(8951) + kBreak + t(8952) + kBlank + t(8953) + kBreak + t(8954);
    case 2:
        return t(8955) + t(8956);
    case 3:
        return t(8957) + kBlank + t(8958) + kBreak + t(8959);
    case 4:
    case 5:
    case 6:
    case 7:
        return t(8960) + kBlank + t(8961);
    case 8:
        return t(8962) + kBreak + t(8963);
    case 100:
        return t(8964) + kBlank + t(8966) + kBreak + t(8965);
    default:
        return QString();
    }
}

QString tag_hint(const QString &tag)
{
    if (tag != QLatin1String("51"))
        return QString();
    return t(8945) + kBlank + t(8946) + kBreak + t(8947) + kBreak + t(8948);
}

QString active_page_tag()
{
    EditorForm *page = active_editor_page();
    return page ? page->tag() : QString();
}

} // namespace

QString build_hint_text(const QString &text, int topic, const QString &page_tag)
{
    QString hint;
    // A known topic beats the text. A text with topic 0 finds no topic hint, so the last line
    // returns the text itself. The page tag counts only when both are missing: empty text, topic 0
    // and tag "51" give texts 8945 to 8948.
    if (!text.isEmpty() || topic != 0)
        hint = topic_hint(topic);
    else
        hint = tag_hint(page_tag);
    return hint.isEmpty() ? text : hint;
}

void show_hint_text(const QString &text, int topic)
{
    // A redisplay reports nothing: the hint came when the values were first shown.
    if (!Mflag || ui::messages_quiet())
        return;
    if (topic == 100)
        two_module_hint_pending = false;
    // Set before the dialog is built, because the dialog is handed no text.
    hint_text = build_hint_text(text, topic, active_page_tag());
    frmMeldung dialog(main_window());
    ui::lay_out_window(&dialog, main_window());
    dialog.exec();
}
