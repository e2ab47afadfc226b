// One game minute's evaluation. The rules take the figures they share from each other here, and
// the journal's index is built once for every lookup that bisects.
#include "minute_evaluation.h"

#include "daily_rules.h"
#include "journal.h"
#include "rest_left.h"

namespace hourwatch {

MinuteEvaluation evaluate_minute(int32_t t)
{
    JournalIndex index;
    build_journal_index(index);

    MinuteEvaluation e{};
    e.minute = t;
    e.current_activity = journal_entry(journal_index_at(index, t));
    e.daily_drive_time = daily_drive_time(t);
    e.daily_rest_before = daily_rest_before(index, t);
    e.extended_day_count = extended_day_count(t);
    e.reduced_rest_count = reduced_rest_count(index, t);
    e.week_drive_time[0] = week_drive_time(t, 0);
    e.week_drive_time[1] = week_drive_time(t, 1);
    e.break_time_left = break_time_left(t);
    e.daily_rest_time_left = daily_rest_time_left(t, e.extended_day_count, e.reduced_rest_count);
    e.weekly_rest_time_left = weekly_rest_time_left(t, e.week_drive_time[0], e.week_drive_time[1]);
    week_rest_summaries(t, e.week_rests);
    const RestLeft left = rest_left(e);
    e.pause_rest_left = left.pause;
    e.daily_rest_left = left.daily;
    e.weekly_rest_left = left.weekly;
    return e;
}

MinuteViolations violations_of(const MinuteEvaluation& evaluation, bool driving)
{
    MinuteViolations violations{};
    violations.weekly_rest = driving && evaluation.weekly_rest_time_left <= 0;
    violations.daily_rest = driving && evaluation.daily_rest_time_left <= 0;
    violations.pause = driving && !violations.daily_rest && evaluation.break_time_left <= 0;
    return violations;
}

}  // namespace hourwatch
