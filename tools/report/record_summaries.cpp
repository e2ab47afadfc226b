// The driver's record day by day and week by week.
#include "record_summaries.h"

#include <algorithm>

#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "rules/us_rule_limits.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

namespace hourwatch::report {

namespace {

// The minutes of each activity up to last, from the start of period first_period on, handed to
// add(activity, period, minutes) once for each period of length minutes that they overlap.
template <class Add>
void spread(const record::DriverRecord& record, int32_t last, int64_t length, int64_t first_period, Add add)
{
    const std::vector<JournalEntry>& a = record.activities;
    for (std::size_t i = 0; i < a.size() && a[i].start_time < last; ++i) {
        const int64_t end = i + 1 < a.size() ? std::min(a[i + 1].start_time, last) : last;
        const int64_t begin = std::max(int64_t{a[i].start_time}, first_period * length);
        for (int64_t period = begin / length; period * length < end; ++period) {
            const int64_t minutes = std::min(end, (period + 1) * length) - std::max(begin, period * length);
            add(a[i], period, static_cast<int32_t>(minutes));
        }
    }
}

// How long activity i lasted by last.
int32_t length_by(const record::DriverRecord& record, std::size_t i, int32_t last)
{
    const std::vector<JournalEntry>& a = record.activities;
    const int32_t end = i + 1 < a.size() ? std::min(a[i + 1].start_time, last) : last;
    return minutes_between(end, a[i].start_time);
}

// The first and last of the periods of length minutes to list, when the record reaches last.
struct Listed {
    int64_t first;
    int64_t last;
};

Listed listed(const record::DriverRecord& record, int32_t last, int64_t length, int64_t most)
{
    const int64_t last_period = last / length;
    return {std::max(record.activities.front().start_time / length, last_period - most + 1), last_period};
}

// Marks, on the day its first Drive began, the duty period in force at minute t when the rules
// count more than 9 hours of driving in it. The journal is replayed as it stood at t.
void mark_extended_day(record::JournalReplay& replay, int32_t t, std::vector<DaySummary>& days)
{
    replay.install(t);
    const Journal& journal = replay.journal();
    const int32_t p = period_start_index(journal, t);
    // A walk that reaches the beginning found no Drive: no driving to mark.
    if (is_beginning(journal, p)) {
        return;
    }
    const int64_t start = journal[p].start_time;
    if (start < 1 || daily_drive_time(journal, t) <= extended_day_driving) {
        return;
    }
    const int64_t index = start / minutes_per_day - days.front().day;
    if (index >= 0 && index < static_cast<int64_t>(days.size())) {
        days[static_cast<std::size_t>(index)].extended_day = true;
    }
}

// The days listed up to last (range), each with its driving, its resting and its longest Rest by
// last; complete from complete_from on, or all of them for a whole history.
std::vector<DaySummary> days_listed(const record::DriverRecord& record, int32_t last,
                                    std::optional<int32_t> complete_from, Listed& range)
{
    const std::vector<JournalEntry>& a = record.activities;
    range = listed(record, last, minutes_per_day, max_listed_days);
    std::vector<DaySummary> days;
    for (int64_t day = range.first; day <= range.last; ++day) {
        const int64_t first_minute = day * minutes_per_day;
        const bool complete = record.whole_history || (complete_from && first_minute >= *complete_from);
        days.push_back(
            {static_cast<int32_t>(day), static_cast<int32_t>(first_minute), 0, 0, 0, 0, false, complete, 0, 0, 0});
    }
    const int64_t first_day = range.first;
    spread(record, last, minutes_per_day, first_day, [&](const JournalEntry& e, int64_t day, int32_t minutes) {
        DaySummary& d = days[static_cast<std::size_t>(day - first_day)];
        (e.type == activity_drive ? d.driving_minutes : d.resting_minutes) += minutes;
    });
    for (std::size_t i = 0; i < a.size() && a[i].start_time <= last; ++i) {
        const int64_t index = a[i].start_time / minutes_per_day - first_day;
        if (a[i].type == activity_rest && index >= 0) {
            DaySummary& d = days[static_cast<std::size_t>(index)];
            d.longest_rest_minutes = std::max(d.longest_rest_minutes, length_by(record, i, last));
        }
    }
    return days;
}

// The weeks listed up to last (range), each with its driving; complete as complete(first minute).
template <class Complete>
std::vector<WeekSummary> weeks_listed(const record::DriverRecord& record, int32_t last, Complete complete,
                                      Listed& range)
{
    range = listed(record, last, minutes_per_week, max_listed_weeks);
    std::vector<WeekSummary> weeks;
    for (int64_t week = range.first; week <= range.last; ++week) {
        const int64_t first_minute = week * minutes_per_week;
        weeks.push_back({static_cast<int32_t>(week), static_cast<int32_t>(first_minute), 0, WeeklyRest::none, 0,
                         complete(first_minute), 0});
    }
    const int64_t first_week = range.first;
    spread(record, last, minutes_per_week, first_week, [&](const JournalEntry& e, int64_t week, int32_t minutes) {
        if (e.type == activity_drive) {
            weeks[static_cast<std::size_t>(week - first_week)].driving_minutes += minutes;
        }
    });
    return weeks;
}

}  // namespace

std::vector<DaySummary> day_summaries(const record::DriverRecord& record, int32_t last,
                                      std::optional<int32_t> complete_from)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return {};
    }
    Listed range{};
    std::vector<DaySummary> days = days_listed(record, last, complete_from, range);
    for (std::size_t i = 0; i < a.size() && a[i].start_time <= last; ++i) {
        const int64_t index = a[i].start_time / minutes_per_day - range.first;
        const int32_t length = a[i].type == activity_rest && index >= 0 ? length_by(record, i, last) : 0;
        if (length >= break_first_part && length < reduced_daily_rest) {
            ++days[static_cast<std::size_t>(index)].breaks;
        }
    }

    // Each duty period closed by a daily rest that a Drive followed, at that rest's first minute;
    // then the one in force at last.
    record::JournalReplay replay(record);
    for (std::size_t j = 1; j < a.size() && a[j].start_time <= last; ++j) {
        if (a[j].type == activity_drive && a[j - 1].type == activity_rest &&
            minutes_between(a[j].start_time, a[j - 1].start_time) >= reduced_daily_rest) {
            mark_extended_day(replay, a[j - 1].start_time, days);
        }
    }
    mark_extended_day(replay, last, days);
    return days;
}

std::vector<WeekSummary> week_summaries(const record::DriverRecord& record, int32_t last)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return {};
    }
    Listed range{};
    std::vector<WeekSummary> weeks = weeks_listed(
        record, last, [](int64_t) { return false; }, range);

    record::JournalReplay replay(record);
    for (WeekSummary& w : weeks) {
        // The plugin weighs a week as this week, last week and the week before last.
        const int64_t weighed_until = (int64_t{w.week} + week_rest_weeks) * minutes_per_week - 1;
        const int32_t t = static_cast<int32_t>(std::min(int64_t{last}, weighed_until));
        replay.install(t);
        WeekRestSummary summaries[week_rest_weeks];
        week_rest_summaries(replay.journal(), t, summaries);
        const WeekRestSummary& s = summaries[week_number(t) - w.week];
        w.weekly_rest = s.regular_rests != 0  ? WeeklyRest::regular
                        : s.reduced_rest != 0 ? WeeklyRest::reduced
                                              : WeeklyRest::none;
        w.compensation_owed_minutes = s.compensation_due;
        const int64_t oldest_weighed = (int64_t{week_number(t)} - (week_rest_weeks - 1)) * minutes_per_week;
        w.complete = record.whole_history || a.front().start_time <= oldest_weighed;
    }
    return weeks;
}

namespace {

// Counts each Rest up to last that lasted 10 hours or 34 by last in the period of its start:
// count(period of its start, restart).
template <class Count>
void count_off_duty(const record::DriverRecord& record, int32_t last, Count count)
{
    const std::vector<JournalEntry>& a = record.activities;
    for (std::size_t i = 0; i < a.size() && a[i].start_time <= last; ++i) {
        if (a[i].type != activity_rest) {
            continue;
        }
        const int32_t length = length_by(record, i, last);
        if (length >= us_reset_rest) {
            count(a[i].start_time, length >= us_restart_rest);
        }
    }
}

}  // namespace

std::vector<DaySummary> us_day_summaries(const record::DriverRecord& record, int32_t last,
                                         std::optional<int32_t> complete_from, int32_t cycle_hours)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return {};
    }
    Listed range{};
    std::vector<DaySummary> days = days_listed(record, last, complete_from, range);
    count_off_duty(record, last, [&](int32_t start, bool restart) {
        const int64_t index = start / minutes_per_day - range.first;
        if (index >= 0) {
            ++(restart ? days[static_cast<std::size_t>(index)].us_restarts
                       : days[static_cast<std::size_t>(index)].us_resets);
        }
    });
    // The cycle as the plugin showed it at the day's last minute.
    record::JournalReplay replay(record);
    for (DaySummary& d : days) {
        const int32_t t = static_cast<int32_t>(std::min(int64_t{last}, int64_t{d.first_minute} + minutes_per_day - 1));
        replay.install(t);
        d.us_cycle_minutes = us_cycle_limit(cycle_hours) - us_cycle_left(replay.journal(), t, cycle_hours);
    }
    return days;
}

std::vector<WeekSummary> us_week_summaries(const record::DriverRecord& record, int32_t last,
                                           std::optional<int32_t> complete_from)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return {};
    }
    Listed range{};
    std::vector<WeekSummary> weeks = weeks_listed(
        record, last,
        [&](int64_t first_minute) { return record.whole_history || (complete_from && first_minute >= *complete_from); },
        range);
    count_off_duty(record, last, [&](int32_t start, bool restart) {
        const int64_t index = start / minutes_per_week - range.first;
        if (restart && index >= 0) {
            ++weeks[static_cast<std::size_t>(index)].us_restarts;
        }
    });
    return weeks;
}

}  // namespace hourwatch::report
