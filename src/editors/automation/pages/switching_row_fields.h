#pragma once
// The switching controls of one action memory, shared by the block-section and
// two-sensor pages: kind opSchalt1(b + 0..2), states opRG1 / opBelfr1(b, b + 1),
// address Text2(b), route group txtGruppe(b) and number txtStr(b), b = 900 + 10 k.
class EditorForm;
class QEvent;
class QLineEdit;
class QString;
class QWidget;

struct SwitchingRowTexts {
    int out_of_range; // address beyond its kind's range
    int no_state;     // address typed while no state is chosen
};

// Builds the switching controls of one memory into entry (which has no layout
// yet); kinds is the container of the three kind options, inside entry.
void build_switching_row(QWidget *entry, QWidget *kinds, int b);

// Enables the controls that fit the kind clicked; stores nothing.
void switching_kind_clicked(EditorForm &page, int index);
// A state option clicked (kind 0 red/green, 1 occupied/free): with an address in
// its kind's range the entry is stored; an empty box takes the focus instead.
void switching_state_clicked(EditorForm &page, int index, int kind, const SwitchingRowTexts &texts);
void switching_address_edited(EditorForm &page, int row, const SwitchingRowTexts &texts);
// The key filter and focus rules of Text2, txtGruppe and txtStr; true when the
// event is consumed.
bool switching_box_event(EditorForm &page, QLineEdit *box, const QString &name, int index, QEvent *event);
