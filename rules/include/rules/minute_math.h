// Arithmetic on game minutes. Minutes are signed 32-bit values and every sum and difference of them
// is taken modulo 2^32, as the hardware does, so that no journal value, however odd (a hand-edited
// start of INT_MIN, say), is undefined behaviour. Division truncates toward zero, as C++ does.
#pragma once

#include <cstdint>

namespace hourwatch {

constexpr int32_t minutes_per_day = 1440;
constexpr int32_t minutes_per_week = 10080;

// later - earlier, wrapped into the signed 32-bit range.
constexpr int32_t minutes_between(int32_t later, int32_t earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// a + b, wrapped into the signed 32-bit range.
constexpr int32_t minutes_plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The first minute of the game day that holds t: days begin at multiples of 1440, also before
// minute 0 (wrapped within a day of the range's start).
constexpr int32_t day_start(int32_t t)
{
    return minutes_between(t, (t % minutes_per_day + minutes_per_day) % minutes_per_day);
}

// The number of the 10080-minute week that holds t; week 0 begins at game minute 0 (a Monday 00:00).
// Truncating division puts the minutes just before 0 into week 0 as well.
constexpr int32_t week_number(int32_t t)
{
    return t / 60 / 24 / 7;
}

// The first minute of week number week, wrapped (weeks near the ends of the range do not fit).
constexpr int32_t week_first_minute(int32_t week)
{
    return static_cast<int32_t>(static_cast<uint32_t>(week) * static_cast<uint32_t>(minutes_per_week));
}

// The first minute of the week that holds t.
constexpr int32_t week_start(int32_t t)
{
    return week_first_minute(week_number(t));
}

}  // namespace hourwatch
