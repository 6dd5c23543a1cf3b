#include "editors/automation/core/mode_page_fields.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/field_encodings.h"
#include "editors/automation/core/module_generation.h"
#include "editors/framework/input_helpers.h"
#include "services/settings.h"
#include "services/working_state.h"
#include "texts/texts.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

using namespace automation;

namespace
{
const QString kDash = QStringLiteral("-");

void loco_lists_shown(QWidget *page, bool shown)
{
    for (int i = 20; i <= 110; i += 10)
        set_shown(control(page, QStringLiteral("Text3"), i), shown);
}

void focus_and_select(QLineEdit *box, const QString &text)
{
    if (!box)
        return;
    box->setFocus();
    box->setText(text);
    box->setSelection(0, static_cast<int>(text.size()));
}
} // namespace

// --- LNCV 13 ----------------------------------------------------------------

void fill_manager_onoff_address()
{
    QWidget *page = active_page();
    const int v = lncv_values[13];
    if (v == kNoValue || page_tag(page) != QLatin1String("61"))
        return;
    if (v == 0) {
        set_on(button(page, "chkAusEin"), false);
        set_text(text_box(page, "txtAdrEin"), kDash);
        loco_lists_shown(page, false);
        return;
    }
    loco_lists_shown(page, true);
    if (v >= 1 && v <= 4095) {
        set_on(button(page, "chkAusEin"), true);
        set_text(text_box(page, "txtAdrEin"), v);
    }
}

void store_manager_onoff_address(int n)
{
    QWidget *page = active_page();
    if (numeric_int(page_tag(page)) == 51) {
        // The entry-manager track page keeps the bypass-track address in Text5(n).
        if (n < 0 || n > kLncvMaxIndex)
            return;
        if (QLineEdit *box = text_box(page, "Text5", n)) {
            const int v = box_value(box);
            if (v >= 0)
                lncv_values[n] = v;
        }
        return;
    }
    QAbstractButton *check = button(page, "chkAusEin");
    if (!check)
        return;
    if (is_on(check)) {
        loco_lists_shown(page, true);
        const int v = box_value(text_box(page, "txtAdrEin"));
        if (v >= 1 && v <= 4095)
            lncv_values[13] = v;
    } else {
        loco_lists_shown(page, false);
        lncv_values[13] = 0;
        set_text(text_box(page, "txtAdrEin"), kDash);
    }
}

// --- LNCV 14 ----------------------------------------------------------------

namespace
{
bool measured(int32_t value, int factor)
{
    return value > 0 && value < 65536 && factor > 0;
}
bool feedback_count_in_lncv14(int article_code)
{
    return article_code == 8141 || article_code == 8149;
}
} // namespace

std::optional<QString> speed_distance_text(int32_t value, int article_code, int factor)
{
    if (value == kNoValue || feedback_count_in_lncv14(article_code))
        return std::nullopt;
    return QString::number(measured(value, factor) ? speed_distance_from_lncv(value, factor) : kMinSensorDistance);
}

void fill_speed_measurement()
{
    QWidget *page = active_page();
    const int v = lncv_values[14];
    if (v == kNoValue)
        return;
    if (feedback_count_in_lncv14(current_article_code)) {
        set_text(text_box(page, "Text"), railcom_bytes_shown(v));
        return;
    }
    // The tick says whether the module measures, as on the page shown afresh:
    // a tick left from earlier values would send a distance nobody sees.
    const bool on = measured(v, KonstanteA);
    set_on(button(page, "chkGeschwindigkeit"), on);
    if (!on)
        set_on(button(page, "opSpur", Spurweite), true);
    set_text(text_box(page, "Text2"), speed_distance_text(v, current_article_code, KonstanteA).value_or(QString()));
}

void store_speed_measurement()
{
    store_speed_measurement_of(active_page());
}

void store_speed_measurement_of(QWidget *page)
{
    QAbstractButton *check = button(page, "chkGeschwindigkeit");
    QLineEdit *box = text_box(page, "Text2");
    if (!check || !box)
        return;
    if (!is_on(check) || KonstanteA <= 0) {
        lncv_values[14] = 0;
        return;
    }
    const int s = box_value(box);
    if (s < kMinSensorDistance) {
        const QString min = QString::number(kMinSensorDistance);
        range_message(get_text(8868) + min + get_text(8869));
        focus_and_select(box, min);
        // 0 would switch the measurement off under a ticked box: the distance
        // refused changes nothing.
    } else if (speed_distance_too_large(s, KonstanteA)) {
        const QString max = speed_max_distance_text(KonstanteA);
        range_message(get_text(8870) + max + get_text(8871));
        focus_and_select(box, max);
    } else {
        lncv_values[14] = speed_lncv_from_distance(s, KonstanteA);
    }
}

// --- LNCV 15 ----------------------------------------------------------------

void fill_general_options()
{
    QWidget *page = active_page();
    const int v = lncv_values[15];
    if (v == kNoValue || v < 0)
        return;
    if (general_options_have_limit(current_article_code) && v > 61) {
        range_message(get_text(8800));
        return;
    }
    const std::array<bool, 6> boxes = general_option_boxes(v, current_article_code);
    const int top = general_option_fill_top_box(current_article_code);
    for (int i = 0; i <= top; ++i) {
        QAbstractButton *b = button(page, "chkAllgOpt", i);
        const bool on = boxes[static_cast<size_t>(i)];
        set_on(b, on);
        if (on)
            set_enabled(b, true);
    }
}

void store_general_options()
{
    QWidget *page = active_page();
    const int top = general_option_store_top_box(current_article_code);
    int sum = 0;
    for (int i = 0; i <= top; ++i) {
        QAbstractButton *b = button(page, "chkAllgOpt", i);
        if (!b)
            return; // a bit without its box would be lost
        if (is_on(b))
            sum += tag_value(b);
    }
    lncv_values[15] = sum;
}

// --- LNCV 16 to 19 ----------------------------------------------------------

void fill_software_version()
{
    QWidget *page = active_page();
    const int v = lncv_values[16];
    if (v == kNoValue)
        return;
    const bool new_software = v > 201;
    // The option going on last keeps the exclusive pair consistent.
    set_on(button(page, "optSWversion", new_software ? 0 : 1), false);
    set_on(button(page, "optSWversion", new_software ? 1 : 0), true);
    set_enabled(button(page, "opFunktion", 9), new_software);
    set_enabled(button(page, "opFunktion", 10), new_software);
}

int railcom_bytes_shown(int value)
{
    return value >= 1 && value <= 255 ? value : 0;
}

void fill_lncv17_value()
{
    const int v = lncv_values[17];
    if (v == kNoValue)
        return;
    set_text(text_box(active_page(), "Text1"), railcom_bytes_shown(v));
}

void fill_lncv18_time()
{
    QWidget *page = active_page();
    const int v = lncv_values[18];
    if (v == kNoValue)
        return;
    if (v >= 1 && v <= 255) {
        set_slider(slider(page, "Slider2"), v);
        set_label(label(page, "Label8"), QString::number(v) + get_text(8779));
    } else {
        set_slider(slider(page, "Slider2"), 0);
    }
}

void show_startup_time()
{
    if (current_article_code == 8150 || (current_article_code == 8372 && !queried_module_gen2))
        return;
    QWidget *page = active_page();
    const int v = lncv_values[19];
    if (v < 1 || v > 255)
        return;
    set_label(label(page, "Label6"), QLocale::system().toString(v / 2.0) + get_text(8740));
    set_slider(slider(page, "Slider1"), v);
    set_enabled(control(page, QStringLiteral("Label8")), true);
}
