#pragma once
// The load captions of the two-sensor switching pages: for each captioned
// control (or tab) its text number and German text. The same table gives the
// page its captions and the German text file its entries.
#include <QList>
#include <QString>

struct PageCaption {
    QString name;
    int index = -1; // control array index; -1 for a single control
    int tab = -1;   // tab of a tab strip; -1 for the control's own caption
    int number = 0;
    QString german;
};

// second: frm81510_9 (texts 4367..4880), else frmSensor (7379..7888).
QList<PageCaption> two_sensor_captions(bool second);

// The index of the loco-address frame Frame3 and of the switching-option frame
// frmAktion1 of memory m.
int loco_frame_index(int m);
int switching_option_frame_index(int m);
