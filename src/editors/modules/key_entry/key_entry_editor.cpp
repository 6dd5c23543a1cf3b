/*
 * Builds and fills the page on which a key-entry module's LNCVs are edited. One field table ties
 * each text box to its LNCV, range and message, and the constructor creates the boxes under the
 * same names and indexes, so table and layout must change together. Filling runs from the LNCV
 * table through the binder into the boxes, while LNCV 3 takes its own path, because two pairs of
 * radio buttons share its two bits. Registration hands the framework a factory for the page and
 * the function that refills it.
 */
#include "editors/modules/key_entry/key_entry_editor.h"

#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/key_entry/key_entry_lncv.h"
#include "services/change_tracking.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{

// Label indexes and text numbers of route address k (1..8) per channel.
constexpr int kRouteLabelIndex[4][8] = {{16, 0, 1, 2, 3, 4, 5, 6},
                                        {7, 8, 9, 10, 11, 12, 13, 14},
                                        {15, 17, 18, 19, 20, 21, 22, 23},
                                        {24, 25, 26, 27, 28, 29, 30, 31}};
// Each channel starts eight texts below the one before, so the ranges adjoin: channel 0 uses 1610
// down to 1603 and channel 1 uses 1602 down to 1595.
constexpr int kRouteLabelTop[4] = {1611, 1603, 1595, 1587}; // text of k = top - k
// The first channel's texts count up and the others count down, so no single formula would give
// them.
constexpr int kTurnoutLabelText[4][4] = {
    {1571, 1572, 1573, 1574}, {1570, 1569, 1568, 1567}, {1566, 1565, 1564, 1563}, {1562, 1561, 1560, 1559}};

} // namespace

const std::vector<fb::Field> &key_entry_fields()
{
    // Built on the first call and shared by later ones. The index of each speed, turnout and route
    // box is its LNCV number, which the constructor repeats when it creates the boxes.
    static const std::vector<fb::Field> fields = [] {
        std::vector<fb::Field> f;
        f.push_back(
            {.control = QStringLiteral("txtStartzeit"), .lncv = 4, .hi = 255, .message = 1541, .refresh = false});
        for (int n = 13; n <= 22; ++n)
            f.push_back({.control = QStringLiteral("txtGeschwindigkeit"),
                         .index = n,
                         .lncv = n,
                         .lo = 0,
                         .hi = 127,
                         .message = 1540,
                         .refresh = false});
        for (int n = 23; n <= 38; ++n)
            f.push_back({.control = QStringLiteral("Text1"), .index = n, .lncv = n, .message = 1537, .refresh = false});
        // The limit of a route address depends on LNCV 3, so the check looks it up in the table at
        // the time of checking: 100 is accepted while LNCV 3 is 1 and answered with message 1538
        // while it is 2.
        for (int n = 39; n <= 70; ++n)
            f.push_back({.control = QStringLiteral("txtFahrStr"),
                         .index = n,
                         .lncv = n,
                         .refresh = false,
                         .check = [](int v, const LncvTable &t) { return route_entry_message(v, t[3]); }});
        return f;
    }();
    return fields;
}

KeyEntryEditor::KeyEntryEditor(QWidget *parent)
    : EditorForm(QStringLiteral("frm76730"), QStringLiteral("76730"), parent)
{
    QWidget *body = fb::page_body(this);
    auto *root = new QHBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;

    fb::add_version_group(left, body, 1552);
    left->addWidget(fb::new_value_group(body, QStringLiteral("fraStartphase"), 1550, QStringLiteral("txtStartzeit"),
                                        fb::new_note(body, QStringLiteral("Label3"), -1, get_text(1551))));

    auto *config = fb::new_group(body, QStringLiteral("fraKonfiguration"), 1543);
    auto *configl = new QVBoxLayout(config);
    const int frame_text[2] = {1544, 1547};
    // The second pair runs backwards: its index 0, the cleared bit, takes text 1549 and index 1
    // takes 1548.
    const int option_text[2][2] = {{1545, 1546}, {1549, 1548}};
    for (int bit = 0; bit < 2; ++bit) {
        auto *f = fb::new_group(config, QStringLiteral("fraBit%1").arg(bit), frame_text[bit]);
        auto *fl = new QVBoxLayout(f);
        for (int i = 0; i < 2; ++i) {
            auto *rb = fb::new_radio(f, QStringLiteral("optBit%1").arg(bit), i, get_text(option_text[bit][i]));
            // Index 0 of each pair is chosen from the start, so both bits have a choice before the
            // first fill and keep it if LNCV 3 holds a value that decodes to none.
            rb->setChecked(i == 0);
            declare_lncvs(rb, {3});
            fl->addWidget(rb);
            connect(rb, &QRadioButton::clicked, this, &KeyEntryEditor::route_options_to_lncv);
        }
        configl->addWidget(f);
    }
    left->addWidget(config);

    auto *speeds = fb::new_group(body, QStringLiteral("fraGeschwindigkeit"), 1542);
    auto *speedl = new QGridLayout(speeds);
    speedl->setVerticalSpacing(2);
    for (int n = 13; n <= 22; ++n) {
        auto *b = new QPushButton(QString::number(n - 13), speeds);
        b->setObjectName(fb::control_name(QStringLiteral("btnGeschwindigket"), n));
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
        // The button takes no focus itself, so a click moves it straight from the box being left
        // to the speed box.
        b->setFocusPolicy(Qt::NoFocus);
        auto *box = fb::new_edit(speeds, QStringLiteral("txtGeschwindigkeit"), n);
        // Two blocks of five rows: LNCV 18, key 5, lands in row 0 of the second block, with its
        // button in grid column 3 and its box in 4. Column 2 is the gap.
        const int row = (n - 13) % 5, col = (n - 13) / 5;
        speedl->addWidget(b, row, 3 * col);
        speedl->addWidget(box, row, 3 * col + 1);
        connect(b, &QPushButton::clicked, box, [box] { box->setFocus(Qt::OtherFocusReason); });
    }
    speedl->setColumnMinimumWidth(2, 12); // keeps the keys 0 to 4 apart from 5 to 9
    speedl->setColumnStretch(5, 1);
    left->addWidget(speeds);
    left->addStretch(1);
    root->addLayout(left);

    auto *tabs = new QTabWidget(body);
    tabs->setObjectName(QStringLiteral("sstWeichenFahrstr"));
    auto *turnouts = new QWidget(tabs);
    auto *tl = new QVBoxLayout(turnouts);
    tl->addWidget(fb::new_note(turnouts, QStringLiteral("Label2"), 0, get_text(1612)));
    auto *sstWeichen = new QTabWidget(turnouts);
    sstWeichen->setObjectName(QStringLiteral("sstWeichen"));
    for (int c = 0; c < 4; ++c) {
        auto *page = new QWidget(sstWeichen);
        auto *grid = new QGridLayout(page);
        // Labels count from 0 but boxes carry their LNCV: the third turnout of the second tab has
        // label index 6 and box index 29.
        for (int k = 1; k <= 4; ++k) {
            grid->addWidget(
                fb::new_label(page, QStringLiteral("Label1"), 4 * c + k - 1, get_text(kTurnoutLabelText[c][k - 1])),
                k - 1, 0);
            grid->addWidget(fb::new_edit(page, QStringLiteral("Text1"), 23 + 4 * c + k - 1), k - 1, 1);
        }
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(4, 1);
        sstWeichen->addTab(page, get_text(1555 + c));
    }
    tl->addWidget(sstWeichen, 1);
    tabs->addTab(turnouts, get_text(1553));

    auto *routes = new QWidget(tabs);
    auto *rl = new QVBoxLayout(routes);
    rl->addWidget(fb::new_note(routes, QStringLiteral("Label2"), 1, get_text(1611)));
    auto *sstFahrstr = new QTabWidget(routes);
    sstFahrstr->setObjectName(QStringLiteral("sstFahrstr"));
    for (int c = 0; c < 4; ++c) {
        auto *page = new QWidget(sstFahrstr);
        auto *grid = new QGridLayout(page);
        for (int k = 1; k <= 8; ++k) {
            // Two addresses share a row, each taking a label and a box column: k = 4 goes to row
            // 1, with its label in column 2 and its box in column 3. On the first tab that box is
            // LNCV 42.
            const int row = (k - 1) / 2, col = (k - 1) % 2;
            grid->addWidget(fb::new_label(page, QStringLiteral("lblFahrStr"), kRouteLabelIndex[c][k - 1],
                                          get_text(kRouteLabelTop[c] - k)),
                            row, 2 * col);
            grid->addWidget(fb::new_edit(page, QStringLiteral("txtFahrStr"), 39 + 8 * c + k - 1), row, 2 * col + 1);
        }
        grid->setColumnStretch(4, 1);
        grid->setRowStretch(4, 1);
        sstFahrstr->addTab(page, get_text(1575 + c));
    }
    rl->addWidget(sstFahrstr, 1);
    tabs->addTab(routes, get_text(1554));
    root->addWidget(tabs, 0, Qt::AlignTop);

    // The binder gets its fields last, when the boxes they name have been created.
    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(key_entry_fields());
}

void KeyEntryEditor::show_values()
{
    const LncvTable &v = lncv_values;
    fb::control<QLabel>(this, QStringLiteral("txtSoftnr"))->setText(fb::shown_text(fb::Field{}, v[1], v));
    // LNCV 3 is looked at only when the module's count reaches that far; with fewer LNCVs the
    // radio buttons stay as they are.
    if (lncv_count >= 3) {
        if (const auto chosen = decode_route_options(v[3])) {
            for (int i = 0; i < 2; ++i) {
                fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optBit0"), i), chosen->first == i);
                fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optBit1"), i), chosen->second == i);
            }
        }
    }
    binder_->fill_fields(v, lncv_count);
}

// One LNCV holds both pairs, so a click in either one encodes both again: option 1 in the first
// and option 0 in the second gives 1, option 1 in both gives 3.
void KeyEntryEditor::route_options_to_lncv()
{
    auto chosen = [this](int bit) {
        for (int i = 0; i < 2; ++i)
            if (fb::control<QRadioButton>(this, QStringLiteral("optBit%1").arg(bit), i)->isChecked())
                return i;
        // With no button chosen in a pair, the encoder turns this -1 into 0 for the whole LNCV,
        // not just for this bit.
        return -1;
    };
    lncv_values[3] = encode_route_options(chosen(0), chosen(1));
}

void KeyEntryEditor::after_activate()
{
    // The article code lacks the last digit of the number in the title: 7673 becomes 76730.
    setWindowTitle(QString::number(current_article_code) + u'0');
    if (QWidget *box = fb::control(this, QStringLiteral("txtStartzeit")))
        box->setFocus(Qt::OtherFocusReason);
}

void fill_route_key_editor()
{
    // The cast gives null when another editor or no page is active, and the call then does
    // nothing.
    if (auto *w = qobject_cast<KeyEntryEditor *>(active_editor_page()))
        w->show_values();
}

void register_key_entry_editors()
{
    register_editor({QStringLiteral("frm76730"), QStringLiteral("76730"), [] { return new KeyEntryEditor; },
                     &fill_route_key_editor});
}
