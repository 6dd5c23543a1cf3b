#pragma once
// The display modules' editors: frm74340 (receiver display) and frm74350 (clock
// display with 16 display memories and the model clock). Every edit stores at once and
// refreshes the modified state, so closing after an edit asks the save question.
#include "editors/framework/editor_form.h"
#include "editors/framework/field_binding.h"

#include <cstdint>
#include <vector>

class QComboBox;

// The number a display box's text starts with (0 for none), as wide as typed.
std::int64_t typed_number(const QString &text);

// A box with no range of its own, digits only, emptied on entering when it shows 0.
// A number that no LNCV holds stores nothing, and leaving the box shows the LNCV again.
fb::Field plain_number_field(const QString &name, int index, int lncv);

const std::vector<fb::Field> &receiver_display_fields();

class ReceiverDisplayEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit ReceiverDisplayEditor(QWidget *parent = nullptr);
    void show_values();

private:
    fb::FieldBinder *binder_;
};

class ClockDisplayEditor : public EditorForm
{
    Q_OBJECT
public:
    explicit ClockDisplayEditor(QWidget *parent = nullptr);
    void show_values();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build_memories(QWidget *body, class QBoxLayout *layout);
    void build_clock(QWidget *body, class QBoxLayout *layout);
    std::vector<fb::Field> fields();
    // The enabled states and texts of a mode-list entry on memory k.
    void apply_mode_entry(int k, int index);
    void mode_chosen(int k, int index);
    static void set_display_mode_lncv(int k, int code);
    void channel_chosen(int k, int index);
    void clock_mode_clicked(int index);
    bool sync_mode() const;

    fb::FieldBinder *binder_;
    // What the brightness LNCV held when the number typed began.
    bool brightness_number_begins_ = false;
    int brightness_before_ = 0;
};

void fill_receiver_display_editor();
void fill_clock_display_editor();
void register_display_editors();
