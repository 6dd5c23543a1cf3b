#pragma once
// The mode-selection pages of both automation generations, frmBetriebsart
// (8150, 8372 as first generation) and frm81510_0 (8151, 8140, 8141, 8149,
// 8372 as second generation), built from one description. Selecting an option
// (by a fill or by the user) lays the page out; only the user's clicks and
// key releases store.
#include "editors/automation/core/generation_page.h"

#include <QPointer>

class ModePage : public GenerationPage
{
    Q_OBJECT
public:
    explicit ModePage(int generation);

    // Enables the general-option boxes and the startup controls by article
    // code, LNCV 2 and LNCV 16 (second generation).
    void set_AllgOptions();
    // A gauge chosen elsewhere (the options dialog), the page shown or not: the
    // page takes it as its own gauge click, keeping the distance it shows.
    void take_gauge(int g);

protected:
    void after_load() override;
    void fill() override;
    void after_activate() override;
    void after_refill() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void wire();
    void declare_stores();
    bool chosen(const char *name, int index) const;

    // Both generations.
    void store_mode_user();
    void store_sensor_address(int i);
    void gauge_clicked(int g);
    void speed_box_clicked();
    void distance_key_up();
    void distance_entry_left();
    void gauge_steps(int g, int minimum_distance);
    bool distance_typed() const;
    void open_next_page();
    void open_reset_dialog();

    // First generation.
    void function_chosen_first(int i);
    void sensor_chosen_first(int i);
    void station_chosen(int i);

    // Second generation.
    void function_chosen_second(int i);
    void sensor_chosen_second(int i);
    void uncheck_disabled_options();
    void block_message_clicked();
    void update_next_for_addresses();
    void apply_family_layout();
    void enable_functions_9_10(bool enabled);
    void general_option_clicked(int i);
    void software_option_clicked(int i);
    void read_software_version();
    void startup_slider_moved(int v);
    void restart_slider_moved(int v);
    void railcom_key_up(bool valid_bytes);
    void open_feedback_properties();

    bool reading_version_ = false;
    QString address_before_; // the toolbar's address when the first sensor box was entered
};

// A gauge chosen in the options: the open module's mode page, shown or hidden
// behind another page or the expert view, takes it as its own gauge click; the
// expert view shows LNCV 14 as it follows.
void take_gauge_from_options(int g);
