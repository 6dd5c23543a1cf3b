/*
 * Shows and edits the settings of one module type on a single page, and polls two readings from
 * the module. The constructor builds the controls and describes those that stand for an LNCV to a
 * binder by object name. The fill function copies the shared LNCV table into the page, while
 * clicks update the dependent controls and in one case the table itself. A timer starts the
 * polling, which then loops over its reads until the tick box, programming mode, the main window
 * or another request stops it. Renaming a control therefore means changing every lookup of it too.
 */
#include "editors/modules/booster/booster_editor.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/booster/booster_lncv.h"
#include "link/lncv_protocol.h"
#include "platform/main_frame.h"
#include "services/change_tracking.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// optBIT_0(2k) off / (2k+1) on: caption texts per bit, off first.
constexpr int kBitTexts[7][2] = {{51, 50}, {49, 48}, {47, 46}, {45, 44}, {43, 42}, {41, 40}, {39, 38}};
// In button order: 0 to 2, 3 to 4 and 5 to 6 are three separate choices, each in its own frame.
constexpr int kInputTexts[7] = {76, 75, 74, 73, 72, 71, 70};

// Option buttons name_0 .. name_(count-1) of one LNCV, weighted by tag(i).
fb::OptionGroup numbered_group(const QString &name, int count, int lncv, int (*tag)(int))
{
    fb::OptionGroup g;
    g.lncv = lncv;
    for (int i = 0; i < count; ++i)
        g.buttons.push_back({name, i, tag(i)});
    return g;
}

fb::OptionGroup bits_group()
{
    return numbered_group(QStringLiteral("optBIT_0"), 14, 3, booster_bit_tag);
}

fb::OptionGroup input_group()
{
    return numbered_group(QStringLiteral("optCV5"), 7, 5, booster_input_tag);
}

} // namespace

const std::vector<fb::Field> &booster_fields()
{
    // Built on the first call and then shared, so the reference stays valid; the order matters
    // because the first entry is also used to show the version.
    static const std::vector<fb::Field> fields = {
        {.control = QStringLiteral("txtWartezeit"), .lncv = 4, .hi = 255, .message = 34},
        {.control = QStringLiteral("txtAbschaltAdr"), .lncv = 8, .hi = 2047, .message = 35},
        {.control = QStringLiteral("Text1"), .lncv = 11, .hi = 255, .message = 33},
    };
    return fields;
}

// The controls are all built before the enabling calls at the end run, since these look them up by
// name.
BoosterEditor::BoosterEditor(QWidget *parent) : EditorForm(QStringLiteral("frm72140"), QStringLiteral("72140"), parent)
{
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    root->setContentsMargins(0, 0, 0, 0);

    // Top row: version, start phase, switch-on delay.
    auto *top = new QHBoxLayout;
    softnr_ = fb::add_version_group(top, body, 55);

    auto *start = fb::new_group(body, QStringLiteral("fraStartphase"), 66);
    auto *startl = new QHBoxLayout(start);
    startl->addWidget(fb::new_label(start, QStringLiteral("Label1"), -1, get_text(68)));
    startl->addWidget(fb::new_edit(start, QStringLiteral("txtWartezeit")));
    startl->addWidget(fb::new_label(start, QStringLiteral("Label2"), -1, get_text(67)));
    top->addWidget(start);

    auto *delay = fb::new_group(body, QStringLiteral("fraEinschalt"), 52);
    auto *delayl = new QGridLayout(delay);
    delayl->addWidget(fb::new_note(delay, QStringLiteral("Label3"), -1, get_text(54)), 0, 0, 1, 3);
    delayl->addWidget(fb::new_edit(delay, QStringLiteral("Text1")), 1, 0);
    delayl->addWidget(fb::new_label(delay, QStringLiteral("Label4"), -1, get_text(53)), 1, 1);
    delayl->setColumnStretch(2, 1);
    top->addWidget(delay, 1);
    root->addLayout(top);

    // Settings of LNCV 3: one frame per bit.
    auto *mid = new QHBoxLayout;
    auto *settings = fb::new_group(body, QStringLiteral("fraSettings"), 37);
    auto *setl = new QVBoxLayout(settings);
    for (int k = 0; k < 7; ++k) {
        // Radio buttons under one parent exclude each other, so every bit needs its own frame to
        // be set independently of the rest.
        auto *f = new QGroupBox(settings);
        f->setObjectName(fb::control_name(QStringLiteral("fraBit"), k));
        auto *fl = new QVBoxLayout(f);
        fl->setContentsMargins(6, 2, 6, 2);
        for (int on = 0; on < 2; ++on) {
            // Even indexes mean off and odd ones on: bit 2 has buttons 4 and 5, with texts 47 and
            // 46.
            auto *rb = fb::new_radio(f, QStringLiteral("optBIT_0"), 2 * k + on, get_text(kBitTexts[k][on]));
            rb->setChecked(on == 0);
            fl->addWidget(rb);
        }
        setl->addWidget(f);
    }
    mid->addWidget(settings, 3);

    // LNCV 5 in Frame9, and the switch-off and temperature groups beside it.
    auto *right = new QVBoxLayout;
    auto *frame9 = fb::new_group(body, QStringLiteral("Frame9"), 69);
    auto *f9l = new QVBoxLayout(frame9);
    const int per_frame[3][2] = {{0, 3}, {3, 5}, {5, 7}};
    for (int fr = 0; fr < 3; ++fr) {
        auto *f = new QGroupBox(frame9);
        f->setObjectName(QStringLiteral("Frame%1").arg(10 + fr));
        auto *fl = new QVBoxLayout(f);
        fl->setContentsMargins(6, 2, 6, 2);
        for (int i = per_frame[fr][0]; i < per_frame[fr][1]; ++i)
            fl->addWidget(fb::new_radio(f, QStringLiteral("optCV5"), i, get_text(kInputTexts[i])));
        f9l->addWidget(f);
    }
    right->addWidget(frame9);

    auto *off = fb::new_group(body, QStringLiteral("fraAbschalt"), 63);
    auto *offl = new QGridLayout(off);
    chkAbschalten_ = new QCheckBox(get_text(64), off);
    chkAbschalten_->setObjectName(QStringLiteral("chkAbschalten"));
    offl->addWidget(chkAbschalten_, 0, 0, 1, 3);
    lblAbschaltAdr_ = fb::new_label(off, QStringLiteral("lblAbschaltAdr"), -1, get_text(65));
    offl->addWidget(lblAbschaltAdr_, 1, 0);
    offl->addWidget(fb::new_edit(off, QStringLiteral("txtAbschaltAdr")), 1, 1);
    offl->setColumnStretch(2, 1);
    right->addWidget(off);

    auto *temp = fb::new_group(body, QStringLiteral("fraTemp"), 59);
    auto *templ = new QGridLayout(temp);
    chkTempBel_ = new QCheckBox(get_text(60), temp);
    chkTempBel_->setObjectName(QStringLiteral("chkTempBel"));
    templ->addWidget(chkTempBel_, 0, 0, 1, 2);
    templ->addWidget(fb::new_label(temp, QStringLiteral("lblTempBel"), 0, get_text(62)), 1, 0);
    txtTemp_ = fb::new_label(temp, QStringLiteral("txtTemp"), -1, QStringLiteral("-"));
    templ->addWidget(txtTemp_, 1, 1);
    templ->addWidget(fb::new_label(temp, QStringLiteral("lblTempBel"), 1, get_text(61)), 2, 0);
    txtBel_ = fb::new_label(temp, QStringLiteral("txtBel"), -1, QStringLiteral("-"));
    templ->addWidget(txtBel_, 2, 1);
    templ->setColumnStretch(1, 1);
    right->addWidget(temp);
    right->addStretch(1);
    mid->addLayout(right, 2);
    root->addLayout(mid);

    binder_ = new fb::FieldBinder(this);
    binder_->add_fields(booster_fields());
    fb::OptionGroup bits = bits_group();
    bits.after = [this](int index) { bits_clicked(index); };
    binder_->add_group(bits);
    binder_->add_group(input_group());

    // A freshly loaded window: LNCV 5 group and switch-off address disabled.
    enable_input_group(false, true);
    lblAbschaltAdr_->setEnabled(false);
    fb::control(this, QStringLiteral("txtAbschaltAdr"))->setEnabled(false);
    for (int i = 0; i < 2; ++i)
        fb::control(this, QStringLiteral("lblTempBel"), i)->setEnabled(false);
    // Unticked, it clears the switch-off address.
    declare_lncvs(chkAbschalten_, {8});
    // clicked rather than toggled: filling the page sets the tick by program, and that must not
    // clear the address in the table.
    connect(chkAbschalten_, &QCheckBox::clicked, this, &BoosterEditor::switch_off_clicked);

    tmrTempPower_ = new QTimer(this);
    tmrTempPower_->setObjectName(QStringLiteral("tmrTempPower"));
    tmrTempPower_->setInterval(500);
    // The box starts unticked, so the first ticks return without a read until the user ticks it.
    tmrTempPower_->start();
    connect(tmrTempPower_, &QTimer::timeout, this, &BoosterEditor::poll_tick);
    connect(chkTempBel_, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            tmrTempPower_->start();
        else
            tmrTempPower_->stop();
        for (int i = 0; i < 2; ++i)
            fb::control(this, QStringLiteral("lblTempBel"), i)->setEnabled(on);
    });
}

// Qt keeps a child disabled by its own call even when its frame is enabled. inner therefore has to
// be true to undo the constructor's disabling, while disabling Frame9 alone is enough to lock
// everything inside it.
void BoosterEditor::enable_input_group(bool on, bool inner)
{
    fb::control(this, QStringLiteral("Frame9"))->setEnabled(on);
    if (!inner)
        return;
    for (int f = 10; f <= 12; ++f)
        fb::control(this, QStringLiteral("Frame%1").arg(f))->setEnabled(on);
    for (int i = 0; i < 7; ++i)
        fb::control(this, QStringLiteral("optCV5"), i)->setEnabled(on);
}

void BoosterEditor::show_values()
{
    const LncvTable &v = lncv_values;
    const auto &fields = booster_fields();
    // LNCV 1 has no entry of its own in the field list, so the first entry lends its way of
    // showing a value.
    softnr_->setText(fb::shown_text(fields[0], v[1], v));
    binder_->fill_fields(v);
    // Zero and the marker for no value both count as no switch-off address, so the tick is then
    // removed and the address box locked.
    const bool switch_off = v[8] != 0 && v[8] != kNoValue;
    chkAbschalten_->setChecked(switch_off);
    lblAbschaltAdr_->setEnabled(switch_off);
    binder_->edit(8)->setEnabled(switch_off);

    // A value that does not decode leaves the previous choices and the group's state as they were.
    const BoosterBits bits = decode_booster_lncv3(v[3]);
    if (bits.valid) {
        if (bits.on[0])
            enable_input_group(true, true);
        else
            enable_input_group(false, false);
        for (int k = 0; k < 7; ++k)
            fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optBIT_0"), bits.button(k)), true);
    }
    // One value yields three choices; the loop compares the input button with indexes 0 to 2,
    // which share the first frame.
    const BoosterInput in = decode_booster_lncv5(v[5]);
    if (in.valid) {
        fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optCV5"), in.cutout_button), true);
        fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optCV5"), in.brake_button), true);
        for (int i = 0; i < 3; ++i)
            fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optCV5"), i), i == in.input_button);
    }
}

void BoosterEditor::after_activate()
{
    // The character is appended, not added: article code 7214 gives the title 72140.
    setWindowTitle(QString::number(current_article_code) + u'0');
    set_editor_help_ids();
}

// Buttons 0 and 1 are off and on of bit 0, which governs the LNCV 5 group. Turning it on also
// picks the first button of each inner frame, so none starts without a choice; the other bits
// change nothing here.
void BoosterEditor::bits_clicked(int index)
{
    if (index == 0) {
        enable_input_group(false, true);
    } else if (index == 1) {
        enable_input_group(true, true);
        for (int i : {0, 3, 5})
            fb::choose(fb::control<QRadioButton>(this, QStringLiteral("optCV5"), i), true);
    }
}

void BoosterEditor::switch_off_clicked(bool ticked)
{
    QLineEdit *box = binder_->edit(8);
    lblAbschaltAdr_->setEnabled(ticked);
    box->setEnabled(ticked);
    // The zero goes directly into the table, so a later fill finds no address and leaves the box
    // unticked. Ticking stores nothing by itself.
    if (!ticked) {
        box->setText(QStringLiteral("-"));
        lncv_values[8] = 0;
    }
}

// Reads LNCV 6 and 7 over and over while the box is ticked and programming is on. Only
// one pass runs at a time, and none starts while another request waits (a write
// keeps the main window enabled); closing the window or programming off ends it untouched.
void BoosterEditor::poll_tick()
{
    if (polling_)
        return;
    // Checked again before every pass, because the user can untick the box or leave programming
    // mode during a read.
    auto may_pass = [this] {
        return chkTempBel_->isChecked() && programming_on && main_window_enabled() && !lncv_request_running();
    };
    if (!may_pass())
        return;
    polling_ = true;
    // The window can be closed during a read, so self is tested before any member is touched
    // again.
    QPointer<BoosterEditor> self(this);
    bool sent = true;
    // self has to come before may_pass, whose lambda uses this.
    while (sent && self && may_pass()) {
        for (int lncv : {6, 7}) {
            int32_t value = 0;
            LncvCallResult result = 0;
            read_lncv(current_article_code, lncv, value, result);
            // The break leaves only the inner loop; the outer condition then fails as well and
            // ends the polling.
            if (!self || !programming_on)
                break;
            (lncv == 6 ? txtTemp_ : txtBel_)->setText(result == 0 ? QString::number(value) : QStringLiteral("-"));
            // A request that could not be sent returned without waiting: go on at the
            // next tick instead of spinning here with the window frozen.
            if (result == kLncvPortFailure)
                sent = false;
        }
    }
    // A destroyed window has no flag left to reset; a living one must clear it or no later tick
    // would poll.
    if (self)
        polling_ = false;
}

void fill_booster_editor()
{
    // The active page may be another editor or none; the cast then gives null and nothing is
    // filled.
    if (auto *w = qobject_cast<BoosterEditor *>(active_editor_page()))
        w->show_values();
}

void register_booster_editors()
{
    register_editor(
        {QStringLiteral("frm72140"), QStringLiteral("72140"), [] { return new BoosterEditor; }, &fill_booster_editor});
}
