#pragma once
// frm74300: the switch panel's start window. It opens the four programming aids
// (frm743001 to frm743004) in its place and clears the module.
#include "editors/framework/editor_form.h"

class SwitchPanelStart : public EditorForm
{
    Q_OBJECT
public:
    SwitchPanelStart();

protected:
    void set_captions() override;
    void after_load() override;
    bool refreshes_expert_grid() const override { return false; }
    void fill() override {}

private:
    void clear_module();
};

// The start window and the four aid windows.
void register_switchpanel_editors();
