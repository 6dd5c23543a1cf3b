#pragma once
// Declarative binding of editor fields to LNCVs: one table per window says which box
// shows and stores which LNCV, in which range, how a fill shows a value and how a
// refused entry answers. Stores run on user edits only (textEdited, clicked), never
// when a fill sets a text or an option.
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
struct LncvTable;

namespace fb
{

// The number a text begins with (optional leading minus); 0 when it begins with none.
int leading_number(const QString &text);

// The control name(i) of a control array, or name itself for index -1.
QString control_name(const QString &name, int index);
template <class T = QWidget> T *control(const QWidget *form, const QString &name, int index = -1)
{
    return form ? form->findChild<T *>(control_name(name, index)) : nullptr;
}

// How a fill shows an LNCV: "-" outside 1..66665, outside 1..65535, only for 66666,
// or outside the field's own accepted range.
enum class Show { Known, Address, NoValueOnly, Bounds, KeepNoValue };
// KeepNoValue: any number, 0 included; no value leaves the text as it is.
// How a refused entry answers: "?" + message + select; "-" + message + select + refocus;
// cut to 4 characters (no message); "-" and 0 (no message).
enum class Invalid { QuestionMark, DashRefocus, CutTo4, DashZero };
// Keys a box admits: the shared numeric filter (digits, "-", Backspace) or digits only.
enum class Keys { Numeric, Digits };
// Focus tidying: select a number or clear; "-" selected for 0; emptied for 0.
// Leaving a box shows "-" for 0 in every case.
enum class Focus { SelectOrClear, DashSelect, EmptyIfZero };

// What an entry does: the value the LNCV gets, the text the box then shows (when it
// changes) and the message shown (0 none).
struct Entry {
    int value = 0;
    std::optional<QString> text = {};
    int message = 0;
    bool refused = false;
    bool keep = false;    // the LNCV keeps its value
    bool refocus = false; // the box takes the focus back after the message
};
// Entering or leaving a box: the text it then shows (none: unchanged) and whether its
// whole text is selected.
struct Tidy {
    std::optional<QString> text = {};
    bool select = false;
};
struct Field {
    QString control;
    int index = -1; // -1: a single control
    int lncv = 0;
    int lo = 1, hi = 65535; // accepted on entry (QuestionMark, DashRefocus)
    Show show = Show::Known;
    Invalid invalid = Invalid::QuestionMark;
    int message = 0;     // text number of the refusal message
    bool refresh = true; // the edit refreshes the modified state
    Keys keys = Keys::Numeric;
    Focus focus = Focus::SelectOrClear;
    int max_length = 0; // 0: no limit
    // Bound that follows other LNCVs (replaces hi), and a test that replaces lo..hi
    // altogether, returning the message number or 0 when the value is accepted.
    std::function<int(const LncvTable &)> upper = {};
    std::function<int(int value, const LncvTable &)> check = {};
    // A family's own rules (Qt-free codecs behind them) in place of the enums above:
    // what an entry does (replaces lo, hi, invalid and check), whether a fill shows a
    // value as a number (replaces show), how entering and leaving tidy the box
    // (replaces focus and the "-" for 0 on leaving), and whether leaving then stores
    // (only after typing: a box tabbed through shows its LNCV again and stores nothing).
    std::function<Entry(const QString &text, const LncvTable &)> entry = {};
    std::function<bool(int value)> shows = {};
    std::function<Tidy(const QString &text, bool leaving)> tidy = {};
    bool leave_stores = false;
    // The texts no further digit makes one the entry takes (declare_out_of_reach).
    std::function<bool(const QString &text)> out_of_reach = {};
};

Entry evaluate_entry(const Field &field, const QString &text, const LncvTable &values);
// What a fill shows for a value.
QString shown_text(const Field &field, int value, const LncvTable &values);

struct OptionButton {
    QString control;
    int index = -1;
    int tag = 0;
};
// Buttons whose chosen Tag values add up to one LNCV.
struct OptionGroup {
    int lncv = 0;
    std::vector<OptionButton> buttons = {};
    bool refresh = true;
    std::function<void(int index)> after = {}; // hand-written follow-up of a click
};

// Check boxes name(0..count-1) standing for the bits of one LNCV (box i weighs 2^i,
// kept in its Tag property). A fill ticks them from a value 0..max and clears them all
// (clear_when_invalid) or leaves them for any other value.
struct CheckGroup {
    QString control;
    int count = 8;
    int lncv = 0;
    int max = 255;
    bool clear_when_invalid = true;
    bool refresh = true;
};

// Chooses or clears an option without raising its click, also in an exclusive pair.
void choose(QRadioButton *button, bool chosen);
// The same for any checkable button, also in an exclusive button group.
void set_checked(QAbstractButton *button, bool on);

class FieldBinder : public QObject
{
    Q_OBJECT
public:
    explicit FieldBinder(QWidget *form);
    void add_fields(const std::vector<Field> &fields);
    void add_group(const OptionGroup &group);
    void add_checks(const CheckGroup &group);
    // Shows every field up to LNCV up_to by its show rule.
    void fill_fields(const LncvTable &values, int up_to = 2048) const;
    // Ticks every check group's boxes from its LNCV.
    void fill_checks(const LncvTable &values) const;
    // The sum of the chosen buttons' tags.
    int group_sum(const OptionGroup &group) const;
    QLineEdit *edit(int lncv) const;
    // Shows lncv in its box as a fill does (after the program stored into it).
    void show_lncv(int lncv) const;
    // Runs the entry rule of the box bound to lncv on its current text (hand-written
    // buttons that change a box's text).
    void store_lncv(int lncv);
    const std::vector<Field> &fields() const { return fields_; }

    // Tidying shared with hand-written boxes.
    static void install_key_filter(QLineEdit *edit, Keys keys);
    static void tidy_focus_in(QLineEdit *edit, Focus focus);
    static void tidy_focus_out(QLineEdit *edit);
    static void apply_tidy(QLineEdit *edit, const Tidy &tidy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void store(int field_index);
    // What a fill shows for the field's LNCV, 0 as "-".
    QString held_text(int field_index) const;
    QWidget *form_;
    std::vector<Field> fields_;
    std::vector<QLineEdit *> edits_;
    std::vector<bool> edited_;                  // typed into since the box got the focus
    QHash<const QLineEdit *, int> last_stored_; // the field a box stored last
    std::vector<OptionGroup> groups_;
    std::vector<CheckGroup> checks_;
};

// Refreshes the modified state after an edit.
void refresh_modified_state();

// The LNCVs a box stands for: what the user typed there and has not left stays
// over a view switch while none of them changed. A box that names none keeps it
// only where no LNCV changed at all. Bound fields name theirs themselves; a
// hand-made box names them with stands_for_lncvs (input_helpers.h), which also
// says how it shows what they hold.
void stands_for(QWidget *box, const QList<int> &lncvs);
// Whether the LNCVs box stands for hold in now what they held in before.
bool own_lncvs_unchanged(const QWidget *box, const LncvTable &before, const LncvTable &now);

// Controls named as the binding finds them (name_index for array elements).
QLineEdit *new_edit(QWidget *parent, const QString &name, int index = -1, int width_chars = 6);
QRadioButton *new_radio(QWidget *parent, const QString &name, int index, const QString &text);
QLabel *new_label(QWidget *parent, const QString &name, int index, const QString &text);
// A frame captioned with text number text (0: no caption).
QGroupBox *new_group(QWidget *parent, const QString &name, int text);

} // namespace fb
