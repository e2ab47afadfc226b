// One game minute's evaluation: every figure of the drivers'-hours rules that the violations, the
// status lines and the report use, worked out once from the journal alone.
#pragma once

#include <cstdint>

#include "plugin_state.h"
#include "weekly_rules.h"

namespace hourwatch {

struct MinuteEvaluation {
    int32_t minute;                               // the game minute evaluated
    JournalEntry current_activity;                // the journal entry in force at minute
    int32_t break_time_left;                      // driving left before a break; 0 or more
    int32_t daily_rest_time_left;                 // minutes left before the daily rest must begin; 0 or more
    int32_t weekly_rest_time_left;                // minutes left before the weekly rest must begin; 0 or more
    int32_t daily_drive_time;                     // driving in the duty period in force
    int32_t daily_rest_before;                    // daily rest credited to the duty period in force
    int32_t extended_day_count;                   // extended days this week
    int32_t reduced_rest_count;                   // reduced daily rests since the last weekly rest
    int32_t week_drive_time[2];                   // driving this week; this week and last week together
    WeekRestSummary week_rests[week_rest_weeks];  // this week, last week, the week before last
    int32_t pause_rest_left;                      // further rest until the break is complete; 0 when it is
    int32_t daily_rest_left;                      // further rest until the daily rest is complete; 0 when it is
    int32_t weekly_rest_left;                     // further rest until the weekly rest is complete; 0 when it is
};

// Where the driver stands at game minute t, from state.journal.
MinuteEvaluation evaluate_minute(int32_t t);

// The violations a minute reports: while driving, a limit reached. The daily rest's takes the
// place of the break's.
struct MinuteViolations {
    bool weekly_rest;
    bool daily_rest;
    bool pause;  // the break
};
MinuteViolations violations_of(const MinuteEvaluation& evaluation, bool driving);

}  // namespace hourwatch
