/*
 * Shows the twenty outputs of the light and signal decoder as a table and opens the dialogs and
 * the page that change them. A refresh clears the shared output table, decodes the LNCVs into it
 * and then draws the rows from it, so the rows are only as fresh as the last decode. Edits on the
 * page go the other way, straight into the LNCV table: the tick boxes into LNCVs 8 and 9, the fade
 * time into LNCV 10. The output to be edited is passed on through a shared number from 1 to 20,
 * with 0 for none. Registration also sets the hooks through which other code reaches these
 * functions.
 */
#include "editors/modules/lightsignal/lightsignal_editor.h"

#include "editors/framework/editor_dispatch.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/editor_registry.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "editors/modules/lightsignal/batch_aid.h"
#include "editors/modules/lightsignal/fade_dialog.h"
#include "editors/modules/lightsignal/output_editor.h"
#include "editors/modules/lightsignal/signal_fields.h"
#include "editors/modules/lightsignal/signal_kinds.h"
#include "editors/modules/lightsignal/signal_outputs.h"
#include "link/test_window.h"
#include "platform/keyboard_rule.h"
#include "platform/ui_dialogs.h"
#include "services/editor_state.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

// Empty until register_lightsignal_editors sets it, so callers test it first.
std::function<void()> open_batch_aid;

namespace
{

const QString kDash = QStringLiteral("-");

QColor table_colour(int index)
{
    // The clamp keeps the read inside entries 0 to 20, and index 0 or a negative entry falls back
    // to the button colour, which looks unmarked.
    const int32_t v = colour_table[static_cast<size_t>(std::clamp(index, 0, 20))];
    if (index <= 0 || v < 0)
        return QPalette().color(QPalette::Button);
    // Red sits in the lowest byte: 255 is pure red and 0xff0000 pure blue.
    return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

void paint(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    // A label does not fill its background by itself, so without this the colour would not show.
    label->setAutoFillBackground(true);
}

// The fade time LNCV 10 holds, in seconds; "-" for none.
QString fade_time_text(int steps)
{
    // 100 steps show as 3.2 s; 0 and 66666 both fall outside the range and show the dash.
    return steps >= 1 && steps <= 255 ? ls::comma_text(steps * 0.032) : kDash;
}

// Leaving the fade-time field: stores only a user's edit that names 1..255 steps.
class FocusOut : public QObject
{
public:
    FocusOut(QObject *parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::FocusOut)
            f_();
        // The event is only observed: returning false lets the box handle its own loss of focus.
        return false;
    }

private:
    std::function<void()> f_;
};

} // namespace

// Creates the controls without most of their texts, which set_captions fills in later. Control
// indexes run from 0 to 19 for outputs 1 to 20, and row 0 of the grid holds the headings.
SignalOverview::SignalOverview(QWidget *parent)
    : EditorForm(QStringLiteral("frm74310"), QStringLiteral("74310"), parent)
{
    setWindowTitle(QStringLiteral("74310"));
    QWidget *body = fb::page_body(this);
    auto *root = new QVBoxLayout(body);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Heading columns: the colour mark (column 2) has none.
    const int heading_column[7] = {0, 1, 3, 4, 5, 6, 7};
    for (int c = 0; c < 7; ++c) {
        QLabel *h = fb::new_label(body, QStringLiteral("Label1"), c, QString());
        fb::make_bold(h);
        h->setWordWrap(true);
        h->setMaximumWidth(c == 1 ? 400 : 110);
        grid->addWidget(h, 0, heading_column[c], Qt::AlignBottom);
    }
    for (int i = 0; i < 20; ++i) {
        const int row = i + 1;
        grid->addWidget(fb::new_label(body, QStringLiteral("Label2"), i, QString::number(i + 1)), row, 0);
        grid->addWidget(fb::new_label(body, QStringLiteral("lblAnzeige"), i, kDash), row, 1);
        auto *farbe = fb::new_label(body, QStringLiteral("lblFarbe"), i, QString());
        farbe->setMinimumWidth(24);
        grid->addWidget(farbe, row, 2);
        grid->addWidget(fb::new_label(body, QStringLiteral("lblAdr"), i, kDash), row, 3);
        grid->addWidget(fb::new_label(body, QStringLiteral("lblZeit"), i, kDash), row, 4);
        grid->addWidget(fb::new_label(body, QStringLiteral("lblBlink"), i, kDash), row, 5);
        auto *box = new QCheckBox(body);
        box->setObjectName(fb::control_name(QStringLiteral("chkWeichEinAus"), i));
        // The box's weight within its LNCV: output 16 has 32768 in LNCV 8, and output 17 starts
        // again with 1 in LNCV 9.
        box->setProperty("Tag", i < 16 ? (1 << i) : (1 << (i - 16)));
        // A click stores the ticks of all twenty boxes into both LNCVs.
        declare_lncvs(box, {8, 9});
        // clicked comes from the user and not from setChecked, so the ticks a refresh sets store
        // nothing.
        connect(box, &QCheckBox::clicked, this, [this, i] { fade_box_clicked(i); });
        grid->addWidget(box, row, 6, Qt::AlignCenter);
        auto *set = new QPushButton(body);
        set->setObjectName(fb::control_name(QStringLiteral("cmdEinstell"), i));
        connect(set, &QPushButton::clicked, this, [i] {
            // The number must be set before the page opens, as the call itself does not say which
            // output is meant.
            lightsignal::current_output = i + 1;
            show_frm743102();
        });
        grid->addWidget(set, row, 7);
    }
    grid->setColumnMinimumWidth(1, 380);
    root->addLayout(grid);

    auto *bottom = new QHBoxLayout;
    auto *fade = new QGroupBox(body);
    fade->setObjectName(QStringLiteral("fraUeberblend"));
    auto *fl = new QHBoxLayout(fade);
    fl->addWidget(fb::new_label(fade, QStringLiteral("Label3"), -1, QString()));
    fl->addWidget(fb::new_label(fade, QStringLiteral("Label4"), -1, QString()));
    txtUeberblend_ = fb::new_edit(fade, QStringLiteral("txtUeberblend"));
    txtUeberblend_->setText(kDash);
    // The box stands for what LNCV 10 holds, not for the text in it, which may be half typed.
    stands_for_lncvs(txtUeberblend_, {10}, [] { return fade_time_text(lncv_values[10]); });
    on_typed(txtUeberblend_, [this] { fade_edited_ = true; });
    // The filter is a child of this page and so lives as long as the page its callback uses.
    txtUeberblend_->installEventFilter(new FocusOut(this, [this] { fade_time_left(); }));
    fl->addWidget(txtUeberblend_);
    auto *fade_button = new QPushButton(fade);
    fade_button->setObjectName(QStringLiteral("Command1"));
    connect(fade_button, &QPushButton::clicked, this, [] { show_fade_time_dialog(); });
    fl->addWidget(fade_button);
    bottom->addWidget(fade);

    auto *aid = new QGroupBox(body);
    aid->setObjectName(QStringLiteral("fraProgHilfe"));
    auto *al = new QHBoxLayout(aid);
    auto *start = new QPushButton(aid);
    start->setObjectName(QStringLiteral("cmdProgHilfe"));
    connect(start, &QPushButton::clicked, this, [this] { batch_aid_clicked(); });
    al->addWidget(start);
    bottom->addWidget(aid);
    bottom->addStretch(1);
    root->addLayout(bottom);
    root->addStretch(1);
}

void SignalOverview::set_captions()
{
    const int heads[7] = {1074, 1073, 1072, 1071, 1070, 1066, 1069};
    for (int c = 0; c < 7; ++c)
        fb::control<QLabel>(this, QStringLiteral("Label1"), c)->setText(get_text(heads[c]));
    fb::control<QLabel>(this, QStringLiteral("Label1"), 5)->setToolTip(get_text(1065));
    fb::control<QLabel>(this, QStringLiteral("Label3"))->setText(get_text(1068));
    fb::control<QLabel>(this, QStringLiteral("Label4"))->setText(get_text(1067));
    // The button texts count down with the rows, from 1064 for output 1 to 1045 for output 20.
    for (int i = 0; i < 20; ++i)
        fb::control<QPushButton>(this, QStringLiteral("cmdEinstell"), i)->setText(get_text(1064 - i));
    fb::control<QPushButton>(this, QStringLiteral("Command1"))->setText(get_text(1044));
    fb::control<QPushButton>(this, QStringLiteral("cmdProgHilfe"))->setText(get_text(1043));
    fb::control<QGroupBox>(this, QStringLiteral("fraProgHilfe"))->setTitle(get_text(1042));
}

void SignalOverview::fill()
{
    // Back on the overview no output is being edited, and 0 says so.
    lightsignal::current_output = 0;
    refresh_signal_decoder_form();
}

void SignalOverview::after_activate()
{
    set_editor_help_ids();
}

QLabel *SignalOverview::row_label(const char *name, int i) const
{
    return fb::control<QLabel>(this, QLatin1String(name), i);
}

// Redraws everything from the LNCV table. All rows go back to dashes, no colour and no tick first,
// because the later steps write only what has a value and would leave old contents standing
// elsewhere.
void SignalOverview::refresh()
{
    ls::reset_output_table(output_table);
    for (int i = 0; i < 20; ++i) {
        paint(row_label("lblFarbe", i), table_colour(0));
        for (const char *name : {"lblAnzeige", "lblAdr", "lblZeit", "lblBlink"})
            row_label(name, i)->setText(kDash);
        fb::control<QCheckBox>(this, QStringLiteral("chkWeichEinAus"), i)->setChecked(false);
    }
    // Ticks the boxes from first on by the bits of value, lowest bit first: 5 in LNCV 9 ticks
    // outputs 17 and 19 and clears 18 and 20.
    const auto tick_bits = [this](int value, int first, int bits) {
        for (int e = 0; e < bits; ++e)
            fb::control<QCheckBox>(this, QStringLiteral("chkWeichEinAus"), first + e)->setChecked((value >> e) & 1);
    };
    if (lncv_values[8] != kNoValue)
        tick_bits(lncv_values[8], 0, 16);
    if (lncv_values[9] != kNoValue)
        tick_bits(lncv_values[9], 16, 4);
    txtUeberblend_->setText(fade_time_text(lncv_values[10]));
    // Clearing the mark keeps the next leave from storing a text that the user did not type.
    fade_edited_ = false;
    // The time typed and not left comes back only over an unchanged LNCV 10 (as
    // typed again); over a changed one, the leave must not put back the old value.
    forget_typed_number(txtUeberblend_);
    // The rows and the companions of a tick box are both taken from output_table, so it must be
    // decoded before either is used.
    ls::decode_signal_outputs(lncv_values, output_table);
    show_rows();
}

// Draws the rows from output_table and relies on refresh having put dashes everywhere, since a
// column that does not apply to a row's Definition is mostly left alone.
void SignalOverview::show_rows()
{
    for (int n = 1; n <= 20; ++n) {
        OutputRecord &r = output_table[static_cast<size_t>(n)];
        const int i = n - 1;
        int second = 0;
        // The text is stored in the record as well as shown, so dump_record hands out the same
        // description. A record without a text number keeps the description it has.
        if (const int text = ls::description_text(r, n, lncv_values, &second))
            r.Beschreibung = get_text(text) + (second ? get_text(second) : QString());
        const int d = r.Definition;
        // Only Definition 22 and 29 show a blink function here, with 3 standing for both 1 and 2;
        // in other rows the dash stays.
        if ((d == 22 || d == 29) && r.Blinkfunktion >= 1 && r.Blinkfunktion <= 3)
            row_label("lblBlink", i)
                ->setText(r.Blinkfunktion == 1   ? QStringLiteral("1")
                          : r.Blinkfunktion == 2 ? QStringLiteral("2")
                                                 : QStringLiteral("1,2"));
        // Definition -1 marks an output with nothing to show, so its row gets dashes even if the
        // record holds other values.
        if (d == -1) {
            for (const char *name : {"lblAnzeige", "lblAdr", "lblZeit", "lblBlink"})
                row_label(name, i)->setText(kDash);
        } else {
            row_label("lblAnzeige", i)->setText(r.Beschreibung);
            if (d == 22)
                row_label("lblZeit", i)->setText(kDash);
            else if (d == 21 || d == 25 || d == 29)
                row_label("lblZeit", i)->setText(QLocale().toString(r.Schaltzeit, 'g', 15));
        }
        row_label("lblAdr", i)->setText(r.Adresse == kNoValue || d == -1 ? kDash : QString::number(r.Adresse));
    }
    // Marks are worked out over the whole table at once and only after the rows are done. Both
    // arrays count outputs from 1, so entry 0 is not drawn.
    const std::array<int, 21> marks = ls::colour_marks(output_table);
    for (int n = 1; n <= 20; ++n)
        paint(row_label("lblFarbe", n - 1), table_colour(marks[static_cast<size_t>(n)]));
}

// Gives the outputs that belong with the clicked one the same tick, then rebuilds LNCVs 8 and 9
// from all twenty boxes. The companions come from output_table, so it must match the rows on
// screen.
void SignalOverview::fade_box_clicked(int index)
{
    const bool v = fb::control<QCheckBox>(this, QStringLiteral("chkWeichEinAus"), index)->isChecked();
    // Entries below 1 name no output and are skipped; the others count from 1 while the boxes
    // count from 0.
    for (int m : ls::fade_companions(output_table, index + 1))
        if (m >= 1)
            fb::control<QCheckBox>(this, QStringLiteral("chkWeichEinAus"), m - 1)->setChecked(v);
    // The weights within each half are different powers of two, so adding them sets single bits:
    // ticks at outputs 1, 3 and 18 give low = 5 and high = 2.
    int low = 0, high = 0;
    for (int i = 0; i < 20; ++i) {
        auto *box = fb::control<QCheckBox>(this, QStringLiteral("chkWeichEinAus"), i);
        if (box->isChecked())
            (i < 16 ? low : high) += box->property("Tag").toInt();
    }
    // Both are written whichever half was clicked, so an LNCV that had no value becomes a number
    // here, 0 if none of its boxes is ticked.
    lncv_values[8] = low;
    lncv_values[9] = high;
    fb::refresh_modified_state();
}

// Runs whenever the fade-time box loses focus, but does something only after typing. The time is
// rounded to whole steps, so 1 s is 31.25 steps, is stored as 31 and then shows as 0.992 s.
void SignalOverview::fade_time_left()
{
    if (!fade_edited_)
        return;
    // Cleared before the work, so a further loss of focus without new typing stores nothing.
    fade_edited_ = false;
    QString text = txtUeberblend_->text();
    text.replace(u',', u'.');
    const int steps = ls::round_even(ls::number(text) / 0.032);
    // Refused: the box shows the time LNCV 10 keeps, which is what goes out.
    const bool refused = steps < 1 || steps > 255;
    if (!refused)
        lncv_values[10] = steps;
    // A command takes the time out as this leave stores it; the box keeps the
    // time as typed, caret and all, until the user leaves it.
    if (refused || box_let_go_for_command() != txtUeberblend_)
        txtUeberblend_->setText(fade_time_text(lncv_values[10]));
    // A refused time has changed no LNCV, so the modified state needs no refresh.
    if (!refused)
        fb::refresh_modified_state();
}

void SignalOverview::batch_aid_clicked()
{
    // The aid writes to the module directly, so it opens only while programming is on; otherwise
    // the user gets a message.
    if (!programming_on) {
        ui::message_box(get_text(1041), ui::Information);
        return;
    }
    if (open_batch_aid)
        open_batch_aid();
}

// Redraws whichever of the two decoder pages is active. Both register it as their fill function,
// and the batch aid calls it after closing, so it finds the page itself and does nothing when
// there is no form tag or another editor is in front.
void refresh_signal_decoder_form()
{
    if (current_form_tag.isEmpty())
        return;
    auto *page = qobject_cast<EditorForm *>(active_child_window());
    if (!page)
        return;
    if (auto *overview = qobject_cast<SignalOverview *>(page))
        overview->refresh();
    else if (auto *editor = qobject_cast<OutputEditor *>(page))
        editor->fill_output_editor();
}

namespace
{

OutputDumpRecord dump_record(int n)
{
    OutputDumpRecord d;
    // A number outside the valid outputs gets a record with its default contents, and output_table
    // is not read.
    if (!ls::valid_output(n))
        return d;
    // The fields are copied one by one, so the caller's record does not follow later changes of
    // the table.
    const OutputRecord &r = output_table[static_cast<size_t>(n)];
    d.definition = r.Definition;
    d.adresse = r.Adresse;
    d.stat = r.Stat;
    d.schaltzeit = r.Schaltzeit;
    d.blinkfunktion = r.Blinkfunktion;
    d.blinkrate1 = r.Blinkrate1;
    d.blinkrate2 = r.Blinkrate2;
    d.beschreibung = r.Beschreibung;
    d.status = r.Status;
    d.adresse_n = r.Adresse_n;
    d.aus_n = r.Aus;
    return d;
}

} // namespace

void register_lightsignal_editors()
{
    // The factories create their pages without a parent, and both entries share one fill function
    // that tells the pages apart by type.
    register_editor({QStringLiteral("frm74310"), QStringLiteral("74310"), [] { return new SignalOverview; },
                     &refresh_signal_decoder_form});
    register_editor({QStringLiteral("frm743102"), QStringLiteral("743102"), [] { return new OutputEditor; },
                     &refresh_signal_decoder_form});
    // The hooks below let other code reset the table, install the fields, apply a signal kind and
    // fetch dump records without calling this module by name. Until this function has run, the
    // button for the batch aid opens nothing.
    reset_output_table_hook = [] { ls::reset_output_table(output_table); };
    install_signal_fields = &install_light_signal_fields;
    ls::set_signal_apply_branch(&ls::apply_signal_kind);
    open_batch_aid = &show_batch_aid;
    output_dump_source = &dump_record;
}
