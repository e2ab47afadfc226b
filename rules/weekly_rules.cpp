// The weekly rules. Every sum and difference of minutes goes through the wrapping helpers, and
// every index stays within the journal, whatever a hand-edited file holds.
#include "rules/weekly_rules.h"

#include <algorithm>

#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/daily_rules.h"
#include "rules/rule_limits.h"

namespace hourwatch {

namespace {

void credit_regular(WeekRestSummary& week)
{
    week = {.regular_rests = 1, .reduced_rest = 0, .compensation_due = 0};
}

// A reduced weekly rest of length minutes: 2700 - length is owed.
void credit_reduced(WeekRestSummary& week, int32_t length)
{
    week.reduced_rest = 1;
    week.compensation_due = minutes_plus(week.compensation_due, minutes_between(regular_weekly_rest, length));
}

// A Rest's excess over what it was counted as pays off, whole, every debt it exceeds. The
// beginning's excess has no limit: it pays off every debt.
void pay_off(WeekRestSummary (&weeks)[week_rest_weeks], int32_t excess, bool unlimited = false)
{
    for (WeekRestSummary& week : weeks) {
        if (unlimited || excess > week.compensation_due) {
            week.compensation_due = 0;
        }
    }
}

}  // namespace

int32_t week_drive_time(const Journal& journal, int32_t t, int32_t weeks_back)
{
    const int32_t c = journal_index_at(journal, t);
    const int32_t w = week_first_minute(minutes_between(week_number(t), weeks_back));
    // The beginning, and the oldest entry when it is a Rest that joins it, do not drive.
    int32_t last = journal_index_at(journal, w);
    if (is_beginning(journal, last)) {
        --last;
    }
    if (last >= c && joins_beginning(journal, last)) {
        --last;
    }
    int32_t total = 0;
    for (int32_t i = c; i <= last; ++i) {
        const int32_t end = i == c ? t : journal[i - 1].start_time;
        const int32_t d = minutes_between(end, std::max(journal[i].start_time, w));
        if (counts_as_driving(journal, i, d)) {
            total = minutes_plus(total, d);
        }
    }
    return total;
}

void week_rest_summaries(const Journal& journal, int32_t t, WeekRestSummary (&weeks)[week_rest_weeks])
{
    for (WeekRestSummary& week : weeks) {
        week = {};
    }
    const int32_t c = journal_index_at(journal, t);
    const int32_t this_week = week_number(t);

    // Oldest week first; within a week, completed entries oldest first.
    for (int32_t k = week_rest_weeks - 1; k >= 0; --k) {
        WeekRestSummary& week = weeks[k];
        // The entry in force at the next week's first minute; for this week, the oldest completed entry.
        const int32_t end = k > 0                      ? journal_index_at(journal, week_first_minute(this_week - k + 1))
                            : is_beginning(journal, c) ? c
                                                       : c + 1;
        if (is_beginning(journal, end)) {
            // The journal does not reach back into this week: it counts as rested.
            credit_regular(week);
            continue;
        }
        // A Rest in force at the next week's first minute is weighed in that week's scan only, and
        // the activity in force is never scanned.
        const int32_t week_begins = week_first_minute(this_week - k);
        const int32_t first = journal_index_at(journal, week_begins);
        const int32_t last = std::max(k > 0 ? end + 1 : end, c + 1);
        for (int32_t j = first; j >= last; --j) {
            // The beginning, a Rest without limit that began before every week (the oldest entry
            // counts here with the length on record, so that one Rest is not credited twice).
            const bool beginning = is_beginning(journal, j);
            if (!beginning && !is_rest_entry(journal, j)) {
                continue;
            }
            const int32_t d = beginning ? 0 : entry_duration(journal, j);
            // A Rest that began before this week's first minute may go to the older week instead.
            // One that begins exactly then lies wholly in this week.
            const bool spans = j == first && (beginning || journal[j].start_time < week_begins);
            WeekRestSummary* older = spans && k + 1 < week_rest_weeks ? &weeks[k + 1] : nullptr;
            int32_t excess;
            if ((beginning || d >= regular_weekly_rest) && week.regular_rests == 0) {
                credit_regular(older != nullptr && older->regular_rests == 0 ? *older : week);
                excess = minutes_between(d, regular_weekly_rest);
            } else if (!beginning && d >= reduced_weekly_rest && week.regular_rests == 0 && week.reduced_rest == 0) {
                const bool to_older = older != nullptr && older->regular_rests == 0 && older->reduced_rest == 0;
                credit_reduced(to_older ? *older : week, d);
                excess = minutes_between(d, reduced_weekly_rest);
            } else if (beginning || d >= reduced_daily_rest) {
                excess = minutes_between(d, reduced_daily_rest);
            } else {
                continue;
            }
            pay_off(weeks, excess, beginning);
        }
    }

    // The Rest in force: it can be credited to this week only. An empty journal holds none.
    if (!is_rest_entry(journal, 0) || is_beginning(journal, 0)) {
        return;
    }
    const int32_t elapsed = minutes_between(t, journal[0].start_time);
    WeekRestSummary& now = weeks[0];
    const WeekRestSummary& before = weeks[1];
    if (elapsed >= regular_weekly_rest && now.regular_rests == 0 && before.regular_rests == 0) {
        credit_regular(now);
        pay_off(weeks, minutes_between(elapsed, regular_weekly_rest));
    } else if (elapsed >= reduced_weekly_rest && now.regular_rests == 0 && before.regular_rests == 1 &&
               now.reduced_rest == 0) {
        now.reduced_rest = 1;
        now.compensation_due = minutes_between(regular_weekly_rest, elapsed);
        pay_off(weeks, minutes_between(elapsed, reduced_weekly_rest));
    } else if (elapsed >= reduced_daily_rest) {
        pay_off(weeks, minutes_between(elapsed, reduced_daily_rest));
    }
}

int32_t weekly_rest_time_left(const Journal& journal, int32_t t)
{
    return weekly_rest_time_left(journal, t, week_drive_time(journal, t, 0), week_drive_time(journal, t, 1));
}

int32_t weekly_rest_time_left(const Journal& journal, int32_t t, int32_t this_week, int32_t two_weeks)
{
    // From the first Drive of the weekly stretch in force: the first after the last Rest of 1440
    // minutes, or after the beginning. A full stretch while such a Rest is in force, or with no
    // Drive on record.
    const int32_t c = journal_index_at(journal, t);
    int32_t stretch_left = longest_weekly_stretch;
    if (!rest_has_lasted(journal, c, t, reduced_weekly_rest)) {
        const int32_t first_drive = walk_to_period_start(journal, c, reduced_weekly_rest);
        if (!is_beginning(journal, first_drive)) {
            stretch_left = minutes_between(minutes_plus(journal[first_drive].start_time, longest_weekly_stretch), t);
        }
    }
    const int32_t left = std::min({minutes_between(weekly_driving_limit, this_week),
                                   minutes_between(two_week_driving_limit, two_weeks), stretch_left});
    return std::max(left, 0);
}

}  // namespace hourwatch
