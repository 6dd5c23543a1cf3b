#include "editors/automation/pages/memory_pages.h"

#include "editors/automation/core/fill_dispatcher.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

void apply_page_captions(EditorForm &page, const QList<PageCaption> &captions)
{
    for (const PageCaption &c : captions) {
        QWidget *w = page.control(c.name, c.index);
        const QString text = get_text(c.number);
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            tabs->setTabText(c.tab, text);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(text);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(text);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(text);
    }
}

namespace
{
// After a read or a file load the page lays itself out anew, as on activation
// (the pages registered here have their own fill step).
void refill_memory_page()
{
    if (EditorForm *page = active_editor_page())
        page->run_fill();
    else
        fill_automation_editor();
}
} // namespace

void register_memory_pages(const QString &first_window, const QString &second_window, const QString &tag,
                           const std::function<EditorForm *(bool second)> &make)
{
    register_editor({first_window, tag, [make] { return make(false); }, &refill_memory_page});
    register_editor({second_window, tag, [make] { return make(true); }, &refill_memory_page});
}
