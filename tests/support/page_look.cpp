#include "support/page_look.h"

#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/working_state.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace
{

QString name_of(const QWidget *w)
{
    return w->objectName().isEmpty() ? QStringLiteral("(unnamed in %1)").arg(w->parentWidget()->objectName())
                                     : w->objectName();
}

QString head(const QWidget *w)
{
    QString line = name_of(w) + QStringLiteral(": ");
    if (w->isHidden())
        line += QStringLiteral("hidden ");
    if (!w->isEnabled())
        line += QStringLiteral("disabled ");
    return line;
}

// A parent up to the page is hidden (a tab's page behind another is not).
bool under_hidden(const QWidget *w, const QWidget *page)
{
    for (const QWidget *p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        const QWidget *holder = p->parentWidget();
        const bool tab_page = holder && qobject_cast<const QTabWidget *>(holder->parentWidget());
        if (p->isHidden() && !tab_page)
            return true;
    }
    return false;
}

} // namespace

QStringList page_look(const QWidget *page, const QWidget *except)
{
    QStringList look;
    for (const QWidget *w : page->findChildren<QWidget *>()) {
        if (except && (w == except || same_entry(w, except)))
            continue;
        // A tab strip's own scroll buttons follow its room, not a value.
        if (qobject_cast<const QTabBar *>(w->parentWidget()))
            continue;
        // Under a frame the page hides, nobody sees what a control shows.
        if (under_hidden(w, page))
            continue;
        if (const auto *box = qobject_cast<const QLineEdit *>(w)) {
            if (!qobject_cast<const QComboBox *>(w->parentWidget()))
                look << head(w) + u'"' + box->text() + u'"';
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->isCheckable())
                look << head(w) + (button->isChecked() ? QStringLiteral("on") : QStringLiteral("off"));
            else
                look << head(w);
        } else if (const auto *list = qobject_cast<const QComboBox *>(w)) {
            look << head(w) + QString::number(list->currentIndex());
        } else if (const auto *label = qobject_cast<const QLabel *>(w)) {
            look << head(w) + u'"' + label->text() + u'"';
        } else if (const auto *strip = qobject_cast<const QTabWidget *>(w)) {
            QString tabs = head(w);
            for (int i = 0; i < strip->count(); ++i)
                tabs += (strip->isTabVisible(i) ? QString() : QStringLiteral("hidden ")) + u'"' + strip->tabText(i) +
                        QStringLiteral("\" ");
            look << tabs;
        } else if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))) {
            look << head(w); // a frame or a page a fill shows or hides
        }
    }
    return look;
}

QStringList look_differences(const QStringList &before, const QStringList &after)
{
    QStringList out;
    const qsizetype n = std::max(before.size(), after.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = before.value(i), b = after.value(i);
        if (a != b)
            out << a + QStringLiteral(" | ") + b.mid(b.indexOf(QLatin1String(": ")) + 2);
    }
    return out;
}

QStringList fill_look(const QWidget *except)
{
    EditorForm *page = active_editor_page();
    if (!page)
        return {};
    QList<std::pair<QTabWidget *, int>> tabs;
    for (QTabWidget *strip : page->findChildren<QTabWidget *>())
        tabs.append({strip, strip->currentIndex()});
    const LncvTable values = lncv_values;
    {
        const QuietFocus quiet;
        const ui::QuietMessages silent;
        const KeyboardKept keyboard(page->window(), KeyboardKept::Redisplay);
        fill_current_editor();
        for (auto [strip, index] : tabs)
            strip->setCurrentIndex(index);
    }
    if (!(lncv_values == values)) {
        lncv_values = values;
        update_modified_state();
    }
    return page_look(page, except);
}

QStringList differences_from_fill(const QWidget *except)
{
    EditorForm *page = active_editor_page();
    if (!page)
        return {QStringLiteral("no page")};
    const QStringList now = page_look(page, except);
    return look_differences(now, fill_look(except));
}
