#include "editors/automation/core/single_value_fields.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/framework/input_helpers.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace automation;

namespace
{
const QString kDash = QStringLiteral("-");
// The LNCV 6 and LNCV 11 range messages end with a line break of their own.
const QString kLineBreak = QStringLiteral("\r\n");

int page_tag_number(QWidget *page)
{
    return numeric_int(page_tag(page));
}
bool direction_both_ways_page(QWidget *page)
{
    const int t = page_tag_number(page);
    return t == 1 || t == 6;
}
bool category_second_encoding()
{
    return uses_second_category_encoding(current_article_code, lncv_values[15], lncv_values[16]);
}
} // namespace

// --- LNCV 3 -----------------------------------------------------------------

void fill_direction()
{
    QWidget *page = active_page();
    const int v = lncv_values[3];
    if (v == 0 || v == 1 || (v == 2 && direction_both_ways_page(page)))
        set_on(button(page, "opRichtung", v), true);
}

void store_direction()
{
    QWidget *page = active_page();
    const int t = page_tag_number(page);
    const bool both_ways = t == 1 || t == 6;
    if (!both_ways && t != 0 && t != 2 && t != 5)
        return;
    if (is_on(button(page, "opRichtung", 0)))
        lncv_values[3] = 0;
    else if (is_on(button(page, "opRichtung", 1)))
        lncv_values[3] = 1;
    else if (both_ways && is_on(button(page, "opRichtung", 2)))
        lncv_values[3] = 2;
}

// --- LNCV 4 -----------------------------------------------------------------

void fill_lncv4_value()
{
    QLineEdit *box = text_box(active_page(), "Text7");
    const int v = lncv_values[4];
    if (v == kNoValue) {
        set_text(box, kDash);
    } else if (v > 255) {
        range_message(get_text(8780));
        lncv_values[4] = 0;
        set_text(box, kDash);
    } else {
        set_text(box, v);
    }
}

void store_lncv4_value()
{
    QLineEdit *box = text_box(active_page(), "Text7");
    if (!box)
        return;
    const int v = box_value(box);
    if (v >= 1 && v <= 255) {
        lncv_values[4] = v;
        return;
    }
    range_message(get_text(8781));
    lncv_values[4] = 0;
    set_text(box, kDash);
    select_whole(box);
}

// --- LNCV 5 -----------------------------------------------------------------

void fill_lncv5_value()
{
    QLineEdit *box = text_box(active_page(), "Text12");
    const int v = lncv_values[5];
    if (v == kNoValue) {
        set_text(box, kDash);
    } else if (v > 255) {
        range_message(get_text(8782));
        lncv_values[5] = 0;
        set_text(box, QString());
    } else {
        set_text(box, v);
    }
}

void store_lncv5_value()
{
    QLineEdit *box = text_box(active_page(), "Text12");
    if (!box)
        return;
    const int v = box_value(box);
    if (v > 255 || v < 0) {
        range_message(get_text(8783));
        lncv_values[5] = 0;
        set_text(box, kDash);
        select_whole(box);
        return;
    }
    lncv_values[5] = v;
}

// --- LNCV 6 -----------------------------------------------------------------

void fill_lncv6_value()
{
    QLineEdit *box = text_box(active_page(), "Text3");
    const int v = lncv_values[6];
    if (v == kNoValue || v == 0) {
        set_text(box, kDash);
    } else if (v > 2000) {
        range_message(get_text(8784) + kLineBreak);
        lncv_values[6] = 0;
        set_text(box, 0);
    } else {
        set_text(box, v);
    }
}

void store_lncv6_value()
{
    QLineEdit *box = text_box(active_page(), "Text3");
    if (!box)
        return;
    const int v = box_value(box);
    if (v == 0) {
        set_text(box, kDash);
        lncv_values[6] = 0;
    } else if (v > 2000 || v < 0) {
        range_message(get_text(8785) + kLineBreak);
        lncv_values[6] = 0;
        set_text(box, 0);
    } else {
        lncv_values[6] = v;
    }
}

// --- LNCV 9 -----------------------------------------------------------------

void fill_target_braking()
{
    QWidget *page = active_page();
    const int v = lncv_values[9];
    const bool on = v >= 1 && v <= 127;
    set_on(button(page, "Check3"), on);
    set_text(text_box(page, "Text6"), on ? QString::number(v) : kDash);
}

void store_target_braking()
{
    QWidget *page = active_page();
    QLineEdit *box = text_box(page, "Text6");
    QAbstractButton *check = button(page, "Check3");
    if (!box || !check)
        return;
    const int v = box_value(box);
    if (v > 127) {
        range_message(get_text(8792));
        set_text(box, QString());
    } else if (is_on(check)) {
        if (v >= 0)
            lncv_values[9] = v;
    } else {
        lncv_values[9] = 0;
    }
}

// --- LNCV 10 ----------------------------------------------------------------

namespace
{
void show_auto_rearm(bool report)
{
    QWidget *page = active_page();
    const int v = lncv_values[10];
    if (v == kNoValue)
        return;
    if (v < 0 || v > 511) {
        if (report)
            range_message(get_text(8793));
        return;
    }
    set_on(button(page, "optAutoAktiv", v == 0 ? 0 : 1), true);
    if (v == 0)
        set_text(text_box(page, "Text8"), kDash);
    else
        set_text(text_box(page, "Text8"), v > 255 ? v - 256 : v);
    set_on(button(page, "Check4"), v > 255);
}
} // namespace

void fill_auto_rearm()
{
    show_auto_rearm(true);
}

void refill_auto_rearm()
{
    show_auto_rearm(false);
}

void store_auto_rearm()
{
    QWidget *page = active_page();
    QLineEdit *box = text_box(page, "Text8");
    if (is_on(button(page, "optAutoAktiv", 0))) {
        lncv_values[10] = 0;
        set_text(box, kDash);
    } else if (is_on(button(page, "optAutoAktiv", 1))) {
        if (!box)
            return;
        const int n = box_value(box);
        if (n < 0 || n > 255) {
            // No time the module can hold: the box starts afresh, the stored value stays.
            set_text(box, QString());
            return;
        }
        lncv_values[10] = n + (is_on(button(page, "Check4")) ? 256 : 0);
    }
}

// --- LNCV 11 ----------------------------------------------------------------

void fill_shutoff_address()
{
    QWidget *page = active_page();
    QLineEdit *box = text_box(page, "Text1");
    const int v = lncv_values[11];
    if (v == kNoValue || v == 0) {
        set_on(button(page, "Check1"), false);
        set_text(box, kDash);
    } else if (v > 2048) {
        range_message(get_text(8794) + kLineBreak);
        lncv_values[11] = 0;
        set_text(box, 0);
        set_on(button(page, "Check1"), true);
    } else {
        set_on(button(page, "Check1"), true);
        set_text(box, v);
    }
}

void store_shutoff_address()
{
    QLineEdit *box = text_box(active_page(), "Text1");
    if (!box)
        return;
    const int v = box_value(box);
    if (v == 0) {
        set_text(box, kDash);
        lncv_values[11] = 0;
    } else if (v > 2048 || v < 0) {
        range_message(get_text(8795) + kLineBreak);
        lncv_values[11] = 0;
        set_text(box, 0);
    } else {
        lncv_values[11] = v;
    }
}

// --- LNCV 12 ----------------------------------------------------------------

void fill_category_condition()
{
    QWidget *page = active_page();
    const int v = lncv_values[12];
    if (v == kNoValue)
        return;
    const CategoryCondition c = decode_category_condition(v, category_second_encoding());
    QLineEdit *only_box = text_box(page, "Text9");
    QLineEdit *except_box = text_box(page, "Text10");
    switch (c.kind) {
    case CategoryCondition::Unshowable:
        return;
    case CategoryCondition::All:
        set_on(button(page, "opZugKat", 0), true);
        set_text(only_box, kDash);
        set_text(except_box, kDash);
        break;
    case CategoryCondition::Except:
        set_on(button(page, "opZugKat", 2), true);
        set_text(except_box, c.category);
        set_text(only_box, kDash);
        break;
    case CategoryCondition::Only:
        set_on(button(page, "opZugKat", 1), true);
        set_text(only_box, c.category);
        set_text(except_box, kDash);
        break;
    }
    set_enabled(only_box, true);
    set_enabled(except_box, true);
}

void store_category_condition()
{
    QWidget *page = active_page();
    if (is_on(button(page, "opZugKat", 0))) {
        lncv_values[12] = 0;
        return;
    }
    const bool second = category_second_encoding();
    const int limit = category_limit(second);
    QLineEdit *only_box = text_box(page, "Text9");
    QLineEdit *except_box = text_box(page, "Text10");
    if (is_on(button(page, "opZugKat", 1))) {
        const int k = box_value(only_box);
        if (k == 0)
            return;
        if (k > 0 && k < limit) {
            lncv_values[12] = k + category_only_offset(second);
        } else {
            range_message(get_text(second ? 8796 : 8798));
            set_text(only_box, QString());
        }
        set_text(except_box, kDash);
    } else if (is_on(button(page, "opZugKat", 2))) {
        const int k = box_value(except_box);
        if (k == 0)
            return;
        if (k > 0 && k < limit) {
            lncv_values[12] = k;
        } else {
            range_message(get_text(second ? 8797 : 8799));
            set_text(except_box, QString());
        }
        set_text(only_box, kDash);
    }
}

bool category_key_accepted(QChar c)
{
    if (category_second_encoding())
        return c >= u'0' && c <= u'9';
    return c >= u'1' && c <= u'4';
}
