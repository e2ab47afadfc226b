// The texts of minutes and counts. Division only: no value overflows.
#include "value_text.h"

#include <cstdio>

namespace hourwatch {

static const char* const weekday_codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

ValueText format_day_clock(int32_t m)
{
    // No product below can overflow: |hours| * 60 <= |m| and |days| * 24 <= |hours|.
    const int32_t hours = m / 60;
    const int32_t days = hours / 24;
    const int32_t hour_of_day = hours - days * 24;
    const int32_t minute_of_hour = m - hours * 60;
    const int32_t weekday = days % 7;
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%s %.2d:%.2d", weekday >= 0 ? weekday_codes[weekday] : "--",
                  static_cast<int>(hour_of_day), static_cast<int>(minute_of_hour));
    return result;
}

ValueText format_duration(int32_t minutes)
{
    const int32_t hours = minutes / 60;
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%.2d:%.2d", static_cast<int>(hours),
                  static_cast<int>(minutes - hours * 60));
    return result;
}

ValueText format_number(int32_t number)
{
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%d", static_cast<int>(number));
    return result;
}

}  // namespace hourwatch
