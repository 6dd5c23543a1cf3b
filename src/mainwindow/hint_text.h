#pragma once
// Hints of the automation pages, built from numbered texts by topic or taken
// from the caller, shown in the hint dialog frmMeldung while Mflag is on.
#include "dialogs/hint_dialog.h"

#include <QString>

// The hint of a topic (1..8, 100; 0 by the page tag when text is empty),
// falling back to text. Pure: shows nothing and changes no flag.
QString build_hint_text(const QString &text, int topic, const QString &page_tag);
// Builds the hint and shows it modally over the main window; returns when the
// dialog has closed. Nothing while Mflag is off. Topic 100 clears
// two_module_hint_pending.
void show_hint_text(const QString &text, int topic);
