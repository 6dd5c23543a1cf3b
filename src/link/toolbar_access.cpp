/*
 * Passes text and progress values to toolbar widgets, looking them up at each call so that no
 * pointer outlives its window.
 */
#include "link/toolbar_access.h"

#include "platform/main_frame.h"

#include <QLineEdit>
#include <QProgressBar>

namespace
{

template <typename F> void for_each_progress_bar(F f)
{
    QWidget *mw = main_frame().window();
    if (!mw)
        return;
    for (const char *name : {"progress", "RU_ProgressBar"})
        if (auto *bar = mw->findChild<QProgressBar *>(QLatin1String(name)))
            f(bar);
}

} // namespace

void set_module_address_box(const QString &text)
{
    // The toolbar's box, not an editor's control of the same name.
    if (QLineEdit *box = module_address_box())
        box->setText(text);
}

void set_progress_value(int value)
{
    for_each_progress_bar([value](QProgressBar *bar) {
        // Each bar is checked against its own range: 120 leaves a 0..100 bar unchanged while one
        // reaching 200 takes it.
        if (value >= bar->minimum() && value <= bar->maximum())
            bar->setValue(value);
    });
}

void set_progress_minimum(int value)
{
    for_each_progress_bar([value](QProgressBar *bar) { bar->setMinimum(value); });
}
