#pragma once
// One condition of aids 3 and 4: a kind (three options), state options, one
// address box and a key row. Every control is named name_index from the tab's
// base index 10k (second and third option base + 1, base + 2). Aid 3 puts the
// key row on top and a route row below, aid 4 the key row as the kind's third row.
#include <QString>

#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace sp
{

struct StateOption {
    const char *name;
    int offset; // from the base index
    int code;   // entry code it stands for
};

// Control names of one condition; the state options in the order they are shown
// in their row.
struct ConditionNames {
    const char *kind;
    std::vector<StateOption> accessory, feedback;
    const char *address_label, *address;
    const char *start_label; // nullptr: none
    const char *start, *check, *keys_label, *target;
    bool keys_on_top;
};

struct Condition {
    QRadioButton *kinds[3] = {};
    QButtonGroup *kind_group = nullptr, *state_group = nullptr; // both may show no choice
    std::vector<std::pair<QRadioButton *, int>> accessory, feedback;
    QLabel *address_label = nullptr;
    QLineEdit *address = nullptr;
    QLabel *start_label = nullptr, *keys_label = nullptr;
    QComboBox *start = nullptr, *target = nullptr;
    QCheckBox *check = nullptr;
    QGridLayout *grid = nullptr;
    int route_row = 0; // the free grid row below the state rows

    int kind() const;  // 0..2, -1 none
    int state() const; // code of the chosen state option, -1 none
    // Switches the state options off and enables or disables them.
    void set_states(std::vector<std::pair<QRadioButton *, int>> &states, bool enabled, bool clear);
    // Accessory (0) or feedback (1) chosen: the address row and that kind's states
    // usable, the other kind's states off; an empty address with a state chosen
    // is emptied and gets the focus.
    void show_address_kind(int kind);
    void choose_state(int code);
    // Every control of the condition that stores: kinds, states, keys and the address box.
    std::vector<QWidget *> controls() const;
};

// Builds the condition's controls into container (a grid on it) with base index base.
Condition build_condition(QWidget *container, const ConditionNames &names, int base);

} // namespace sp
