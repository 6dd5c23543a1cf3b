#pragma once
// What a page shows the user of its values, control by control: a box's text, an
// option's or check box's tick, a list's choice, a label's text, whether each is
// hidden or disabled, a tab strip's captions and hidden tabs. Two looks of one
// page compare line by line.
#include <QStringList>

class QWidget;

// Every control of page, but those of the entry of except (the control holding
// the keyboard and those that store into one of its LNCVs); with lncvs_only,
// just the controls that show an LNCV's value, and the labels.
QStringList page_look(const QWidget *page, const QWidget *except = nullptr, bool lncvs_only = false);
// The lines in which two looks of one page differ, "name: before | after".
QStringList look_differences(const QStringList &before, const QStringList &after);
// The look of the active editor page after a fresh fill from the values held,
// made as a redisplay is: no window, the keyboard, what holds it and the tabs
// in front stay.
QStringList fill_look(const QWidget *except = nullptr, bool lncvs_only = false);
// The differences of the active editor page from what a fresh fill shows.
QStringList differences_from_fill(const QWidget *except = nullptr, bool lncvs_only = false);
// The same, the page then set back as it was: a look before the user goes on.
QStringList differences_from_fill_page_kept(const QWidget *except = nullptr);
