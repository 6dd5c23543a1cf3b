#pragma once
// frm73220, frm73230, frm73240, frm73250: the feedback module editors, twins built from
// one description, and the switch-command pages frm732201 and frm732301.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// What differs between the four feedback windows.
struct FeedbackTwin {
    int code;
    int inputs;
    bool startup;         // start-up time slider (LNCV 19)
    bool refresh_expert;  // activation refreshes the expert grid
    bool tag_after_fill;  // current_form_tag set after the fill
    bool explanation_box; // the report address explanation is a text box
    // Caption texts: Frame3, Frame4, explanation, Frame5, Frame8, optBit0(0), optBit0(1),
    // Frame9, optBit1(0), optBit1(1), Frame10, optBit2(0), optBit2(1), Frame7, Frame6,
    // Label3, cmdErweitert.
    std::array<int, 17> texts;
};
const FeedbackTwin *feedback_twin(int code);
// The boxes of a window: addresses 1..n, report address 17, delays 21.., 41...
std::vector<fb::Field> feedback_fields(int inputs);

class FeedbackEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit FeedbackEditor(const FeedbackTwin &twin, QWidget *parent = nullptr);
    const FeedbackTwin &twin() const { return twin_; }
    // Fields and options from lncv_values; never changes the LNCV tables.
    void show_values();

protected:
    bool refreshes_expert_grid() const override { return twin_.refresh_expert; }
    void after_activate() override;

private:
    void show_options(int value);
    void option_clicked(int group, int index);
    void show_startup_from_lncv19();
    void startup_shown(bool sends_states);
    void open_switch_commands();

    const FeedbackTwin &twin_;
    fb::FieldBinder *binder_;
    QSlider *slider_ = nullptr;
    QLineEdit *txtStartup_ = nullptr;
    QLabel *label3_ = nullptr;
};

// The switch-command page of an 8- or 16-input module (article code 7322 or 7323).
class SwitchCommandPage : public EditorForm
{
    Q_OBJECT
public:
    explicit SwitchCommandPage(int code, QWidget *parent = nullptr);
    int code() const { return code_; }

protected:
    // Activation shows the commands only; a read or file load runs fill_feedback_editor.
    void fill() override;
    bool refreshes_expert_grid() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store(int lncv, int colour);
    // The colour options of a command as they show a SwitchCommand::Kind.
    void show_colour(int lncv, int kind);
    void back();
    int code_;
};

// Shows lncv_values on the feedback window or switch-command page in front.
void fill_feedback_editor();
void fill_switch_commands();
void register_feedback_editors();
