#pragma once
// How wide an editor page is against the room the main window's MDI area
// leaves it: what the fit test asserts and what the editor pictures print.
#include "editors/framework/editor_form.h"
#include "editors/framework/editor_registry.h"
#include "services/working_state.h"

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <functional>

namespace pagefit
{

struct PageWidth {
    int needed = 0;       // the page's natural width
    int room = 0;         // the width its window shows
    bool scrolls = false; // a horizontal scroll bar is shown
    bool fits() const { return !scrolls && needed <= room; }
};

// A page in its scroll area (every module and automation page) needs the
// natural width of the area's content; a page without one must not be
// squeezed below its minimum.
inline PageWidth page_width(QWidget *form)
{
    QCoreApplication::processEvents();
    PageWidth w;
    if (auto *scroll = form->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly);
        scroll && scroll->widget()) {
        w.needed = scroll->widget()->sizeHint().width();
        w.room = scroll->viewport()->width();
        w.scrolls = scroll->horizontalScrollBar()->isVisible();
    } else {
        w.needed = form->minimumSizeHint().width();
        w.room = form->width();
    }
    return w;
}

// The article a registered window belongs to, set before the window is made
// so that it is built and filled as for that module: the second automation
// generation's windows are named after it, other automation pages belong to
// the first; module pages start their tag with their article number.
inline void choose_article_of(const QString &window)
{
    const EditorRegistration *reg = editor_registration(window);
    if (!reg)
        return;
    if (window.startsWith(QLatin1String("frm81510")))
        current_article_code = 8151;
    else if (reg->tag.size() < 5 || reg->tag == QLatin1String("81500"))
        current_article_code = 8150;
    else
        current_article_code = reg->tag.left(4).toInt();
}

// Runs check(where) for the page as it opened and again for every page of
// each of its tab strips; where names the strip and the page.
inline void for_each_tab_page(QWidget *form, const std::function<void(const QString &where)> &check)
{
    check(QStringLiteral("start"));
    for (QTabWidget *tabs : form->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            check(tabs->objectName() + QStringLiteral("_") + QString::number(i));
        }
        tabs->setCurrentIndex(was);
    }
}

} // namespace pagefit
