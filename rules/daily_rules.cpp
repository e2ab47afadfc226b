// The break rule and the daily rules. Every sum and difference of minutes goes through the wrapping
// helpers, and every index stays within the journal, whatever a hand-edited file holds.
#include "rules/daily_rules.h"

#include <algorithm>

#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"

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
    // Up to the Drive that opened the duty period: the Rest or the beginning before it is no driving.
    const int32_t p = period_start_index(journal, t);
    // With no Drive to open the period, it reaches back to the beginning and to the Rest that
    // may join it: neither drives.
    int32_t last = p;
    if (is_beginning(journal, p)) {
        --last;
        if (last >= c && joins_beginning(journal, last)) {
            --last;
        }
    }
    int32_t total = 0;
    for (int32_t k = c; k <= last; ++k) {
        const int32_t length = k == c ? minutes_between(t, journal[c].start_time) : entry_duration(journal, k);
        if (counts_as_driving(journal, k, length)) {
            total = minutes_plus(total, length);
        }
    }
    return total;
}

int32_t daily_rest_before(const Journal& journal, const JournalIndex& index, int32_t t)
{
    // No duty period on record before the one in force: it follows the beginning (or the oldest
    // entry, a Rest that joins it), and the walk to the one before reaches the beginning.
    const int32_t a = period_start_index(journal, index, t);
    if (is_beginning(journal, a)) {
        return rest_before_first_period;
    }
    const int32_t b = period_start_index(journal, index, minutes_between(journal[a].start_time, 1));
    if (is_beginning(journal, b)) {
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
    const int32_t c = journal_index_at(journal, t);
    const int32_t week_first_index = journal_index_at(journal, week_start(t));
    int32_t count = 0;
    // r: the Rest that closed a duty period, starting with the Rest in force when it has lasted a
    // daily rest, else the one that opened the period in force. The walk ends where r has no entry
    // before it (r joins the beginning), or beyond.
    int32_t r = rest_has_lasted(journal, c, t, reduced_daily_rest)
                    ? c
                    : walk_to_period_start(journal, c, reduced_daily_rest) + 1;
    while (r < week_first_index && !is_beginning(journal, r + 1)) {
        const int32_t s = journal[r].start_time;
        if (s < 1) {
            break;
        }
        if (daily_drive_time(journal, s) > extended_day_driving) {
            ++count;
        }
        // The Rest that opened the period r closed, whose last activity is r + 1.
        const int32_t before = journal_index_at(journal, journal[r + 1].start_time);
        const int32_t next = walk_to_period_start(journal, before, reduced_daily_rest) + 1;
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
    const int32_t c = journal_index_at(index, t);
    if (rest_has_lasted(journal, c, t, reduced_weekly_rest)) {
        return 0;
    }
    // The Drive that opened the weekly stretch, or the beginning: no period older than it counts.
    const int32_t bound = walk_to_period_start(journal, c, reduced_weekly_rest);
    int32_t p = period_start_index(journal, index, t);
    if (is_beginning(journal, p) || p > bound) {
        return 0;
    }
    int32_t count = 0;
    for (;;) {
        const int32_t s = journal[p].start_time;
        if (daily_rest_before(journal, index, s) < regular_daily_rest) {
            ++count;
        }
        const int32_t previous = period_start_index(journal, index, minutes_between(s, 1));
        // Out-of-order starts could lead back: stop when the lookups no longer move.
        if (previous > bound || is_beginning(journal, previous) || previous <= p) {
            break;
        }
        p = previous;
    }
    return count;
}

BreakReading read_break(const Journal& journal, int32_t t, int32_t newest, int32_t newest_length)
{
    // Starts out of order (a hand-edited file) could put the look-back's first entry after newest.
    int32_t i = std::max(journal_index_at(journal, minutes_between(t, minutes_per_day)), newest);
    // The beginning, and the oldest entry when it is a Rest, complete a break: the reading starts
    // after them. Only the look-back's oldest end can reach them.
    if (is_beginning(journal, i)) {
        --i;
    }
    if (i >= newest && joins_beginning(journal, i)) {
        --i;
    }
    BreakReading reading{0, false};
    for (; i >= newest; --i) {
        const int32_t length = i == newest ? newest_length : entry_duration(journal, i);
        if (counts_as_driving(journal, i, length)) {
            reading.driving = minutes_plus(reading.driving, length);
        } else if (is_rest_entry(journal, i)) {
            if (length >= break_needed || (length >= break_second_part && reading.first_part)) {
                reading = {0, false};
            } else if (length >= break_first_part) {
                reading.first_part = true;
            }
        }
    }
    return reading;
}

int32_t break_time_left(const Journal& journal, int32_t t)
{
    const int32_t c = journal_index_at(journal, t);
    const int32_t elapsed = is_beginning(journal, c) ? 0 : minutes_between(t, journal[c].start_time);
    return at_least_zero(minutes_between(driving_before_break, read_break(journal, t, c, elapsed).driving));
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

    int32_t drive = 0;
    int32_t rest = 0;
    int32_t long_parts = 0;
    int32_t left = 0;
    const bool reaches_beginning = is_beginning(journal, p);  // no Drive opened the period
    for (int32_t i = c; i <= p; ++i) {
        // The beginning completes the daily rest; so does the Rest in progress when it joins it.
        if (reaches_beginning && rests_without_limit(journal, i)) {
            return limit;
        }
        const int32_t d = i == c ? minutes_between(t, journal[c].start_time) : entry_duration(journal, i);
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
    }

    // p is a Drive before the beginning here. The daily rest still needed: 540 after the first part
    // of a split rest (a Rest of 180 minutes or more followed by a Drive within the duty period) or
    // while reduced rests are left, else 660.
    int32_t required = regular_daily_rest;
    const int32_t first_part = walk_to_period_start(journal, c, split_rest_first_part);
    if (is_drive_entry(journal, c) && first_part < p && journal[first_part + 1].start_time >= journal[p].start_time) {
        required = reduced_daily_rest;
    } else if (reduced_rests_left()) {
        required = reduced_daily_rest;
    }
    // Minutes until the latest start of a daily rest that still ends within 1440 minutes of the
    // duty period's start.
    int32_t until_rest =
        minutes_between(minutes_between(minutes_plus(journal[p].start_time, minutes_per_day), required), t);
    if (rest_has_lasted(journal, c, t, reduced_daily_rest)) {
        until_rest = 0;
    }
    if (until_rest < 0) {
        return 0;
    }
    return std::min(left, until_rest);
}

}  // namespace hourwatch
