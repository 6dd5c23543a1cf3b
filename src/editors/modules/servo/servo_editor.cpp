/*
 * Builds the servo decoder's editor page and links it to the separate position table window. The
 * constructor creates the widgets under fixed names and indexes, then registers text boxes, bit
 * groups and mode buttons with one FieldBinder; servo_codec supplies the rules for what is shown
 * and stored. Fills arrive through fill_servo_editor and go to the table window while one is open,
 * otherwise to the page. The page and the table window share the servo_table globals, which
 * open_table sets before it shows the window.
 */
#include "editors/modules/servo/servo_editor.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/leading_number.h"
#include "editors/framework/module_command.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/servo/servo_main_window.h"
#include "platform/ui_dialogs.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using servo::Kind;

namespace
{

// Caption text numbers per servo 1..4.
struct ServoTexts {
    // Members ending in _index are control indexes used in object names, not text numbers.
    // modes[m] is the caption of table mode m, so its order must stay 0, 1, 2.
    int tab, frame, info, adr1_frame, adr1_label_index, adr1, pos1, pos2, adr2_frame, adr2_label_index, adr2, pos3,
        pos4, rotation_frame_index, rotation_frame, rotation_label_index, rotation_label, mode_frame, modes[3], table;
};
// Row s - 1 belongs to servo s. The values are matched to the members by position alone, so a new
// member needs a value at the same place in all four rows.
constexpr ServoTexts kServoTexts[4] = {
    {1380,
     1459,
     1460,
     1412,
     1,
     1415,
     1414,
     1413,
     1408,
     13,
     1411,
     1410,
     1409,
     5,
     1491,
     1,
     1492,
     1452,
     {1481, 1480, 1479},
     1478},
    {1381,
     1457,
     1458,
     1404,
     0,
     1405,
     1406,
     1407,
     1392,
     0,
     1393,
     1394,
     1395,
     0,
     1489,
     10,
     1490,
     1451,
     {1475, 1476, 1477},
     1474},
    {1382,
     1455,
     1456,
     1400,
     7,
     1403,
     1402,
     1401,
     1388,
     19,
     1389,
     1390,
     1391,
     1,
     1487,
     11,
     1488,
     1450,
     {1471, 1472, 1473},
     1470},
    {1383,
     1453,
     1454,
     1396,
     10,
     1397,
     1398,
     1399,
     1384,
     22,
     1387,
     1386,
     1385,
     2,
     1485,
     12,
     1486,
     1449,
     {1467, 1468, 1469},
     1466},
};

// The text box of an LNCV.
QString box_name(int lncv)
{
    // Row 1 starts at LNCV 13 and the column repeats every three numbers: LNCV 17 gives row 1,
    // column 16 % 3 = 1, hence txtpos3. build_servo_tab must arrive at the same name for the same
    // number.
    if (lncv <= 24) {
        static const char *names[2][3] = {{"txtAdr1", "txtpos1", "txtpos2"}, {"txtAdr2", "txtpos3", "txtpos4"}};
        return QString::fromLatin1(names[lncv > 12][(lncv - 1) % 3]);
    }
    // The LNCV must have a kind, as dereferencing an empty optional is undefined; servo_fields
    // filters the numbers before they get here.
    switch (*servo::kind_of_lncv(lncv)) {
    case Kind::Rotation:
        return QStringLiteral("txtUmlauf");
    case Kind::Feedback:
        return QStringLiteral("txtRueck");
    case Kind::Output:
        return QStringLiteral("txtMagnetAus");
    case Kind::SwitchTime:
        return QStringLiteral("txtMagzeit");
    case Kind::TimeConst:
        return QStringLiteral("txtKonst");
    default:
        // The delay kind covers two sets of boxes, 59 and 60 for the barrier and 61 to 64 for the
        // crossings.
        return lncv <= 60 ? QStringLiteral("txtZeit") : QStringLiteral("txtVerz");
    }
}

fb::Field servo_field(int lncv)
{
    const Kind kind = *servo::kind_of_lncv(lncv);
    // Carries an absent text over as absent, so "leave the box alone" stays distinct from "show an
    // empty text".
    auto q = [](const std::optional<std::string> &s) {
        return s ? std::optional<QString>(QString::fromStdString(*s)) : std::nullopt;
    };
    // The control index is the LNCV number itself. The boxes created by the constructor and
    // build_servo_tab must use the same index, or the field names a control that does not exist.
    return {.control = box_name(lncv),
            .index = lncv,
            .lncv = lncv,
            .entry =
                [kind, q](const QString &text, const LncvTable &) {
                    const servo::Store s = servo::store_entry(kind, text.toStdString());
                    // A missing value is passed on as keep, and the 0 beside it is only there to
                    // fill the member. An address typed as 0 takes this way, so its LNCV is kept.
                    return fb::Entry{.value = s.value.value_or(0), .text = q(s.text), .keep = !s.value};
                },
            .shows = [kind](int value) { return servo::shown_value(kind, value).has_value(); },
            .tidy =
                [kind, q](const QString &text, bool leaving) {
                    const servo::Tidy t = servo::tidy_box(kind, leaving ? servo::Moment::Leave : servo::Moment::Focus,
                                                          text.toStdString());
                    return fb::Tidy{q(t.text), t.select};
                },
            .leave_stores = servo::leave_stores};
}

constexpr int kPositionBoxes = 4;

QPushButton *small_button(QWidget *parent, const QString &name, int index, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(fb::control_name(name, index));
    // Wide enough for two digits plus 14 pixels, so the plus and minus buttons line up whatever
    // their sign's width.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
    // A click does not take the keyboard focus, so stepping a value does not make the box being
    // edited go through its leaving step.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QCheckBox *new_check(QWidget *parent, const QString &name, int index, int text)
{
    auto *c = new QCheckBox(get_text(text), parent);
    c->setObjectName(fb::control_name(name, index));
    return c;
}

} // namespace

// First LNCV of the table opened last: 1024, 1280, 1536 or 1792. The initial 0 fails the tests for
// more than 1023, so fills go to the page until a table is opened.
int servo_table_base = 0;
// Number of that table's servo, 1 to 4, set together with the base.
int servo_table_servo = 0;
int servo_table_range = 0;
bool servo_table_filling = false;

const std::vector<fb::Field> &servo_fields()
{
    // Built once on first use. Numbers without a kind (29, 30, 39, 46 to 58) are skipped, which
    // leaves 48 fields; four of the skipped ones hold check-box bits and 47 to 50 the table modes,
    // bound separately in the constructor.
    static const std::vector<fb::Field> fields = [] {
        std::vector<fb::Field> f;
        for (int lncv = 1; lncv <= 64; ++lncv)
            if (servo::kind_of_lncv(lncv))
                f.push_back(servo_field(lncv));
        return f;
    }();
    return fields;
}

ServoEditor::ServoEditor(QWidget *parent) : EditorForm(QStringLiteral("frm75400"), QStringLiteral("75400"), parent)
{
    QWidget *body = fb::page_body(this);
    auto *root = new QHBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    auto *tabs = new QTabWidget(body);
    tabs->setObjectName(QStringLiteral("sstServo"));
    // The page comes back without a parent; addTab gives it to the tab widget, which then owns it.
    for (int s = 1; s <= 4; ++s)
        tabs->addTab(build_servo_tab(s), get_text(kServoTexts[s - 1].tab));
    left->addWidget(tabs);

    auto *inputs = fb::new_group(body, QStringLiteral("FrameEingaenge_0"), 1433);
    auto *il = new QGridLayout(inputs);
    // Text numbers run down while the indexes run up: row 1 has check boxes 0 and 4 with texts
    // 1441 and 1437, label text 1432 and the box of LNCV 31. All eight check boxes belong to LNCV
    // 30.
    for (int n = 1; n <= 4; ++n) {
        il->addWidget(new_check(inputs, QStringLiteral("chkToogle"), n - 1, 1442 - n), n - 1, 0);
        il->addWidget(new_check(inputs, QStringLiteral("chkToogle"), n + 3, 1438 - n), n - 1, 1);
        il->addWidget(fb::new_label(inputs, QStringLiteral("LabelRueck"), n - 1, get_text(1433 - n)), n - 1, 2);
        il->addWidget(fb::new_edit(inputs, QStringLiteral("txtRueck"), 30 + n), n - 1, 3);
    }
    auto *konst = new QHBoxLayout;
    konst->addWidget(fb::new_label(inputs, QStringLiteral("LabellblKonst"), -1, get_text(1493)));
    for (int n = 1; n <= 4; ++n) {
        konst->addWidget(fb::new_label(inputs, QStringLiteral("Label1"), n - 1, QStringLiteral("T.%1").arg(n)));
        // LNCV 42 to 45, in one row below the four inputs.
        konst->addWidget(fb::new_edit(inputs, QStringLiteral("txtKonst"), 41 + n));
    }
    konst->addStretch(1);
    il->addLayout(konst, 4, 0, 1, 4);
    left->addWidget(inputs);

    auto *bottom = new QHBoxLayout;
    auto *firmware = fb::new_group(body, QStringLiteral("FrameFirmware"), 1375);
    auto *fl = new QHBoxLayout(firmware);
    // LNCV 256 to 259 are for display only: they are not in servo_fields, so the binder neither
    // fills nor stores them, and fill_servo_software_id writes them instead.
    for (int n = 256; n <= 259; ++n) {
        fl->addWidget(fb::new_label(firmware, QStringLiteral("Label%1").arg(n), -1, get_text(1376 + n - 256)));
        QLineEdit *soft = fb::new_edit(firmware, QStringLiteral("txtSoft"), n);
        soft->setReadOnly(true);
        soft->setFocusPolicy(Qt::NoFocus);
        fl->addWidget(soft);
    }
    bottom->addWidget(firmware);
    auto *reset = fb::new_group(body, QStringLiteral("frameReset"), 1417);
    auto *rl = new QHBoxLayout(reset);
    auto *start = new QPushButton(QStringLiteral(">>START<<"), reset);
    start->setObjectName(QStringLiteral("Command1"));
    rl->addWidget(start);
    bottom->addWidget(reset);
    bottom->addStretch(1);
    left->addLayout(bottom);
    left->addStretch(1);
    root->addLayout(left);

    // The right column keeps a readable width; its notes wrap inside it.
    auto *right_column = new QWidget(body);
    // The limit follows the font, 110 average characters, so it scales with the text size.
    right_column->setMaximumWidth(right_column->fontMetrics().averageCharWidth() * 110);
    auto *right = new QVBoxLayout(right_column);
    right->setContentsMargins(0, 0, 0, 0);
    auto *andreas = fb::new_group(right_column, QStringLiteral("FrameAndreas_0"), 1442);
    auto *al = new QVBoxLayout(andreas);
    auto *frog = fb::new_group(andreas, QStringLiteral("frameHerz"), 1504);
    auto *frl = new QHBoxLayout(frog);
    // The chkHerz boxes are spread over three frames but form one group of eight for LNCV 29: 0 to
    // 3 here, 6 and 7 at the barrier, 4 and 5 at the crossings. The indexes must stay unique
    // across the frames.
    for (int i = 0; i < 4; ++i)
        frl->addWidget(new_check(frog, QStringLiteral("chkHerz"), i, 1443 + i));
    frl->addStretch(1);
    al->addWidget(frog);
    auto *barrier = fb::new_group(andreas, QStringLiteral("frameSchranke"), 1499);
    auto *bl = new QGridLayout(barrier);
    // Row r joins check box 6 + r with the time in LNCV 59 + r; the caption numbers again run
    // downwards.
    for (int r = 0; r < 2; ++r) {
        bl->addWidget(new_check(barrier, QStringLiteral("chkHerz"), 6 + r, 1501 - r), r, 0);
        bl->addWidget(fb::new_label(barrier, QStringLiteral("labelZeit"), r, get_text(1503 - r)), r, 1);
        bl->addWidget(fb::new_edit(barrier, QStringLiteral("txtZeit"), 59 + r), r, 2);
    }
    bl->setColumnStretch(3, 1);
    al->addWidget(barrier);
    auto *modern = fb::new_group(andreas, QStringLiteral("frameBahnModern"), 1494);
    // One crossing below the other: side by side they would not fit a 1280
    // pixel screen beside the article list.
    auto *mol = new QVBoxLayout(modern);
    for (int side = 0; side < 2; ++side) {
        auto *column = new QGridLayout;
        column->addWidget(new_check(modern, QStringLiteral("chkHerz"), 4 + side, 1447 + side), 0, 0, 1, 2);
        for (int r = 0; r < 2; ++r) {
            // Numbers the delays across both crossings, 0 to 3: the second row of the second
            // crossing has k = 3, LNCV 64 and text 1495.
            const int k = 2 * side + r;
            QLabel *note = fb::new_note(modern, QStringLiteral("LblVerz"), k, get_text(1498 - k));
            // A wrapping note could otherwise be squeezed into a very narrow column; 24 average
            // characters keep it legible.
            note->setMinimumWidth(note->fontMetrics().averageCharWidth() * 24);
            column->addWidget(note, 1 + r, 0);
            column->addWidget(fb::new_edit(modern, QStringLiteral("txtVerz"), 61 + k), 1 + r, 1);
        }
        mol->addLayout(column, 1);
    }
    al->addWidget(modern);
    right->addWidget(andreas);

    auto *outputs = fb::new_group(right_column, QStringLiteral("FrameMgKonf_1"), 1418);
    auto *ol = new QGridLayout(outputs);
    // Each row pairs the box of LNCV 34 + n with check box n - 1. Boxes 4 and 5 further down
    // complete the group of six for LNCV 39.
    for (int n = 1; n <= 4; ++n) {
        ol->addWidget(fb::new_label(outputs, QStringLiteral("LabelRueck"), 34 + n, get_text(1424 + n)), n - 1, 0);
        ol->addWidget(fb::new_edit(outputs, QStringLiteral("txtMagnetAus"), 34 + n), n - 1, 1);
        ol->addWidget(new_check(outputs, QStringLiteral("chkMagnet"), n - 1, 1425 - n), n - 1, 2);
    }
    ol->addWidget(new_check(outputs, QStringLiteral("chkMagnet"), 4, 1420), 0, 3);
    ol->addWidget(new_check(outputs, QStringLiteral("chkMagnet"), 5, 1419), 1, 3);
    ol->setColumnStretch(4, 1);
    auto *times = new QGridLayout;
    for (int r = 0; r < 2; ++r) {
        times->addWidget(fb::new_label(outputs, QStringLiteral("Label"), 4 + r, get_text(1484 - r)), r, 0);
        times->addWidget(fb::new_edit(outputs, QStringLiteral("txtMagzeit"), 40 + r), r, 1);
    }
    times->setColumnStretch(2, 1);
    ol->addLayout(times, 4, 0, 1, 5);
    right->addWidget(outputs);

    auto *power = fb::new_group(right_column, QStringLiteral("FramePower"), 1461);
    auto *pl = new QHBoxLayout(power);
    pl->addWidget(fb::new_note(power, QStringLiteral("Label"), 0, get_text(1482)), 1);
    auto *pc = new QVBoxLayout;
    // Check box 0 takes text 1465 and box 3 text 1462; the four together make up LNCV 46.
    for (int i = 0; i < 4; ++i)
        pc->addWidget(new_check(power, QStringLiteral("chkPower"), i, 1465 - i));
    pl->addLayout(pc);
    right->addWidget(power);
    right->addStretch(1);
    root->addWidget(right_column, 0, Qt::AlignTop);
    root->addStretch(1);

    // Bound only now that the boxes, check boxes and mode buttons exist, since the binder is given
    // them by name and index.
    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(servo_fields());
    // Once left, a box shows exactly the fill's text: a rotation time or a delay of 0
    // as "0", whatever its leaving step showed.
    for (const fb::Field &f : servo_fields()) {
        QLineEdit *box = binder_->edit(f.lncv);
        // Reads lncv_values when it is called, not when it is registered, so it returns the text
        // for the value held at that moment.
        stands_for_lncvs(box, declared_lncvs(box), [f] { return fb::shown_text(f, lncv_values[f.lncv], lncv_values); });
    }
    // max is the number with all bits of the group set: 255 for eight boxes, 63 for six, 15 for
    // four. Change count and max together.
    binder_->add_checks({.control = QStringLiteral("chkHerz"), .count = 8, .lncv = 29, .max = 255});
    binder_->add_checks({.control = QStringLiteral("chkToogle"), .count = 8, .lncv = 30, .max = 255});
    binder_->add_checks({.control = QStringLiteral("chkMagnet"), .count = 6, .lncv = 39, .max = 63});
    binder_->add_checks({.control = QStringLiteral("chkPower"), .count = 4, .lncv = 46, .max = 15});
    for (int s = 1; s <= 4; ++s) {
        fb::OptionGroup modes{.lncv = servo::table_mode_lncv(s)};
        // Each button stores its mode 0, 1 or 2 in the servo's LNCV, 47 for servo 1 up to 50 for
        // servo 4.
        for (int m = 0; m < 3; ++m)
            modes.buttons.push_back({QStringLiteral("optTabelle"), servo::table_option_index(s, m), m});
        // The last digit of the button index is the mode, as table_option_index builds it: index
        // 962 is servo 2 in mode 2. s is captured by value because the loop ends before a button
        // is used.
        modes.after = [this, s](int index) { show_table_mode(s, index % 10); };
        binder_->add_group(modes);
    }
    connect(start, &QPushButton::clicked, this, &ServoEditor::reset_module);
}

QWidget *ServoEditor::build_servo_tab(int s)
{
    const ServoTexts &t = kServoTexts[s - 1];
    auto *page = new QWidget;
    auto *pl = new QVBoxLayout(page);
    auto *frame = fb::new_group(page, QStringLiteral("FrameServo%1").arg(s), t.frame);
    auto *fl = new QVBoxLayout(frame);
    // First LNCV of the servo's first address. Servo 3 starts at 7 with positions in 8 and 9, and
    // its second half follows 12 further on, at 19 with 20 and 21.
    const int b = 3 * s - 2;
    // Address 1 with positions 1 and 2, address 2 with positions 3 and 4.
    for (int half = 0; half < 2; ++half) {
        const int adr = b + 12 * half;
        auto *sub = fb::new_group(frame, fb::control_name(QStringLiteral("FrameAdr%1").arg(half + 1), adr),
                                  half ? t.adr2_frame : t.adr1_frame);
        auto *g = new QGridLayout(sub);
        g->addWidget(fb::new_label(sub, QStringLiteral("lblAdr%1").arg(half + 1),
                                   half ? t.adr2_label_index : t.adr1_label_index, get_text(half ? t.adr2 : t.adr1)),
                     0, 0);
        g->addWidget(fb::new_edit(sub, QStringLiteral("txtAdr%1").arg(half + 1), adr), 0, 1);
        const char *labels[2][2] = {{"lblpos1", "lblPos2"}, {"lblpos3", "lblpos4"}};
        const int texts[2][2] = {{t.pos1, t.pos2}, {t.pos3, t.pos4}};
        for (int p = 0; p < 2; ++p) {
            // index is the LNCV and the control index of the position box; number is the 1 to 4 in
            // its name. Both must agree with box_name, so LNCV 20 must come out as txtpos3.
            const int index = adr + 1 + p, number = 2 * half + p + 1;
            g->addWidget(fb::new_label(sub, QString::fromLatin1(labels[half][p]), index, get_text(texts[half][p])),
                         1 + p, 0);
            g->addWidget(fb::new_edit(sub, QStringLiteral("txtpos%1").arg(number), index), 1 + p, 1);
            auto *minus = small_button(sub, QStringLiteral("btnMinus%1").arg(number), index, QStringLiteral("-"));
            auto *plus = small_button(sub, QStringLiteral("btnPlus%1").arg(number), index, QStringLiteral("+"));
            g->addWidget(minus, 1 + p, 2);
            g->addWidget(plus, 1 + p, 3);
            declare_lncvs(minus, {index});
            declare_lncvs(plus, {index});
            // index is captured by value, as the loop variable is gone by the time of a click.
            connect(minus, &QPushButton::clicked, this, [this, index] { step_position(index, -1); });
            connect(plus, &QPushButton::clicked, this, [this, index] { step_position(index, +1); });
        }
        g->setColumnStretch(4, 1);
        fl->addWidget(sub);
    }
    fl->addWidget(fb::new_note(frame, QStringLiteral("Labellblinfo"), s - 1, get_text(t.info)));
    pl->addWidget(frame);

    auto *row = new QHBoxLayout;
    auto *rotation =
        fb::new_group(page, fb::control_name(QStringLiteral("frameUmlauf"), t.rotation_frame_index), t.rotation_frame);
    auto *rl = new QHBoxLayout(rotation);
    rl->addWidget(fb::new_edit(rotation, QStringLiteral("txtUmlauf"), 24 + s));
    rl->addWidget(fb::new_label(rotation, QStringLiteral("Label"), t.rotation_label_index, get_text(t.rotation_label)));
    row->addWidget(rotation);
    // Index of the mode 0 button, 470 for servo 1. The table button uses the same index, which is
    // how show_table_mode finds it.
    const int base = servo::table_option_index(s, 0);
    auto *modes = fb::new_group(page, fb::control_name(QStringLiteral("Frame1"), 46 + s), t.mode_frame);
    auto *ml = new QVBoxLayout(modes);
    for (int m = 0; m < 3; ++m)
        ml->addWidget(fb::new_radio(modes, QStringLiteral("optTabelle"), base + m, get_text(t.modes[m])));
    auto *table = new QPushButton(get_text(t.table), modes);
    table->setObjectName(fb::control_name(QStringLiteral("cmdTabelle"), base));
    // Stays disabled until show_table_mode sees mode 1 or 2, from a fill or from a chosen option.
    table->setEnabled(false);
    ml->addWidget(table);
    connect(table, &QPushButton::clicked, this, [this, s] { open_table(s); });
    row->addWidget(modes);
    pl->addLayout(row);
    pl->addStretch(1);
    return page;
}

// The table window is created under another owner than this page, so destroying the page would not
// take it along.
ServoEditor::~ServoEditor()
{
    if (ServoTableWindow *table = servo_table_window())
        table->close();
}

// While a table is open only the table is refilled and the page's boxes keep their texts.
// Otherwise boxes, check boxes, modes and the read-only software numbers are all filled in turn.
void ServoEditor::show_values()
{
    if (servo_table_base > 1023) {
        if (ServoTableWindow *table = servo_table_window()) {
            table->refill();
            return;
        }
    }
    const LncvTable &v = lncv_values;
    binder_->fill_fields(v);
    binder_->fill_checks(v);
    for (int s = 1; s <= 4; ++s) {
        // Anything but 1 or 2 counts as mode 0, so each servo ends up with a chosen option even
        // when its LNCV has no value.
        const int mode = servo::table_mode(v[servo::table_mode_lncv(s)]);
        fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optTabelle"), servo::table_option_index(s, mode)),
                   true);
        show_table_mode(s, mode);
    }
    fill_servo_software_id();
}

void ServoEditor::fill_servo_software_id()
{
    // The no-value mark and anything above it appear as "-"; 0 is shown as a number.
    for (int n = 256; n <= 259; ++n)
        fb::control<QLineEdit>(this, QStringLiteral("txtSoft"), n)
            ->setText(lncv_values[n] >= kNoValue ? QStringLiteral("-") : QString::number(lncv_values[n]));
}

// Mode 0 uses no table, so its button is disabled; the options' after hook and the fill both come
// through here.
void ServoEditor::show_table_mode(int servo, int mode)
{
    fb::control(this, QStringLiteral("cmdTabelle"), servo::table_option_index(servo, 0))->setEnabled(mode != 0);
}

void ServoEditor::step_position(int index, int direction)
{
    QLineEdit *box = binder_->edit(index);
    // Starts from the text in the box rather than from the stored LNCV, so a step continues from
    // what the user sees.
    const servo::Step step = servo::position_step(leading_number64(box->text().toStdU16String()), direction);
    if (!step.acts)
        return;
    // The hint comes before the change; the new value is set and stored once the message call
    // returns.
    if (step.hint_text)
        ui::message_box(get_text(step.hint_text) + QStringLiteral("\r\n") + get_text(step.hint_detail),
                        ui::Information);
    box->setText(QString::number(step.value));
    // setText does not emit Qt's textEdited signal, which is reserved for typing, so the new value
    // is stored explicitly.
    binder_->store_lncv(index);
}

void ServoEditor::open_table(int servo)
{
    // Base and servo are set before the window is created or shown, so that its steps and any fill
    // already meet the new table. Servo 3 gives 1024 + 2 * 256 = 1536.
    servo_table_base = servo::table_base(servo);
    servo_table_servo = servo;
    // An existing window is reused for another servo; show_afresh runs in either case.
    ServoTableWindow *table = servo_table_window();
    if (!table)
        table = new ServoTableWindow(servo_table_owner());
    table->show_afresh();
    table->show();
    table->raise();
    table->activateWindow();
    // Where the platform activates no window (offscreen), the activation's steps still run.
    if (!table->isActiveWindow())
        table->activation();
}

void ServoEditor::close_step(bool &cancel)
{
    // Closed before the form's own step, so the table is already gone even if that step then sets
    // cancel.
    if (ServoTableWindow *table = servo_table_window())
        table->close();
    EditorForm::close_step(cancel);
}

void ServoEditor::after_activate()
{
    // Appends the character 0 to the article code: 7540 becomes "75400".
    setWindowTitle(QString::number(current_article_code) + u'0');
    set_editor_help_ids();
    // Gives the START button the focus, so no text box is entered, and thereby tidied or selected,
    // just by opening the page.
    if (QWidget *start = fb::control(this, QStringLiteral("Command1")))
        start->setFocus(Qt::OtherFocusReason);
}

// The module's reset command; closing the editor afterwards ends the programming and
// asks the save question when values changed.
void ServoEditor::reset_module()
{
    // The rejected case shares text 1364 with the module error, while the log lines keep the two
    // apart.
    static const ModuleCommandTexts texts{
        .question = 1361,
        .port_error = 1362,
        .port_hint = 1363,
        .module_error = 1364,
        .module_address = 1365,
        .module_absent = 1366,
        .log_port = QStringLiteral("; form reset cmdClear -->Comport error: "),
        .log_module = QStringLiteral(": form reset cmdClear -->modul error: not connected "),
        .log_rejected = QStringLiteral(": form reset cmdClear -->modul error: rejected "),
        .yes_no = true,
        .close_after_failure = true,
        .rejected = 1364};
    run_module_command(this, servo::kResetLncv, servo::kResetValue, texts);
}

void fill_servo_editor()
{
    // Repeats the test of show_values so that an open table is refilled even when the active page
    // is not a servo editor.
    if (servo_table_base > 1023) {
        if (ServoTableWindow *table = servo_table_window()) {
            table->refill();
            return;
        }
    }
    if (auto *w = qobject_cast<ServoEditor *>(active_editor_page()))
        w->show_values();
}

void register_servo_editors()
{
    // Registers the page under its form name and article, with a factory that makes a new editor
    // per call and the fill function above.
    register_editor(
        {QStringLiteral("frm75400"), QStringLiteral("75400"), [] { return new ServoEditor; }, &fill_servo_editor});
}
