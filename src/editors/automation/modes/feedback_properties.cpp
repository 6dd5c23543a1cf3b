#include "editors/automation/modes/feedback_properties.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/modes/mode_page_rules.h"
#include "editors/framework/editor_framework.h"
#include "editors/framework/field_binding.h"
#include "editors/framework/input_helpers.h"
#include "editors/framework/page_layout.h"
#include "platform/keyboard_rule.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace automation;

namespace
{
constexpr int kReportAddress = 150;
// Rows from top to bottom, as LNCV offsets from the track's first LNCV.
constexpr int kRowOffsets[] = {0, 1, 2, 7, 3, 4, 5, 6};

struct Track {
    const char *frame;
    int caption;
    int first_lncv;
    int first_label;      // Label(first_label + r) for row r
    int first_label_text; // counting down
    int unit_labels[3];   // rows 1, 2 and the RailCom delay
    int unit_texts[3];
    int red_label_index, red_text, green_label_index, green_text;
};
constexpr Track kTracks[] = {
    {"Frame11", 1798, 130, 0, 1806, {19, 20, 23}, {1814, 1813, 1812}, 0, 1816, 17, 1815},
    {"Frame22", 1789, 140, 9, 1797, {21, 22, 24}, {1809, 1808, 1807}, 1, 1811, 18, 1810},
};

// What a fill shows in the box of LNCV n.
QString shown_text(int n)
{
    return n == kReportAddress ? feedback_report_text(lncv_values[n]) : feedback_row_shown(n, lncv_values[n]).text;
}

int state_row(int k)
{
    return k >= 233 && k <= 246 ? k - 100 : k - 200;
}

// True when the box's number was refused (and the box emptied).
bool check_feedback_limit(QLineEdit *box, int n)
{
    const int message = feedback_limit_message(n, box_value(box));
    if (!message)
        return false;
    range_message(get_text(message) + QString::number(n) + get_text(message + 1));
    box->clear();
    return true;
}
} // namespace

FeedbackPropertiesPage::FeedbackPropertiesPage() : EditorForm(QStringLiteral("frm81510_10"), QStringLiteral("100"))
{
    QWidget *body = fb::page_body(this);
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox *main = fb::new_group(body, QStringLiteral("frame1"), 1785);
    auto *ml = new QGridLayout(main);

    QGroupBox *report = fb::new_group(main, QStringLiteral("Frame_0"), 1787);
    auto *rl = new QHBoxLayout(report);
    QLineEdit *report_box = fb::new_edit(report, QStringLiteral("Text"), kReportAddress);
    rl->addWidget(report_box, 0, Qt::AlignTop);
    rl->addWidget(fb::new_note(report, QStringLiteral("Label"), 8, get_text(1788)), 1);
    ml->addWidget(report, 0, 0, 1, 2);

    for (int t = 0; t < 2; ++t) {
        const Track &tr = kTracks[t];
        QGroupBox *frame = fb::new_group(main, QLatin1String(tr.frame), tr.caption);
        auto *g = new QGridLayout(frame);
        g->addWidget(fb::new_label(frame, QStringLiteral("rot"), tr.red_label_index, get_text(tr.red_text)), 0, 2);
        g->addWidget(fb::new_label(frame, QStringLiteral("Label"), tr.green_label_index, get_text(tr.green_text)), 0,
                     3);
        for (int r = 0; r < 8; ++r) {
            const int n = tr.first_lncv + kRowOffsets[r];
            g->addWidget(
                fb::new_label(frame, QStringLiteral("Label"), tr.first_label + r, get_text(tr.first_label_text - r)),
                r + 1, 0);
            g->addWidget(fb::new_edit(frame, QStringLiteral("Text"), n), r + 1, 1);
            if (r >= 1 && r <= 3)
                g->addWidget(fb::new_label(frame, QStringLiteral("Label"), tr.unit_labels[r - 1],
                                           get_text(tr.unit_texts[r - 1])),
                             r + 1, 2, 1, 2);
            if (is_feedback_accessory_row(n)) {
                // Red and green of one row form one choice.
                auto *row = new QWidget(frame);
                row->setObjectName(QStringLiteral("frameadr_%1").arg(n));
                auto *rowl = new QHBoxLayout(row);
                rowl->setContentsMargins(0, 0, 0, 0);
                for (int digit = 0; digit < 2; ++digit) {
                    auto *o = fb::new_radio(row, QStringLiteral("optRG"), n + 100 * (digit + 1), QString());
                    o->setProperty("Tag", QString::number(digit));
                    rowl->addWidget(o);
                }
                g->addWidget(row, r + 1, 2, 1, 2);
            }
        }
        ml->addWidget(frame, 1, t);
    }
    outer->addWidget(main);
    auto *ok = new QPushButton(get_text(1786), body);
    ok->setObjectName(QStringLiteral("cmdOK"));
    fb::add_button_row(outer, ok);
    connect(ok, &QPushButton::clicked, this, [] { replace_editor_page(QStringLiteral("frm81510_0")); });

    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        bind_numeric(e);
        e->installEventFilter(this);
        const int n = numeric_int(e->objectName().mid(5));
        stands_for_lncvs(e, {n}, [n] { return shown_text(n); });
        declare_out_of_reach(e, [n](const QString &text) {
            const int v = numeric_int(text);
            return v < 0 || feedback_limit_message(n, v) != 0;
        });
    }
    for (QRadioButton *o : findChildren<QRadioButton *>()) {
        const int k = numeric_int(o->objectName().mid(6));
        declare_lncvs(o, {state_row(k)});
        connect(o, &QRadioButton::clicked, this, [this, k] { state_chosen(k); });
    }
}

void FeedbackPropertiesPage::after_activate()
{
    setWindowTitle(QString::number(current_article_code) + u'0');
}

bool FeedbackPropertiesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user's change of a box's text stores: Return, Tab and arrows change nothing.
    if (event->type() == user_edit_event()) {
        text_key_up(numeric_int(watched->objectName().mid(5)));
    } else if (event->type() == QEvent::FocusIn && moves_keyboard(static_cast<QFocusEvent *>(event))) {
        entered_lncv_ = numeric_int(watched->objectName().mid(5));
        entered_value_ = lncv_values[entered_lncv_];
        entered_colour_ = chosen_colour(entered_lncv_);
    }
    return false;
}

int FeedbackPropertiesPage::chosen_colour(int n)
{
    return is_on(button(this, "optRG", n + 100)) ? 0 : is_on(button(this, "optRG", n + 200)) ? 1 : -1;
}

void FeedbackPropertiesPage::show_colour(int n, int colour)
{
    set_on(button(this, "optRG", n + 100), colour == 0);
    set_on(button(this, "optRG", n + 200), colour == 1);
}

// A refused address took the colour it showed with it: the row shows the held
// command's colour, or without one the colour the user had chosen before.
void FeedbackPropertiesPage::show_held_colour(int n)
{
    if (!is_feedback_accessory_row(n))
        return;
    const FeedbackRowShown held = feedback_row_shown(n, lncv_values[n]);
    if (held.state >= 0)
        show_colour(n, held.state);
    else if (held.text == QLatin1String("-") && entered_lncv_ == n)
        show_colour(n, entered_colour_);
}

void FeedbackPropertiesPage::text_key_up(int n)
{
    QLineEdit *box = text_box(this, "Text", n);
    if (!box)
        return;
    if (check_feedback_limit(box, n)) {
        // A number refused changes nothing: the LNCV holds again what it held
        // before it was typed, and the box shows that, as the fill would.
        if (entered_lncv_ == n)
            lncv_values[n] = entered_value_;
        show_kept_value(box, shown_text(n), [this, n] { show_held_colour(n); });
        return;
    }
    const int digit = chosen_colour(n) == 0 ? 0 : 1;
    if (const auto v = feedback_store_value(n, box_value(box), digit)) {
        lncv_values[n] = *v;
        // The colour the address goes out with shows while the user is still in the row.
        if (is_feedback_accessory_row(n))
            show_colour(n, digit);
    }
}

void FeedbackPropertiesPage::state_chosen(int k)
{
    const int n = state_row(k);
    const int value = box_value(text_box(this, "Text", n));
    if (value == 0)
        return;
    if (const auto v = feedback_store_value(n, value, tag_value(button(this, "optRG", k))))
        lncv_values[n] = *v;
}

void fill_feedback_properties()
{
    QWidget *page = active_page();
    for (int track = 130; track <= 140; track += 10) {
        for (int n = track; n <= track + 7; ++n) {
            const FeedbackRowShown shown = feedback_row_shown(n, lncv_values[n]);
            set_text(text_box(page, "Text", n), shown.text);
            if (shown.state >= 0) {
                set_on(button(page, "optRG", n + 100 * (shown.state + 1)), true);
            } else if (shown.text == QLatin1String("-")) {
                // No command, no colour, as on a page opened afresh; the entry the
                // keyboard is in gets its choice back from the refill.
                set_on(button(page, "optRG", n + 100), false);
                set_on(button(page, "optRG", n + 200), false);
            }
        }
    }
    set_text(text_box(page, "Text", kReportAddress), shown_text(kReportAddress));
}
