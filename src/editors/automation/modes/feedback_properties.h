#pragma once
// frm81510_10 (Tag "100"): the feedback properties of the two tracks of a
// second-generation module and its report address, LNCV 130 to 137, 140 to 147
// and 150. The index of each Text box is its LNCV.
#include "editors/framework/editor_form.h"

// Run by fill_automation_editor for Tag "100"; handed in with the page's registration.
void fill_feedback_properties();

class FeedbackPropertiesPage : public EditorForm
{
    Q_OBJECT
public:
    FeedbackPropertiesPage();

protected:
    bool refreshes_expert_grid() const override { return false; }
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void text_key_up(int n);
    void state_chosen(int k);
    // Of the accessory row n: 0 red, 1 green, -1 neither chosen.
    int chosen_colour(int n);
    void show_colour(int n, int colour);
    void show_held_colour(int n);

    // What the LNCV of the box holding the keyboard held, and the colour its row
    // showed, when the box was entered.
    int entered_lncv_ = -1;
    int entered_value_ = 0;
    int entered_colour_ = -1;
};
