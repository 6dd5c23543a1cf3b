#pragma once
// The entry manager's station-track page, frmEinfahrmanag (first generation)
// and frm81510_7 (second), built from one description: ten track tabs with
// the track's use, receiver address, route entry and eight loco memories,
// and on the second generation the bypass tab. Every user edit stores at once.
#include "editors/automation/core/generation_page.h"

#include <QHash>

class QTabWidget;

class EntryTrackPage : public GenerationPage
{
    Q_OBJECT
public:
    explicit EntryTrackPage(int generation);
    // Every control back to its state right after loading; the tabs shown stay.
    void restore_load_state() override;
    // The activation without its move of the focus, after a loco memory changed.
    void refresh();

protected:
    void set_captions() override;
    void after_load() override;
    void fill() override;
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Saved {
        bool hidden, enabled, checked;
        QString text;
    };
    void build();
    void build_track(QTabWidget *tabs, int t);
    void build_bypass(QTabWidget *tabs);
    void declare_boxes();
    void wire();
    void save_load_state();
    QTabWidget *tabs(int index) const;
    void set_category_style();
    int text_number(int first, int second) const { return generation_ == 1 ? first : second; }
    bool guard();

    void use_chosen(int index);
    void address_key_up(int b);
    void address_focus_out(int b);
    void memory_ticked(int m);
    void loco_option_chosen(int index);
    void loco_box_focus_in(int index);
    void loco_box_key_up(int index);
    void category_chosen(int m);
    void kind_chosen(int index);
    void summary_clicked(bool twice);
    void tab_changed(int tab);
    void bypass_ticked();
    void bypass_box_key_up(const QString &name, int index);
    void bypass_box_focus_out(const QString &name, int index);
    void bypass_option_chosen(int index);
    void back();

    bool in_focus_message_ = false;
    bool refreshing_ = false;
    QHash<QObject *, Saved> saved_;
    QHash<QTabWidget *, QStringList> saved_tabs_;
};

// Registers frmEinfahrmanag and frm81510_7 (Tag "51") and hands in their fills.
void register_entry_track_editors();
// The track table and the bypass track on the active entry track page
// (entry_track_fill.cpp).
void fill_entry_manager();
void fill_bypass_track();
