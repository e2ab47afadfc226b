// One game minute's evaluation: every figure of the drivers'-hours rules that the violations, the
// status lines, the status file and the report use, worked out once from a journal alone. The
// readers print these figures; they work out none of their own.
#pragma once

#include <cstdint>

#include "rules/activity_journal.h"
#include "rules/limits.h"
#include "rules/rule_set.h"
#include "rules/us_rule_limits.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

namespace hourwatch {

struct MinuteEvaluation {
    int32_t minute;                               // the game minute evaluated
    JournalEntry current_activity;                // the journal entry in force at minute
    int32_t activity_minutes;                     // how long the activity in force has lasted at minute
    int32_t break_time_left;                      // driving left before a break; 0 or more
    int32_t daily_rest_time_left;                 // minutes left before the daily rest must begin; 0 or more
    int32_t weekly_rest_time_left;                // minutes left before the weekly rest must begin; 0 or more
    int32_t next_stop;                            // the minute the nearest limit of the rule set runs out: of
                                                  // these three, or of the four US clocks
    int32_t driving_since_break;                  // driving that counts against the break
    int32_t daily_drive_time;                     // driving in the duty period in force
    int32_t daily_rest_before;                    // daily rest credited to the duty period in force
    int32_t extended_day_count;                   // extended days this week
    int32_t extended_days_left;                   // extended days this week may still take
    int32_t reduced_rest_count;                   // reduced daily rests since the last weekly rest
    int32_t reduced_daily_rests_left;             // reduced daily rests still allowed before the next weekly rest
    int32_t week_drive_time[2];                   // driving this week; this week and last week together
    WeekRestSummary week_rests[week_rest_weeks];  // this week, last week, the week before last
    int32_t reduced_weekly_rests_left;            // reduced weekly rests this week may still take
    int32_t break_rest_left;                      // further rest until the break is complete; 0 when it is
    int32_t daily_rest_left;                      // further rest until the daily rest is complete; 0 when it is
    int32_t weekly_rest_left;                     // further rest until the weekly rest is complete; 0 when it is
    int32_t break_rest_end;                       // the minute the break is complete, resting from minute on
    int32_t daily_rest_end;                       // the minute the daily rest is complete, resting from minute on
    int32_t weekly_rest_end;                      // the minute the weekly rest is complete, resting from minute on
    RuleSet rules;                                // the rule set whose violations and warnings the minute reports
    int32_t us_cycle_hours;                       // the US cycle: 70 or 60
    UsFigures us;                                 // the US clocks and rest-left figures, under either rule set
    int32_t us_break_rest_end;                    // the minute the US 30-minute break is complete, resting on
    int32_t us_reset_rest_end;                    // the minute the 10-hour reset is complete
    int32_t us_restart_rest_end;                  // the minute the 34-hour restart is complete
};

// The EU rules, with the US cycle's default for the US figures they carry too.
constexpr RuleChoice eu_rule_choice{RuleSet::eu, us_cycle_hours_default};

// Where the driver stands at game minute t, from journal alone, under the rule set of choice (the
// EU rules when none is given). Both rule sets' figures are worked out: a template may show either.
MinuteEvaluation evaluate_minute(const Journal& journal, int32_t t);
MinuteEvaluation evaluate_minute(const Journal& journal, int32_t t, RuleChoice choice);

// Works out the derived figures of e (from activity_minutes on in the list above, bar the rules'
// own results) from its minute, its activity and the rules' results.
void derive_figures(MinuteEvaluation& e);

// How long is left before limit runs out at the evaluated minute: the EU figures stop at 0, the US
// clocks go on below it.
int32_t limit_left(const MinuteEvaluation& evaluation, Limit limit);

// The violations a minute reports: while driving, each limit of the rule set in force at 0 or below,
// as the limit table says (under the EU rules the daily rest's takes the place of the break's).
MinuteViolations violations_of(const MinuteEvaluation& evaluation, bool driving);

}  // namespace hourwatch
