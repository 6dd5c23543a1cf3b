#pragma once
// Text numbers of the captions of the entry manager's station-track pages,
// generated from each window's numbering rules: frmEinfahrmanag uses
// 6198..7040, frm81510_7 3341..4286, each number once. Each caption carries
// its German text, from which the text table's lines were made.
#include <QString>
#include <vector>

struct EntryTrackCaption {
    QString name; // control name; a tab strip ("SSTab1", "SSTab2") with tab >= 0 names a tab
    int index = -1;
    int tab = -1;
    int text = 0;
    QString german;
};

std::vector<EntryTrackCaption> entry_track_captions(int generation);
