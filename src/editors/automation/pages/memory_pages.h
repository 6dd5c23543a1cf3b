#pragma once
// What the action-memory pages (two-sensor and block-section) share beyond
// their controls: load captions from a caption table, and the registration of
// a page pair whose refill after a read or file load lays the page out anew.
#include "editors/automation/core/generation_page.h"
#include "editors/automation/pages/two_sensor_captions.h" // PageCaption
#include "editors/framework/editor_form.h"

#include <QList>
#include <functional>

class QAbstractButton;
class QLineEdit;

// A page of action memories in one of its two generations, named by window.
class MemoryPage : public GenerationPage
{
public:
    MemoryPage(bool second_generation, const QString &first_window, const QString &second_window, const QString &tag);
    bool second_generation() const { return second_; }

protected:
    // Memory m's duration box follows its timed box: open for typing, or "-".
    void follow_timed(int m) const;
    // A unit picked while the speed box holds no value opens the box for typing.
    void open_speed_box(int index) const;
    // Every control of action memory m says which LNCVs it stores into, so that
    // the controls of one LNCV are one entry: the options and lists take what the
    // boxes of their memory hold typed.
    void declare_memory_lncvs(int m, bool block_page) const;

    bool second_;
};

void apply_page_captions(EditorForm &page, const QList<PageCaption> &captions);

// Registers the first- and second-generation windows of one Tag; make(second)
// creates a page.
void register_memory_pages(const QString &first_window, const QString &second_window, const QString &tag,
                           const std::function<EditorForm *(bool second)> &make);
