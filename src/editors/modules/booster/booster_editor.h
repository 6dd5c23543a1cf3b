#pragma once
// frm72140: the editor of the six booster articles.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"

#include <vector>

class QCheckBox;
class QLabel;
class QTimer;

// The window's boxes: LNCV 4, 8 and 11 (LNCV 1 is shown only).
const std::vector<fb::Field> &booster_fields();

class BoosterEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit BoosterEditor(QWidget *parent = nullptr);
    // Shows lncv_values; stores nothing.
    void show_values();
    bool polling() const { return polling_; }

protected:
    void after_activate() override;

private:
    void bits_clicked(int index);
    void switch_off_clicked(bool ticked);
    void poll_tick();
    void enable_input_group(bool on, bool inner);

    fb::FieldBinder *binder_;
    QLabel *softnr_;
    QCheckBox *chkAbschalten_, *chkTempBel_;
    QLabel *lblAbschaltAdr_, *txtTemp_, *txtBel_;
    QTimer *tmrTempPower_;
    bool polling_ = false;
};

// Fills the booster editor when it is the editor page in front.
void fill_booster_editor();
void register_booster_editors();
