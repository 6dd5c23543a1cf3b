/*
 * Shared editor state; the QPointer becomes null once its widget is destroyed.
 */
#include "services/editor_state.h"

#include <QWidget>

QPointer<QWidget> current_editor_form;
QString current_form_tag;
bool expert_table_in_use = false;
