#include "editors/automation/pages/memory_pages.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/fill_dispatcher.h"
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

MemoryPage::MemoryPage(bool second_generation, const QString &first_window, const QString &second_window,
                       const QString &tag)
    : GenerationPage(second_generation ? second_window : first_window, tag, second_generation ? 2 : 1),
      second_(second_generation)
{
}

void MemoryPage::follow_timed(int m) const
{
    QLineEdit *duration = box("Text4", m);
    if (automation::is_on(btn("Check2", m))) {
        duration->setEnabled(true);
        if (automation::box_value(duration) == 0)
            duration->clear();
        duration->setFocus();
    } else {
        duration->setText(QStringLiteral("-"));
        duration->setEnabled(false);
    }
}

void MemoryPage::open_speed_box(int index) const
{
    QLineEdit *value = box("Text3", 3 * (index / 3) + 2);
    if (value && automation::box_value(value) == 0) {
        value->setEnabled(true);
        value->clear();
        value->setFocus();
    }
}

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
