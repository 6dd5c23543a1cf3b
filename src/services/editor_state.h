#pragma once
// Which editor window is active.
#include <QPointer>
#include <QString>

class QWidget;

extern QPointer<QWidget> current_editor_form; // the editor window of the article
extern QString current_form_tag;              // tag of the active editor page ("" none)
extern bool expert_table_in_use;              // the article went to the expert table
