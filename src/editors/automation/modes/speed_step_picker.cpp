/*
 * Lets the user pick one speed from a table of the chosen speed-step system and puts it into the
 * active editor page. A system option refills the one-row grid, and a click on a cell writes its
 * value to the page, ticks the matching check box, stores the pair and closes the dialog. Nothing
 * on the page changes when the dialog is closed without a click on a value.
 */
#include "editors/automation/modes/speed_step_picker.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace automation;

namespace
{
// Integer division: 382 / 15 gives 25 pixels, the least width of a column.
constexpr int kColumnWidth = 382 / 15; // twips per column

class SpeedStepPicker : public QDialog
{
public:
    explicit SpeedStepPicker(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("frmFahrstufen"));
        setWindowTitle(get_text(7057));
        setModal(true);
        auto *root = new QVBoxLayout(this);
        auto *options = new QHBoxLayout;
        const int captions[] = {7061, 7060, 7059, 7058};
        const auto &systems = speed_step_systems();
        for (int i = 0; i < 4; ++i) {
            auto *o = new QRadioButton(get_text(captions[i]), this);
            o->setObjectName(QStringLiteral("Option1_%1").arg(i));
            o->setProperty("Tag", QString::number(systems[static_cast<size_t>(i)]));
            options->addWidget(o);
            // clicked comes only from the user, so the setChecked in the constructor does not fill
            // the grid; show_system(0) has to follow it.
            connect(o, &QRadioButton::clicked, this, [this, i] { show_system(i); });
            options_[i] = o;
        }
        options->addStretch(1);
        root->addLayout(options);
        grid_ = new QTableWidget(1, 0, this);
        grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
        grid_->verticalHeader()->hide();
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid_->setSelectionMode(QAbstractItemView::SingleSelection);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The header row, the value row and room for the scroll bar of the 31 steps.
        const int rows = grid_->horizontalHeader()->sizeHint().height() +
                         2 * grid_->verticalHeader()->defaultSectionSize() + 2 * grid_->frameWidth() +
                         grid_->horizontalScrollBar()->sizeHint().height();
        grid_->setMinimumHeight(rows);
        grid_->setMaximumHeight(rows + grid_->verticalHeader()->defaultSectionSize());
        root->addWidget(grid_);
        connect(grid_, &QTableWidget::cellClicked, this, &SpeedStepPicker::pick);
        if (QWidget *top = parent ? parent->window() : nullptr)
            resize(top->width(), sizeHint().height());
        // Every opening starts with the 14-step system; the 814x family has no 31 steps.
        options_[0]->setChecked(true);
        show_system(0);
        const int code = current_article_code;
        options_[3]->setVisible(!(code == 8140 || code == 8141 || code == 8149));
    }

private:
    void show_system(int i)
    {
        // The index i counts in the order of speed_step_systems, which the captions above must
        // share.
        const std::vector<int> values = speed_step_values(speed_step_systems()[static_cast<size_t>(i)]);
        // clear deletes the old value and header items but keeps the single row, so only the
        // column count has to follow the new system.
        grid_->clear();
        grid_->setColumnCount(static_cast<int>(values.size()));
        for (int c = 0; c < grid_->columnCount(); ++c) {
            // A large font makes the text width win over the 25 pixels, so four digits fit.
            grid_->setColumnWidth(
                c, std::max(kColumnWidth, grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000"))));
            // The header counts the steps from 1, the cell below holds the value: column 0 is step
            // 1.
            grid_->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::number(c + 1)));
            auto *item = new QTableWidgetItem(QString::number(values[static_cast<size_t>(c)]));
            item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(0, c, item);
        }
    }

    void pick(int row, int column)
    {
        const QTableWidgetItem *item = grid_->item(row, column);
        if (!item)
            return;
        // The page is looked up at the click, not kept from the opening.
        QWidget *page = active_page();
        QLineEdit *target = text_box(page, "Text6");
        // Text and tick are set before store_target_braking, which gets no arguments and so cannot
        // be told the picked value directly.
        set_text(target, item->text());
        set_on(button(page, "Check3"), true);
        store_target_braking();
        accept();
    }

    QRadioButton *options_[4] = {};
    QTableWidget *grid_ = nullptr;
};
} // namespace

void show_speed_step_picker()
{
    QWidget *page = active_page();
    // Without an active page the active window becomes the parent, and the dialog keeps its own
    // width.
    SpeedStepPicker picker(page ? page->window() : QApplication::activeWindow());
    picker.exec();
}
