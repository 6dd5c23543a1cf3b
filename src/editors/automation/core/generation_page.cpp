#include "editors/automation/core/generation_page.h"

#include <QAbstractButton>
#include <QLineEdit>

GenerationPage::GenerationPage(const QString &window, const QString &tag, int generation)
    : EditorForm(window, tag), generation_(generation)
{
    // The caption the window carries until an activation names the article.
    setWindowTitle(generation == 2 ? QStringLiteral("81510") : QStringLiteral("81500"));
}

QAbstractButton *GenerationPage::btn(const char *name, int index) const
{
    return control_as<QAbstractButton>(QString::fromUtf8(name), index);
}

QLineEdit *GenerationPage::box(const char *name, int index) const
{
    return control_as<QLineEdit>(QString::fromUtf8(name), index);
}
