#pragma once
// How the automation procedures reach the active editor page and its controls.
// Every setter accepts a control that was not found and then does nothing, so
// a page that lacks a control loses that one display, never the program.
#include <QString>

class QWidget;
class QObject;
class QLineEdit;
class QAbstractButton;
class QAbstractSlider;
class QLabel;

namespace automation
{

// The main window's active editor page (also under a modal dialog), or nullptr.
QWidget *active_page();
// The page's Tag ("" when there is none).
QString page_tag(const QWidget *page);

// Control name(index) on the page, through the page's own control index;
// index -1 names a control outside any array. Controls carry their Tag as the
// dynamic property "Tag".
QWidget *control(QWidget *page, const QString &name, int index = -1);
QLineEdit *text_box(QWidget *page, const char *name, int index = -1);
QAbstractButton *button(QWidget *page, const char *name, int index = -1);
QAbstractSlider *slider(QWidget *page, const char *name, int index = -1);
QLabel *label(QWidget *page, const char *name, int index = -1);

// The control's Tag read as a number (0 when missing or not a number).
int tag_value(const QObject *control);

void set_text(QLineEdit *box, const QString &text);
void set_text(QLineEdit *box, int number);
void set_label(QLabel *label, const QString &text);
void set_enabled(QWidget *w, bool enabled);
void set_shown(QWidget *w, bool shown);
// Turns an option button or check box on or off; an option button of an
// exclusive group can be turned off from code too.
void set_on(QAbstractButton *b, bool on);
bool is_on(const QAbstractButton *b);
void set_slider(QAbstractSlider *s, int value);
// The number the box's text begins with (0 for a missing box).
int box_value(const QLineEdit *box);
// Caret to the start and the whole text selected, so the next key replaces it.
void select_whole(QLineEdit *box);

// The range message of the automation fields: critical icon, OK, "Korvista".
void range_message(const QString &text);
// A refused entry: the box shows text, selected whole, before the message comes up,
// so that a focus rule running while the message has the focus sees the kept text.
void refuse_entry(QLineEdit *box, const QString &text, const QString &message);

} // namespace automation
