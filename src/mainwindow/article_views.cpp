// enable_article_views: the editor page of the current article, by its tag.
#include "editors/automation/core/module_generation.h"
#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "mainwindow/menu_commands.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"

namespace
{

// Turns the current form tag into an editor window and shows it. enable_article_views settles
// expert mode, the empty tag and the expert table's tag first; otherwise it looks the tag up in
// one of two tables, chosen by the article's generation, and asks editor_form for the window of
// that name. The state is shared and changed on the way: current_form_tag may be rewritten, and
// current_editor_form and values_just_loaded are what a later call finds.
struct TagWindow {
    const char *tag;
    const char *window;
};

// Pages of the second automation generation.
constexpr TagWindow kGen2Pages[] = {
    {"81500", "frm81510_0"}, {"0", "frm81510_8"},  {"1", "frm81510_3"},    {"2", "frm81510_1"},
    {"3", "frm81510_2"},     {"4", "frm81510_9"},  {"5", "frm81510_6"},    {"6", "frm81510_4"},
    {"51", "frm81510_7"},    {"61", "frm81510_5"}, {"100", "frm81510_10"},
};

// Pages of the first automation generation and of the module editors.
constexpr TagWindow kOtherPages[] = {
    {"81500", "frmBetriebsart"},
    {"0", "frmPe"},
    {"1", "frmAuf"},
    {"2", "frmBlo"},
    {"3", "frmBlo2"},
    {"4", "frmSensor"},
    {"5", "frmEinfahr"},
    {"6", "frmAusfahr"},
    {"51", "frmEinfahrmanag"},
    {"61", "frmAusfahrmanag"},
    {"76710", "frm76710"},
    {"76730", "frm76730"},
    {"76780", "frm76780"},
    {"73220", "frm73220"},
    {"732201", "frm732201"},
    {"73230", "frm73230"},
    {"732301", "frm732301"},
    {"74350", "frm74350"},
    {"74340", "frm74340"},
    {"74300", "frm74300"},
    {"75400", "frm75400"},
    {"74310", "frm74310"},
    {"743102", "frm743102"},
    {"743001", "frm743001"},
    {"743002", "frm743002"},
    {"743003", "frm743003"},
    {"743004", "frm743004"},
    {"73240", "frm73240"},
    {"73250", "frm73250"},
    {"72140", "frm72140"},
};

// Takes the first row whose tag matches, so a tag must stand only once in a table. The same tag
// means different windows in the two tables: "51" gives frm81510_7 in kGen2Pages and
// frmEinfahrmanag in kOtherPages. An unlisted tag gives an empty string.
template <size_t N> QString window_for_tag(const TagWindow (&table)[N], const QString &tag)
{
    for (const TagWindow &row : table)
        if (tag == QLatin1String(row.tag))
            return QLatin1String(row.window);
    return QString();
}

// Accepts nullptr: the cast then yields nullptr too and neither branch runs.
void show_window(QWidget *w)
{
    if (auto *form = qobject_cast<EditorForm *>(w))
        show_editor_form(form);
    else if (w)
        w->show();
}

void show_expert_table()
{
    current_editor_form = editor_form(QString::fromLatin1(kExpertTableWindow));
    show_window(current_editor_form);
}

} // namespace

void enable_article_views()
{
    if (expert) {
        current_article_code = article_code_from_text(article_text());
        expert_table_in_use = true;
        show_expert_table();
        return;
    }
    // Without a tag there is no page to show, but the load mark is still used up, so a later call
    // does not restart at the mode page because of this load.
    if (current_form_tag.isEmpty()) {
        values_just_loaded = false;
        return;
    }
    if (current_form_tag == QLatin1String(kExpertTableTag)) {
        show_expert_table();
        return;
    }
    const bool gen2 = is_second_generation_article();
    // A freshly loaded automation module starts again at its mode page.
    const bool restart = values_just_loaded && (gen2 ? (current_article_code == 8151 || queried_module_gen2)
                                                     : (current_article_code == 8150 || current_article_code == 8372));
    // The shared tag itself is rewritten, not a copy, so the lookup below finds frm81510_0 or
    // frmBetriebsart and later calls also start from that page.
    if (restart)
        current_form_tag = QStringLiteral("81500");
    const QString window =
        gen2 ? window_for_tag(kGen2Pages, current_form_tag) : window_for_tag(kOtherPages, current_form_tag);
    // Pages whose family is not built are not registered: nothing is shown.
    current_editor_form = window.isEmpty() ? nullptr : editor_form(window);
    show_window(current_editor_form);
    expert_view = false;
    values_just_loaded = false;
}
