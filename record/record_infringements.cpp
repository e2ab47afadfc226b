// The infringements of a driver's record, found by evaluating the rules only where a violation can
// begin or end, and by the minute-by-minute replay that defines them.
//
// Why a few minutes suffice. Take the minutes of one Drive, with the journal as the plugin held it
// then (the same at each of them: no entry begins during the Drive). As t grows, the rules' figures
// change with t only through
// - the minutes the Drive in force has lasted, which every figure counts as driving;
// - the clock: the daily rest must begin by a fixed minute, the weekly rest by another;
// - the entry in force 1440 minutes before t, where the break rule stops looking back;
// - the week of t, which sets the week's driving, last week's and the extended days.
// Between two minutes at which the last two change, each figure is therefore either constant (the
// daily rule gives its whole limit when the rests before already complete a daily rest) or
// max(0, g(t)) for a g that falls by one a minute: both the driving counted and the clock take one
// minute of it each minute. Such a figure reaches 0 at t0 + f(t0) and stays there, which one more
// evaluation at that minute tells from a constant. Minute arithmetic does not wrap on the way: the
// record's minutes lie from 1 to last_record_minute.
//
// A week boundary changes nothing once the Drive in force has lasted the whole week before it: then
// this week's and last week's driving, and the driving of the duty period, are far beyond their
// limits on both sides of it (the weekly and daily figures stay 0 or, for the daily one, constant),
// and no duty period closes in either week (no extended day). So only the boundaries within the
// Drive's first week are looked at, however long it lasts.
//
// The US rules are simpler still. During one Drive the resets they look back to lie before it and
// stay where they are, so the driving, shift and break clocks each fall by one a minute; the cycle
// does too, except at midnight, when its window moves on a day and may drop driving. Once the Drive
// has lasted all the cycle's days, the window lies within it and holds more than the cycle allows,
// on either side of every later midnight. So each clock is worked out at the Drive's first minute
// and at the midnights of its first days, and runs out where it reaches 0.
#include "record/record_infringements.h"

#include <algorithm>
#include <utility>

#include "rules/daily_rules.h"
#include "rules/minute_evaluation.h"
#include "rules/minute_math.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

namespace hourwatch::record {

namespace {

// Minutes, both ends included; 64 bits, so that last + 1 never wraps.
struct Range {
    int64_t first;
    int64_t last;
};

using LimitRanges = std::vector<Range>[limit_count];

// Adds a run of minutes after those already held; one that follows the last run directly extends it.
void add_run(std::vector<Range>& ranges, int64_t first, int64_t last)
{
    if (!ranges.empty() && ranges.back().last + 1 == first) {
        ranges.back().last = last;
        return;
    }
    ranges.push_back({first, last});
}

// The minutes of from that are not in minus; both sorted and disjoint.
std::vector<Range> without(const std::vector<Range>& from, const std::vector<Range>& minus)
{
    std::vector<Range> result;
    std::size_t m = 0;
    for (Range range : from) {
        while (m < minus.size() && minus[m].last < range.first) {
            ++m;
        }
        for (std::size_t k = m; k < minus.size() && minus[k].first <= range.last; ++k) {
            if (minus[k].first > range.first) {
                result.push_back({range.first, minus[k].first - 1});
            }
            range.first = minus[k].last + 1;
        }
        if (range.first <= range.last) {
            result.push_back(range);
        }
    }
    return result;
}

// A daily violation ends the minute before the break is checked.
std::vector<Infringement> infringements_of(LimitRanges& ranges)
{
    for (const LimitWords& words : limit_table) {
        if (words.replaced) {
            auto& replaced = ranges[static_cast<int>(words.limit)];
            replaced = without(replaced, ranges[static_cast<int>(words.replaced_by)]);
        }
    }
    std::vector<Infringement> list;
    for (int r = 0; r < limit_count; ++r) {
        for (const Range& range : ranges[r]) {
            list.push_back({static_cast<Limit>(r), static_cast<int32_t>(range.first), static_cast<int32_t>(range.last),
                            static_cast<int32_t>(range.last - range.first + 1)});
        }
    }
    std::sort(list.begin(), list.end(), [](const Infringement& a, const Infringement& b) {
        return a.first_minute != b.first_minute ? a.first_minute < b.first_minute : a.rule < b.rule;
    });
    return list;
}

// The figure whose 0 is the EU rule's violation, as the minute's evaluation works it out.
int32_t time_left(Limit rule, const Journal& journal, int32_t t)
{
    if (rule == Limit::weekly_rest) {
        return weekly_rest_time_left(journal, t);
    }
    return rule == Limit::daily_rest ? daily_rest_time_left(journal, t) : break_time_left(journal, t);
}

// The minutes from which one Drive's figures are worked out afresh, from the first minute
// (begin) up to before end: begin, each minute at which the entry in force 1440 minutes earlier
// changes, and the week boundaries within the Drive's first week.
std::vector<int64_t> cuts_of_drive(const DriverRecord& record, int32_t drive_start, int64_t begin, int64_t end)
{
    std::vector<int64_t> cuts{begin};
    const std::vector<JournalEntry>& a = record.activities;
    const auto starting_after = [&](int64_t minute) {
        return std::upper_bound(a.begin(), a.end(), minute,
                                [](int64_t m, const JournalEntry& e) { return m < e.start_time; });
    };
    for (auto it = starting_after(begin - minutes_per_day); it != a.end(); ++it) {
        const int64_t cut = int64_t{it->start_time} + minutes_per_day;
        if (cut >= end) {
            break;
        }
        cuts.push_back(cut);
    }
    const int64_t weeks_end = std::min(end, int64_t{drive_start} + minutes_per_week);
    for (int64_t w = (begin / minutes_per_week + 1) * minutes_per_week; w < weeks_end; w += minutes_per_week) {
        cuts.push_back(w);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// The minutes from which one Drive's US clocks are worked out afresh: begin, and the midnights up to
// end within the Drive's first cycle_days + 1 days.
std::vector<int64_t> us_cuts_of_drive(int32_t drive_start, int64_t begin, int64_t end, int32_t cycle_days)
{
    std::vector<int64_t> cuts{begin};
    const int64_t days_end = std::min(end, int64_t{drive_start} + int64_t{cycle_days + 1} * minutes_per_day);
    for (int64_t m = (begin / minutes_per_day + 1) * minutes_per_day; m < days_end; m += minutes_per_day) {
        cuts.push_back(m);
    }
    return cuts;
}

// Calls on_piece(journal, from, to) for each run of minutes [from, to) of the record's Drives within
// [first, last] from which the figures are worked out afresh, the runs of one Drive being cut at
// cuts_of(drive_start, begin, end); journal is the record as the plugin held it during the Drive.
template <typename CutsOfDrive, typename OnPiece>
void walk_drives(const DriverRecord& record, int32_t first, int32_t last, CutsOfDrive cuts_of, OnPiece on_piece)
{
    JournalReplay replay(record);
    const std::vector<JournalEntry>& a = record.activities;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != activity_drive) {
            continue;
        }
        const int64_t begin = std::max(a[i].start_time, first);
        const int64_t end = std::min(i + 1 < a.size() ? int64_t{a[i + 1].start_time} : INT64_MAX, int64_t{last} + 1);
        if (begin >= end) {
            continue;
        }
        replay.install(a[i].start_time);
        const std::vector<int64_t> cuts = cuts_of(a[i].start_time, begin, end);
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            on_piece(replay.journal(), cuts[k], k + 1 < cuts.size() ? cuts[k + 1] : end);
        }
    }
}

// The EU rules' infringements: a figure that falls by one a minute reaches 0 at from + left, unless
// it is one that stays constant, which one more evaluation there tells.
void find_eu_infringements(const DriverRecord& record, int32_t first, int32_t last, LimitRanges& ranges)
{
    const auto cuts_of = [&](int32_t drive_start, int64_t begin, int64_t end) {
        return cuts_of_drive(record, drive_start, begin, end);
    };
    walk_drives(record, first, last, cuts_of, [&](const Journal& journal, int64_t from, int64_t to) {
        for (const Limit rule : {Limit::weekly_rest, Limit::daily_rest, Limit::break_time}) {
            const int32_t left = time_left(rule, journal, static_cast<int32_t>(from));
            const int64_t zero = from + std::max(left, 0);
            if (zero < to && (zero == from || time_left(rule, journal, static_cast<int32_t>(zero)) <= 0)) {
                add_run(ranges[static_cast<int>(rule)], zero, to - 1);
            }
        }
    });
}

// The US rules' infringements, by clock: the minutes of each Drive from which a clock is at 0 or
// below.
void find_us_infringements(const DriverRecord& record, int32_t first, int32_t last, int32_t cycle_hours,
                           LimitRanges& ranges)
{
    const auto cuts_of = [&](int32_t drive_start, int64_t begin, int64_t end) {
        return us_cuts_of_drive(drive_start, begin, end, us_cycle_days(cycle_hours));
    };
    walk_drives(record, first, last, cuts_of, [&](const Journal& journal, int64_t from, int64_t to) {
        const UsFigures us = us_figures(journal, static_cast<int32_t>(from), cycle_hours);
        const std::pair<Limit, int32_t> clocks[] = {{Limit::us_cycle, us.cycle_left},
                                                    {Limit::us_shift, us.shift_left},
                                                    {Limit::us_driving, us.driving_left},
                                                    {Limit::us_break, us.break_left}};
        for (const auto& [rule, left] : clocks) {
            const int64_t zero = from + std::max(left, 0);
            if (zero < to) {
                add_run(ranges[static_cast<int>(rule)], zero, to - 1);
            }
        }
    });
}

}  // namespace

std::vector<Infringement> find_infringements(const DriverRecord& record, int32_t first, int32_t last, RuleChoice rules)
{
    LimitRanges ranges;
    if (rules.rules == RuleSet::us) {
        find_us_infringements(record, first, last, rules.us_cycle_hours, ranges);
    } else {
        find_eu_infringements(record, first, last, ranges);
    }
    return infringements_of(ranges);
}

std::vector<Infringement> replay_every_minute(const DriverRecord& record, int32_t first, int32_t last, RuleChoice rules)
{
    LimitRanges ranges;
    JournalReplay replay(record);
    const std::vector<JournalEntry>& a = record.activities;
    std::size_t next = 0;  // the first activity not yet in the journal
    int32_t installed = -1;
    for (int64_t t = first; t <= last; ++t) {
        if (installed < 0 || (next < a.size() && a[next].start_time <= t)) {
            installed = replay.install(static_cast<int32_t>(t));
            next = static_cast<std::size_t>(installed);
        }
        if (installed == 0 || replay.journal()[0].type != activity_drive) {
            continue;
        }
        const MinuteViolations v =
            violations_of(evaluate_minute(replay.journal(), static_cast<int32_t>(t), rules), true);
        for (const LimitWords& words : limit_table) {
            if (v[words.limit]) {
                add_run(ranges[static_cast<int>(words.limit)], t, t);
            }
        }
    }
    return infringements_of(ranges);
}

}  // namespace hourwatch::record
