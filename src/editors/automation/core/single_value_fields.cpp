/*
 * Moves LNCV 3 to 6 and 9 to 12 between lncv_values and the controls of the active page. The text
 * functions format a value without side effects; the fills call them and add the range messages
 * and button states. Several fills reset an out-of-range LNCV to 0 but still format the value they
 * read before the reset. The stores differ in how they treat refused input: some write 0, others
 * keep the stored value. LNCV 12 also depends on the article and on LNCV 15 and 16, which select
 * its encoding.
 */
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
} // namespace

bool category_second_encoding()
{
    // Evaluated afresh on each call, so a change to LNCV 15 or 16 can alter how the same LNCV 12
    // number is read and written.
    return uses_second_category_encoding(current_article_code, lncv_values[15], lncv_values[16]);
}

// --- LNCV 3 -----------------------------------------------------------------

void fill_direction()
{
    QWidget *page = active_page();
    const int v = lncv_values[3];
    // A 2 on a page without the third option, or any other value, switches no button on, so the
    // earlier selection stays visible.
    if (v == 0 || v == 1 || (v == 2 && direction_both_ways_page(page)))
        set_on(button(page, "opRichtung", v), true);
}

void store_direction()
{
    QWidget *page = active_page();
    const int t = page_tag_number(page);
    const bool both_ways = t == 1 || t == 6;
    // Pages with any other Tag store no direction. On the accepted ones LNCV 3 is also kept when
    // no option is on.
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

QString lncv4_text(int32_t v)
{
    return v == kNoValue || v > 255 ? kDash : QString::number(v);
}

void fill_lncv4_value()
{
    const int v = lncv_values[4];
    // kNoValue is tested apart so that a missing value brings no message and is not replaced by 0.
    if (v != kNoValue && v > 255) {
        range_message(get_text(8780));
        lncv_values[4] = 0;
    }
    // v still holds the value from before the reset: 300 shows as a dash while LNCV 4 is already
    // 0.
    set_text(text_box(active_page(), "Text7"), lncv4_text(v));
}

void store_lncv4_value()
{
    QLineEdit *box = text_box(active_page(), "Text7");
    if (!box)
        return;
    const int v = box_value(box);
    // Zero is refused here, unlike in LNCV 5. A refused entry does not keep the old number but
    // overwrites it with 0.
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

QString lncv5_text(int32_t v)
{
    if (v == kNoValue)
        return kDash;
    // Out of range gives an empty box, not the dash that stands for no value.
    return v > 255 ? QString() : QString::number(v);
}

void fill_lncv5_value()
{
    const int v = lncv_values[5];
    if (v != kNoValue && v > 255) {
        range_message(get_text(8782));
        lncv_values[5] = 0;
    }
    set_text(text_box(active_page(), "Text12"), lncv5_text(v));
}

void store_lncv5_value()
{
    QLineEdit *box = text_box(active_page(), "Text12");
    if (!box)
        return;
    const int v = box_value(box);
    // Zero passes and is stored as a normal value.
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

QString lncv6_text(int32_t v)
{
    if (v == kNoValue || v == 0)
        return kDash;
    // Above 2000 the box shows a literal 0, matching the reset in fill_lncv6_value. The next fill
    // then reads that 0 and shows a dash.
    return QString::number(v > 2000 ? 0 : v);
}

void fill_lncv6_value()
{
    const int v = lncv_values[6];
    if (v != kNoValue && v > 2000) {
        range_message(get_text(8784) + kLineBreak);
        lncv_values[6] = 0;
    }
    set_text(text_box(active_page(), "Text3"), lncv6_text(v));
}

void store_lncv6_value()
{
    QLineEdit *box = text_box(active_page(), "Text3");
    if (!box)
        return;
    const int v = box_value(box);
    // A typed 0 clears the field without a message, so it has to be taken out before the range
    // test. Values outside 0..2000 are reported and also end as 0 in LNCV 6.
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

QString target_braking_text(int32_t v)
{
    return v >= 1 && v <= 127 ? QString::number(v) : kDash;
}

void fill_target_braking()
{
    QWidget *page = active_page();
    const int v = lncv_values[9];
    // Uses the same 1..127 range as target_braking_text, so an unticked box always goes with a
    // dash.
    set_on(button(page, "Check3"), v >= 1 && v <= 127);
    set_text(text_box(page, "Text6"), target_braking_text(v));
}

void store_target_braking()
{
    QWidget *page = active_page();
    QLineEdit *box = text_box(page, "Text6");
    QAbstractButton *check = button(page, "Check3");
    if (!box || !check)
        return;
    const int v = box_value(box);
    // No speed step lies below 0 either: a negative one is refused as loudly.
    if (v > 127 || v < 0) {
        // The range is tested before the tick, so a bad number is reported even with Check3 off.
        // LNCV 9 keeps its old value.
        range_message(get_text(8792));
        set_text(box, QString());
    } else if (is_on(check)) {
        lncv_values[9] = v;
    } else {
        lncv_values[9] = 0;
    }
}

// --- LNCV 10 ----------------------------------------------------------------

std::optional<QString> auto_rearm_text(int32_t v)
{
    if (v == kNoValue || v < 0 || v > 511)
        return std::nullopt;
    if (v == 0)
        return kDash;
    // Values from 256 up carry a flag of 256 on top of the number: 300 shows as 44, and
    // show_auto_rearm ticks Check4 for the flag.
    return QString::number(v > 255 ? v - 256 : v);
}

namespace
{
void show_auto_rearm(bool report)
{
    QWidget *page = active_page();
    const int v = lncv_values[10];
    const std::optional<QString> text = auto_rearm_text(v);
    if (!text) {
        // An unshowable value leaves the controls and LNCV 10 untouched. Only the first fill
        // reports it, and a missing value is not reported at all.
        if (report && v != kNoValue)
            range_message(get_text(8793));
        return;
    }
    set_on(button(page, "optAutoAktiv", v == 0 ? 0 : 1), true);
    set_text(text_box(page, "Text8"), *text);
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
    // Option 0 wins over whatever the box holds. If neither option is on, nothing is stored.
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
        // Reverses auto_rearm_text: 44 with Check4 on is stored as 300. An n of 0 without Check4
        // stores the same 0 as option 0.
        lncv_values[10] = n + (is_on(button(page, "Check4")) ? 256 : 0);
    }
}

// --- LNCV 11 ----------------------------------------------------------------

QString shutoff_address_text(int32_t v)
{
    if (v == kNoValue || v == 0)
        return kDash;
    return QString::number(v > 2048 ? 0 : v);
}

void fill_shutoff_address()
{
    QWidget *page = active_page();
    const int v = lncv_values[11];
    // A missing value passes without a message; it leaves Check1 unticked and shows a dash.
    if (v != kNoValue && v > 2048) {
        range_message(get_text(8794) + kLineBreak);
        lncv_values[11] = 0;
    }
    set_on(button(page, "Check1"), v != kNoValue && v != 0);
    set_text(text_box(page, "Text1"), shutoff_address_text(v));
}

void store_shutoff_address()
{
    QLineEdit *box = text_box(active_page(), "Text1");
    if (!box)
        return;
    const int v = box_value(box);
    // Zero means no address and is accepted silently. Anything else outside 1..2048 is reported
    // and replaces the stored address with 0.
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

std::optional<CategoryTexts> category_texts(int32_t v, bool second_encoding)
{
    if (v == kNoValue)
        return std::nullopt;
    const CategoryCondition c = decode_category_condition(v, second_encoding);
    switch (c.kind) {
    case CategoryCondition::All:
        return CategoryTexts{kDash, kDash};
    case CategoryCondition::Except:
        return CategoryTexts{kDash, QString::number(c.category)};
    case CategoryCondition::Only:
        return CategoryTexts{QString::number(c.category), kDash};
    // Gives no texts, so fill_category_condition leaves the options and both boxes as they are.
    case CategoryCondition::Unshowable:
        break;
    }
    return std::nullopt;
}

void fill_category_condition()
{
    QWidget *page = active_page();
    const int v = lncv_values[12];
    const bool second = category_second_encoding();
    const std::optional<CategoryTexts> texts = category_texts(v, second);
    if (!texts)
        return;
    // Decoded a second time because CategoryTexts carries only the box texts, not the kind that
    // selects the option.
    const CategoryCondition::Kind kind = decode_category_condition(v, second).kind;
    set_on(button(page, "opZugKat",
                  kind == CategoryCondition::Only     ? 1
                  : kind == CategoryCondition::Except ? 2
                                                      : 0),
           true);
    QLineEdit *only_box = text_box(page, "Text9");
    QLineEdit *except_box = text_box(page, "Text10");
    set_text(only_box, texts->only);
    set_text(except_box, texts->except);
    set_enabled(only_box, true);
    set_enabled(except_box, true);
}

void store_category_condition()
{
    QWidget *page = active_page();
    // No condition is stored as 0 in either encoding, so the encoding need not be looked up first.
    // The boxes keep their text.
    if (is_on(button(page, "opZugKat", 0))) {
        lncv_values[12] = 0;
        return;
    }
    const bool second = category_second_encoding();
    // Exclusive: the highest category accepted is limit - 1.
    const int limit = category_limit(second);
    QLineEdit *only_box = text_box(page, "Text9");
    QLineEdit *except_box = text_box(page, "Text10");
    if (is_on(button(page, "opZugKat", 1))) {
        const int k = box_value(only_box);
        // A 0 counts as nothing entered: LNCV 12 and both boxes stay as they are, without a
        // message.
        if (k == 0)
            return;
        if (k > 0 && k < limit) {
            // One LNCV holds both conditions. "Only" adds an offset that depends on the encoding,
            // while "except" below stores the bare category.
            lncv_values[12] = k + category_only_offset(second);
        } else {
            // A refused category empties its own box and keeps LNCV 12, but the opposite box is
            // still set to a dash afterwards.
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
    // Looks at single characters only. A number such as 99 can still be typed, and
    // store_category_condition checks it against the limit.
    if (category_second_encoding())
        return c >= u'0' && c <= u'9';
    return c >= u'1' && c <= u'4';
}
