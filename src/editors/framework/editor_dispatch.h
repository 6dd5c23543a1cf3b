#pragma once
// From the chosen article to its editor window.
#include "services/working_state.h" // the identity of the queried 8372

#include <QString>

class QWidget;

// The window name the dispatch table gives an article text (exact match), with its
// code; an empty window name for texts not in the table (and for "8372"/"8372 ").
struct DispatchRow {
    const char *article;
    int code;
    const char *window;
};
const DispatchRow *dispatch_row(const QString &article_text);
// Numeric value of the first four characters (0 when they hold no number).
int article_code_from_text(const QString &article_text);

// Reads cmbArtikel; sets current_article_code, current_editor_form (loaded, not
// shown) and possibly expert_table_in_use. Articles whose editor is not built
// yet go to the expert table.
void open_editor_for_article();
// LNCV 0 and 16 in memory each hold the queried module's value or none; the
// check then asks for the module, otherwise it closes the editor.
bool module_identity_fits();
void check_module_identity();
void set_editor_help_ids();

// Help context id of a widget (0 none); stored as the property "helpContextId".
int help_context_id(const QWidget *w);

// Hooks for windows built elsewhere: the version query of 8372 and the output
// table reset of the light and signal decoder. Unset hooks do nothing.
extern void (*show_version_query_hook)();
extern void (*reset_output_table_hook)();
