#include "link/write_changed.h"

#include "link/programming_mode.h"
#include "link/toolbar_access.h"
#include "platform/ui_dialogs.h"
#include "services/programming_state.h"
#include "services/working_state.h"
#include "texts/own_texts.h"
#include "texts/texts.h"

#include <QStringList>

namespace
{

// LNCV 16 of these articles is never written.
bool skipped(int article_code, int n)
{
    return n == 16 && (article_code == 7431 || article_code == 8372 || article_code == 8150 || article_code == 8151);
}

// Modules that refuse these LNCVs by design; their refusal is not reported.
bool silent_rejection(int article_code, int n)
{
    return (article_code == 7431 && n >= 11 && n <= 15) || ((article_code == 7322 || article_code == 7323) && n == 18);
}

// An address that did not go out changes nothing: LNCV 0 names the module
// written to again, so that no later start goes to the address refused.
void keep_module_address()
{
    lncv_values[0] = programming_address != 0 ? programming_address : lncv_values_read[0];
}

} // namespace

void report_rejected_lncv(int n)
{
    ui::message_box(get_text(8923) + QStringLiteral(" 3 !\r\n") + get_text(8924) + QString::number(n) + get_text(8925),
                    ui::Exclamation);
}

void write_changed_lncvs(LncvCallResult &result)
{
    const int count = lncv_count;
    QStringList unsent;
    for (int n = 0; n <= count && n < LncvTable::size(); ++n) {
        set_progress_value(n);
        const int32_t value = lncv_values[n];
        if (value == lncv_values_read[n])
            continue;
        // 66666 means no value; nothing else outside 0..65535 fits an LNCV, and the
        // module keeps its own value: the write must not pass for done.
        if (value < 0 || value > 65535) {
            if (value != kNoValue)
                unsent << own_text(OwnText::LcvValueInvalid).arg(QString::number(n), QString::number(value));
            if (n == 0)
                keep_module_address();
            continue;
        }
        // 0 and 65535 reach no module, or every module of the article.
        if (n == 0 && (value < 1 || value >= programming_mode::kAnyModule)) {
            unsent << own_text(OwnText::ModuleAddressUnsent).arg(value);
            keep_module_address();
            continue;
        }
        if (skipped(current_article_code, n))
            continue;
        LncvCallResult r = kLncvDone;
        write_lncv(current_article_code, n, value, r);
        switch (r) {
        case kLncvDone:
            lncv_values_read[n] = kNoValue;
            if (n == 0)
                programming_mode::moved_to(value);
            break;
        case kLncvRejected:
            if (!silent_rejection(current_article_code, n))
                report_rejected_lncv(n);
            lncv_values[n] = lncv_values_read[n];
            break;
        default:
            // The edit stays so that it can be written again; the first failure is the answer.
            if (result == kLncvDone)
                result = r;
            break;
        }
    }
    set_progress_minimum(0);
    if (!unsent.isEmpty()) {
        ui::message_box(unsent.join(QStringLiteral("\r\n")), ui::OkOnly | ui::Exclamation);
        if (result == kLncvDone)
            result = kLncvUnsent;
    }
}
