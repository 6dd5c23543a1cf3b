#pragma once
// The two-sensor switching page (Tag "4") of both generations: frmSensor and
// frm81510_9. Two sensors x special functions / speed / switching x five
// action memories; every field stores through the action-memory stores.
#include "editors/automation/pages/switching_row_fields.h"
#include "editors/framework/editor_form.h"

#include <QString>

class QAbstractButton;
class QLineEdit;

class TwoSensorPage : public EditorForm
{
    Q_OBJECT
public:
    explicit TwoSensorPage(bool second_generation);
    bool second_generation() const { return second_; }

protected:
    void set_captions() override;
    void after_load() override;
    void fill() override;
    bool refreshes_expert_grid() const override { return false; }
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *build_memory(QWidget *parent, int m);
    void wire_memory(int m);
    void lay_out_for_article();

    // Field handlers.
    void memory_switched(int m, bool on);
    void loco_edited(int m);
    void category_chosen(int m);
    void timed_clicked(int m);
    void duration_edited(int m);
    void unit_clicked(int index);
    void back();

    QLineEdit *box(const char *name, int index) const;
    QAbstractButton *btn(const char *name, int index) const;

    SwitchingRowTexts row_texts() const;

    bool second_;
};

// Registers frmSensor and frm81510_9.
void register_two_sensor_editors();
