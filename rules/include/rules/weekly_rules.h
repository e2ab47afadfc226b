// The weekly rules: driving in this week and the last two, the time left before the weekly rest
// must begin, and the weekly rests of the last three calendar weeks with the compensation still owed
// for reduced ones. Weeks are the 10080-minute weeks counted from game minute 0.
#pragma once

#include <cstdint>

#include "rules/activity_journal.h"

namespace hourwatch {

// The weekly rests credited to one calendar week.
struct WeekRestSummary {
    int32_t regular_rests;     // 1 when a regular weekly rest (2700 minutes or more) is credited, else 0
    int32_t reduced_rest;      // 1 when a reduced weekly rest is credited and no regular one after it
    int32_t compensation_due;  // minutes still owed for the reduced weekly rest; 0 when nothing is owed

    friend bool operator==(const WeekRestSummary&, const WeekRestSummary&) = default;
};

constexpr int week_rest_weeks = 3;  // this week, last week, the week before last

// Minutes of driving from the first minute of the week weeks_back (0 or 1) weeks before the week of
// t, up to t. Activities are clipped at that first minute.
int32_t week_drive_time(const Journal& journal, int32_t t, int32_t weeks_back);

// The weekly rests of minute t into weeks: index 0 this week, 1 last week, 2 the week before last.
// A weekly rest that spans the boundary of two weeks (it began before the newer week's first
// minute) is credited once: to the older week when it lacks one, else to the newer.
void week_rest_summaries(const Journal& journal, int32_t t, WeekRestSummary (&weeks)[week_rest_weeks]);

// Minutes left before the weekly rest must begin; 0 or more.
int32_t weekly_rest_time_left(const Journal& journal, int32_t t);
// The same, given week_drive_time(t, 0) and week_drive_time(t, 1).
int32_t weekly_rest_time_left(const Journal& journal, int32_t t, int32_t this_week, int32_t two_weeks);

}  // namespace hourwatch
