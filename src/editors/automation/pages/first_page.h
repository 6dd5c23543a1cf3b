#pragma once
// The first pages of the automation modes: one page class, built from the
// core's first-page controls and a FirstPageDescription. The page keeps no
// LNCV logic: its handlers (a table in first_page_fields.cpp) hand every user
// edit to a store or validator of the automation core and refresh the modified
// state. Fills only set controls, so they never store.
#include "editors/automation/pages/first_page_descriptions.h"
#include "editors/framework/editor_form.h"

#include <array>

class QAbstractButton;
class QLineEdit;

class FirstPage : public EditorForm
{
    Q_OBJECT
public:
    explicit FirstPage(const FirstPageDescription &description);
    const FirstPageDescription &description() const { return d_; }

    QLineEdit *box(const char *name, int index = -1) const;
    QAbstractButton *option(const char *name, int index = -1) const;

protected:
    void set_captions() override;
    void after_load() override;
    void fill() override;
    bool refreshes_expert_grid() const override { return false; }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void wire_fields();
    void show_window_caption();
    // An output whose entry the user is in the middle of (a kind chosen, a part
    // typed) comes back as left after a refill that found its LNCV unchanged,
    // as a view switch brings back a box's typed text.
    void entry_changed(int output);
    void entry_moved_from(QWidget *control);
    void fill_keeping_open_entries();

    FirstPageDescription d_;
    std::array<bool, 2> entry_open_{};
    std::array<int, 2> entry_held_{};
};

// The caption a control shows: a frame's title, a button's or label's text; the
// window title of a borderless container.
QString control_caption(const QWidget *control);

// Registers the ten first pages with the editor registry.
void register_automation_first_pages();
