#include "editors/automation/core/generation_page.h"

#include <QAbstractButton>
#include <QLineEdit>

GenerationPage::GenerationPage(const QString &window, const QString &tag, int generation)
    : EditorForm(window, tag), generation_(generation)
{
}

QAbstractButton *GenerationPage::btn(const char *name, int index) const
{
    return control_as<QAbstractButton>(QLatin1String(name), index);
}

QLineEdit *GenerationPage::box(const char *name, int index) const
{
    return control_as<QLineEdit>(QLatin1String(name), index);
}
