/*
 * Builds the feedback module windows from the rows of one table, plus a switch-command page for
 * the two articles that have one. Values flow both ways through the shared lncv_values:
 * fill_feedback_editor shows them on the page in front, while clicks, slider moves and typed
 * commands write back into them. Because showing and storing use the same widgets, code that sets
 * the slider blocks its signals first. Editor and switch-command page find each other by form
 * name, so register_feedback_editors must use the names that the two switching methods look up.
 */
#include "editors/modules/feedback/feedback_editor.h"

#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/feedback/feedback_lncv.h"
#include "editors/modules/feedback/switch_commands.h"
#include "platform/keyboard_rule.h"
#include "platform/main_frame.h"
#include "platform/ui_dialogs.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace
{

// The numbers in braces are text numbers in TwinText order. The last two are 0 for 7324 and 7325,
// which have neither the start-up slider nor the switch-command button that would use them. Open
// editors keep a reference to their row, so the table has to outlive them.
const FeedbackTwin kTwins[] = {
    {7322, 8, true, true, false, true, {96, 82, 83, 84, 91, 92, 93, 88, 89, 90, 85, 86, 87, 95, 94, 97, 81}},
    {7323,
     16,
     true,
     true,
     false,
     false,
     {208, 194, 195, 196, 203, 205, 204, 200, 202, 201, 197, 199, 198, 207, 206, 209, 193}},
    {7324,
     8,
     false,
     true,
     true,
     true,
     {399, 385, 386, 389, 390, 392, 391, 393, 395, 394, 396, 398, 397, 388, 387, 0, 0}},
    {7325,
     16,
     false,
     false,
     true,
     false,
     {401, 414, 415, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412, 413, 0, 0}},
};
// Positions in FeedbackTwin::texts. The jumps leave room for the second option of each pair: tBit0
// is 5, its other option sits at 6, so tFrame9 starts at 7.
enum TwinText {
    tFrame3,
    tFrame4,
    tExpl,
    tFrame5,
    tFrame8,
    tBit0,
    tFrame9 = 7,
    tBit1,
    tFrame10 = 10,
    tBit2,
    tFrame7 = 13,
    tFrame6,
    tLabel3,
    tErweitert
};

// Numbered boxes Text1(base+1..base+n) in columns of eight, the inputs in the same
// places in all three groups.
QGroupBox *box_group(QWidget *parent, const QString &name, int text, int base, int n)
{
    auto *g = fb::new_group(parent, name, text);
    auto *grid = new QGridLayout(g);
    grid->setVerticalSpacing(4);
    // The index in the box name is also the LNCV number: base 20 with 8 inputs makes Text1 boxes
    // 21 to 28.
    fb::add_numbered_edits(grid, g, QStringLiteral("Text1"), base + 1, n, 8);
    for (int k = 1; k <= n; ++k)
        fb::control<QLineEdit>(g, QStringLiteral("Text1"), base + k)->clear();
    // The empty column after the last one takes the spare width and keeps the boxes together at
    // the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    return g;
}

void set_toolbar_address(int value)
{
    set_module_address_text(QString::number(value));
}

// Gives frm73220 for 7322. Registration and the way back from the switch-command page both use it,
// so the names cannot drift apart.
QString feedback_window(int code)
{
    return QStringLiteral("frm%1").arg(code * 10);
}

} // namespace

// The pointer leads into the static table, so callers must not delete it; an unknown code gives
// null.
const FeedbackTwin *feedback_twin(int code)
{
    for (const FeedbackTwin &t : kTwins)
        if (t.code == code)
            return &t;
    return nullptr;
}

// For 8 inputs this yields LNCVs 17, 1 to 8, 21 to 28 and 41 to 48. With 16 inputs the groups end
// at 16, 36 and 56, so they still overlap neither each other nor 17. The limit of 5 characters
// goes only to LNCVs 1 to 8; the rest pass 0.
std::vector<fb::Field> feedback_fields(int inputs)
{
    std::vector<fb::Field> fields;
    auto add = [&fields](int lncv, int max_length) {
        fields.push_back({.control = QStringLiteral("Text1"),
                          .index = lncv,
                          .lncv = lncv,
                          .show = fb::Show::Address,
                          .invalid = fb::Invalid::CutTo4,
                          .focus = fb::Focus::DashSelect,
                          .max_length = max_length});
    };
    add(17, 0);
    for (int base : {0, 20, 40})
        for (int k = 1; k <= inputs; ++k)
            add(base + k, base == 0 && k <= 8 ? 5 : 0);
    return fields;
}

// Keeps the twin by reference, so the description passed in must live at least as long as the
// window; the rows of kTwins do.
FeedbackEditor::FeedbackEditor(const FeedbackTwin &twin, QWidget *parent)
    : EditorForm(feedback_window(twin.code), QString::number(twin.code * 10), parent), twin_(twin)
{
    setWindowTitle(QString::number(twin.code * 10));
    const auto &t = twin.texts;
    const int n = twin.inputs;
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    // The three groups of boxes side by side, so an input sits in the same place in each.
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(box_group(body, QStringLiteral("Frame3"), t[tFrame3], 0, n));
    boxes->addWidget(box_group(body, QStringLiteral("Frame7"), t[tFrame7], 20, n));
    boxes->addWidget(box_group(body, QStringLiteral("Frame6"), t[tFrame6], 40, n));
    root->addLayout(boxes);

    // Below: the module configuration, and beside it the report address, the start-up
    // time and the way to the switch commands.
    auto *lower = new QHBoxLayout;
    root->addLayout(lower);
    auto *right = new QVBoxLayout;
    auto *f4 = fb::new_group(body, QStringLiteral("Frame4"), t[tFrame4]);
    auto *f4l = new QHBoxLayout(f4);
    auto *report = fb::new_edit(f4, QStringLiteral("Text1"), 17);
    report->clear();
    f4l->addWidget(report, 0, Qt::AlignTop);
    QString explanation = get_text(t[tExpl]);
    // The stored text has line breaks of its own; as spaces they let it run on as one paragraph.
    explanation.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    explanation = explanation.trimmed();
    if (twin.explanation_box) {
        auto *box = new QPlainTextEdit(explanation, f4);
        box->setObjectName(QStringLiteral("Text2"));
        box->setReadOnly(true);
        box->setFrameShape(QFrame::NoFrame);
        // Read-only text that reads like the label of the twin windows.
        box->viewport()->setAutoFillBackground(false);
        box->setFocusPolicy(Qt::NoFocus);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setFixedHeight(box->fontMetrics().lineSpacing() * 5 + 8);
        f4l->addWidget(box, 1);
    } else {
        f4l->addWidget(fb::new_note(f4, QStringLiteral("Label2"), 0, explanation), 1);
    }
    right->addWidget(f4);

    auto *f5 = fb::new_group(body, QStringLiteral("Frame5"), t[tFrame5]);
    auto *f5l = new QVBoxLayout(f5);
    // Group g stands for bit g of LNCV 20. Its frame is named Frame8 to Frame10, its options
    // optBit0 to optBit2, and the index of an option is the bit value it means.
    const int frames[3] = {8, 9, 10};
    const int frame_text[3] = {t[tFrame8], t[tFrame9], t[tFrame10]};
    const int option_text[3] = {tBit0, tBit1, tBit2};
    for (int g = 0; g < 3; ++g) {
        auto *f = fb::new_group(f5, QStringLiteral("Frame%1").arg(frames[g]), frame_text[g]);
        auto *fl = new QVBoxLayout(f);
        for (int i = 0; i < 2; ++i) {
            // The second option's caption follows the first: for g = 1 and i = 1 this reads
            // position 9, which is text 90 for 7322.
            auto *rb = fb::new_radio(f, QStringLiteral("optBit%1").arg(g), i, get_text(t[option_text[g] + i]));
            // Exclusion works among buttons with the same parent. Each pair has its own frame, so
            // a choice in one group leaves the other two alone.
            rb->setAutoExclusive(true);
            // The power-on option also sets the start-up time (LNCV 19).
            declare_lncvs(rb, g == 2 && twin.startup ? QList<int>{20, 19} : QList<int>{20});
            fl->addWidget(rb);
            // The clicked signal comes from the user and not from setChecked, so showing values on
            // the options does not store anything.
            connect(rb, &QRadioButton::clicked, this, [this, g, i] { option_clicked(g, i); });
        }
        f5l->addWidget(f);
    }
    lower->addWidget(f5, 0, Qt::AlignTop);

    if (twin.startup) {
        auto *st = fb::new_group(body, QStringLiteral("fraStartup"), 0);
        auto *stl = new QGridLayout(st);
        label3_ = fb::new_label(st, QStringLiteral("Label3"), -1, get_text(t[tLabel3]));
        label3_->setEnabled(false);
        stl->addWidget(label3_, 0, 0, 1, 3);
        slider_ = new QSlider(Qt::Horizontal, st);
        slider_->setObjectName(QStringLiteral("Slider1"));
        // The slider counts half units: 255 at the right end is the 127,5 of the label beside it.
        slider_->setRange(0, 255);
        declare_lncvs(slider_, {19});
        stl->addWidget(fb::new_label(st, QStringLiteral("Label4"), 0, QStringLiteral("0")), 1, 0);
        stl->addWidget(slider_, 1, 1);
        stl->addWidget(fb::new_label(st, QStringLiteral("Label4"), 1, QStringLiteral("127,5")), 1, 2);
        txtStartup_ = fb::new_edit(st, QStringLiteral("txtStartup"));
        txtStartup_->setReadOnly(true);
        txtStartup_->setEnabled(false);
        txtStartup_->setAlignment(Qt::AlignCenter);
        stl->addWidget(txtStartup_, 2, 1, Qt::AlignHCenter);
        if (twin.code == 7322) {
            auto *hidden = fb::new_label(st, QStringLiteral("Label2"), -1, get_text(98));
            hidden->hide();
        }
        // Each change of the slider writes LNCV 19, whoever causes it. Code that only displays a
        // value must therefore block the slider's signals and set the text itself.
        connect(slider_, &QSlider::valueChanged, this, [this](int v) {
            txtStartup_->setText(startup_time_slider_text(v));
            lncv_values[19] = v;
        });
        right->addWidget(st);
    }
    if (twin.code == 7322 || twin.code == 7323) {
        auto *cmd = new QPushButton(get_text(t[tErweitert]), body);
        cmd->setObjectName(QStringLiteral("cmdErweitert"));
        connect(cmd, &QPushButton::clicked, this, &FeedbackEditor::open_switch_commands);
        fb::add_button_row(right, cmd);
    }
    right->addStretch(1);
    lower->addLayout(right, 1);

    // Comes last because the fields name boxes created above, the report address box 17 among
    // them.
    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(feedback_fields(n));
}

void FeedbackEditor::show_values()
{
    binder_->fill_fields(lncv_values);
    show_options(lncv_values[20]);
}

// A value of 5 has bits 0 and 2 set, so groups 0 and 2 show option 1 and group 1 shows option 0.
// Values outside 0 to 7 leave the options as they are.
void FeedbackEditor::show_options(int value)
{
    const FeedbackOptions o = decode_feedback_lncv20(value);
    if (o.valid) {
        for (int g = 0; g < 3; ++g)
            for (int i = 0; i < 2; ++i)
                fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optBit%1").arg(g), i),
                           o.chosen[static_cast<size_t>(g)] == i);
        if (twin_.startup)
            startup_shown(o.chosen[2] == 1);
    }
    // Within 0 to 7, a value of 4 or more means bit 2 is set. This runs after startup_shown, which
    // only enables the slider and does not load its position.
    if (twin_.startup && value >= 4)
        show_startup_from_lncv19();
}

// Only for twins with a start-up slider, since slider_ and txtStartup_ are null otherwise; the
// callers check this.
void FeedbackEditor::show_startup_from_lncv19()
{
    const int v19 = lncv_values[19];
    if (v19 != kNoValue) {
        // Without the block, moving the slider would write LNCV 19 again and format the text the
        // slider's way. As the handler is silent, the next lines set the text too.
        const QSignalBlocker block(slider_);
        slider_->setValue(v19);
        txtStartup_->setText(startup_time_fill_text(v19));
    }
    slider_->setEnabled(true);
}

// What the power-on option shows; stores nothing.
void FeedbackEditor::startup_shown(bool sends_states)
{
    if (sends_states) {
        label3_->setEnabled(true);
        slider_->setEnabled(true);
        return;
    }
    {
        // Setting 0 here with signals on would overwrite LNCV 19 while merely showing it. The
        // block ends with these braces.
        const QSignalBlocker block(slider_);
        slider_->setValue(0);
    }
    txtStartup_->setText(QStringLiteral("-"));
    label3_->setEnabled(false);
    slider_->setEnabled(false);
}

// Reads all three groups again instead of changing one bit, so LNCV 20 matches what the window
// shows. Options 1, 0 and 1 give 5. While a group has nothing chosen, the encoder returns 0.
void FeedbackEditor::option_clicked(int group, int index)
{
    std::array<std::optional<int>, 3> chosen;
    for (int g = 0; g < 3; ++g)
        for (int i = 0; i < 2; ++i)
            if (fb::control<QRadioButton>(this, QStringLiteral("optBit%1").arg(g), i)->isChecked())
                chosen[static_cast<size_t>(g)] = i;
    const int v = encode_feedback_lncv20(chosen);
    lncv_values[20] = v;
    if (twin_.startup && v >= 4)
        show_startup_from_lncv19();
    update_modified_state();
    // Only a click in the power-on group changes the slider's state. Option 0 has to clear LNCV 19
    // here explicitly, because startup_shown resets the slider with its signals blocked.
    if (group == 2 && twin_.startup) {
        startup_shown(index == 1);
        if (index == 0)
            lncv_values[19] = 0;
    }
}

// Applies to 7324 and 7325; the other two leave current_form_tag as it is.
void FeedbackEditor::after_activate()
{
    if (twin_.tag_after_fill)
        current_form_tag = tag();
}

// From 7322 this leads to frm732201. The target is looked up before anything is hidden, so if it
// is missing the current window simply stays.
void FeedbackEditor::open_switch_commands()
{
    EditorForm *page = editor_form(QStringLiteral("frm%1").arg(twin_.code * 100 + 1));
    if (!page)
        return;
    hide_editor_form(this);
    current_editor_form = page;
    show_editor_form(page);
}

// --- Switch-command pages ---------------------------------------------------

namespace
{

// One option text number per command and colour, in the order of the rows.
std::vector<int> option_texts(int code)
{
    // The list must hold one number for each option the page creates. For 7322 that is 8 rows by 4
    // commands by 2 colours, 64 numbers. The other list has 6 + 122 = 128 for 16 rows; it skips
    // 232, which is the caption of the table.
    std::vector<int> out;
    if (code == 7322) {
        for (int n = 115; n <= 178; ++n)
            out.push_back(n);
    } else {
        for (int n = 226; n <= 231; ++n)
            out.push_back(n);
        for (int n = 233; n <= 354; ++n)
            out.push_back(n);
        // Text 258 belongs to the green option of LNCV 88 (its Dutch caption has a
        // line break of its own); the option next in line takes that option's number.
        const auto at = [](int lncv, int colour) {
            // Searches for the cell holding the LNCV and converts it to a list position: row 2,
            // column 3, green gives (4 + 2) * 2 + 1 = 13.
            for (int k = 1; k <= 16; ++k)
                for (int column = 1; column <= 4; ++column)
                    if (switch_command_lncv(column, k) == lncv)
                        return size_t(((k - 1) * 4 + column - 1) * 2 + colour);
            return size_t(0);
        };
        // Text 258 starts at position 31, six numbers from the first run plus 25 from the second.
        // Swapping keeps every number in the list exactly once.
        const auto own = size_t(std::find(out.begin(), out.end(), 258) - out.begin());
        std::swap(out[own], out[at(88, 1)]);
    }
    return out;
}

// For 7322 the numbers run backwards, from 186 for track 1 to 179 for track 8. Otherwise tracks 1
// to 8 use 365 to 372 and tracks 9 to 16 use 355 to 362.
int track_text(int code, int k)
{
    if (code == 7322)
        return 187 - k;
    return k <= 8 ? 364 + k : 346 + k;
}

} // namespace

// One grid row per track with four commands, each an address box and two colour options. Every
// control carries its LNCV as index, which is how store, show_colour and fill_switch_commands find
// it again.
SwitchCommandPage::SwitchCommandPage(int code, QWidget *parent)
    : EditorForm(QStringLiteral("frm%1").arg(code * 100 + 1), QString::number(code * 100 + 1), parent), code_(code)
{
    setWindowTitle(QString::number(code * 10));
    const bool eight = code == 7322;
    const int tracks = switch_command_tracks(code);
    const std::vector<int> texts = option_texts(code);
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    auto *table = fb::new_group(body, QStringLiteral("Frame1"), eight ? 114 : 232);
    auto *grid = new QGridLayout(table);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(16);
    auto *busy = fb::new_label(table, QStringLiteral("Label7"), -1, get_text(eight ? 187 : 364));
    auto *free = fb::new_label(table, QStringLiteral("Label6"), -1, get_text(eight ? 188 : 363));
    for (QLabel *heading : {busy, free}) {
        heading->setAlignment(Qt::AlignCenter);
        fb::make_bold(heading);
    }
    // Grid column of command column c (1..4); a rule parts "belegt" from "frei".
    auto grid_column = [](int c) { return c <= 2 ? c : c + 1; };
    grid->addWidget(busy, 0, grid_column(1), 1, 2);
    grid->addWidget(free, 0, grid_column(3), 1, 2);
    auto *rule = new QFrame(table);
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, 0, 3, tracks + 1, 1);
    // Runs through the caption list across all rows, so the nesting of row, column and colour
    // below must stay in the order option_texts assumes.
    size_t t = 0;
    for (int k = 1; k <= tracks; ++k) {
        grid->addWidget(fb::new_label(table, QStringLiteral("Label8"), k, get_text(track_text(code, k))), k, 0);
        for (int column = 1; column <= 4; ++column) {
            const int n = switch_command_lncv(column, k);
            auto *cell = new QFrame(table);
            auto *cl = new QHBoxLayout(cell);
            cl->setContentsMargins(0, 0, 0, 0);
            auto *box = fb::new_edit(cell, QStringLiteral("Text1"), n, 5);
            fb::FieldBinder::install_key_filter(box, fb::Keys::Numeric);
            // The page itself watches the box for focus changes and finished entries, see
            // eventFilter.
            box->installEventFilter(this);
            stands_for_lncvs(box, {n}, [n] { return switch_command_text(lncv_values[n]); });
            declare_out_of_reach(box, &switch_address_out_of_reach);
            cl->addWidget(box);
            QRadioButton *opts[2];
            for (int colour = 0; colour < 2; ++colour) {
                opts[colour] = fb::new_radio(cell, colour == 0 ? QStringLiteral("optRot") : QStringLiteral("optGreen"),
                                             n, get_text(texts[t++]));
                opts[colour]->setProperty("Tag", QString::number(colour));
                // An address typed without a colour holds no command: the click on its
                // colour must find it still in the box, not left for the one held.
                opts[colour]->setFocusPolicy(Qt::TabFocus);
                declare_lncvs(opts[colour], {n});
                cl->addWidget(opts[colour]);
                connect(opts[colour], &QRadioButton::clicked, this, [this, n, colour] { store(n, colour); });
            }
            // Capturing the array copies both pointers, so the handler does not depend on the
            // loop's local variable. With no colour chosen it passes -1. As textEdited fires for
            // typing only, the setText inside store does not call it again.
            connect(box, &QLineEdit::textEdited, this, [this, n, opts] {
                store(n, opts[0]->isChecked() ? 0 : opts[1]->isChecked() ? 1 : -1);
                update_modified_state();
            });
            grid->addWidget(cell, k, grid_column(column));
        }
    }
    root->addWidget(table);
    auto *bottom = fb::new_group(body, QStringLiteral("Frame2"), 0);
    auto *bl = new QHBoxLayout(bottom);
    auto *back_button = new QPushButton(get_text(eight ? 113 : 225), bottom);
    back_button->setObjectName(QStringLiteral("cmdBack"));
    bl->addWidget(back_button);
    bl->addStretch(1);
    root->addWidget(bottom);
    connect(back_button, &QPushButton::clicked, this, &SwitchCommandPage::back);
}

// Combines the address in the box with the given colour into one LNCV value. If the encoder had to
// shorten the address, the box shows the shortened text even when the value is then refused.
void SwitchCommandPage::store(int lncv, int colour)
{
    auto *box = fb::control<QLineEdit>(this, QStringLiteral("Text1"), lncv);
    QString cut;
    const int value = encode_switch_command(box->text(), colour, &cut);
    if (!cut.isEmpty())
        box->setText(cut);
    // An address above 6553 makes a command no LNCV can hold: refused, the LNCV keeps its command.
    if (value != kNoValue && value > kLargestLncvValue) {
        ui::message_box(own_text(OwnText::LcvValueTooLarge).arg(QString::number(lncv), QString::number(value)),
                        ui::Critical);
        return;
    }
    lncv_values[lncv] = value;
}

// Only observes: every path returns false, so the box still handles the event itself.
bool SwitchCommandPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box)
        return false;
    // The LNCV is the part of the object name after the underscore: Text1_88 gives 88.
    const int n = box->objectName().section(u'_', 1).toInt();
    // The entry left after typing: the colour shows what the LNCV holds, as the address does.
    if (event->type() == entry_left_event()) {
        show_colour(n, decode_switch_command(lncv_values[n]).kind);
        return false;
    }
    const bool in = event->type() == QEvent::FocusIn;
    if (!in && event->type() != QEvent::FocusOut)
        return false;
    // Moving to a colour of the command keeps what was typed, for the colour to take.
    if (!in && keyboard_stays_in_entry(box))
        return false;
    // Only a box without an address is tidied and loses its colour; one with a number is left
    // untouched on entering and leaving.
    if (fb::leading_number(box->text()) == 0) {
        // The shared tidying also keeps the dash selected after the click that focused it.
        if (in)
            fb::FieldBinder::tidy_focus_in(box, fb::Focus::DashSelect);
        else
            fb::FieldBinder::tidy_focus_out(box);
        show_colour(n, SwitchCommand::None);
    }
    return false;
}

// Any kind other than Red or Green, such as None, switches both options off.
void SwitchCommandPage::show_colour(int lncv, int kind)
{
    fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optRot"), lncv), kind == SwitchCommand::Red);
    fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optGreen"), lncv), kind == SwitchCommand::Green);
}

void SwitchCommandPage::fill()
{
    fill_switch_commands();
}

// Counterpart of open_switch_commands: from frm732201 it returns to frm73220, and stays here if
// that window is not found.
void SwitchCommandPage::back()
{
    EditorForm *editor = editor_form(feedback_window(code_));
    if (!editor)
        return;
    hide_editor_form(this);
    current_editor_form = editor;
    show_editor_form(editor);
}

// Works from the current article code, not from the page's own; an article without tracks shows
// nothing.
void fill_switch_commands()
{
    EditorForm *page = active_editor_page();
    if (!page || switch_command_tracks(current_article_code) == 0)
        return;
    for (int n : switch_command_lncvs(current_article_code)) {
        // The page's index of its controls: a fill at every leave finds them all.
        auto *box = page->control_as<QLineEdit>(QStringLiteral("Text1"), n);
        auto *red = page->control_as<QRadioButton>(QStringLiteral("optRot"), n);
        auto *green = page->control_as<QRadioButton>(QStringLiteral("optGreen"), n);
        // A command needs its box and both options on the page in front. Checking all three keeps
        // this from writing into a Text1 box of a page that has no colour options.
        if (!box || !red || !green)
            continue;
        const SwitchCommand c = decode_switch_command(lncv_values[n]);
        box->setText(switch_command_text(lncv_values[n]));
        fb::choose(red, c.kind == SwitchCommand::Red);
        fb::choose(green, c.kind == SwitchCommand::Green);
    }
    // The report comes after the loop, so all commands are already shown when the message appears.
    const QStringList report = switch_command_report(current_article_code, lncv_values);
    if (!report.isEmpty())
        ui::message_box(report.join(QString()), ui::Critical);
}

// Called for every page registered below, so it picks the way to show values by the type of the
// page in front. The toolbar address is set before that, unless LNCV 0 has no value.
void fill_feedback_editor()
{
    if (expert_view)
        return;
    if (lncv_values[0] != kNoValue)
        set_toolbar_address(lncv_values[0]);
    EditorForm *page = active_editor_page();
    if (qobject_cast<SwitchCommandPage *>(page))
        fill_switch_commands();
    else if (auto *editor = qobject_cast<FeedbackEditor *>(page))
        if (feedback_inputs(current_article_code))
            editor->show_values();
}

void register_feedback_editors()
{
    // Capturing t by reference is sound because it names an element of the static table, not a
    // copy that ends with the loop.
    for (const FeedbackTwin &t : kTwins)
        register_editor({feedback_window(t.code), QString::number(t.code * 10), [&t] { return new FeedbackEditor(t); },
                         &fill_feedback_editor});
    // The code is captured by value, since this loop variable is gone when the factory runs later.
    for (int code : {7322, 7323})
        register_editor({QStringLiteral("frm%1").arg(code * 100 + 1), QString::number(code * 100 + 1),
                         [code] { return new SwitchCommandPage(code); }, &fill_feedback_editor});
}
