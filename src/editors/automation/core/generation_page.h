#pragma once
// The automation pages built from one description for both module
// generations: which generation a page shows, its named buttons and boxes, its
// caption until an activation names the article ("81500", "81510"), and no
// refresh of the expert grid on activation (every edit stores at once).
#include "editors/framework/editor_form.h"

class QAbstractButton;
class QLineEdit;

class GenerationPage : public EditorForm
{
    Q_OBJECT
public:
    GenerationPage(const QString &window, const QString &tag, int generation);
    int generation() const { return generation_; }

protected:
    bool refreshes_expert_grid() const override { return false; }
    QAbstractButton *btn(const char *name, int index = -1) const;
    QLineEdit *box(const char *name, int index = -1) const;

    int generation_;
};
