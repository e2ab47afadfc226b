// The texts of minutes and counts that the status lines, the report and the viewer show: day clocks,
// durations and whole numbers, each in a short fixed buffer.
#pragma once

#include <cstdint>

namespace hourwatch {

// A short text of a value: a day clock, a duration or a whole number (at most 15 characters).
constexpr int value_text_size = 16;

struct ValueText {
    char text[value_text_size];
};

// The day clock of game minute m: weekday code and time of day, "tu 09:15". Minute 0 is a Monday
// 00:00. Before it the fields turn negative, and a day before day 0 gives the weekday "--" unless
// it lies a whole number of weeks back: -1500 gives "-- -01:00", -1 gives "mo 00:-01".
ValueText format_day_clock(int32_t m);

// Hours and minutes, "%.2d:%.2d" with truncating division: 270 gives "04:30", -75 "-01:-15".
ValueText format_duration(int32_t minutes);

// Hours and minutes as the windows and the report's words write them, the hours as many as there
// are: 266 gives "4:26", 7385 "123:05", -5 "-0:05".
ValueText format_hours_minutes(int32_t minutes);

// A limit passed, on every surface but the game's status lines: "overdue by 0:27".
struct OverdueText {
    char text[value_text_size + 12];
};
OverdueText format_overdue(int32_t minutes);

// A whole number, "%d".
ValueText format_number(int32_t number);

// The day number of game minute m (day 0 holds minute 0), truncating.
constexpr int32_t day_number(int32_t m)
{
    return m / 60 / 24;
}

}  // namespace hourwatch
