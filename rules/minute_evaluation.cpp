// One game minute's evaluation. The rules take the figures they share from each other here, and
// the journal's index is built once for every lookup that bisects.
#include "rules/minute_evaluation.h"

#include <algorithm>

#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rest_left.h"
#include "rules/rule_limits.h"
#include "rules/us_rule_limits.h"

namespace hourwatch {

// Evaluates under eu_rule_choice. The US figures are still worked out; the rule set only decides
// which figures next_stop and the violations follow.
MinuteEvaluation evaluate_minute(const Journal& journal, int32_t t)
{
    return evaluate_minute(journal, t, eu_rule_choice);
}

MinuteEvaluation evaluate_minute(const Journal& journal, int32_t t, RuleChoice choice)
{
    // Built once here, so the entry in force, daily_rest_before and reduced_rest_count each bisect
    // it instead of walking the journal.
    JournalIndex index;
    build_journal_index(journal, index);

    MinuteEvaluation e{};
    e.minute = t;
    // Before the oldest entry, the beginning is in force: it shows as an empty slot.
    const int32_t c = journal_index_at(index, t);
    e.current_activity = is_beginning(journal, c) ? JournalEntry{} : journal[c];
    e.daily_drive_time = daily_drive_time(journal, t);
    e.daily_rest_before = daily_rest_before(journal, index, t);
    e.extended_day_count = extended_day_count(journal, t);
    e.reduced_rest_count = reduced_rest_count(journal, index, t);
    e.week_drive_time[0] = week_drive_time(journal, t, 0);
    e.week_drive_time[1] = week_drive_time(journal, t, 1);
    e.break_time_left = break_time_left(journal, t);
    // The order matters: each of these takes figures set on the lines above, and rest_left reads e
    // itself, so none may move ahead of what it reads.
    e.daily_rest_time_left = daily_rest_time_left(journal, t, e.extended_day_count, e.reduced_rest_count);
    e.weekly_rest_time_left = weekly_rest_time_left(journal, t, e.week_drive_time[0], e.week_drive_time[1]);
    week_rest_summaries(journal, t, e.week_rests);
    const RestLeft left = rest_left(journal, e);
    e.break_rest_left = left.break_rest;
    e.daily_rest_left = left.daily;
    e.weekly_rest_left = left.weekly;
    e.rules = choice.rules;
    // Any cycle other than 60 is stored as the 70-hour default (65 becomes 70), matching how
    // us_cycle_window_start reads it.
    e.us_cycle_hours = choice.us_cycle_hours == us_cycle_hours_short ? us_cycle_hours_short : us_cycle_hours_default;
    e.us = us_figures(journal, t, e.us_cycle_hours);
    // Last, because it reads only fields of e that are already set.
    derive_figures(e);
    return e;
}

void derive_figures(MinuteEvaluation& e)
{
    const int32_t t = e.minute;
    // The differences below are of small counts and limits; they wrap like the minutes do, so a
    // hand-edited journal cannot make them overflow.
    const int32_t nearest = e.rules == RuleSet::us
                                ? us_nearest_limit(e.us)
                                : std::min({e.break_time_left, e.daily_rest_time_left, e.weekly_rest_time_left});
    // The limit that runs out first under the rules in force. For example, EU at t = 1000 with
    // 120, 300 and 900 minutes left gives 1120.
    e.next_stop = minutes_plus(t, nearest);
    // If break_time_left is 200, then 270 - 200 = 70 minutes have been driven since the last
    // break.
    e.driving_since_break = minutes_between(driving_before_break, e.break_time_left);
    e.extended_days_left = minutes_between(extended_days_per_week, e.extended_day_count);
    e.reduced_daily_rests_left = minutes_between(reduced_daily_rests_allowed, e.reduced_rest_count);
    e.reduced_weekly_rests_left = minutes_between(reduced_weekly_rests_allowed, e.week_rests[0].reduced_rest);
    e.break_rest_end = minutes_plus(t, e.break_rest_left);
    e.daily_rest_end = minutes_plus(t, e.daily_rest_left);
    e.weekly_rest_end = minutes_plus(t, e.weekly_rest_left);
    e.us_break_rest_end = minutes_plus(t, e.us.break_rest_left);
    e.us_reset_rest_end = minutes_plus(t, e.us.reset_rest_left);
    e.us_restart_rest_end = minutes_plus(t, e.us.restart_rest_left);
    e.activity_minutes = minutes_between(t, e.current_activity.start_time);
}

// us_break leaves the switch and falls to the final return, which also answers any value not
// listed.
int32_t limit_left(const MinuteEvaluation& evaluation, Limit limit)
{
    switch (limit) {
    case Limit::weekly_rest: return evaluation.weekly_rest_time_left;
    case Limit::daily_rest: return evaluation.daily_rest_time_left;
    case Limit::break_time: return evaluation.break_time_left;
    case Limit::us_cycle: return evaluation.us.cycle_left;
    case Limit::us_shift: return evaluation.us.shift_left;
    case Limit::us_driving: return evaluation.us.driving_left;
    case Limit::us_break: break;
    }
    return evaluation.us.break_left;
}

MinuteViolations violations_of(const MinuteEvaluation& evaluation, bool driving)
{
    // Indexed by the Limit's value. A limit counts only when its row belongs to the rule set in
    // force and its figure is 0 or below, so EU rows never flag under US rules and US rows never
    // flag under EU rules.
    bool at_limit[limit_count] = {};
    for (const LimitWords& words : limit_table) {
        at_limit[static_cast<int>(words.limit)] =
            words.rules == evaluation.rules && limit_left(evaluation, words.limit) <= 0;
    }
    return violations_at_limits(at_limit, driving);
}

}  // namespace hourwatch
