#pragma once
// The input rules of every numeric text box of every editor.
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// The leading number of a text, as the classic Val(): blanks are ignored, "" or
// "-" give 0, "12abc" gives 12, "-3.5" gives -3.5.
double numeric_value(const QString &text);
// numeric_value rounded to the nearest whole number (half to even).
int numeric_int(const QString &text);

// key: character code in and out; Backspace (8) and "0123456789-" pass, any
// other key becomes 0 (discarded).
void filter_numeric_key(int &key);
// A key press that filter_numeric_key turns away (it never reaches the box).
bool numeric_key_discarded(const QKeyEvent *e);
// Focus gain / mouse down: a box whose value is not 0 gets its whole text
// selected, otherwise it is emptied.
void select_or_clear_numeric_text(QLineEdit *box);
// A click puts the caret where it lands once the box has handled it, after
// whatever was selected on the focus gain or the press: select then runs again,
// while the box still has the focus.
void select_after_click(QLineEdit *box, void (*select)(QLineEdit *));
// A box whose focus gain selects its whole text: when a click brought the focus,
// the whole text is selected again after the click, so the first key types over it.
void select_whole_after_click(QLineEdit *box, const QFocusEvent *event);
// The "-" a box shows for 0 or no value is the program's, not typed: the first
// digit typed, or text pasted, replaces it wherever the caret stands. A "-" the
// user typed stays and takes the digits behind it.
bool shows_placeholder_dash(const QLineEdit *box);
void type_over_placeholder_dash(QLineEdit *box);
// Focus loss: a box whose value is 0 shows "-".
void show_dash_for_zero(QLineEdit *box);
// The text a box shows for it on leaving: "-" when its number is 0.
QString dash_for_zero(const QString &text);

// The character code a key press gives a classic text box (8 Backspace, 13 Enter,
// 27 Escape, the typed character), or -1 for keys that give none (arrows, Delete,
// Tab, shortcuts with Ctrl, Alt or Meta).
int classic_key_code(const QKeyEvent *e);

// Installs the three helpers on a box (key press, focus in and mouse down, focus out).
void install_numeric_box(QLineEdit *box);

// The box's event filters get an event of this type whenever the user changes its
// text (typing, deleting, pasting, dropping): the moment a box stores. Keys that
// change nothing (Return, Tab, arrows) and focus moves raise none, so a box whose
// text no longer matches its LNCV (after a refused entry) cannot store it by them.
QEvent::Type user_edit_event();
void raise_user_edit_events(QLineEdit *box);

// A text the user typed and had not left, put back into its box as typed (a view
// shown again over LNCVs that did not change): what the box records of being
// typed follows, but no key step runs, so nothing is stored again and no
// message comes by itself.
void put_back_typed_text(QLineEdit *box, const QString &text);
// Runs typed whenever the user types into the box, and whenever a typed text is
// put back into it.
void on_typed(QLineEdit *box, std::function<void()> typed);

// Text pasted or dropped into a box passes the box's key rule as typed text
// does: blanks and line ends are dropped, any other character the rule
// refuses refuses the whole insertion (ok false, the result empty).
using KeyRule = std::function<bool(int key)>; // true: the typed character passes
QString admitted_insertion(const QString &text, const KeyRule &passes, bool &ok);
// Holds every way of inserting text into the box (Ctrl+V, Shift+Insert, the
// context menu, the middle button, a drop) to the rule. A box guarded once
// keeps its first rule.
void guard_insertions(QLineEdit *box, KeyRule passes);
// The same with the numeric key filter's rule ("-" only where minus is allowed).
void guard_numeric_insertions(QLineEdit *box, bool minus_allowed = true);

// How editors show an LNCV value: 66666 (no value) as "-".
QString lncv_display_text(int value);

// Every box of an editor page that stores into LNCVs says which, and the text the
// page's fill shows for what they hold (shown). The controls of a window that
// store into a same LNCV are one entry: a box, its partner box, the options of
// its kind, state or colour, a check box or unit that takes its number. Once the
// user leaves the entry of a box typed into (the keyboard goes to a control that
// shares none of its LNCVs), or a command takes the values out, the box shows that
// text: the window shows what the module, a file and the report get, whatever the
// box's own steps stored or refused on the way. Moving among the controls of the
// entry keeps what was typed, so that they take it. The correction a key step
// shows may stand while the user is still in the box; the box's own leaving steps
// run first. A box declared again takes the new text.
// Where a step of the box refuses the number typed (a message; the text corrected
// to "-", emptied or cut; a number its LNCVs do not hold then), the LNCVs hold
// again what they held when the user began typing that number.
// A box the user typed nothing into since it was last left (or whose refusal put
// back what is held) is left without its leaving steps: a value the program put
// there (a fill, a refusal's kept value) keeps nobody in the box.
void stands_for_lncvs(QLineEdit *box, const QList<int> &lncvs, std::function<QString()> shown);
// Which texts of the box no further digit makes a number it takes. Where the
// box's step turns such a number away without a word, it is no work in
// progress, even while a choice of its entry is still open: every command and
// view switch shows what its LNCVs hold in its place. Declare the LNCVs first.
void declare_out_of_reach(QLineEdit *box, std::function<bool(const QString &text)> out_of_reach);
// The same for a box that takes numbers from 0 up to largest (asked each time:
// a limit may follow a setting): a number above it, or a negative one, is out of reach.
void takes_at_most(QLineEdit *box, std::function<int()> largest);
void takes_at_most(QLineEdit *box, int largest);
// A box of an editor page that stores into no LNCV, and why.
void stands_for_no_lncv(QLineEdit *box, const char *reason);
// What a control declared: its LNCVs (every control that stores into LNCVs, an
// option or a check box too, declares them: they make its entry), the text a box's
// fill shows, the reason a box has none.
void declare_lncvs(QWidget *control, const QList<int> &lncvs);
QList<int> declared_lncvs(const QWidget *control);
// Whether two controls of one window store into a same LNCV.
bool same_entry(const QWidget *a, const QWidget *b);
// Whether the keyboard, moving out of box now, stays in its entry: the control that
// gets it (the window's focus widget) shares one of its LNCVs. Leaving steps of a
// box that show what its LNCVs hold wait for the entry to be left.
bool keyboard_stays_in_entry(const QWidget *box);
// Sent to a box typed into once its entry is left and it shows what its LNCVs hold.
QEvent::Type entry_left_event();
// Runs once the keyboard left the entry of control for a control of no entry
// of it: the window then shows what the entry's LNCVs hold, as a fill does.
// After a click, once what the click does is over: where that hands the keyboard
// back to an entry it left (a guard asking for its value first), that entry was
// never left, and only the other entries left run it.
void set_entry_refill(void (*refill)(QWidget *control));
// What the steps of the entry the keyboard is in showed, hid, enabled or disabled
// since that entry was last left (a fill does not count): they stay so while the
// keyboard is there.
QList<QWidget *> laid_out_by_entry(const QWidget *keyboard);
// While one lives, what is shown, hidden, enabled or disabled is a fill's doing, no entry's step.
class FillUnderWay
{
public:
    FillUnderWay();
    ~FillUnderWay();
    FillUnderWay(const FillUnderWay &) = delete;
    FillUnderWay &operator=(const FillUnderWay &) = delete;
};
// Runs left whenever the box gets entry_left_event().
void on_entry_left(QLineEdit *box, std::function<void()> left);
std::function<QString()> declared_shown(const QLineEdit *box);
QString no_lncv_reason(const QWidget *box);
// Before the values go out (a file, the module, a report, the save question),
// which a toolbar click, a menu item or the close box starts without taking the
// focus: the editor box holding the keyboard counts as left, so its own leaving
// step stores a valid typed value (a change) or gives way to the stored one; it
// keeps the keyboard. Then every box shows what its LNCV holds, as on leaving.
// False where that box refuses to be left (a number out of range): the command
// does not run, and nothing is taken out.
[[nodiscard]] bool show_stored_values();
// A view is hidden for another (the expert view): a number refused in the entry
// the keyboard is in that is out of reach (declare_out_of_reach) shows what its
// LNCVs hold, as at a command; where the view comes back the box shows that.
void show_held_for_refused_numbers();
// The values went out as the window shows them (the module took them, a file or
// the report got them): a number being typed that a later key refuses gives way
// to what went out, not to what was held before it.
void values_taken_out();
// Whether the number being typed into the box was refused: its LNCVs hold what
// they held before it, and the other controls of its entry have nothing to take.
bool typed_number_refused(const QLineEdit *box);
// The box's LNCVs and what they held before the user began typing into it since
// its entry was last left (the keys store on the way: an address emptied while
// typing holds 0); empty where nothing was typed.
QList<std::pair<int, int>> held_before_typed_number(const QLineEdit *box);
// A fill over LNCVs changed meanwhile replaced the number typed into the box and
// not left: its leave has nothing of that number to put back.
void forget_typed_number(QLineEdit *box);
// After a range message: the box shows what its LNCV kept, selected, so that the
// next key types over it and what goes out is what the box shows. Where the
// refusal then puts back what the LNCVs held before the number, it shows that;
// also shows the entry's other controls as held (a colour), then and at once.
void show_kept_value(QLineEdit *box, const QString &kept, const std::function<void()> &also = {});
// A box that stores with every key and has leaving steps of its own that must
// not run while it keeps the keyboard (the expert table's edit box).
void stores_while_typed(QLineEdit *box);
