#pragma once
// The block-section page (Tag "3") of both generations: frmBlo2 and frm81510_2.
// Special functions, speed and switching with ten action memories each; the
// second generation adds eight wait-time memories, the 15-entry category
// lists and the execution positions. Every field stores on a user edit only,
// through the action-memory stores.
#include "editors/automation/pages/switching_row_fields.h"
#include "editors/framework/editor_form.h"

class QAbstractButton;
class QLineEdit;

class BlockSectionPage : public EditorForm
{
    Q_OBJECT
public:
    explicit BlockSectionPage(bool second_generation);
    bool second_generation() const { return second_; }
    // A click on a tab of sstGesch or sstMagnet: the whole activation again.
    void activate_again();

protected:
    void set_captions() override;
    void after_load() override;
    void fill() override;
    bool refreshes_expert_grid() const override { return false; }
    void after_activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    QWidget *build_memory(QWidget *parent, int m);
    QWidget *build_wait_memory(QWidget *parent, int w);
    void wire_memory(int m);
    void wire_wait_memory(int w);
    void lay_out_for_article();

    // Field handlers.
    void memory_switched(int m, bool on);
    void filter_clicked(int index);
    void loco_edited(int m);
    void category_chosen(int index);
    void timed_clicked(int m);
    void duration_edited(int m);
    void unit_clicked(int index);
    void speed_edited(int index);
    bool speed_limit_refused(int index);
    void wait_switched(int i, bool on);
    void wait_loco_edited(int i);
    void wait_seconds_edited(int j);
    void back();
    bool box_event(QLineEdit *box, const QString &name, int index, QEvent *event);

    QLineEdit *box(const char *name, int index) const;
    QAbstractButton *btn(const char *name, int index) const;
    int duration_limit() const { return second_ ? 31 : 255; }
    SwitchingRowTexts row_texts() const;

    bool second_;
};

// Registers frmBlo2 and frm81510_2.
void register_block_section_editors();
