#pragma once
// frm743004: the ten lamp outputs, one tab each (tab k has the base index 10k),
// each with a switch-on and a switch-off condition: an accessory, a feedback, or
// one key or a key combination. The conditions are LNCV 10 + k and 20 + k.
#include "editors/modules/switchpanel/condition_block.h"
#include "editors/modules/switchpanel/switchpanel_frame.h"

class QTabWidget;

class LampAid : public SwitchPanelAid
{
    Q_OBJECT
public:
    static constexpr int kLamps = 10;
    LampAid();
    void load() override; // load_lamp_conditions

    // side: 1 switch-on, 0 switch-off.
    void write_lamp_condition_lncv(int side, int index);
    void apply_lamp_condition_field_states(int side, int index);
    void clear_lamp_output_fields(int index);

protected:
    void set_captions() override;
    void reset_fields() override;

private:
    sp::Condition &condition(int side, int index);
    void clear_condition(sp::Condition &c);
    void show_condition(sp::Condition &c, const sp::LampCondition &d);
    void clear_output(int base);

    std::vector<sp::Condition> on_, off_;
};
