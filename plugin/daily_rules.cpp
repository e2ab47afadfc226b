// The break rule and the daily rules. Every sum and difference of minutes goes through the wrapping
// helpers, and every index stays within the journal, whatever a hand-edited file holds.
#include "daily_rules.h"

#include <algorithm>

#include "journal.h"
#include "minute_math.h"
#include "rule_limits.h"

namespace hourwatch {

namespace {

// Adds a Rest of d minutes, met walking back through a duty period, to the daily rest it makes:
// 660 or more counts whole; 540 to 659 counts and is a long part; 180 to 539 counts once exactly
// one long part has been met (the first part of a split rest, which comes before the long one).
void add_daily_rest_part(int32_t d, int32_t& rest, int32_t& long_parts)
{
    if (d >= regular_daily_rest) {
        rest = minutes_plus(rest, d);
    } else if (d >= reduced_daily_rest) {
        rest = minutes_plus(rest, d);
        ++long_parts;
    } else if (d >= split_rest_first_part && long_parts == 1) {
        rest = minutes_plus(rest, d);
    }
}

// max(value, 0): the limits never go negative.
int32_t at_least_zero(int32_t value)
{
    return std::max(value, 0);
}

}  // namespace

int32_t daily_drive_time(const Journal& journal, int32_t t)
{
    const int32_t c = journal_index_at(journal, t);
    const int32_t elapsed = minutes_between(t, journal[c].start_time);
    int32_t total = counts_as_driving(journal, c, elapsed) ? elapsed : 0;

    // Up to and including the Rest that opened the duty period, which is never a short stop in a
    // journal the plugin writes (only a hand-edited one can make it count).
    const int32_t p = period_start_index(journal, t);
    for (int32_t k = c + 1; k <= p + 1; ++k) {
        if (journal[k].start_time == 0) {
            break;
        }
        const int32_t d = entry_duration(journal, k);
        if (counts_as_driving(journal, k, d)) {
            total = minutes_plus(total, d);
        }
    }
    return total;
}

int32_t daily_rest_before(const Journal& journal, const JournalIndex& index, int32_t t)
{
    const int32_t a = period_start_index(journal, index, t);
    const int32_t b = period_start_index(journal, index, minutes_between(journal[a].start_time, 1));
    if (journal[b].start_time == 0 || t == 0) {
        return rest_before_first_period;
    }
    if (a >= b) {
        return 0;
    }
    // The opening Rest (a + 1) and, further back, the rests of the previous duty period: a split
    // daily rest adds their parts of 180 minutes or more to an opening Rest of 540 to 659.
    int32_t sum = 0;
    int32_t long_parts = 0;
    for (int32_t i = a + 1; i < b; ++i) {
        if (is_rest_entry(journal, i)) {
            add_daily_rest_part(entry_duration(journal, i), sum, long_parts);
        }
    }
    return sum;
}

int32_t daily_rest_before(const Journal& journal, int32_t t)
{
    JournalIndex index;
    build_journal_index(journal, index);
    return daily_rest_before(journal, index, t);
}

int32_t extended_day_count(const Journal& journal, int32_t t)
{
    const int32_t week_first_index = journal_index_at(journal, week_start(t));
    int32_t count = 0;
    // r: the Rest that closed a duty period, starting with the one that opened the period in force.
    int32_t r = period_entry_count(journal, t, reduced_daily_rest);
    while (r < week_first_index) {
        const int32_t s = journal[r].start_time;
        if (s < 1) {
            break;
        }
        if (daily_drive_time(journal, s) >= extended_day_driving) {
            ++count;
        }
        const int32_t next = period_entry_count(journal, journal[r + 1].start_time, reduced_daily_rest);
        // Starts out of order (a hand-edited file) could lead back to a place already visited.
        if (next <= r) {
            break;
        }
        r = next;
    }
    return count;
}

int32_t reduced_rest_count(const Journal& journal, int32_t t)
{
    JournalIndex index;
    build_journal_index(journal, index);
    return reduced_rest_count(journal, index, t);
}

// Each duty period looks up its start three times: by bisection rather than from the head of the
// journal, or a full journal of short duty periods costs some 190,000 steps.
int32_t reduced_rest_count(const Journal& journal, const JournalIndex& index, int32_t t)
{
    int32_t p = period_start_index(journal, index, t);
    const int32_t bound = period_entry_count(journal, t, reduced_weekly_rest);
    if (p >= bound) {
        return 0;
    }
    int32_t count = 0;
    for (;;) {
        const int32_t s = journal[p].start_time;
        if (daily_rest_before(journal, index, s) < regular_daily_rest) {
            ++count;
        }
        const int32_t previous = period_start_index(journal, index, minutes_between(s, 1));
        // The lookups reach no further back than index 498: stop when they no longer move.
        if (previous >= bound || previous <= p) {
            break;
        }
        p = previous;
    }
    return count;
}

int32_t break_time_left(const Journal& journal, int32_t t)
{
    const int32_t c = journal_index_at(journal, t);
    const int32_t h = journal_index_at(journal, minutes_between(t, minutes_per_day));
    int32_t d = minutes_between(t, journal[c].start_time);
    int32_t drive = 0;
    int32_t break_total = 0;
    bool split = false;  // a Rest of 30 minutes or more has been met, so older parts of 15 count
    int32_t result = 0;
    for (int32_t i = c; i <= h; ++i) {
        if (counts_as_driving(journal, i, d)) {
            drive = minutes_plus(drive, d);
        }
        if (is_rest_entry(journal, i)) {
            if (d >= break_second_part) {
                split = true;
                break_total = minutes_plus(break_total, d);
            } else if (d >= break_first_part && split) {
                break_total = minutes_plus(break_total, d);
            }
        }
        result = at_least_zero(minutes_between(driving_before_break, drive));
        if (break_total >= break_needed) {
            break;
        }
        d = entry_duration(journal, i + 1);
    }
    return result;
}

int32_t daily_driving_limit_in_force(int32_t extended_days)
{
    return extended_days < extended_days_per_week ? daily_driving_limit : daily_driving_limit_after_extended_days;
}

int32_t daily_rest_time_left(const Journal& journal, int32_t t)
{
    return daily_rest_time_left(journal, t, extended_day_count(journal, t), reduced_rest_count(journal, t));
}

int32_t daily_rest_time_left(const Journal& journal, int32_t t, int32_t extended_days, int32_t reduced_rests)
{
    const int32_t c = journal_index_at(journal, t);
    const int32_t p = period_start_index(journal, t);
    const int32_t limit = daily_driving_limit_in_force(extended_days);
    const auto reduced_rests_left = [reduced_rests] { return reduced_rests < reduced_daily_rests_allowed; };

    int32_t d = minutes_between(t, journal[c].start_time);
    int32_t drive = 0;
    int32_t rest = 0;
    int32_t long_parts = 0;
    int32_t left = 0;
    for (int32_t i = c; i <= p; ++i) {
        if (counts_as_driving(journal, i, d)) {
            drive = minutes_plus(drive, d);
        }
        if (is_rest_entry(journal, i)) {
            add_daily_rest_part(d, rest, long_parts);
        }
        left = at_least_zero(minutes_between(limit, drive));
        // The Rest in progress already completes the daily rest.
        if ((long_parts == 0 && rest >= regular_daily_rest) || (long_parts != 0 && rest >= split_daily_rest_total)) {
            return limit;
        }
        if (rest >= reduced_daily_rest && reduced_rests_left()) {
            return limit;
        }
        d = entry_duration(journal, i + 1);
    }

    // The daily rest still needed: 540 after the first part of a split rest or while reduced rests
    // are left, else 660.
    int32_t required = regular_daily_rest;
    if (is_drive_entry(journal, c) &&
        journal[period_entry_count(journal, t, split_rest_first_part)].start_time >= journal[p].start_time) {
        required = reduced_daily_rest;
    } else if (reduced_rests_left()) {
        required = reduced_daily_rest;
    }
    // Minutes until the latest start of a daily rest that still ends within 1440 minutes of the
    // duty period's start.
    int32_t until_rest =
        minutes_between(minutes_between(minutes_plus(journal[p].start_time, minutes_per_day), required), t);
    if (period_entry_count(journal, t, reduced_daily_rest) == c) {
        until_rest = 0;
    }
    if (until_rest < 0) {
        return 0;
    }
    return std::min(left, until_rest);
}

}  // namespace hourwatch
