/*
 * Chooses the editor window for the current article text, checks a queried module against the
 * loaded values and gives the active window its help numbers. Expert mode comes before everything
 * else, then article 8372 with its version query, then the dispatch table, and the expert table
 * takes whatever is left. The chosen window, the article code and the expert flag are shared state
 * that is set together on each path. The help numbers depend on that article code, so it has to be
 * set before they are assigned.
 */
#include "editors/framework/editor_dispatch.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "platform/main_frame.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>


// Null until a version query is installed; while it is null, article 8372 opens in the expert
// table.
void (*show_version_query_hook)() = nullptr;
void (*reset_output_table_hook)() = nullptr;

namespace
{

// Each row ties the exact article text to its four-digit code and window name. Several articles
// share one window, so the code, not the window, tells them apart later.
const DispatchRow kDispatch[] = {
    {"72110", 7211, "frm72140"},       {"72120", 7212, "frm72140"},   {"72130", 7213, "frm72140"},
    {"72140", 7214, "frm72140"},       {"72170", 7217, "frm72140"},   {"72180", 7218, "frm72140"},
    {"73220", 7322, "frm73220"},       {"73230", 7323, "frm73230"},   {"73240", 7324, "frm73240"},
    {"73250", 7325, "frm73250"},       {"74300", 7430, "frm74300"},   {"74310", 7431, "frm74310"},
    {"74340", 7434, "frm74340"},       {"74350", 7435, "frm74350"},   {"75400", 7540, "frm75400"},
    {"76710", 7671, "frm76710"},       {"76730", 7673, "frm76730"},   {"76780", 7678, "frm76780"},
    {"81500", 8150, "frmBetriebsart"}, {"81510", 8151, "frm81510_0"}, {"81400", 8140, "frm81510_0"},
    {"81410", 8141, "frm81510_0"},     {"81490", 8149, "frm81510_0"},
};

void to_expert_table(const QString &text)
{
    current_article_code = article_code_from_text(text);
    expert_table_in_use = true;
    current_editor_form = editor_form(QString::fromLatin1(kExpertTableWindow));
}

void set_help(QWidget *w, int id)
{
    if (w)
        w->setProperty("helpContextId", id);
}

QWidget *child_control(QWidget *window, const QString &name, int index = -1)
{
    if (auto *form = qobject_cast<EditorForm *>(window))
        return form->control(name, index);
    // Outside an EditorForm, array members are found by object name: "optCV5" with index 3 becomes
    // "optCV5_3".
    const QString key = index >= 0 ? name + u'_' + QString::number(index) : name;
    return window->findChild<QWidget *>(key);
}

// The switch in set_editor_help_ids fills this by position, so a changed field order must be
// carried over to each of its initializers.
struct BoosterHelp {
    int window, bits, cv5_low, cv5_high, temp, text1, wait, off, off_addr;
};

} // namespace

// The text must match in full, and the result points into the static table, so callers don't free
// it. Null means the article has no row.
const DispatchRow *dispatch_row(const QString &article_text)
{
    for (const DispatchRow &row : kDispatch)
        if (article_text == QLatin1String(row.article))
            return &row;
    return nullptr;
}

int article_code_from_text(const QString &article_text)
{
    // Only the first four characters count, so "72140" gives 7214 and "8372 " gives 8372.
    return numeric_int(article_text.left(4));
}

void open_editor_for_article()
{
    const QString text = article_text();
    if (expert) {
        to_expert_table(text);
        return;
    }
    // Both spellings are accepted, but the text is then set to the one with the trailing space.
    if (text == QLatin1String("8372") || text == QLatin1String("8372 ")) {
        queried_module_gen2 = false;
        set_article_text(QStringLiteral("8372 "));
        if (show_version_query_hook) {
            // With the query installed no window is opened here; the identity check decides
            // whether the query is shown or the active window closed.
            check_module_identity();
            return;
        }
        // Until the version query exists the module is edited in the expert table.
        current_article_code = 8372;
        expert_table_in_use = true;
        current_editor_form = editor_form(QString::fromLatin1(kExpertTableWindow));
        return;
    }
    if (const DispatchRow *row = dispatch_row(text)) {
        // The output table is reset before the editor of 7431 is opened.
        if (row->code == 7431 && reset_output_table_hook)
            reset_output_table_hook();
        current_article_code = row->code;
        if (editor_registered(QLatin1String(row->window))) {
            current_editor_form = editor_form(QLatin1String(row->window));
        } else {
            // The article's own editor is not built yet.
            expert_table_in_use = true;
            current_editor_form = editor_form(QString::fromLatin1(kExpertTableWindow));
        }
    } else {
        to_expert_table(text);
    }
    // Reached only by the table and fallback paths, since the expert and 8372 branches return
    // earlier. Adding the flag keeps the window's other state bits.
    if (current_editor_form)
        current_editor_form->setWindowState(current_editor_form->windowState() | Qt::WindowMaximized);
}

// A table value of 66666 gives nothing to compare with and counts as a match, so a table with
// neither version nor address fits any module.
bool module_identity_fits()
{
    const bool version_ok = queried_sw_version == lncv_values[16] || lncv_values[16] == kNoValue;
    const bool address_ok = queried_module_address == lncv_values[0] || lncv_values[0] == kNoValue;
    return version_ok && address_ok;
}

void check_module_identity()
{
    if (module_identity_fits()) {
        if (show_version_query_hook)
            show_version_query_hook();
        return;
    }
    // Set before the window closes, so code that runs during the closing already finds it.
    queried_module_mismatch = true;
    QWidget *child = active_child_window();
    if (auto *form = qobject_cast<EditorForm *>(child))
        close_editor_form(form);
    else if (child)
        child->close();
}

int help_context_id(const QWidget *w)
{
    // A control without the property gives 0, the same as no control.
    return w ? w->property("helpContextId").toInt() : 0;
}

// Without an article the main window gets the number; otherwise the active child window and, for
// the 7211 to 7218 boosters, its controls do.
void set_editor_help_ids()
{
    if (expert_view)
        return;
    if (current_article_code == 0) {
        if (QWidget *mw = main_frame().window())
            set_help(mw, 1910);
        return;
    }
    QWidget *window = active_child_window();
    if (!window)
        return;
    BoosterHelp h{};
    switch (current_article_code) {
    case 7211:
    case 7212:
    case 7213:
        h = {721100, 7211042, 72110421, 72110421, 7211044, 72110412, 7211063, 7211043, 7211043};
        break;
    case 7214:
        h = {7214, 721419, 721420, 721421, 721425, 721422, 721422, 721424, 721424};
        break;
    case 7217:
        h = {7217, 721721, 721722, 721723, 721727, 721724, 721724, 721726, 721726};
        break;
    case 7218:
        h = {7218, 721821, 721822, 721823, 721827, 721824, 721824, 721826, 721826};
        break;
    case 7431:
        set_help(window, 74310);
        return;
    case 7540:
        set_help(window, 7540);
        return;
    // An article without help numbers leaves here, so h is always filled in below the switch.
    default:
        return;
    }
    set_help(window, h.window);
    // A window may lack some of these controls; set_help skips the null result.
    for (int i = 0; i <= 13; ++i)
        set_help(child_control(window, QStringLiteral("optBIT_0"), i), h.bits);
    for (int i = 0; i <= 6; ++i) {
        // Options 0 to 2 take the low number and 3 to 6 the high one.
        int id = i <= 2 ? h.cv5_low : h.cv5_high;
        // The windows of 7211 to 7213 have a number of their own for option 2: 72110422 instead of
        // 72110421.
        if (h.window == 721100 && i == 2)
            id = 72110422;
        set_help(child_control(window, QStringLiteral("optCV5"), i), id);
    }
    set_help(child_control(window, QStringLiteral("chkTempBel")), h.temp);
    set_help(child_control(window, QStringLiteral("Text1")), h.text1);
    set_help(child_control(window, QStringLiteral("txtWartezeit")), h.wait);
    set_help(child_control(window, QStringLiteral("chkAbschalten")), h.off);
    set_help(child_control(window, QStringLiteral("txtAbschaltAdr")), h.off_addr);
}
