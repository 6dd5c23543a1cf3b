#pragma once
// frmTabelle: every LNCV of the article as a raw number in a grid.
#include "editors/framework/editor_form.h"

#include <cstdint>

class QLineEdit;
class QPushButton;
class QTableWidget;

inline constexpr const char *kExpertTableWindow = "frmTabelle";
inline constexpr const char *kExpertTableTag = "888";

class ExpertTable : public EditorForm
{
    Q_OBJECT
public:
    ExpertTable();

    QTableWidget *grid() const { return grid_; }
    QLineEdit *cell_editor() const { return text1_; }
    int current_lncv() const { return current_lncv_; }
    int lncvs_per_row() const;
    // The LNCV of a data cell (row and column from 1).
    int lncv_at(int row, int column) const;
    // Selects the cell and puts the edit box over it, as a click does.
    void click_cell(int row, int column);

    void setup_expert_grid();
    // before: what was held before the write, whose refill keeps the cell being
    // typed into as the user has it, unless the module refused its value.
    void fill_expert_grid(const LncvTable *before = nullptr);
    void position_cell_editor();

protected:
    void set_captions() override;
    void load_step() override;
    void activate_step() override;
    void deactivate_step() override;
    void query_close_step(bool &cancel) override;
    void close_step(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The table is shown and is the editor page the user works in.
    bool is_users_window() const;
    // After new values were filled in (a read, a write, a file load): where the
    // user works in the table, the edit box stands over the current cell with
    // the keyboard and its text selected, so that typing replaces the value.
    // After the write (before given) the text typed and its caret stay, unless
    // the cell's value changed.
    void show_new_values(const LncvTable *before);
    // The edit box over the current cell, its text left as it is.
    void place_cell_editor();
    void cell_changed();
    // The edit box over this cell (row and column from 1), with the keyboard and its text selected.
    void edit_cell(int row, int column);
    // The edit box over the current cell, the first one when there is none yet.
    void take_keyboard();
    void navigate(int key);
    void store_edited_cell();
    // Escape: the cell and its LNCV as they were when the edit began.
    void cancel_cell_edit();
    QString tooltip_for(int row, int column) const;

    QTableWidget *grid_ = nullptr;
    QLineEdit *text1_ = nullptr;
    QPushButton *command1_ = nullptr, *command2_ = nullptr;
    int current_lncv_ = 0;
    int last_row_ = 0, last_col_ = 0;
    bool busy_ = false;
    bool cell_edited_ = false;    // the user changed the text of the current cell
    bool values_waiting_ = false; // filled while disabled: shown once enabled again
    QString edit_began_text_;     // the cell and its LNCV when the edit began
    int32_t edit_began_value_ = 0;
};

// The expert table, loaded or not; fill_expert_grid on it when it is loaded.
ExpertTable *expert_table();
void fill_expert_grid();
// After the write: the grid shows what is held, the cell being typed into as the user has it.
void refill_expert_grid(const LncvTable &before);
void setup_expert_grid();
