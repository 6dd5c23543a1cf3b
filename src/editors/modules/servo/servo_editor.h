#pragma once
// frm75400: the servo decoder's editor, and frmServoTabelle, the position table of one
// servo, a modeless window beside it. While the table is open every fill of the servo
// decoder goes to the table; the table closes with the editor.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"
#include "editors/modules/servo/servo_codec.h"

#include <QPointer>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;
class QToolButton;

extern int servo_table_base;     // first LNCV of the open table; 0 while no table is open
extern int servo_table_servo;    // servo 1..4 of the open table
extern int servo_table_range;    // 0 or 128: the half the bars show
extern bool servo_table_filling; // the program sets bar positions: their change stores nothing

// One binding per text box of the editor (the index is the LNCV).
const std::vector<fb::Field> &servo_fields();

class ServoEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit ServoEditor(QWidget *parent = nullptr);
    ~ServoEditor() override;
    void show_values();

protected:
    void after_activate() override;
    void close_step(bool &cancel) override;

private:
    QWidget *build_servo_tab(int s);
    void fill_servo_software_id();
    void step_position(int index, int direction);
    void show_table_mode(int servo, int mode);
    void open_table(int servo);
    void reset_module();

    fb::FieldBinder *binder_;
};

class ServoTableWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ServoTableWindow(QWidget *parent = nullptr);
    ~ServoTableWindow() override;
    // Loads the bars from the shown half.
    void fill_servo_table();
    // New values came in: the bars, and the time step where its LNCV changed.
    void refill();
    // The window activated: shown afresh where it was opened or its values changed
    // since the user last had it, else only refreshed (refresh_step).
    void activation();
    // Its next activation shows it afresh (opened again, maybe for another servo).
    void show_afresh() { values_seen_.reset(); }
    const servo::Anchor &anchor() const { return anchor_; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What showing the window afresh does (caption, range 0, bars, time step, status).
    void activate_step();
    // The window back over the values the user left it with: the controls follow
    // them, the box holding the keyboard keeps its text, caret and selection.
    void refresh_step();
    void store_servo_table_bar(int i);
    void set_bar(int i, int value);
    void choose_range(int range);
    void show_time_step();
    // The seconds the held time step stands for, as activation shows them.
    void show_time_step_label();
    void time_step_focused();
    void time_step_edited();
    void reset_table();
    int time_step_lncv() const { return 50 + servo_table_servo; }

    std::vector<QScrollBar *> bars_;
    QToolButton *range_[2];
    QLabel *lblIndex_, *lblTab_, *lblCVidx_, *lblZeit_;
    QLineEdit *txtZeit_;
    class QGroupBox *frame1_;
    class QRadioButton *help_on_;
    servo::Anchor anchor_;
    // The time step LNCV and its value as the box last showed or took it.
    void note_shown_step(int v);
    int shown_lncv_ = 0;
    int shown_step_ = 0;
    // The values as the user last had the window; none: its next activation shows it afresh.
    std::optional<LncvTable> values_seen_;
};

// The open table window, nullptr when there is none.
ServoTableWindow *servo_table_window();
void fill_servo_editor();
void register_servo_editors();
