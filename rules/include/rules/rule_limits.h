// The limits of the drivers'-hours rules, in game minutes or counts, each named once. The rules,
// the journal lookups, the status stage and the report take their limits from here.
#pragma once

#include <cstdint>

namespace hourwatch {

// Breaks.
constexpr int32_t driving_before_break = 270;  // driving allowed before a break is due
constexpr int32_t break_first_part = 15;       // a Rest this long can open a split break; shorter counts as driving
constexpr int32_t break_second_part = 30;      // a Rest this long counts toward the break and ends a split one
constexpr int32_t break_needed = 45;           // the whole break, in one Rest or in parts

// Daily rests.
constexpr int32_t reduced_daily_rest = 540;      // the shortest daily rest; a Rest this long ends a duty period
constexpr int32_t regular_daily_rest = 660;      // a daily rest that is not reduced
constexpr int32_t split_rest_first_part = 180;   // the first part of a split daily rest
constexpr int32_t split_daily_rest_total = 720;  // both parts of a split daily rest together

// Daily driving.
constexpr int32_t daily_driving_limit = 600;   // driving per duty period while extended days are left
constexpr int32_t extended_day_driving = 540;  // a duty period that drove more than this was an extended day
constexpr int32_t daily_driving_limit_after_extended_days = 540;  // once the extended days of the week are used
constexpr int32_t extended_days_per_week = 2;                     // extended days allowed in a week
constexpr int32_t reduced_daily_rests_allowed = 3;                // reduced daily rests between two weekly rests
constexpr int32_t rest_before_first_period = 2880;  // the daily rest credited when no earlier duty period is on record

// Weekly rests and weekly driving.
constexpr int32_t reduced_weekly_rest = 1440;  // the shortest weekly rest; a Rest this long opens a weekly stretch
constexpr int32_t regular_weekly_rest = 2700;  // a weekly rest that is not reduced
constexpr int32_t reduced_weekly_rests_allowed = 1;  // reduced weekly rests a week may take
constexpr int32_t weekly_driving_limit = 3360;       // driving in one week
constexpr int32_t two_week_driving_limit = 5400;     // driving in this week and the last together
constexpr int32_t longest_weekly_stretch = 8640;     // six days: the longest time from a weekly rest to the next

}  // namespace hourwatch
