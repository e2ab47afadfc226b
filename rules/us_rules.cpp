// The US hours-of-service rules. Every walk goes from the entry in force towards older entries and
// stops at the journal's end or its first empty slot, so every index stays within the journal; every
// sum and difference of minutes goes through the wrapping helpers, whatever a hand-edited file holds.
#include "rules/us_rules.h"

#include <algorithm>

#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/us_rule_limits.h"

namespace hourwatch {

namespace {

// Whether the journal holds entry i at all: before the journal's beginning, as the EU rules read it
// (its first empty slot, or the place after entry 499). Walks meet the entries newest first, so the
// beginning ends them.
bool held(const Journal& journal, int32_t i)
{
    return !is_beginning(journal, i);
}

// The entry in force at t: the first entry held that starts at or before t; an index not held when
// there is none (the journal holds nothing at t, all of it off duty).
int32_t entry_in_force(const Journal& journal, int32_t t)
{
    int32_t i = 0;
    while (held(journal, i) && journal[i].start_time > t) {
        ++i;
    }
    return i;
}

// The minutes from R(rest) to t: R itself, and the entries from the one in force (first) to
// oldest, which lie at or after it (none when oldest is first - 1).
struct SinceReset {
    int32_t minute;
    int32_t first;
    int32_t oldest;
};

SinceReset since_reset(const Journal& journal, int32_t t, int32_t first, int32_t rest)
{
    int32_t i = first;
    int32_t period_end = t;  // where the off-duty period looked at ends: t, or the start of the Drive after it
    int32_t oldest = first - 1;
    for (;;) {
        while (held(journal, i) && is_drive_entry(journal, i)) {
            period_end = journal[i].start_time;
            oldest = i;
            ++i;
        }
        // The off-duty period of entries i to k - 1; when the walk runs out of entries it is joined
        // to the time before the oldest entry (or is that time alone) and has no end of length.
        int32_t k = i;
        while (held(journal, k) && !is_drive_entry(journal, k)) {
            ++k;
        }
        if (!held(journal, k) || minutes_between(period_end, journal[k - 1].start_time) >= rest) {
            return {period_end, first, oldest};
        }
        oldest = k - 1;
        i = k;
    }
}

// Minutes of driving in [from, t) among the entries of since: each Drive's part of that range.
int32_t driving_from(const Journal& journal, int32_t t, const SinceReset& since, int32_t from)
{
    int32_t total = 0;
    int32_t end = t;
    for (int32_t i = since.first; i <= since.oldest; ++i) {
        const int32_t start = journal[i].start_time;
        if (is_drive_entry(journal, i)) {
            const int32_t begin = std::max(start, from);
            const int32_t until = std::min(end, t);
            if (until > begin) {
                total = minutes_plus(total, minutes_between(until, begin));
            }
        }
        end = start;
    }
    return total;
}

int32_t driving_since_reset(const Journal& journal, int32_t t, const SinceReset& since)
{
    return driving_from(journal, t, since, since.minute);
}

int32_t driving_left_of(const Journal& journal, int32_t t, const SinceReset& since_reset_rest)
{
    return minutes_between(us_driving_limit, driving_since_reset(journal, t, since_reset_rest));
}

int32_t shift_left_of(int32_t t, const SinceReset& since_reset_rest)
{
    return minutes_between(us_shift_window, minutes_between(t, since_reset_rest.minute));
}

int32_t break_left_of(const Journal& journal, int32_t t, int32_t first)
{
    const SinceReset since = since_reset(journal, t, first, us_break_rest);
    return minutes_between(us_driving_before_break, driving_since_reset(journal, t, since));
}

int32_t cycle_left_of(const Journal& journal, int32_t t, int32_t first, int32_t cycle_hours)
{
    const SinceReset since = since_reset(journal, t, first, us_restart_rest);
    const int32_t from = std::max(us_cycle_window_start(t, cycle_hours), since.minute);
    return minutes_between(us_cycle_limit(cycle_hours), driving_from(journal, t, since, from));
}

UsRestLeft rest_left_of(const Journal& journal, int32_t t, int32_t first)
{
    if (held(journal, first) && is_drive_entry(journal, first)) {
        return {us_break_rest, us_reset_rest, us_restart_rest};
    }
    int32_t k = first;
    while (held(journal, k) && !is_drive_entry(journal, k)) {
        ++k;
    }
    if (!held(journal, k)) {
        return {0, 0, 0};  // joined to the time before the oldest entry: rested without end
    }
    const int32_t rested = minutes_between(t, journal[k - 1].start_time);
    const auto left = [rested](int32_t limit) { return std::max(minutes_between(limit, rested), 0); };
    return {left(us_break_rest), left(us_reset_rest), left(us_restart_rest)};
}

}  // namespace

int32_t us_reset_minute(const Journal& journal, int32_t t, int32_t rest)
{
    return since_reset(journal, t, entry_in_force(journal, t), rest).minute;
}

int32_t us_driving_left(const Journal& journal, int32_t t)
{
    return driving_left_of(journal, t, since_reset(journal, t, entry_in_force(journal, t), us_reset_rest));
}

int32_t us_shift_left(const Journal& journal, int32_t t)
{
    return shift_left_of(t, since_reset(journal, t, entry_in_force(journal, t), us_reset_rest));
}

int32_t us_break_left(const Journal& journal, int32_t t)
{
    return break_left_of(journal, t, entry_in_force(journal, t));
}

int32_t us_cycle_days(int32_t cycle_hours)
{
    return cycle_hours == us_cycle_hours_short ? us_cycle_days_60_hours : us_cycle_days_70_hours;
}

int32_t us_cycle_window_start(int32_t t, int32_t cycle_hours)
{
    return minutes_between(day_start(t), (us_cycle_days(cycle_hours) - 1) * minutes_per_day);
}

int32_t us_cycle_limit(int32_t cycle_hours)
{
    return cycle_hours == us_cycle_hours_short ? us_cycle_limit_60_hours : us_cycle_limit_70_hours;
}

int32_t us_cycle_left(const Journal& journal, int32_t t, int32_t cycle_hours)
{
    return cycle_left_of(journal, t, entry_in_force(journal, t), cycle_hours);
}

UsRestLeft us_rest_left(const Journal& journal, int32_t t)
{
    return rest_left_of(journal, t, entry_in_force(journal, t));
}

UsFigures us_figures(const Journal& journal, int32_t t, int32_t cycle_hours)
{
    const int32_t first = entry_in_force(journal, t);
    const SinceReset since_reset_rest = since_reset(journal, t, first, us_reset_rest);
    const UsRestLeft rest = rest_left_of(journal, t, first);
    return {
        .driving_left = driving_left_of(journal, t, since_reset_rest),
        .shift_left = shift_left_of(t, since_reset_rest),
        .break_left = break_left_of(journal, t, first),
        .cycle_left = cycle_left_of(journal, t, first, cycle_hours),
        .break_rest_left = rest.break_rest,
        .reset_rest_left = rest.reset,
        .restart_rest_left = rest.restart,
    };
}

int32_t us_nearest_limit(const UsFigures& figures)
{
    return std::min({figures.driving_left, figures.shift_left, figures.break_left, figures.cycle_left});
}

}  // namespace hourwatch
