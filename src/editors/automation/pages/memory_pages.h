#pragma once
// What the action-memory pages (two-sensor and block-section) share beyond
// their controls: load captions from a caption table, and the registration of
// a page pair whose refill after a read or file load lays the page out anew.
#include "editors/automation/pages/two_sensor_captions.h" // PageCaption

#include <QList>
#include <functional>

class EditorForm;

void apply_page_captions(EditorForm &page, const QList<PageCaption> &captions);

// Registers the first- and second-generation windows of one Tag; make(second)
// creates a page.
void register_memory_pages(const QString &first_window, const QString &second_window, const QString &tag,
                           const std::function<EditorForm *(bool second)> &make);
