#include "link/toolbar_access.h"

#include "mainwindow/main_window.h"

#include <QLineEdit>
#include <QProgressBar>

namespace
{

template <typename F> void for_each_progress_bar(F f)
{
    MainWindow *mw = main_window();
    if (!mw)
        return;
    for (const char *name : {"progress", "RU_ProgressBar"})
        if (auto *bar = mw->findChild<QProgressBar *>(QLatin1String(name)))
            f(bar);
}

} // namespace

void set_module_address_box(const QString &text)
{
    if (MainWindow *mw = main_window())
        if (auto *box = mw->findChild<QLineEdit *>(QStringLiteral("Text1")))
            box->setText(text);
}

void set_progress_value(int value)
{
    for_each_progress_bar([value](QProgressBar *bar) {
        if (value >= bar->minimum() && value <= bar->maximum())
            bar->setValue(value);
    });
}

void set_progress_minimum(int value)
{
    for_each_progress_bar([value](QProgressBar *bar) { bar->setMinimum(value); });
}
