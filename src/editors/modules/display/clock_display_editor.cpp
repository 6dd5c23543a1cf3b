/*
 * Builds and runs the editor for a display with 16 memories and a model clock, reading and writing
 * the global lncv_values table directly. The constructor creates the named controls first, because
 * the binder and later code find them by name and index. Text boxes and the clock mode go through
 * the FieldBinder, while lists and the check box store in their own slots. Filling runs the other
 * way: show_values reads the table and sets the controls. Memory k (0..15) owns LNCV 2k + 1 for
 * its mode code and 2k + 2 for its parameter; the clock settings follow from LNCV 33.
 */
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/display/display_codec.h"
#include "editors/modules/display/display_editors.h"
#include "editors/modules/display/display_main_window.h"
#include "editors/modules/display/keypad_picture.h"
#include "platform/keyboard_rule.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using display::ClockField;

namespace
{

// Five digits allow typing up to 99999, more than any LNCV stores, so each box built on this still
// needs its own entry rule.
fb::Field clock_box(const QString &name, int lncv)
{
    return {.control = name,
            .lncv = lncv,
            .show = fb::Show::Address,
            .keys = fb::Keys::Digits,
            .focus = fb::Focus::EmptyIfZero,
            .max_length = 5};
}

// A refused clock entry: the field's message, the LNCV keeps its value.
fb::Field checked_clock_box(const QString &name, ClockField field, const int *held_before = nullptr)
{
    fb::Field f = clock_box(name, display::clock_field_lncv(field));
    // The lambda copies the pointer, not the number, so it reads what is held at the moment of the
    // refusal. The int behind it must outlive the field.
    f.entry = [field, held_before](const QString &text, const LncvTable &) {
        // Example: 60 typed as the minute is above 59, so it comes back not accepted with message
        // 1266.
        const display::ClockCheck c = display::check_clock_entry(field, typed_number(text));
        if (c.accepted)
            return fb::Entry{.value = c.value};
        fb::Entry e{.message = c.message, .refused = true, .keep = true};
        // Brightness: the box shows what LNCV 41 keeps (what it held when the number
        // began), so what is shown is what is stored.
        if (held_before) {
            // With 200 held and 300 typed, the box returns to 200. A held 0 or 66666 is outside
            // 1..65535 and appears as a dash.
            e.text = display::shows_address(*held_before) ? QString::number(*held_before) : QStringLiteral("-");
            e.refocus = true;
        } else {
            // Without a held value to return to, the refused number is cleared from the box.
            e.text = QString();
        }
        return e;
    };
    return f;
}

// The entries must not be empty, since the maximum of an empty range is undefined. The callers
// here start their lists with a blank entry.
QComboBox *new_list(QWidget *parent, const QString &name, int index, const QStringList &entries)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(fb::control_name(name, index));
    c->addItems(entries);
    // As wide as the longest entry needs, up to a limit: the mode texts are long.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(std::min<int>(60, std::ranges::max(entries, {}, &QString::size).size()));
    return c;
}

} // namespace

// Describes every text box for the binder: the 16 parameter boxes, then the clock's. The entry
// rule for the repeat time uses binder_, so that member has to be set before any entry is handled.
std::vector<fb::Field> ClockDisplayEditor::fields()
{
    std::vector<fb::Field> f;
    for (int k = 0; k < display::kMemories; ++k) {
        // Memory 0 gets LNCV 2 and memory 15 gets LNCV 32.
        fb::Field value = clock_box(QStringLiteral("txtAdr"), 2 * k + 2);
        value.index = k;
        value.show = fb::Show::KeepNoValue;
        // A number outside 1..2048 is turned into 0, so 3000 gives 0 as the LNCV value;
        // out_of_reach below reports the same number as too large.
        value.entry = [](const QString &text, const LncvTable &) {
            return fb::Entry{.value = display::display_address_to_lncv(typed_number(text))};
        };
        value.out_of_reach = [](const QString &text) { return typed_number(text) > display::kLargestDisplayAddress; };
        f.push_back(value);
    }
    f.push_back(plain_number_field(QStringLiteral("txtStart"), -1, 33));
    // The repeat time counts only in the modes that send cyclically.
    fb::Field sync = checked_clock_box(QStringLiteral("txtSync"), ClockField::Sync);
    // The capture copies the range check before the assignment replaces sync.entry; the new rule
    // then runs the old one in the modes that use it. In other modes the LNCV is kept and the box
    // is switched off with a dash.
    sync.entry = [this, check = sync.entry](const QString &text, const LncvTable &values) {
        if (sync_mode())
            return check(text, values);
        binder_->edit(35)->setEnabled(false);
        return fb::Entry{.text = QStringLiteral("-"), .keep = true};
    };
    f.push_back(sync);
    f.push_back(checked_clock_box(QStringLiteral("txtTeiler"), ClockField::Divisor));
    f.push_back(checked_clock_box(QStringLiteral("txtStunde"), ClockField::Hour));
    fb::Field minute = checked_clock_box(QStringLiteral("txtMinute"), ClockField::Minute);
    // The default rule would hide a 0, but minute 0 is a real start time and has to be readable.
    minute.shows = display::shows_minute;
    f.push_back(minute);
    // Passing the member's address lets a refusal see the snapshot taken by the textEdited slot in
    // the constructor.
    f.push_back(checked_clock_box(QStringLiteral("txtHell"), ClockField::Brightness, &brightness_before_));
    return f;
}

// The order matters: controls are built first, the brightness snapshot is connected next, and the
// binder comes last.
ClockDisplayEditor::ClockDisplayEditor(QWidget *parent)
    : EditorForm(QStringLiteral("frm74350"), QStringLiteral("74350"), parent)
{
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);
    build_memories(body, root);
    build_clock(body, root);
    root->addStretch(1);

    // Before the binding's store: what the brightness held when its number began.
    QLineEdit *brightness = fb::control<QLineEdit>(this, QStringLiteral("txtHell"));
    brightness->installEventFilter(this);
    // Slots run in the order they were connected, so this one reads LNCV 41 ahead of the binder's.
    // The flag lets the first edit after entering the box take the snapshot; typing 3, 30, 300
    // leaves it at what was held before the 3.
    connect(brightness, &QLineEdit::textEdited, this, [this] {
        if (brightness_number_begins_) {
            brightness_number_begins_ = false;
            brightness_before_ = lncv_values[display::clock_field_lncv(ClockField::Brightness)];
        }
    });
    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(fields());
    // Once left, a box shows exactly the fill's text: a value or a minute of 0 as "0".
    for (const fb::Field &f : binder_->fields()) {
        QLineEdit *box = binder_->edit(f.lncv);
        // The field is captured by copy, so the callback does not depend on the binder's list
        // staying in place.
        stands_for_lncvs(box, declared_lncvs(box), [f, box] {
            const int v = lncv_values[f.lncv];
            // With no value in the LNCV the box's present text is handed back, so a memory without
            // data is not rewritten.
            if (f.show == fb::Show::KeepNoValue && v == kNoValue)
                return box->text();
            return fb::shown_text(f, v, lncv_values);
        });
    }
    // Button i stands for the value i in LNCV 34, matching the 0..4 that clock_mode_option
    // accepts.
    fb::OptionGroup mode{.lncv = 34};
    for (int i = 0; i < 5; ++i)
        mode.buttons.push_back({QStringLiteral("Option1"), i, i});
    // Runs once a mode is picked and brings the repeat-time box and LNCV 35 into line with it.
    mode.after = [this](int index) { clock_mode_clicked(index); };
    binder_->add_group(mode);
    // A clock mode without synchronisation clears the repeat time.
    for (int i = 0; i < 5; ++i)
        declare_lncvs(fb::control(this, QStringLiteral("Option1"), i), {34, 35});
    // A mode takes the number its value box holds; a channel is the value.
    for (int k = 0; k < display::kMemories; ++k) {
        declare_lncvs(fb::control(this, QStringLiteral("Combo1"), k), {2 * k + 1, 2 * k + 2});
        declare_lncvs(fb::control(this, QStringLiteral("cmbKanal"), k), {2 * k + 2});
    }
    declare_lncvs(fb::control(this, QStringLiteral("Combo2")), {37});
    declare_lncvs(fb::control(this, QStringLiteral("Check1")), {40});
}

// This class installs the filter on the brightness box alone, so the watched object is not tested.
// Focus arriving just arms the flag; the snapshot waits for the first edit, and the event still
// goes on to the base class.
bool ClockDisplayEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && moves_keyboard(static_cast<QFocusEvent *>(event)))
        brightness_number_begins_ = true;
    return EditorForm::eventFilter(watched, event);
}

// Builds one tab per memory. The controls share their names across tabs and differ by the index k,
// which is how the other methods reach them.
void ClockDisplayEditor::build_memories(QWidget *body, QBoxLayout *layout)
{
    auto *frame = fb::new_group(body, QStringLiteral("fraSpeicher"), 1335);
    auto *fl = new QGridLayout(frame);
    fl->addWidget(fb::new_note(frame, QStringLiteral("Label2"), 18, get_text(1336)), 0, 0);
    auto *tabs = new QTabWidget(frame);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // The blank first entry makes the list index equal to the row number in the codec's mode
    // table, so both must keep the same order and length.
    QStringList modes{QStringLiteral(" ")};
    for (int i = 1; i < display::kModeEntries; ++i)
        modes << get_text(display::mode_entry_text(i));
    // Here too the blank comes first, so index 1..4 for A..D is the very number stored as the
    // parameter.
    const QStringList channels{QStringLiteral(" "), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                               QStringLiteral("D")};
    for (int k = 0; k < display::kMemories; ++k) {
        auto *page = new QWidget(tabs);
        auto *grid = new QGridLayout(page);
        // Caption numbers run downwards after the first memory: 1337 for k = 0, then 1334 for k =
        // 1 down to 1320 for k = 15. The two captions below follow the same pattern from their own
        // bases.
        grid->addWidget(fb::new_label(page, QStringLiteral("lblModus"), k, get_text(k == 0 ? 1337 : 1335 - k)), 0, 0);
        auto *mode = new_list(page, QStringLiteral("Combo1"), k, modes);
        grid->addWidget(mode, 0, 1, 1, 3);
        grid->addWidget(fb::new_label(page, QStringLiteral("Label2"), k, get_text(k == 0 ? 1338 : 1320 - k)), 1, 0);
        grid->addWidget(fb::new_edit(page, QStringLiteral("txtAdr"), k), 1, 1);
        grid->addWidget(fb::new_label(page, QStringLiteral("lblKanal"), k, get_text(k == 0 ? 1339 : 1305 - k)), 2, 0);
        auto *channel = new_list(page, QStringLiteral("cmbKanal"), k, channels);
        grid->addWidget(channel, 2, 1);
        grid->setColumnStretch(3, 1);
        grid->setRowStretch(3, 1);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A new page starts as for the blank mode, with value and channel disabled, until
        // apply_mode_entry enables what the mode needs.
        for (const QString &name : {QStringLiteral("Label2"), QStringLiteral("txtAdr"), QStringLiteral("lblKanal"),
                                    QStringLiteral("cmbKanal")})
            fb::control(page, name, k)->setEnabled(false);
        tabs->addTab(page, QString::number(k + 1));
        // QComboBox emits activated for a user's choice, not for setCurrentIndex, so filling the
        // page does not store anything through these slots.
        connect(mode, &QComboBox::activated, this, [this, k](int index) { mode_chosen(k, index); });
        connect(channel, &QComboBox::activated, this, [this, k](int index) { channel_chosen(k, index); });
    }
    fl->addWidget(tabs, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *pic = new QVBoxLayout;
    pic->addWidget(new KeypadPicture(frame));
    pic->addWidget(fb::new_note(frame, QStringLiteral("Label3"), -1, get_text(1359)));
    pic->addStretch(1);
    fl->addLayout(pic, 1, 1);
    fl->setColumnStretch(2, 1);
    layout->addWidget(frame);
}

// Lays out the three clock columns and connects the weekday list and the check box, which store
// without the binder.
void ClockDisplayEditor::build_clock(QWidget *body, QBoxLayout *layout)
{
    auto *row = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(fb::new_value_group(body, QStringLiteral("fraStart"), 1340, QStringLiteral("txtStart"),
                                        fb::new_note(body, QStringLiteral("Label4"), -1, get_text(1341))));
    auto *bright = fb::new_group(body, QStringLiteral("fraHell"), 1342);
    auto *bl = new QHBoxLayout(bright);
    bl->addWidget(fb::new_label(bright, QStringLiteral("Label7"), -1, get_text(1343)));
    bl->addWidget(fb::new_edit(bright, QStringLiteral("txtHell")));
    bl->addWidget(fb::new_label(bright, QStringLiteral("Label8"), -1, get_text(1344)));
    bl->addStretch(1);
    left->addWidget(bright);
    left->addStretch(1);
    row->addLayout(left);

    auto *mode = fb::new_group(body, QStringLiteral("fraUhrenmodus"), 1345);
    auto *ml = new QGridLayout(mode);
    for (int i = 0; i < 5; ++i)
        ml->addWidget(fb::new_radio(mode, QStringLiteral("Option1"), i, get_text(1346 + i)), i, 0, 1, 2);
    ml->addWidget(fb::new_edit(mode, QStringLiteral("txtSync")), 5, 0);
    ml->addWidget(fb::new_note(mode, QStringLiteral("Label10"), -1, get_text(1351)), 5, 1);
    ml->setColumnStretch(1, 1);
    row->addWidget(mode);

    auto *start = fb::new_group(body, QStringLiteral("fraStartzeit"), 1352);
    auto *sl = new QGridLayout(start);
    sl->addWidget(fb::new_note(start, QStringLiteral("Label12"), -1, get_text(1354)), 0, 0, 1, 2);
    sl->addWidget(fb::new_label(start, QStringLiteral("Label11"), -1, get_text(1355)), 1, 0);
    sl->addWidget(fb::new_edit(start, QStringLiteral("txtTeiler")), 1, 1);
    sl->addWidget(fb::new_label(start, QStringLiteral("Label5"), -1, get_text(1356)), 2, 0);
    QStringList days{QStringLiteral(" ")};
    // Texts 1270..1276 fill list indexes 1..7, Sunday first, as weekday_index expects.
    for (int d = 0; d < 7; ++d)
        days << get_text(1270 + d);
    auto *weekday = new_list(start, QStringLiteral("Combo2"), -1, days);
    sl->addWidget(weekday, 2, 1);
    sl->addWidget(fb::new_label(start, QStringLiteral("Label6"), -1, get_text(1357)), 3, 0);
    sl->addWidget(fb::new_edit(start, QStringLiteral("txtStunde")), 3, 1);
    sl->addWidget(fb::new_label(start, QStringLiteral("Label9"), -1, get_text(1358)), 4, 0);
    sl->addWidget(fb::new_edit(start, QStringLiteral("txtMinute")), 4, 1);
    // The long caption wraps beside the box.
    auto *save = new QCheckBox(start);
    // The box itself has no caption, so the accessible name carries the text for screen readers.
    save->setObjectName(QStringLiteral("Check1"));
    save->setAccessibleName(get_text(1353));
    auto *save_text = fb::new_note(start, QStringLiteral("lblCheck1"), -1, get_text(1353));
    save_text->setBuddy(save);
    auto *save_row = new QHBoxLayout;
    save_row->addWidget(save, 0, Qt::AlignTop);
    save_row->addWidget(save_text, 1);
    sl->addLayout(save_row, 5, 0, 1, 2);
    sl->setColumnStretch(1, 1);
    row->addWidget(start);
    row->addStretch(1);
    layout->addLayout(row);

    // The list index is stored as it is, so the blank entry writes 0.
    connect(weekday, &QComboBox::activated, this, [](int index) {
        lncv_values[37] = display::weekday_index(index);
        fb::refresh_modified_state();
    });
    // clicked is not emitted by setChecked, so show_values can tick the box without writing a 1
    // over another non-zero value in LNCV 40.
    connect(save, &QCheckBox::clicked, this, [](bool ticked) {
        lncv_values[40] = ticked ? 1 : 0;
        fb::refresh_modified_state();
    });
}

// Changes controls and never the table, so both the fill and a user's choice can use it. An index
// outside the mode table leaves everything as it was.
void ClockDisplayEditor::apply_mode_entry(int k, int index)
{
    const display::ModeEntry *row = display::mode_entry(index);
    if (!row)
        return;
    auto *value = fb::control<QLineEdit>(this, QStringLiteral("txtAdr"), k);
    auto *channel = fb::control<QComboBox>(this, QStringLiteral("cmbKanal"), k);
    value->setEnabled(row->value_box);
    fb::control(this, QStringLiteral("Label2"), k)->setEnabled(row->value_box);
    if (row->value_dash)
        value->setText(QStringLiteral("-"));
    channel->setEnabled(row->channel_box);
    fb::control(this, QStringLiteral("lblKanal"), k)->setEnabled(row->channel_box);
    // A channel left over from an earlier mode would be misleading beside a disabled box, so the
    // list goes back to blank.
    if (!row->channel_box)
        channel->setCurrentIndex(0);
}

// Stores a user's choice of mode. The controls are set first, then the parameter is settled by the
// row's rule, and the mode code is written last. Nothing happens unless a display article is open.
void ClockDisplayEditor::mode_chosen(int k, int index)
{
    const display::ModeEntry *row = display::mode_entry(index);
    if (!display_article_open() || !row)
        return;
    apply_mode_entry(k, index);
    const int parameter = 2 * k + 2;
    if (row->parameter == display::Parameter::FromBox) {
        const QString box = fb::control<QLineEdit>(this, QStringLiteral("txtAdr"), k)->text();
        // A dash counts as 0 and is stored as 0; a number above 65535, such as 70000, leaves the
        // parameter as it was.
        if (const std::optional<int> v = display::stored_number(typed_number(box)))
            lncv_values[parameter] = *v;
    } else if (row->parameter == display::Parameter::Zero) {
        // The zero is what tells the "all" entry from its "from address" partner: code 5 with 0
        // reads back as entry 5, with 12 as entry 6. The value box is then redrawn from the table.
        lncv_values[parameter] = 0;
        binder_->show_lncv(parameter);
    }
    // The parameter is kept here, so the old number decides the channel shown: 3 gives C, while
    // 2000 gives the blank.
    if (row->channel_box)
        fb::control<QComboBox>(this, QStringLiteral("cmbKanal"), k)
            ->setCurrentIndex(display::channel_index(lncv_values[parameter]));
    set_display_mode_lncv(k, row->code);
    fb::refresh_modified_state();
}

void ClockDisplayEditor::set_display_mode_lncv(int k, int code)
{
    lncv_values[2 * k + 1] = code;
}

// The parameter is a channel just under mode code 8; under another code the same LNCV means
// something else and must not be overwritten.
void ClockDisplayEditor::channel_chosen(int k, int index)
{
    if (lncv_values[2 * k + 1] != 8)
        return;
    lncv_values[2 * k + 2] = display::channel_index(index);
    // The value box displays the same LNCV, so it has to follow the channel.
    binder_->show_lncv(2 * k + 2);
    fb::refresh_modified_state();
}

// Asks the radio buttons rather than LNCV 34, so the answer matches what the user sees.
bool ClockDisplayEditor::sync_mode() const
{
    for (int i = 0; i < 5; ++i)
        if (display::clock_mode_uses_sync(i) &&
            fb::control<QRadioButton>(this, QStringLiteral("Option1"), i)->isChecked())
            return true;
    return false;
}

// Modes 1 and 4 open the repeat-time box and leave LNCV 35 alone; the others blank the box and set
// the LNCV to 0.
void ClockDisplayEditor::clock_mode_clicked(int index)
{
    QLineEdit *sync = binder_->edit(35);
    if (display::clock_mode_uses_sync(index)) {
        sync->setEnabled(true);
        // Focus comes after enabling because a disabled widget cannot take it.
        sync->setFocus(Qt::OtherFocusReason);
        return;
    }
    sync->setText(QStringLiteral("-"));
    sync->setEnabled(false);
    lncv_values[35] = 0;
}

// Fills the page from the table without storing. Memories come first, then the text boxes, then
// the remaining clock controls.
void ClockDisplayEditor::show_values()
{
    const LncvTable &v = lncv_values;
    for (int n = 1; n <= 2 * display::kMemories; n += 2) {
        // A memory whose mode was not read keeps its controls as they are.
        if (v[n] == kNoValue)
            continue;
        const int k = (n - 1) / 2;
        // Example: mode 8 with parameter 3 gives list index 11 and channel index 3, shown as C.
        const auto index = display::display_mode_to_list_index(v[n], v[n + 1]);
        auto *mode = fb::control<QComboBox>(this, QStringLiteral("Combo1"), k);
        if (!index) {
            // The memory holds no mode this editor knows: the blank entry, and a line for the hint dialog.
            if (v[n] < 5 || v[n] > 7)
                add_hint_line(get_text(8257) + QString::number(n) + QStringLiteral(".\r\n"));
            mode->setCurrentIndex(0);
            apply_mode_entry(k, 0);
            continue;
        }
        mode->setCurrentIndex(index->index);
        apply_mode_entry(k, index->index);
        if (index->channel)
            fb::control<QComboBox>(this, QStringLiteral("cmbKanal"), k)->setCurrentIndex(*index->channel);
    }
    // Runs after the modes are applied, so whatever text the binder writes replaces a dash set by
    // apply_mode_entry.
    binder_->fill_fields(v);
    // A value outside 0..4 leaves the present choice of option standing.
    if (const auto option = display::clock_mode_option(v[34]))
        fb::choose(fb::control<QRadioButton>(this, QStringLiteral("Option1"), *option), true);
    fb::control<QComboBox>(this, QStringLiteral("Combo2"))->setCurrentIndex(display::weekday_index(v[37]));
    fb::control<QCheckBox>(this, QStringLiteral("Check1"))->setChecked(display::saves_start_time(v[40]));
}

void fill_clock_display_editor()
{
    // The cast yields null when another kind of page, or none, is in front, and the call then does
    // nothing.
    if (auto *w = qobject_cast<ClockDisplayEditor *>(active_editor_page()))
        w->show_values();
}

// Links each form name and article number to a factory and a fill function; the factory runs anew
// for each editor wanted.
void register_display_editors()
{
    register_editor({QStringLiteral("frm74340"), QStringLiteral("74340"), [] { return new ReceiverDisplayEditor; },
                     &fill_receiver_display_editor});
    register_editor({QStringLiteral("frm74350"), QStringLiteral("74350"), [] { return new ClockDisplayEditor; },
                     &fill_clock_display_editor});
}
