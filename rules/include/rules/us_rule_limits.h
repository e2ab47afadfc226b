// The limits of the US hours-of-service rules for a property-carrying driver, in game minutes,
// each named once. The US rules, the status stage and the report take their limits from here.
#pragma once

#include <cstdint>

namespace hourwatch {

// The four clocks.
constexpr int32_t us_driving_limit = 660;          // driving after a 10-hour reset
constexpr int32_t us_shift_window = 840;           // from the first Drive after a reset, driving or not
constexpr int32_t us_driving_before_break = 480;   // driving before a 30-minute break is due
constexpr int32_t us_cycle_limit_70_hours = 4200;  // driving in 8 days
constexpr int32_t us_cycle_limit_60_hours = 3600;  // driving in 7 days
constexpr int32_t us_cycle_days_70_hours = 8;      // today and the 7 days before
constexpr int32_t us_cycle_days_60_hours = 7;      // today and the 6 days before

// The off-duty periods that reset a clock.
constexpr int32_t us_break_rest = 30;      // resets the break clock
constexpr int32_t us_reset_rest = 600;     // 10 hours: resets the driving and the shift clocks
constexpr int32_t us_restart_rest = 2040;  // 34 hours: restarts the cycle

// The cycles a player may choose, in hours: the first is the default.
constexpr int32_t us_cycle_hours_default = 70;
constexpr int32_t us_cycle_hours_short = 60;

}  // namespace hourwatch
