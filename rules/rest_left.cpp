// How much longer to rest. Each figure is the first minute at which a rule, evaluated over a Rest
// that goes on, gives its full value. The rules change their answer only where the Rest crosses
// one of their limits (or, for the break, where the day they look back over passes the start of
// an entry), so only those minutes are tried, and most of the time none need to be.
#include "rules/rest_left.h"

#include <algorithm>
#include <optional>

#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"

namespace hourwatch {

namespace {

// The journal as it would stand if the driver rested on from minute t: the entries that begin after
// t dropped (the report may ask about an earlier minute), and while driving a Rest from t on.
Journal resting_from(const Journal& journal, int32_t t)
{
    Journal resting = journal;
    rewind_journal(resting, t);
    if (!is_rest_entry(resting, 0)) {
        record_activity(resting, t, activity_rest);
    }
    return resting;
}

// Whether journal is already that: the plugin's journal while resting.
bool rests_on_from(const Journal& journal, int32_t t)
{
    return journal[0].start_time <= t && journal[0].type == activity_rest;
}

// Whether entry i, which lasted length minutes, counts as driving that went before the Rest: a
// Drive recorded in the very minute the Rest begins lasted no minute, and a Rest that joins the
// beginning lasted without limit.
bool drove_before_rest(const Journal& journal, int32_t i, int32_t length)
{
    return length > 0 && counts_as_driving(journal, i, length) && !joins_beginning(journal, i);
}

// The break, when driving went just before a Rest of elapsed minutes at t that has not completed
// it: entry newest, which lasted newest_length minutes, drove. That driving stays within the day
// the rule looks back over, so only the Rest itself completes the break: at 30 minutes when a first
// part was taken since the last complete break (the look-back then still holding it), else at 45.
int32_t break_rest_after_driving(const Journal& journal, int32_t t, int32_t elapsed, int32_t newest,
                                 int32_t newest_length)
{
    if (elapsed < break_second_part) {
        const int32_t more = minutes_between(break_second_part, elapsed);
        if (read_break(journal, minutes_plus(t, more), newest, newest_length).first_part) {
            return more;
        }
    }
    return minutes_between(break_needed, elapsed);
}

// The break, with the Rest in force (entry 0) of elapsed minutes at t.
int32_t break_rest_left(const Journal& journal, int32_t t, int32_t elapsed, int32_t left_now)
{
    if (left_now == driving_before_break || elapsed >= break_needed) {
        return 0;
    }
    const int32_t whole_break = minutes_between(break_needed, elapsed);
    const int32_t before_length = entry_duration(journal, 1);
    if (drove_before_rest(journal, 1, before_length)) {
        return break_rest_after_driving(journal, t, elapsed, 1, before_length);
    }
    // Otherwise try where the answer can change: the Rest reaching a part of a break, and the day
    // looked back over passing the start of an entry.
    int32_t tries[2 + journal_size];
    int count = 0;
    for (const int32_t part : {break_first_part, break_second_part}) {
        if (part > elapsed) {
            tries[count++] = minutes_between(part, elapsed);
        }
    }
    for (int32_t i = 0; !is_beginning(journal, i); ++i) {
        const int64_t passes = int64_t{journal[i].start_time} + minutes_per_day - t;
        if (passes > 0 && passes < whole_break) {
            tries[count++] = static_cast<int32_t>(passes);
        }
    }
    std::sort(tries, tries + count);
    for (int k = 0; k < count; ++k) {
        if (break_time_left(journal, minutes_plus(t, tries[k])) == driving_before_break) {
            return tries[k];
        }
    }
    return whole_break;
}

// The daily rest, with the Rest in force of elapsed minutes at t; extended_days and reduced_rests
// of minute t, which stay as they are while the Rest is shorter than a weekly rest (the daily rule
// returns its limit as soon as the rest is complete, whatever the count of extended days).
int32_t daily_rest_left(const Journal& journal, int32_t t, int32_t elapsed, int32_t extended_days,
                        int32_t reduced_rests)
{
    const int32_t limit = daily_driving_limit_in_force(extended_days);
    const auto complete_after = [&](int32_t more) {
        return daily_rest_time_left(journal, minutes_plus(t, more), extended_days, reduced_rests) == limit;
    };
    if (elapsed >= regular_daily_rest || complete_after(0)) {
        return 0;
    }
    for (const int32_t part : {break_first_part, reduced_daily_rest}) {
        // The first: below a reduced daily rest, the rule gives its limit only for a duty period
        // without driving; once the Rest no longer counts as driving that shows, and later the
        // answer only falls. The second: a reduced daily rest completes it while reduced rests are
        // left, or as the second part of a split rest.
        const int32_t more = minutes_between(part, elapsed);
        if (elapsed < part && complete_after(more)) {
            return more;
        }
    }
    return minutes_between(regular_daily_rest, elapsed);  // a regular daily rest always does
}

// The weekly rest: a reduced one while this week may still take it, else a regular one. Once the
// Rest has reached a reduced weekly rest it is credited to the week, so whether one was allowed is
// asked of the minute before.
int32_t weekly_rest_left(const Journal& journal, int32_t elapsed, const WeekRestSummary& this_week)
{
    bool reduced_allowed = this_week.reduced_rest == 0;
    if (elapsed >= reduced_weekly_rest) {
        WeekRestSummary weeks[week_rest_weeks];
        week_rest_summaries(journal, minutes_plus(journal[0].start_time, reduced_weekly_rest - 1), weeks);
        reduced_allowed = weeks[0].reduced_rest == 0;
    }
    const int32_t needed = reduced_allowed ? reduced_weekly_rest : regular_weekly_rest;
    return std::max(minutes_between(needed, elapsed), 0);
}

// Whether the duty period in force at t holds, before the Rest in force (or the Drive in force, the
// Rest then beginning at t), a Rest of at least split_rest_first_part: the daily rule then adds it to
// a reduced daily rest that follows, which makes a split daily rest.
bool has_first_part_of_split_rest(const Journal& journal, bool resting)
{
    // The duty period as the daily rule takes it, from the entry before the Rest in force back to the
    // Drive that opened it, or to the beginning.
    const int32_t first = resting ? 1 : 0;
    const int32_t opening = walk_to_period_start(journal, first, reduced_daily_rest);
    for (int32_t i = std::max(first, 1); i <= opening && !is_beginning(journal, i); ++i) {
        if (is_rest_entry(journal, i) && entry_duration(journal, i) >= split_rest_first_part) {
            return true;
        }
    }
    return false;
}

// Every figure over resting, a journal of the driver resting on from t, whose break figure now is
// break_now.
RestLeft rest_left_over(const Journal& resting, int32_t break_now, const MinuteEvaluation& evaluation)
{
    const int32_t t = evaluation.minute;
    const int32_t elapsed = minutes_between(t, resting[0].start_time);
    RestLeft left{};
    left.break_rest = break_rest_left(resting, t, elapsed, break_now);
    left.daily = daily_rest_left(resting, t, elapsed, evaluation.extended_day_count, evaluation.reduced_rest_count);
    left.weekly = weekly_rest_left(resting, elapsed, evaluation.week_rests[0]);
    return left;
}

// Every figure over a journal of the driver resting on from t: the answer for any journal. Only a
// journal that is not that already is copied, and its break figure worked out again.
RestLeft rest_left_in_general(const Journal& journal, const MinuteEvaluation& evaluation)
{
    const int32_t t = evaluation.minute;
    if (rests_on_from(journal, t)) {
        return rest_left_over(journal, evaluation.break_time_left, evaluation);
    }
    const Journal resting = resting_from(journal, t);
    return rest_left_over(resting, break_time_left(resting, t), evaluation);
}

}  // namespace

// The plugin's minute: the activity in force is entry 0 and began by t. The figures follow from
// the minute's evaluation and the entry before the Rest, without a journal of the driver resting
// on; only the rare minute that needs one works out the figure in general.
RestLeft rest_left(const Journal& journal, const MinuteEvaluation& evaluation)
{
    const int32_t t = evaluation.minute;
    // The beginning, and a Rest that joins it, complete every rest.
    if (rests_without_limit(journal, journal_index_at(journal, t))) {
        return {};
    }
    const JournalEntry& head = journal[0];
    const bool resting = head.type == activity_rest;
    if (head.start_time > t || !(resting || head.type == activity_drive)) {
        return rest_left_in_general(journal, evaluation);
    }
    // While driving the Rest would begin at t, and the Drive in force is the entry before it; its
    // answers now are those of the Drive (a Rest of no minutes counts as no driving).
    const int32_t elapsed = resting ? minutes_between(t, head.start_time) : 0;
    const int32_t before = resting ? 1 : 0;
    const int32_t before_length = resting ? entry_duration(journal, 1) : minutes_between(t, head.start_time);
    const bool drove_before = drove_before_rest(journal, before, before_length);
    std::optional<RestLeft> general;
    const auto in_general = [&] {
        if (!general) {
            general = rest_left_in_general(journal, evaluation);
        }
        return *general;
    };

    RestLeft left{};
    if (evaluation.break_time_left == driving_before_break || elapsed >= break_needed) {
        left.break_rest = 0;
    } else if (drove_before) {
        left.break_rest = break_rest_after_driving(journal, t, elapsed, before, before_length);
    } else {
        left.break_rest = in_general().break_rest;
    }

    const int32_t limit = daily_driving_limit_in_force(evaluation.extended_day_count);
    // Driving left in the duty period once the Rest no longer counts as driving.
    const int32_t other_driving =
        minutes_between(evaluation.daily_drive_time, resting && elapsed < break_first_part ? elapsed : 0);
    if (elapsed >= regular_daily_rest || (resting && evaluation.daily_rest_time_left == limit)) {
        left.daily = 0;
    } else if (!drove_before || (elapsed < break_first_part && other_driving <= 0)) {
        left.daily = in_general().daily;  // a duty period without driving: see daily_rest_left
    } else if (elapsed < reduced_daily_rest && evaluation.reduced_rest_count < reduced_daily_rests_allowed) {
        left.daily = minutes_between(reduced_daily_rest, elapsed);
    } else if (elapsed < reduced_daily_rest) {
        // No reduced rest left: a reduced one completes the daily rest only as the second part of
        // a split one, after a first part earlier in the duty period.
        left.daily = minutes_between(
            has_first_part_of_split_rest(journal, resting) ? reduced_daily_rest : regular_daily_rest, elapsed);
    } else {
        left.daily = minutes_between(regular_daily_rest, elapsed);
    }

    left.weekly = weekly_rest_left(journal, elapsed, evaluation.week_rests[0]);
    return left;
}

}  // namespace hourwatch
