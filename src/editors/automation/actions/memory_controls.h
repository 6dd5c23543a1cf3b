#pragma once
// Control look-ups of the action-memory pages: tab strips, lists and option
// groups found by name and index on a page.
#include <QString>

class QComboBox;
class QTabWidget;
class QWidget;

namespace actions
{

QTabWidget *tab_strip(QWidget *page, const char *name, int index = -1);
// The tab the strip shows; -1 when the page has no such strip.
int tab_of(QWidget *page, const char *name, int index = -1);
QComboBox *combo(QWidget *page, const char *name, int index);
// The list position of the combo; 0 when nothing is chosen or there is no combo.
int list_position(QWidget *page, const char *name, int index);
// The Tag of the option that is on among name(first) .. name(first + count - 1); 0 when none is.
int chosen_tag(QWidget *page, const char *name, int first, int count);
// Whether one of these options is on.
bool any_chosen(QWidget *page, const char *name, int first, int count);
// Turns on the first option of the group whose Tag equals value; false when none has it.
bool choose_by_tag(QWidget *page, const char *name, int first, int count, int value);
void choose(QWidget *page, const char *name, int index);
// Turns every option of the group off.
void clear_choice(QWidget *page, const char *name, int first, int count);

// The page's LNCV bounds are fixed: a write outside 0..2048 is dropped.
void write_lncv(int lncv, int value);

} // namespace actions
