#pragma once
// frm743102: the editor of one output of the light and signal decoder. Built
// once, then hidden and shown; the overview's "Einstellen" opens it.
#include "editors/framework/editor_form.h"
#include "editors/modules/lightsignal/signal_outputs.h"
#include "services/working_state.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lightsignal
{
extern int current_output;   // 1..20, 0 while the overview is active
extern int current_function; // ls::Function
extern bool output_edit_pending;
// The controls of the last accepted entry; the apply step reads them when it runs.
extern std::array<QPointer<QWidget>, 6> output_editor_controls;
} // namespace lightsignal

// A caption label of a signal frame: element index of array name, text number.
struct FrameLabel {
    const char *name = "";
    int index = -1;
    int text = 0;
};
// One light-signal kind's frame: its fields and lamp labels, by name.
struct SignalFrameLayout {
    int caption;        // frame caption text
    const char *fields; // address text array
    int field_count;    // shown fields
    bool hidden_third;  // a third field that stays hidden (kind 6)
    std::array<FrameLabel, 3> field_labels;
    const char *list; // output-list label array
    int list_count;
    FrameLabel heading; // "Für das Signal wurden folgende ... belegt:"
    std::array<FrameLabel, 5> lamp_labels;
    int hint; // "Hinweis:" (0: no note)
    int note;
    const char *check; // the hidden "Aufsteigende Adressierung" box
    int check_text;
};
const std::array<SignalFrameLayout, 8> &signal_frame_layouts();

class OutputEditor;
// Installs the key, focus and click handling of the light-signal frames on a newly
// built editor (the frames' controls exist by then); unset: the frames only show.
extern std::function<void(OutputEditor &)> install_signal_fields;

class OutputEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit OutputEditor(QWidget *parent = nullptr);

    void prepare_output_editor();
    void fill_output_editor();
    void show_function_frame(int index);
    void show_signal_frame(int index);
    // The input check over six controls (the light-signal fields call it too).
    void check_output_input(QWidget *c0, QWidget *c1, QWidget *c2, QWidget *c3, QWidget *c4, QWidget *c5);
    // What the apply step reads from the stored controls.
    ls::OutputEntry entry_of(const std::array<QPointer<QWidget>, 6> &controls) const;

    void apply_clicked();
    void delete_clicked();
    void return_to_overview();

protected:
    void set_captions() override;
    void fill() override;
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_turnout_frame(QWidget *parent);
    void build_switched_frame(QWidget *parent);
    void build_signal_frame(QWidget *parent);
    void fill_output_fields();
    // What the page shows in box for what the program holds: the entry being made
    // where the output's LNCVs did not change since the fill, else their fill.
    QString held_text(const QLineEdit *box) const;
    void mark_output_edited();
    bool confirm_output_change();
    void show_overview();

    void turnout_recheck();
    void switched_recheck();
    void address_recheck();
    void key_released(QLineEdit *box, int key);
    void focus_in(QLineEdit *box);
    void focus_out(QLineEdit *box);
    void time_cut(QLineEdit *box);
    void blink_clicked(bool user);
    void generator_clicked(int index);
    void timed_clicked(bool user);

    // A step of the box corrected the number typed (cut, "-" for one out of
    // range): once the entry is left, the box shows what it held when the
    // number began, and the check takes that again.
    void note_refusal(QLineEdit *box, const QString &typed);
    void entry_left(QLineEdit *box);

    QLineEdit *edit(const char *name, int index = -1) const;
    QRadioButton *radio(const char *name, int index) const;
    QCheckBox *check(const char *name, int index = -1) const;
    // The fill asked for is of the output filled last, whose LNCVs hold what they held then.
    bool refill_of_same() const;

    QPushButton *apply_;
    QPointer<QLineEdit> keys_for_;            // the box that got a key press since it got the focus
    QHash<const QLineEdit *, QString> begun_; // a box's text when the user entered it
    QSet<const QLineEdit *> refused_;         // boxes whose last number a step refused
    int filled_output_ = 0;
    std::optional<LncvTable> filled_values_; // none once the page was cleared
};
