/*
 * Translates between feedback LNCV values and what the editor shows: three option bits for LNCV 20
 * and start-up time texts for LNCV 19. It also answers which article codes count as feedback
 * modules.
 */
#include "editors/modules/feedback/feedback_lncv.h"

#include <QLocale>

FeedbackOptions decode_feedback_lncv20(int value)
{
    FeedbackOptions o;
    if (value < 0 || value > 7)
        return o;
    o.valid = true;
    // Bit k becomes option k: 6 gives 0, 1 and 1.
    for (int k = 0; k < 3; ++k)
        o.chosen[static_cast<size_t>(k)] = (value >> k) & 1;
    return o;
}

int encode_feedback_lncv20(const std::array<std::optional<int>, 3> &chosen)
{
    int v = 0;
    for (int k = 0; k < 3; ++k) {
        const auto &c = chosen[static_cast<size_t>(k)];
        // One group without a choice makes the whole value 0, whatever the others say.
        if (!c)
            return 0;
        if (*c == 1)
            v += 1 << k;
    }
    return v;
}

namespace
{
// The user's decimal separator, no thousands separator.
QLocale plain_number_locale()
{
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}
} // namespace

QString startup_time_slider_text(int value)
{
    const double shown = (value == 0 || value == 1) ? value : value / 2.0;
    return plain_number_locale().toString(shown, 'f', 1);
}

QString startup_time_fill_text(int value)
{
    // Even values appear without a decimal: 10 gives 5, while 11 gives five and a half.
    if (value % 2 == 0)
        return plain_number_locale().toString(value / 2);
    return plain_number_locale().toString(value / 2.0, 'f', 1);
}

// Zero means the article is no feedback module, so callers can use the result as a yes or no.
int feedback_inputs(int article_code)
{
    switch (article_code) {
    case 7322:
    case 7324:
        return 8;
    case 7323:
    case 7325:
        return 16;
    default:
        return 0;
    }
}

bool feedback_has_switch_commands(int article_code)
{
    return article_code == 7322 || article_code == 7323;
}
