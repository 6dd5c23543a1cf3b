#pragma once
// Text numbers of the captions of the exit manager's station-track pages,
// generated from each window's numbering rules: frmAusfahrmanag uses
// 5271..5094, frm81510_5 3253..2818, each number once, highest first.
#include <QString>
#include <vector>

struct TrackPageCaption {
    QString name; // control name; "SSTab1" names a tab, index = tab
    int index = -1;
    int text = 0;
};

std::vector<TrackPageCaption> exit_track_captions(int generation);
