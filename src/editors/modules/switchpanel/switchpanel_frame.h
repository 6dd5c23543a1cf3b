#pragma once
// What the switch panel's start window and its four programming aids share: the
// aid windows' frame (back button, activation that resets and refills the page),
// the update guards, the address boxes and the aids' message boxes.
#include "editors/framework/editor_form.h"
#include "editors/modules/switchpanel/switchpanel_codec.h"
#include "services/working_state.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QTabWidget;
class QVBoxLayout;
class QComboBox;
class QLineEdit;

// True while an aid's own routine changes its fields; its writers then store nothing.
extern bool aid1_update_guard;
extern bool aid2_update_guard;
extern bool aid3_update_guard;
extern bool aid4_update_guard;

namespace sp
{

// Sets a guard for its lifetime and clears it at the end (a plain flag, no count).
class GuardOn
{
public:
    explicit GuardOn(bool &guard) : guard_(guard) { guard_ = true; }
    ~GuardOn() { guard_ = false; }
    GuardOn(const GuardOn &) = delete;
    GuardOn &operator=(const GuardOn &) = delete;

private:
    bool &guard_;
};

// The number value of a field text: its leading digits, saturating; "" and "-" are 0.
int field_number(const QString &text);
bool blank_or_dash(const QString &text);

// Digits and Backspace only; under the guard "-" gives way to "" on entering the
// box and comes back on leaving it empty.
void install_address_box(QLineEdit *box, bool &guard);
// Digits and Backspace only (the route boxes keep their "-").
void install_digit_box(QLineEdit *box);

// An aid's OK box: no icon, title by text number.
void show_aid_message(const AidMessage &m);
void show_aid_message(const std::string &text, int title);

// Key lists: " " and "1" to "10", so the list index is the key number.
void fill_key_list(QComboBox *list);
// Switches every button of the group off, which an exclusive group cannot do.
void clear_button_group(QButtonGroup *group);

// Captions by text number, on the controls of form.
void apply_captions(EditorForm *form, const std::vector<Caption> &captions);

// Hides the shown window of the editor and shows the window name in its place.
void show_panel_window(const QString &name);

// Refreshes the status after a store, so that closing asks to save.
void stored();

} // namespace sp

// The frame of the four aid windows: on activation the page's fields are reset,
// then load_switch_panel_form fills it; "&zurück" goes back to the start window.
class SwitchPanelAid : public EditorForm
{
    Q_OBJECT
public:
    SwitchPanelAid(const QString &window, const QString &tag);
    // The loader of the page (load_switch_panel_form runs it by the page's tag).
    virtual void load() = 0;

protected:
    // Every field of the page back to its empty state, under the page's guard.
    virtual void reset_fields() = 0;
    void fill() override;
    void hideEvent(QHideEvent *event) override;
    bool refreshes_expert_grid() const override { return false; }
    // The page's frame Frame1 and the layout its fields go into, above the back
    // button cmdZurueck.
    QGroupBox *frame() const { return frame_; }
    QVBoxLayout *content() const { return content_; }
    // The tab strip SSTab1 of aids 3 and 4.
    QTabWidget *add_tab_strip();

private:
    QGroupBox *frame_;
    QVBoxLayout *content_;
    // What the LNCVs held when the page was hidden (the expert view, the start window).
    LncvTable values_when_hidden_;
    bool hidden_ = false;
};

// Fills the shown aid window by its tag (743001 to 743004); other windows: nothing.
// The read and file-open commands run it for the switch panel as well.
void load_switch_panel_form();
