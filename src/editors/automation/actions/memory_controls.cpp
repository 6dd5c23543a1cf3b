/*
 * Finds controls on a page by name and index and reads or sets the choice they hold, so page code
 * can work with tags and positions instead of widgets. Look-ups go through control() or button()
 * on every call and no pointer is kept. Option groups are runs of buttons with consecutive
 * indexes, from first up to but not including first + count.
 */
#include "editors/automation/actions/memory_controls.h"

#include "editors/automation/core/control_access.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTabWidget>

using namespace automation;

namespace actions
{

QTabWidget *tab_strip(QWidget *page, const char *name, int index)
{
    // The cast gives null both for a missing control and for one of another type, so callers must
    // check the result.
    return qobject_cast<QTabWidget *>(control(page, QLatin1String(name), index));
}

int tab_of(QWidget *page, const char *name, int index)
{
    QTabWidget *t = tab_strip(page, name, index);
    return t ? t->currentIndex() : -1;
}

QComboBox *combo(QWidget *page, const char *name, int index)
{
    return qobject_cast<QComboBox *>(control(page, QLatin1String(name), index));
}

int list_position(QWidget *page, const char *name, int index)
{
    QComboBox *c = combo(page, name, index);
    // Qt reports -1 when nothing is chosen; it becomes 0 here and cannot be told from the first
    // entry.
    return c && c->currentIndex() > 0 ? c->currentIndex() : 0;
}

int chosen_tag(QWidget *page, const char *name, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (QAbstractButton *b = button(page, name, i); is_on(b))
            return tag_value(b);
    // 0 can also be the Tag of an option that is on; any_chosen tells the two cases apart.
    return 0;
}

bool any_chosen(QWidget *page, const char *name, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        if (is_on(button(page, name, i)))
            return true;
    return false;
}

bool choose_by_tag(QWidget *page, const char *name, int first, int count, int value)
{
    for (int i = first; i < first + count; ++i)
        if (QAbstractButton *b = button(page, name, i); b && tag_value(b) == value) {
            set_on(b, true);
            return true;
        }
    return false;
}

void choose(QWidget *page, const char *name, int index)
{
    set_on(button(page, name, index), true);
}

void clear_choice(QWidget *page, const char *name, int first, int count)
{
    for (int i = first; i < first + count; ++i)
        set_on(button(page, name, i), false);
}

void write_lncv(int lncv, int value)
{
    if (lncv >= 0 && lncv < static_cast<int>(lncv_values.v.size()))
        lncv_values[lncv] = value;
}

} // namespace actions
