#pragma once
// The input rules of every numeric text box of every editor.
#include <QString>

class QKeyEvent;
class QLineEdit;

// The leading number of a text, as the classic Val(): blanks are ignored, "" or
// "-" give 0, "12abc" gives 12, "-3.5" gives -3.5.
double numeric_value(const QString &text);
// numeric_value rounded to the nearest whole number (half to even).
int numeric_int(const QString &text);

// key: character code in and out; Backspace (8) and "0123456789-" pass, any
// other key becomes 0 (discarded).
void filter_numeric_key(int &key);
// The character code a key press gives a classic text box (Backspace 8,
// Enter 13), or -1 for keys that give none (arrows, Delete, Tab, shortcuts).
int key_ascii(const QKeyEvent *e);
// A key press that filter_numeric_key turns away (it never reaches the box).
bool numeric_key_discarded(const QKeyEvent *e);
// Focus gain / mouse down: a box whose value is not 0 gets its whole text
// selected, otherwise it is emptied.
void select_or_clear_numeric_text(QLineEdit *box);
// Focus loss: a box whose value is 0 shows "-".
void show_dash_for_zero(QLineEdit *box);

// Installs the three helpers on a box (key press, focus in and mouse down, focus out).
void install_numeric_box(QLineEdit *box);

// How editors show an LNCV value: 66666 (no value) as "-".
QString lncv_display_text(int value);
