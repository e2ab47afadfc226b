// How much longer to rest. Each figure is the first minute at which a rule, evaluated over a Rest
// that goes on, gives its full value. The rules change their answer only where the Rest crosses
// one of their limits (or, for the break, where the day they look back over passes the start of
// an entry), so only those minutes are tried, and most of the time none need to be.
#include "rest_left.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "daily_rules.h"
#include "journal.h"
#include "minute_math.h"
#include "rule_limits.h"

namespace hourwatch {

namespace {

// The journal as it would stand if the driver rested on from minute t: the entries that begin after
// t dropped (the report may ask about an earlier minute), and while driving a Rest from t on. It
// takes the place of the journal while the object lives; the plugin's own journal comes back after.
class RestingJournal {
public:
    explicit RestingJournal(int32_t t)
        : changed_(state.journal[0].start_time > t || state.journal[0].type != activity_rest)
    {
        if (!changed_) {
            return;  // the plugin while resting: the journal is already that
        }
        std::memcpy(kept_, state.journal, sizeof kept_);
        rewind_journal(t);
        if (!is_rest_entry(0)) {
            record_activity(t, activity_rest);
        }
    }
    ~RestingJournal()
    {
        if (changed_) {
            std::memcpy(state.journal, kept_, sizeof kept_);
        }
    }
    RestingJournal(const RestingJournal&) = delete;
    RestingJournal& operator=(const RestingJournal&) = delete;

    bool changed() const { return changed_; }

private:
    bool changed_;
    JournalEntry kept_[journal_size];
};

// Whether entry i, which lasted length minutes, counts toward driving in the break rule.
bool counts_as_driving(int32_t i, int32_t length)
{
    return length > 0 && (is_drive_entry(i) || (is_rest_entry(i) && length < break_first_part));
}

// The break, with the Rest in force (entry 0) of elapsed minutes at t.
int32_t pause_rest_left(int32_t t, int32_t elapsed, int32_t left_now)
{
    if (left_now == driving_before_break || elapsed >= break_needed) {
        return 0;
    }
    const int32_t whole_break = minutes_between(break_needed, elapsed);
    // Driving just before the Rest stays within the day the rule looks back over, and below the
    // whole break nothing ends the look back before it: only the whole break gives full driving.
    if (counts_as_driving(1, entry_duration(1))) {
        return whole_break;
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
    for (int32_t i = 0; i < journal_size - 2; ++i) {
        const int64_t passes = int64_t{journal_entry(i).start_time} + minutes_per_day - t;
        if (passes > 0 && passes < whole_break) {
            tries[count++] = static_cast<int32_t>(passes);
        }
    }
    std::sort(tries, tries + count);
    for (int k = 0; k < count; ++k) {
        if (break_time_left(minutes_plus(t, tries[k])) == driving_before_break) {
            return tries[k];
        }
    }
    return whole_break;
}

// The daily rest, with the Rest in force of elapsed minutes at t; extended_days and reduced_rests
// of minute t, which stay as they are while the Rest is shorter than a weekly rest (the daily rule
// returns its limit as soon as the rest is complete, whatever the count of extended days).
int32_t daily_rest_left(int32_t t, int32_t elapsed, int32_t extended_days, int32_t reduced_rests)
{
    const int32_t limit = daily_driving_limit_in_force(extended_days);
    const auto complete_after = [&](int32_t more) {
        return daily_rest_time_left(minutes_plus(t, more), extended_days, reduced_rests) == limit;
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
int32_t weekly_rest_left(int32_t elapsed, const WeekRestSummary& this_week)
{
    bool reduced_allowed = this_week.reduced_rest == 0;
    if (elapsed >= reduced_weekly_rest) {
        WeekRestSummary weeks[week_rest_weeks];
        week_rest_summaries(minutes_plus(journal_entry(0).start_time, reduced_weekly_rest - 1), weeks);
        reduced_allowed = weeks[0].reduced_rest == 0;
    }
    const int32_t needed = reduced_allowed ? reduced_weekly_rest : regular_weekly_rest;
    return std::max(minutes_between(needed, elapsed), 0);
}

// Whether the duty period in force at t holds, before the Rest in force (or the Drive in force, the
// Rest then beginning at t), a Rest of at least split_rest_first_part: the daily rule then adds it to
// a reduced daily rest that follows, which makes a split daily rest.
bool has_first_part_of_split_rest(bool resting)
{
    // One walk over the duty period, as period_start_index takes it: up to the Drive that follows a
    // Rest of a reduced daily rest or more, or an empty slot (which the daily rule reads as a Rest).
    for (int32_t i = resting ? 1 : 0; i < journal_size - 2; ++i) {
        const JournalEntry& entry = journal_entry(i);
        if (i >= 1 && entry.type == activity_rest && entry_duration(i) >= split_rest_first_part) {
            return true;
        }
        if (entry.start_time == 0) {
            return false;
        }
        if (entry.type == activity_drive && is_rest_entry(i + 1) &&
            minutes_between(entry.start_time, journal_entry(i + 1).start_time) >= reduced_daily_rest) {
            return false;
        }
    }
    return false;
}

// Every figure over a journal of the driver resting on from t: the answer for any journal.
RestLeft rest_left_in_general(const MinuteEvaluation& evaluation)
{
    const int32_t t = evaluation.minute;
    const RestingJournal resting(t);
    const int32_t elapsed = minutes_between(t, journal_entry(0).start_time);
    // Over a journal of its own the break's answer now is worked out again.
    const int32_t break_now = resting.changed() ? break_time_left(t) : evaluation.break_time_left;
    RestLeft left{};
    left.pause = pause_rest_left(t, elapsed, break_now);
    left.daily = daily_rest_left(t, elapsed, evaluation.extended_day_count, evaluation.reduced_rest_count);
    left.weekly = weekly_rest_left(elapsed, evaluation.week_rests[0]);
    return left;
}

}  // namespace

// The plugin's minute: the activity in force is entry 0 and began by t. The figures follow from
// the minute's evaluation and the entry before the Rest, without a journal of the driver resting
// on; only the rare minute that needs one works out the figure in general.
RestLeft rest_left(const MinuteEvaluation& evaluation)
{
    const int32_t t = evaluation.minute;
    const JournalEntry& head = journal_entry(0);
    const bool resting = head.type == activity_rest;
    if (head.start_time > t || !(resting || head.type == activity_drive)) {
        return rest_left_in_general(evaluation);
    }
    // While driving the Rest would begin at t, and the Drive in force is the entry before it; its
    // answers now are those of the Drive (a Rest of no minutes counts as no driving).
    const int32_t elapsed = resting ? minutes_between(t, head.start_time) : 0;
    const int32_t before = resting ? 1 : 0;
    const int32_t before_length = resting ? entry_duration(1) : minutes_between(t, head.start_time);
    const bool drove_before = counts_as_driving(before, before_length);
    std::optional<RestLeft> general;
    const auto in_general = [&] {
        if (!general) {
            general = rest_left_in_general(evaluation);
        }
        return *general;
    };

    RestLeft left{};
    if (evaluation.break_time_left == driving_before_break || elapsed >= break_needed) {
        left.pause = 0;
    } else if (drove_before) {
        left.pause = minutes_between(break_needed, elapsed);  // see pause_rest_left
    } else {
        left.pause = in_general().pause;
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
        left.daily =
            minutes_between(has_first_part_of_split_rest(resting) ? reduced_daily_rest : regular_daily_rest, elapsed);
    } else {
        left.daily = minutes_between(regular_daily_rest, elapsed);
    }

    left.weekly = weekly_rest_left(elapsed, evaluation.week_rests[0]);
    return left;
}

}  // namespace hourwatch
