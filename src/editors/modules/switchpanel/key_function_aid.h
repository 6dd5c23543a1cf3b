#pragma once
// frm743003: up to 20 key functions, one tab each (tab k has the base index 10k):
// a key alone or a start key with a target key, and what it does: switch an
// accessory, report a feedback or start a command-station route. Each tab is one
// entry of the key matrix, LNCV 100 to 199.
#include "editors/modules/switchpanel/condition_block.h"
#include "editors/modules/switchpanel/switchpanel_frame.h"

#include <set>

class QCheckBox;
class QGroupBox;
class QTabWidget;

class KeyFunctionAid : public SwitchPanelAid
{
    Q_OBJECT
public:
    static constexpr int kTabs = 20;
    KeyFunctionAid();
    void load() override; // load_key_functions
    bool fill_lays_out() const override { return true; }
    void refill_entry(QWidget *control) override;

    // The key-matrix LNCV the tab with base index p names, -1 none.
    int key_combination_lncv(int p) const;
    void write_key_function_lncv(int index);
    void apply_key_function_field_states(int index);
    void clear_key_function_tab(int index);
    void prune_key_matrix_lncvs();

protected:
    void set_captions() override;
    void reset_fields() override;

private:
    struct Tab {
        QCheckBox *use = nullptr;
        QGroupBox *frame = nullptr;
        sp::Condition c;
        QLabel *group_label = nullptr, *route_label = nullptr;
        QLineEdit *group = nullptr, *route = nullptr;
    };
    Tab &tab(int index) { return tabs_[static_cast<size_t>(index / 10 - 1)]; }
    const Tab &tab(int index) const { return tabs_[static_cast<size_t>(index / 10 - 1)]; }
    int &held(int index) { return held_[static_cast<size_t>(index / 10 - 1)]; }
    // Every control of the tab that stores into its LNCV.
    static std::vector<QWidget *> controls(const Tab &t);
    void show_function(Tab &t, const sp::KeyFunction &f);
    // Every control of tab p stores into the key-matrix LNCV its keys name (none yet: none).
    void declare_tab_lncv(int p);
    // What the tab's boxes show for what its LNCV holds, as the loader shows it.
    QString address_text(int p) const;
    QString route_text(int p, bool group) const;

    QTabWidget *strip_ = nullptr;
    std::vector<Tab> tabs_;
    // Valid entries the loader could not show because every tab was taken: the
    // clean-up keeps them.
    std::set<int> left_out_;
    // Per tab, the LNCV holding what the tab shows (-1: none yet): keys chosen anew
    // name another only once the tab's function is stored there.
    std::vector<int> held_;
};
