#pragma once
// The exit manager's station-track page, frmAusfahrmanag (first generation)
// and frm81510_5 (second), built from one description: ten track tabs with
// the track's use, receiver address, route entry and loco summary, the link
// to the entry manager (LNCV 13) and, on the second generation, the
// track-selective frames and the bypass tab. Every user edit stores at once.
#include "editors/automation/core/generation_page.h"
#include "editors/automation/pages/exit_track_entries.h"

#include <functional>

class QTabWidget;

class ExitTrackPage : public GenerationPage
{
    Q_OBJECT
public:
    explicit ExitTrackPage(int generation);
    // Every control back to its state right after loading; the tab shown stays.
    void restore_load_state() override;

protected:
    void set_captions() override;
    void after_load() override;
    void fill() override;
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void declare_boxes();
    void wire();

    void track_ticked(int index);
    void bypass_ticked();
    void address_key_up(int b);
    void address_focus_out(int b);
    void kind_clicked(int index);
    void state_clicked(const char *name, int index);
    void entry_focus_out(const QString &name, int index);

    // Track-selective entries and the bypass rows (second generation).
    void wire_switching();
    void selective_kind(int entry, int index);
    void selective_state(int entry, const char *name, int index);
    void bypass_kind(int index);
    void bypass_state(const char *name, int index);
    bool switching_key_up(const QString &name, int index);
    bool switching_focus_out(const QString &name, int index);

    // Taking over the entry manager's track table.
    void import_from_file();
    void import_from_module();
    void link_clicked();
    void link_key_up();
    void link_focus_in();
    void link_focus_out();
    void tab_changed(int tab);
    void back();
    void explain();

    bool in_focus_message_ = false;
    bool importing_ = false;
};

// Registers frmAusfahrmanag and frm81510_5 (Tag "61") and hands in their fill.
void register_exit_track_editors();
// The track table on the active exit track page (exit_track_fill.cpp).
void fill_exit_manager();
