/*
 * Shows the LNCVs as a grid of 10 or 20 columns and lets the user edit them through one line edit
 * that lies over the current cell. A filling copies lncv_values into the cells; a cell becoming
 * current goes through cell_changed to edit_cell, which loads the box and remembers the old text
 * and value. Typed text goes back through store_edited_cell on key release, on an arrow or Enter
 * key and on focus loss, so storing has to happen before the current cell moves. The flag
 * expert_view gates all of this: while it is false, cell changes open no edit and new values do
 * not pull the keyboard here. Rows and columns in the class's own methods count from 1, those of
 * the QTableWidget from 0.
 */
#include "editors/framework/expert_table.h"

#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/neighbours.h"
#include "editors/framework/unload_forms.h"
#include "platform/error.h"
#include "platform/keyboard_rule.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <cmath>
#include <limits>
#include <utility>

namespace
{

// 615 / 15 gives 41 pixels.
constexpr int kColumnWidth = 615 / 15; // twips to pixels, the narrowest a column gets
constexpr Qt::Alignment kCellAlignment = Qt::AlignRight | Qt::AlignVCenter;

// Wide enough for the widest text the column or the header band shows, in this font.
int column_width(const QFont &font, const QString &widest)
{
    QFont bold = font; // the header of the current cell is drawn bold
    bold.setBold(true);
    return std::max(kColumnWidth, QFontMetrics(bold).horizontalAdvance(widest) + 14);
}

QTableWidgetItem *new_cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(kCellAlignment);
    return item;
}

// The highest LNCV number the table fills and stores, itself included, so loops and checks against
// it use <=. The minimum keeps an index into lncv_values within the table even when lncv_count is
// larger.
int table_bound()
{
    return std::min(lncv_count, kLncvMaxIndex);
}

// Tells whether the table refuses input for this LNCV. That is so for six numbers of two articles
// only; store_edited_cell then blanks the cell and leaves the held value alone.
bool blocked_lncv(int lncv)
{
    if (current_article_code != 8141 && current_article_code != 8149)
        return false;
    switch (lncv) {
    case 128:
    case 129:
    case 138:
    case 139:
    case 148:
    case 149:
        return true;
    default:
        return false;
    }
}

// Pasted or dropped text obeys the key filter too: the blanks and line ends of a
// copied cell are dropped, any other character refuses the whole insertion.
class CellTextValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Does not return Intermediate: the text is either refused or acceptable, and an empty one is
    // acceptable. The caret moves back by one for each blank dropped before it, so "12 34" with
    // the caret at 5 becomes "1234" with the caret at 4. The range of the number is not judged
    // here but in store_edited_cell.
    State validate(QString &input, int &pos) const override
    {
        QString kept;
        int kept_pos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar ch = input.at(i);
            if (ch.isSpace()) {
                if (i < pos)
                    --kept_pos;
                continue;
            }
            if ((ch < u'0' || ch > u'9') && ch != u'-')
                return Invalid;
            kept += ch;
        }
        input = kept;
        pos = kept_pos;
        return Acceptable;
    }
};

// Writes the number without an exponent or decimals. From 1e15 on, llround is avoided, because its
// result is unspecified once the value no longer fits a long long; a long row of typed digits can
// get there.
QString whole_number_text(double v)
{
    if (std::fabs(v) < 1e15)
        return QString::number(static_cast<long long>(std::llround(v)));
    return QString::number(v, 'f', 0);
}

} // namespace

ExpertTable::ExpertTable() : EditorForm(QString::fromLatin1(kExpertTableWindow), QString::fromLatin1(kExpertTableTag))
{
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // 65535 is the largest value a filled cell shows, so its width is enough for each column.
    grid_->horizontalHeader()->setDefaultSectionSize(column_width(grid_->font(), QStringLiteral("65535")));
    grid_->horizontalHeader()->setMinimumSectionSize(kColumnWidth);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // The last row starts at LNCV 2040 in both layouts: 204 * 10 and 102 * 20.
    grid_->verticalHeader()->setFixedWidth(column_width(grid_->font(), QStringLiteral("2040")));
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Without mouse tracking the viewport gets move events only while a button is held, and
    // eventFilter could not keep the tip in step with the cell under the pointer.
    grid_->viewport()->setMouseTracking(true);
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    lay->addWidget(grid_);
    // The corner of the two header bands reads "CV".
    if (auto *corner = grid_->findChild<QAbstractButton *>()) {
        auto *cl = new QVBoxLayout(corner);
        cl->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(QStringLiteral("CV"), corner);
        label->setObjectName(QStringLiteral("lblCorner"));
        label->setAlignment(Qt::AlignCenter);
        cl->addWidget(label);
    }

    // A child of the viewport, not of the grid, so that the rectangle from visualRect can be used
    // as its geometry unchanged and the headers are not covered.
    text1_ = new QLineEdit(grid_->viewport());
    text1_->setObjectName(QStringLiteral("Text1"));
    stores_while_typed(text1_);
    text1_->setFrame(false);
    text1_->setAlignment(kCellAlignment);
    text1_->hide();
    text1_->setValidator(new CellTextValidator(text1_));
    text1_->installEventFilter(this);
    // textEdited is emitted for changes by the user only. The setText calls in this class
    // therefore do not mark the cell as edited, and stepping through the table stores nothing.
    connect(text1_, &QLineEdit::textEdited, this, [this] { cell_edited_ = true; });

    // Controls without behaviour, kept for the names other units look up.
    command1_ = new QPushButton(this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    auto *second = new QPushButton(this);
    second->setObjectName(QStringLiteral("cmdZweiteSeite"));
    auto *check = new QCheckBox(this);
    check->setObjectName(QStringLiteral("Check1"));
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *tab0 = new QLineEdit(frame);
    tab0->setObjectName(QStringLiteral("txtTab_0"));
    for (QWidget *w : std::initializer_list<QWidget *>{command1_, command2_, second, check, frame})
        w->hide();

    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { cell_changed(); });
    // The signal counts from 0 and edit_cell from 1. A click on the cell that is already current
    // changes no current cell, so this connection is what opens the box again there.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) { edit_cell(row + 1, column + 1); });
    // The box moves with its cell; its text, and what of it is selected, stay.
    auto follow = [this] {
        if (text1_->isVisible())
            place_cell_editor();
    };
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    setFocusProxy(text1_);
    setup_expert_grid();
}

int ExpertTable::lncvs_per_row() const
{
    return expert10 ? 10 : 20;
}

// Turns a cell counted from 1 into its LNCV number. With 20 columns, row 3 and column 5 give 2 *
// 20 + 4 = 44; with 10 columns the same cell is 24. The last cells of the grid give numbers above
// table_bound(), so callers check before they index lncv_values.
int ExpertTable::lncv_at(int row, int column) const
{
    return (row - 1) * lncvs_per_row() + (column - 1);
}

// Does by code what a click does: the cell is made current first, because the edit box takes its
// text and place from the grid's current cell and not from the signal's arguments.
void ExpertTable::click_cell(int row, int column)
{
    grid_->setCurrentCell(row - 1, column - 1);
    emit grid_->cellClicked(row - 1, column - 1);
}

// Brings the grid to the layout expert10 asks for and labels it again; it sets no values. 205 rows
// of 10 reach LNCV 2049, 103 rows of 20 reach 2059. A row label and a column label add up to the
// LNCV number.
void ExpertTable::setup_expert_grid()
{
    const int n = lncvs_per_row();
    const int rows = expert10 ? 205 : 103; // data rows below the header band
    if (grid_->columnCount() != n)
        grid_->setColumnCount(n);
    if (grid_->rowCount() != rows)
        grid_->setRowCount(rows);
    QStringList cols;
    for (int c = 1; c <= n; ++c)
        cols << QString::number(c - 1);
    grid_->setHorizontalHeaderLabels(cols);
    for (int c = 0; c < n; ++c)
        grid_->setColumnWidth(c, grid_->horizontalHeader()->defaultSectionSize());
    QStringList row_labels;
    for (int r = 1; r <= rows; ++r)
        row_labels << QString::number((r - 1) * n);
    grid_->setVerticalHeaderLabels(row_labels);
}

// Rebuilds the cells from lncv_values. Pass before, the values held earlier, to let an entry being
// typed survive; with nullptr the box is loaded afresh.
void ExpertTable::fill_expert_grid(const LncvTable *before)
{
    grid_->clearContents();
    setup_expert_grid();
    const int n = lncvs_per_row();
    // Limited by the held values and by the cells there are, whichever ends first. Cells past it
    // get no item, which is why other methods cope with a null item.
    const int last = std::min(table_bound(), grid_->rowCount() * n - 1);
    for (int i = 0; i <= last; ++i) {
        const int v = lncv_values[i];
        // A value outside 1 to 65535 is shown as 0 while lncv_values keeps it, so a cell's text
        // cannot be used to get the held value back.
        const int shown = (v <= 0 || v > 65535) ? 0 : v;
        grid_->setItem(i / n, i % n, new_cell(QString::number(shown)));
    }
    // Clearing the grid dropped its current cell: the cell the user was at stays current.
    if (last_row_ >= 1 && last_col_ >= 1)
        grid_->setCurrentCell(last_row_ - 1, last_col_ - 1);
    show_new_values(before);
}

// True only when the table is the view the user works in. Taking the keyboard without this test
// would pull it away from another page.
bool ExpertTable::is_users_window() const
{
    return expert_view && isVisible() && active_editor_page() == this;
}

// Decides what happens to the edit box after a filling. Out of the user's sight it only reloads a
// visible box; in a disabled window it leaves the work to changeEvent; otherwise it either keeps
// the entry being typed or opens the current cell anew.
void ExpertTable::show_new_values(const LncvTable *before)
{
    if (!is_users_window()) {
        if (text1_->isVisible()) {
            position_cell_editor();
            text1_->selectAll();
        }
        return;
    }
    // A read disables the window until it has ended, which takes the keyboard
    // from the box: it comes back when the window is enabled again.
    if (!isEnabled()) {
        values_waiting_ = true;
        return;
    }
    // The write took the number being typed as it stands: the user goes on typing it.
    const bool typing = window()->focusWidget() == text1_ && text1_->isVisible();
    // The entry stays only when the LNCV under it holds what it held before. If it went from 5 to
    // 7, the box is loaded again, or the next store would put the old number over the new one.
    if (before && typing && current_lncv_ <= table_bound() && lncv_values[current_lncv_] == (*before)[current_lncv_]) {
        place_cell_editor();
        return;
    }
    take_keyboard();
}

// Opens the box on a cell, which must already be the grid's current one, since
// position_cell_editor reads that and ignores row and column. Text not stored yet is lost here, so
// callers store first.
void ExpertTable::edit_cell(int row, int column)
{
    // Noted before anything else, so that a cell_changed set off by the steps below finds this
    // cell already handled.
    last_row_ = row;
    last_col_ = column;
    current_lncv_ = lncv_at(row, column);
    position_cell_editor();
    // Taken after the box was loaded: this text and the value below are what Escape restores.
    edit_began_text_ = text1_->text();
    // The grid has more cells than the table may have values, so the number is checked before it
    // is used as an index.
    if (current_lncv_ >= 0 && current_lncv_ < LncvTable::size())
        edit_began_value_ = lncv_values[current_lncv_];
    text1_->show();
    text1_->setFocus();
    // Had the box the focus already, no focus gain selects the new text.
    text1_->selectAll();
}

// Opens the current cell for typing, or the first one when the grid has none. It reloads the text
// from the grid, so an entry that should stay must not come through here.
void ExpertTable::take_keyboard()
{
    if (grid_->currentRow() < 0 || grid_->currentColumn() < 0)
        grid_->setCurrentCell(0, 0);
    edit_cell(grid_->currentRow() + 1, grid_->currentColumn() + 1);
}

// Loads the box from the current cell and lays it over it. Scrolling comes first because the
// cell's rectangle depends on the scroll position.
void ExpertTable::position_cell_editor()
{
    const int r = grid_->currentRow();
    const int c = grid_->currentColumn();
    if (r < 0 || c < 0)
        return;
    if (QTableWidgetItem *it = grid_->item(r, c))
        grid_->scrollToItem(it);
    else
        grid_->scrollTo(grid_->model()->index(r, c));
    QTableWidgetItem *it = grid_->item(r, c);
    text1_->setText(it ? it->text() : QString());
    // The box now shows what the cell shows, so there is nothing to store.
    cell_edited_ = false;
    text1_->setFont(grid_->font());
    place_cell_editor();
}

// Moves the box without touching its text, so it may run in the middle of an entry.
void ExpertTable::place_cell_editor()
{
    const int r = grid_->currentRow();
    const int c = grid_->currentColumn();
    if (r < 0 || c < 0)
        return;
    QRect rect = grid_->visualRect(grid_->model()->index(r, c));
    const int vw = grid_->viewport()->width();
    // Cuts the box at the viewport's right edge. A cell at 600 that is 41 wide ends at 640; in a
    // viewport 620 wide the box gets 20 pixels, and its right-aligned text stays in view.
    if (rect.right() > vw)
        rect.setWidth(vw - rect.left());
    text1_->setGeometry(rect);
}

QString ExpertTable::tooltip_for(int row, int column) const
{
    if (row < 1 || column < 1)
        return QString();
    const int d = lncv_at(row, column);
    return get_text(d > lncv_count ? 7937 : 7938) + QString::number(d);
}

void ExpertTable::set_captions()
{
    command1_->setText(get_text(7943));
    command2_->setText(get_text(7942));
}

// Sets up menu entries and title before the table is first shown. A KvError from any step in the
// try block goes to fw::trap and skips the remaining steps, but the form stays.
void ExpertTable::load_step()
{
    set_captions();
    setWindowState(windowState() | Qt::WindowMaximized);
    try {
        article_open = true;
        fw::set_lncv_count();
        fw::reset_reply_capture();
        set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), expert_table_in_use);
        set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), !expert_table_in_use);
        for (const char *n : {"mnuDatei_10", "mnuDatei_20", "mnuDatei_30"})
            set_main_item_enabled(QLatin1String(n), true);
        if (!current_form_tag.isEmpty()) {
            // Other codes get a 0 appended, so 7214 is titled "72140"; 8372 stands as it is.
            setWindowTitle(current_article_code == 8372 ? QStringLiteral("8372")
                                                        : QString::number(current_article_code) + u'0');
        } else if (main_frame().article_box()) {
            setWindowTitle(article_text());
        }
    } catch (const KvError &e) {
        fw::trap(e);
    }
}

// Makes the table the view in use. From an lncv_count of 255 on, the grid is filled on each
// activation; below that only when expert_view is already set.
void ExpertTable::activate_step()
{
    setup_expert_grid();
    if (lncv_count >= 255) {
        fill_expert_grid();
    } else {
        if (expert_view)
            fill_expert_grid();
        expert_view = true;
        if (!expert_table_in_use) {
            set_main_item_enabled(QStringLiteral("mnuAnsicht_0"), false);
            set_main_item_enabled(QStringLiteral("mnuAnsicht_10"), true);
        }
        if (current_article_code == 8372)
            setWindowTitle(QStringLiteral("8372"));
    }
    fw::log(0, QStringLiteral("TABELLE: OG= ") + QString::number(lncv_count));
    set_status_panel(2, QString());
    update_modified_state();
    // Has to be set before the keyboard is taken: cell_changed does nothing while it is false.
    expert_view = true;
    take_keyboard();
}

// From here on, cell changes and new values leave the keyboard alone until the next activation.
void ExpertTable::deactivate_step()
{
    expert_view = false;
}

void ExpertTable::query_close_step(bool &cancel)
{
    store_edited_cell(); // an edit not stored yet (a paste from the menu) counts for the question
    confirm_editor_close(cancel);
    if (cancel && text1_->isVisible())
        text1_->setFocus(); // the table stays: the keyboard goes back to its cell
    if (!cancel) {
        expert_view = false;
        fw::log(0, QStringLiteral("TABELLE: QueryUnload : "));
    }
}

void ExpertTable::close_step(bool &cancel)
{
    expert_view = false;
    // Runs while the values and current_editor_form are still held. When it cancels, the menu
    // entries and values stay; only a close that goes through clears them.
    my_form_unload(cancel);
    if (cancel)
        return;
    article_open = false;
    for (const char *n : {"mnuAnsicht_0", "mnuAnsicht_10", "mnuDatei_10", "mnuDatei_20", "mnuDatei_30"})
        set_main_item_enabled(QLatin1String(n), false);
    reset_lncv_values();
    current_editor_form = nullptr;
    fw::log(0, QStringLiteral("TABELLE: Unload : "));
}

void ExpertTable::resizeEvent(QResizeEvent *event)
{
    EditorForm::resizeEvent(event);
    if (text1_->isVisible())
        place_cell_editor();
}

// Finishes what show_new_values put off while the window was disabled, and brings the keyboard
// back once it is enabled again.
void ExpertTable::changeEvent(QEvent *event)
{
    EditorForm::changeEvent(event);
    if (event->type() != QEvent::EnabledChange || !isEnabled())
        return;
    // Read and cleared in one step, ahead of the checks below, so a waiting mark does not linger
    // and reload the box at some later enabling.
    const bool new_values = std::exchange(values_waiting_, false);
    // Disabling the window took the keyboard from whatever had it; nothing else
    // claims it, so it comes back to the cell: with a read's new value selected,
    // else (programming on) with the text, caret and selection the user left.
    if (!is_users_window() || window()->focusWidget())
        return;
    if (new_values || !text1_->isVisible()) {
        take_keyboard();
        return;
    }
    const QuietFocus quiet;
    text1_->setFocus(Qt::OtherFocusReason);
}

void ExpertTable::focusInEvent(QFocusEvent *event)
{
    EditorForm::focusInEvent(event);
    take_keyboard();
}

// Opens the box on the grid's current cell if that is not the cell it was last opened on. Without
// this comparison a second call for the same cell would reload the text and drop what was typed.
void ExpertTable::cell_changed()
{
    if (!expert_view || busy_)
        return;
    // edit_cell moves the focus and scrolls, which can lead back here; busy_ stops that nested
    // call.
    busy_ = true;
    const int r = grid_->currentRow() + 1;
    const int c = grid_->currentColumn() + 1;
    if (r >= 1 && c >= 1 && (r != last_row_ || c != last_col_))
        edit_cell(r, c);
    busy_ = false;
}

// Moves the current cell for an arrow or Enter key; the change signal then opens the box there.
// Right and Left run on across row ends: with 20 columns, Right on LNCV 19 goes to LNCV 20 in the
// next row. At the first and last cell they stay put.
void ExpertTable::navigate(int key)
{
    const int n = lncvs_per_row();
    const int last_row = grid_->rowCount();
    int r = grid_->currentRow() + 1;
    int c = grid_->currentColumn() + 1;
    if (r < 1 || c < 1)
        return;
    switch (key) {
    case Qt::Key_Right:
        if (c == n && r != last_row) {
            ++r;
            c = 1;
        } else if (c != n) {
            ++c;
        }
        break;
    case Qt::Key_Left:
        if (c == 1 && r != 1) {
            --r;
            c = n;
        } else if (c != 1) {
            --c;
        }
        break;
    case Qt::Key_Up:
        if (r != 1)
            --r;
        break;
    default: // Down, Enter
        if (r != last_row)
            ++r;
        break;
    }
    grid_->setCurrentCell(r - 1, c - 1);
}

// Takes the typed text into the cell and lncv_values. It writes to the grid's current item and to
// current_lncv_, so both must still mean the same cell when it is called. Numbers past
// table_bound() are not stored.
void ExpertTable::store_edited_cell()
{
    // Only a cell whose text the user changed is stored; stepping through the
    // table leaves the values as they are.
    if (!cell_edited_)
        return;
    cell_edited_ = false; // a message box below must not store it twice
    const double v = numeric_value(text1_->text());
    QTableWidgetItem *cell = grid_->currentItem();
    // The cell may have no item yet. The reference to cell lets a later call reuse the item made
    // by the first one.
    auto set_cell = [this, &cell](const QString &t) {
        if (!cell) {
            cell = new_cell(QString());
            grid_->setItem(grid_->currentRow(), grid_->currentColumn(), cell);
        }
        cell->setText(t);
    };
    if (current_lncv_ <= table_bound()) {
        const QString text = whole_number_text(v);
        set_cell(text);
        if (current_lncv_ == 0)
            set_module_address_text(text);
        // Only the display is blanked; the value held for a blocked LNCV is not touched.
        if (blocked_lncv(current_lncv_)) {
            text1_->clear();
            // 65535 is still stored. 65536 brings the message, blanks box and cell and leaves
            // kNoValue as the held value.
            set_cell(QString());
        } else if (v > 65535) {
            ui::message_box(get_text(7941), ui::OkOnly | ui::Critical);
            text1_->clear();
            set_cell(QString());
            // Nor as the module address: programming on would take it into LNCV 0.
            if (current_lncv_ == 0)
                set_module_address_text(QString());
            lncv_values[current_lncv_] = kNoValue;
        } else {
            const double r = std::nearbyint(v);
            // Large values were caught above, so only the lower end needs a limit: -3000000000 is
            // stored as -2147483648, where a plain cast would be undefined. Negative numbers are
            // stored, though the next filling shows them as 0.
            lncv_values[current_lncv_] =
                r < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(r);
        }
        update_modified_state();
    } else if (Mflag_tabelle) {
        ui::message_box(get_text(7939) + QStringLiteral("\r\n") + get_text(7940), ui::OkOnly | ui::Information);
        text1_->clear();
        set_cell(QString());
    }
}

// Puts back what the cell had when edit_cell opened it. Resetting the box alone would not do,
// because each key release has already stored the number typed so far.
void ExpertTable::cancel_cell_edit()
{
    cell_edited_ = false;
    text1_->setText(edit_began_text_);
    text1_->selectAll();
    if (current_lncv_ > table_bound() || current_lncv_ < 0 || current_lncv_ >= LncvTable::size())
        return;
    if (QTableWidgetItem *cell = grid_->currentItem())
        cell->setText(edit_began_text_);
    // Restored from the remembered value and not from the text: a held -5 is shown as 0, and
    // reading that text back would change it.
    lncv_values[current_lncv_] = edit_began_value_;
    if (current_lncv_ == 0)
        set_module_address_text(edit_began_text_);
    update_modified_state();
}

// Handles the keys and focus of the box, the tips of the viewport and the focus of the grid.
// Returning true swallows the event; false lets the widget handle it as usual.
bool ExpertTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == text1_) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Escape belongs to the edit, whatever else wants it.
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                event->accept();
            return false;
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            const int key = ke->key();
            if (key == Qt::Key_Escape) {
                cancel_cell_edit();
                return true;
            }
            if (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Down ||
                key == Qt::Key_Return || key == Qt::Key_Enter) {
                store_edited_cell(); // an edit that came without a key (a paste from the menu)
                // Moves on only after the store, which needs the old cell to be current still.
                navigate(key);
                cell_changed();
                return true;
            }
            // Stays -1 for keys that type nothing and for Ctrl or Alt combinations; these pass
            // unfiltered, so shortcuts such as paste still reach the box.
            int ascii = -1;
            if (key == Qt::Key_Backspace)
                ascii = 8;
            else if (!ke->text().isEmpty() && ke->text()[0].unicode() >= 0x20 && ke->text()[0].unicode() != 0x7f &&
                     !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                ascii = ke->text()[0].unicode();
            if (ascii < 0)
                return false;
            // The filter can change the code it is given, and 0 afterwards means the key is
            // refused and swallowed here.
            filter_numeric_key(ascii);
            return ascii == 0;
        }
        case QEvent::KeyRelease:
            // A held key sends releases while it repeats; only the real one stores, so a message
            // box does not break into the repetition.
            if (!static_cast<QKeyEvent *>(event)->isAutoRepeat())
                store_edited_cell();
            return false;
        case QEvent::FocusIn:
            text1_->selectAll();
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                select_after_click(text1_, select_or_clear_numeric_text);
            return false;
        case QEvent::FocusOut: {
            // Stored before the box is hidden and before cell_changed, which may load another
            // cell's text into it.
            store_edited_cell();
            text1_->hide();
            cell_changed();
            return false;
        }
        default:
            return false;
        }
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // rowAt and columnAt give -1 beside the cells, which empties the tip.
        const int r = grid_->rowAt(p.y());
        const int c = grid_->columnAt(p.x());
        const QString tip = (r < 0 || c < 0) ? QString() : tooltip_for(r + 1, c + 1);
        // The viewport's own tip only: the headers would fall back to the grid's.
        grid_->viewport()->setToolTip(tip);
        return false;
    }
    if (watched == grid_ && event->type() == QEvent::FocusIn) {
        // The keyboard belongs in the edit box; a click goes on to pick its cell.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason)
            cell_changed();
        else
            take_keyboard();
    }
    return EditorForm::eventFilter(watched, event);
}

// The loaded table, or nullptr when there is none; it creates nothing. The functions below
// therefore do nothing while no table is loaded.
ExpertTable *expert_table()
{
    return qobject_cast<ExpertTable *>(loaded_editor_form(QString::fromLatin1(kExpertTableWindow)));
}

void fill_expert_grid()
{
    if (ExpertTable *t = expert_table())
        t->fill_expert_grid();
}

// Unlike fill_expert_grid, this hands on the earlier values, so a number being typed stays where
// its LNCV did not change.
void refill_expert_grid(const LncvTable &before)
{
    if (ExpertTable *t = expert_table())
        t->fill_expert_grid(&before);
}

void setup_expert_grid()
{
    if (ExpertTable *t = expert_table())
        t->setup_expert_grid();
}
