#include "editors/framework/editor_form.h"

#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/expert_table.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/unload_forms.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QMdiSubWindow>

void editor_form_activated(EditorForm *form);   // editor_registry.cpp
void editor_form_deactivated(EditorForm *form); // editor_registry.cpp

EditorForm::EditorForm(const QString &window, const QString &tag, QWidget *parent) : QWidget(parent), tag_(tag)
{
    setObjectName(window);
    setMouseTracking(true);
}

EditorForm::~EditorForm() = default;

void EditorForm::run_load()
{
    if (loaded_)
        return;
    loaded_ = true;
    // Every tab in view: behind scroll arrows a page's tabs and their captions
    // would be cut although the page has room to grow.
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        tabs->setUsesScrollButtons(false);
    load_step();
}

void EditorForm::run_activate()
{
    activate_step();
}

void EditorForm::run_deactivate()
{
    deactivate_step();
}

void EditorForm::load_step()
{
    set_captions();
    setWindowState(windowState() | Qt::WindowMaximized);
    my_form_load();
    after_load();
}

void EditorForm::activate_step()
{
    set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), true);
    set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), false);
    if (expert_view && refreshes_expert_grid())
        fill_expert_grid();
    current_form_tag = tag_;
    if (refill_due_) {
        run_refill();
    } else {
        // Shown again, the page is what showing it afresh shows: nothing a step
        // laid out before it was hidden stays.
        const FillUnderWay filling;
        restore_load_state();
        fill();
    }
    values_shown_ = lncv_values;
    update_modified_state();
    after_activate();
}

void EditorForm::run_refill(void (*family)())
{
    refill_due_ = false;
    const FillUnderWay filling;
    restore_load_state();
    if (family)
        family();
    else
        fill();
    values_shown_ = lncv_values;
    after_refill();
}

void EditorForm::fill()
{
    if (const EditorRegistration *reg = editor_registration(objectName()))
        if (reg->fill)
            reg->fill();
}

void EditorForm::query_close_step(bool &cancel)
{
    confirm_editor_close(cancel);
}

void EditorForm::close_step(bool &cancel)
{
    my_form_unload(cancel);
    if (cancel)
        return;
    reset_lncv_values();
    current_editor_form = nullptr;
}

void EditorForm::closeEvent(QCloseEvent *event)
{
    // Closed already and waiting to be deleted: the article open now may be
    // another one, which a second run of the steps would end.
    if (closed_) {
        event->accept();
        return;
    }
    bool cancel = false;
    closing_ = true;
    query_close_step(cancel);
    if (!cancel)
        close_step(cancel);
    if (cancel) {
        closing_ = false;
        event->ignore();
        return;
    }
    event->accept();
    closed_ = true;
    editor_form_deactivated(this);
    // Every window asked for later is created afresh.
    forget_editor_forms();
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
        deleteLater();
}

void EditorForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    restore_editor_window_size();
}

bool EditorForm::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        reset_mouse_pointer();
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        index_valid_ = false;
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void EditorForm::build_control_index() const
{
    controls_.clear();
    const QList<QWidget *> all = findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QString name = w->objectName();
        if (!name.isEmpty() && !controls_.contains(name))
            controls_.insert(name, w);
    }
    index_valid_ = true;
}

QWidget *EditorForm::control(const QString &name, int index) const
{
    const QString key = index >= 0 ? name + u'_' + QString::number(index) : name;
    if (!index_valid_)
        build_control_index();
    auto it = controls_.constFind(key);
    if (it == controls_.constEnd())
        return nullptr;
    if (it.value())
        return it.value();
    // The control was destroyed since the index was built.
    build_control_index();
    return controls_.value(key);
}

void EditorForm::bind_numeric(QLineEdit *box)
{
    install_numeric_box(box);
    raise_user_edit_events(box);
}
