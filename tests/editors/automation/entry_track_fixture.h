#pragma once
// The entry manager's station-track pages opened as the user reaches them:
// the article picked, then the track page shown through the editor registry,
// as the first page's "&weiter" does.
#include "editors/automation/pages/entry_track_page.h"
#include "exit_track_fixture.h"

namespace entrytest
{
using namespace exittest;

inline const char *entry_window(int generation)
{
    return generation == 1 ? "frmEinfahrmanag" : "frm81510_7";
}

// values: LNCV and value pairs held as read from the module.
inline EntryTrackPage *open_entry_tracks(int generation, std::initializer_list<std::pair<int, int>> values = {})
{
    if (!Program::pick(article(generation)))
        return nullptr;
    for (auto [n, v] : values)
        lncv_values[n] = lncv_values_read[n] = v;
    if (!replace_editor_page(QLatin1String(entry_window(generation))))
        return nullptr;
    return qobject_cast<EntryTrackPage *>(active_editor_page());
}

inline bool tab_shown(int b, int tab)
{
    return ctl<QTabWidget>(QStringLiteral("SSTab2"), b)->isTabVisible(tab);
}

inline QString tab_text(int b, int tab)
{
    return ctl<QTabWidget>(QStringLiteral("SSTab2"), b)->tabText(tab);
}

} // namespace entrytest
