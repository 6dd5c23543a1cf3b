#include "editors/automation/core/field_encodings.h"

#include "services/working_state.h"

#include <cmath>
#include <limits>

bool uses_second_category_encoding(int article_code, int32_t lncv15, int32_t lncv16)
{
    switch (article_code) {
    case 8140:
    case 8141:
    case 8149:
        return true;
    case 8151:
        return lncv16 != kNoValue && lncv16 >= 205 && lncv15 != kNoValue && lncv15 >= 32;
    default:
        return false;
    }
}

int category_limit(bool second_encoding)
{
    return second_encoding ? 16 : 5;
}
int category_only_offset(bool second_encoding)
{
    return second_encoding ? 100 : 10;
}

CategoryCondition decode_category_condition(int32_t value, bool second_encoding)
{
    const int limit = category_limit(second_encoding);
    const int offset = category_only_offset(second_encoding);
    if (value == 0)
        return {CategoryCondition::All, 0};
    if (value >= 1 && value < limit)
        return {CategoryCondition::Except, value};
    if (value > offset && value < offset + limit)
        return {CategoryCondition::Only, value - offset};
    return {CategoryCondition::Unshowable, 0};
}

int speed_distance_from_lncv(int32_t value, int factor)
{
    if (value <= 0 || value >= 65536 || factor <= 0)
        return 0;
    int d = static_cast<int>(std::floor(static_cast<double>(value) / factor + 0.5));
    if (static_cast<int64_t>(d) * factor > 65535)
        --d;
    return d;
}

int32_t speed_lncv_from_distance(int distance, int factor)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(factor) * distance + 0.5));
}

bool speed_distance_too_large(int distance, int factor)
{
    return std::nearbyint(static_cast<double>(distance) * factor) >= 65535;
}

int speed_largest_distance(int factor)
{
    return factor > 0 ? 65534 / factor : std::numeric_limits<int>::max();
}

QString speed_max_distance_text(int factor)
{
    switch (factor) {
    case 576:
        return QStringLiteral("113");
    case 810:
        return QStringLiteral("80");
    case 1566:
        return QStringLiteral("41");
    case 2160:
        return QStringLiteral("30");
    case 2880:
        return QStringLiteral("22");
    default:
        return QString();
    }
}

int general_option_fill_top_box(int article_code)
{
    switch (article_code) {
    case 8150:
    case 8372:
        return 2;
    case 8151:
        return 4;
    default:
        return 5;
    }
}

int general_option_store_top_box(int article_code)
{
    switch (article_code) {
    case 8150:
    case 8372:
        return 2;
    case 8151:
        return 4;
    case 8140:
    case 8141:
    case 8149:
        return 5;
    default:
        return -1;
    }
}

bool measures_in_gauge(int article_code)
{
    return article_code == 8150 || article_code == 8151 || article_code == 8372;
}

bool general_options_have_limit(int article_code)
{
    return article_code == 8150 || article_code == 8151 || article_code == 8372;
}

std::array<bool, 6> general_option_boxes(int32_t value, int article_code)
{
    std::array<bool, 6> boxes{};
    if (value < 0 || value == kNoValue)
        return boxes;
    const int top = general_option_fill_top_box(article_code);
    for (int i = 0; i <= top; ++i)
        boxes[static_cast<size_t>(i)] = (value & kGeneralOptionTags[static_cast<size_t>(i)]) != 0;
    return boxes;
}
