#include "editors/automation/core/fill_dispatcher.h"

#include "editors/automation/core/control_access.h"
#include "editors/automation/core/mode_page_fields.h"
#include "editors/automation/core/module_generation.h"
#include "editors/automation/core/operating_modes.h"
#include "editors/automation/core/single_value_fields.h"
#include "editors/automation/core/switch_outputs.h"
#include "services/working_state.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <array>

using namespace automation;

bool is_second_generation_article()
{
    switch (current_article_code) {
    case 8151:
    case 8140:
    case 8141:
    case 8149:
        return true;
    case 8372:
        return queried_module_gen2;
    default:
        return false;
    }
}

int automation_fill_generation()
{
    if (current_article_code == 8150 || (current_article_code == 8372 && lncv_count == 119))
        return 1;
    if (is_second_generation_article())
        return 2;
    return 0;
}

QString sensor_address_text(int value)
{
    return value >= 1 && value <= 65535 ? QString::number(value) : QStringLiteral("-");
}

namespace
{
std::array<void (*)(), static_cast<size_t>(PageFill::FeedbackProperties) + 1> g_page_fills{};

void run(PageFill which)
{
    if (void (*fill)() = g_page_fills[static_cast<size_t>(which)])
        fill();
}

void show_sensor_addresses(QWidget *page)
{
    for (int i = 0; i < 2; ++i)
        set_text(text_box(page, "txtAdrSen", i), sensor_address_text(lncv_values[i]));
}

void run_fill_list(QWidget *page, int generation, const QString &tag)
{
    const bool second = generation == 2;
    if (tag == QLatin1String("81500")) {
        show_operating_mode();
        show_sensor_addresses(page);
        fill_speed_measurement();
        fill_general_options();
        if (second) {
            fill_software_version();
            if (current_article_code == 8140 || current_article_code == 8141 || current_article_code == 8149) {
                fill_lncv17_value();
                fill_lncv18_time();
            }
            show_startup_time();
        }
    } else if (tag == QLatin1String("0") || tag == QLatin1String("1") || tag == QLatin1String("2") ||
               tag == QLatin1String("5") || tag == QLatin1String("6")) {
        fill_direction();
        fill_lncv4_value();
        fill_lncv5_value();
        fill_lncv6_value();
        fill_switch_output_1();
        fill_switch_output_2();
        fill_target_braking();
        fill_auto_rearm();
        fill_shutoff_address();
        fill_category_condition();
    } else if (tag == QLatin1String("3") || tag == QLatin1String("4")) {
        run(PageFill::SpecialFunctionFilters);
        run(PageFill::SpecialFunctionBits);
        run(PageFill::SpecialFunctionOptions);
        run(PageFill::SpeedRowFilters);
        run(PageFill::SpeedRowValues);
        run(PageFill::SpeedRowOptions);
        run(PageFill::MagnetRowFilters);
        run(PageFill::MagnetRowSwitches);
        run(PageFill::MagnetRowOptions);
        if (second) {
            run(PageFill::WaitRowFilters);
            run(PageFill::WaitRowTimes);
        }
    } else if (tag == QLatin1String("51")) {
        if (second) {
            run(PageFill::EntryManager);
            run(PageFill::BypassTrack);
        } else {
            fill_manager_onoff_address();
            run(PageFill::EntryManager);
        }
    } else if (tag == QLatin1String("61")) {
        fill_manager_onoff_address();
        run(PageFill::ExitManager);
    } else if (tag == QLatin1String("100")) {
        if (second)
            run(PageFill::FeedbackProperties);
    }
}
// The user's input to a page and what lies on it, turned away for as long as it lives.
class InputHeldOff : public QObject
{
public:
    explicit InputHeldOff(QWidget *page) : page_(page) { qApp->installEventFilter(this); }
    ~InputHeldOff() override { qApp->removeEventFilter(this); }
    InputHeldOff(const InputHeldOff &) = delete;
    InputHeldOff &operator=(const InputHeldOff &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto *w = qobject_cast<QWidget *>(watched);
            return w && page_ && (w == page_ || page_->isAncestorOf(w));
        }
        default:
            return false;
        }
    }

private:
    QPointer<QWidget> page_;
};

} // namespace

void fill_automation_editor()
{
    QPointer<QWidget> page = active_page();
    if (!page)
        return;
    // No user input may reach the page while its controls are set. Turned away
    // at the door rather than by disabling the page, which would run through
    // every control of it twice a fill and move the keyboard out and back.
    const InputHeldOff held_off(page);
    const int generation = automation_fill_generation();
    if (generation != 0)
        run_fill_list(page, generation, page_tag(page));
}

void provide_page_fill(PageFill which, void (*fill)())
{
    g_page_fills[static_cast<size_t>(which)] = fill;
}
