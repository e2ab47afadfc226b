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
#include "record_infringements.h"

#include <algorithm>

#include "daily_rules.h"
#include "minute_evaluation.h"
#include "minute_math.h"
#include "weekly_rules.h"

namespace hourwatch::report {

namespace {

constexpr int rule_count = 3;

// Minutes, both ends included; 64 bits, so that last + 1 never wraps.
struct Range {
    int64_t first;
    int64_t last;
};

using RuleRanges = std::vector<Range>[rule_count];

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
std::vector<Infringement> infringements_of(RuleRanges& ranges)
{
    auto& breaks = ranges[static_cast<int>(Rule::break_time)];
    breaks = without(breaks, ranges[static_cast<int>(Rule::daily_rest)]);
    std::vector<Infringement> list;
    for (int r = 0; r < rule_count; ++r) {
        for (const Range& range : ranges[r]) {
            list.push_back({static_cast<Rule>(r), static_cast<int32_t>(range.first), static_cast<int32_t>(range.last),
                            static_cast<int32_t>(range.last - range.first + 1)});
        }
    }
    std::sort(list.begin(), list.end(), [](const Infringement& a, const Infringement& b) {
        return a.first_minute != b.first_minute ? a.first_minute < b.first_minute : a.rule < b.rule;
    });
    return list;
}

// The figure whose 0 is the rule's violation, as the minute's evaluation works it out.
int32_t time_left(Rule rule, const Journal& journal, int32_t t)
{
    switch (rule) {
    case Rule::weekly_rest: return weekly_rest_time_left(journal, t);
    case Rule::daily_rest: return daily_rest_time_left(journal, t);
    case Rule::break_time: break;
    }
    return break_time_left(journal, t);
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
    if (minutes_per_day > begin && minutes_per_day < end) {
        cuts.push_back(minutes_per_day);  // the empty slots after the oldest entry start at minute 0
    }
    const int64_t weeks_end = std::min(end, int64_t{drive_start} + minutes_per_week);
    for (int64_t w = (begin / minutes_per_week + 1) * minutes_per_week; w < weeks_end; w += minutes_per_week) {
        cuts.push_back(w);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

std::vector<Infringement> find_infringements(const DriverRecord& record, int32_t first, int32_t last)
{
    RuleRanges ranges;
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
        const std::vector<int64_t> cuts = cuts_of_drive(record, a[i].start_time, begin, end);
        for (std::size_t k = 0; k < cuts.size(); ++k) {
            const int64_t from = cuts[k];
            const int64_t to = k + 1 < cuts.size() ? cuts[k + 1] : end;
            for (int r = 0; r < rule_count; ++r) {
                const Rule rule = static_cast<Rule>(r);
                const int32_t left = time_left(rule, replay.journal(), static_cast<int32_t>(from));
                const int64_t zero = from + std::max(left, 0);
                if (zero < to && (zero == from || time_left(rule, replay.journal(), static_cast<int32_t>(zero)) <= 0)) {
                    add_run(ranges[r], zero, to - 1);
                }
            }
        }
    }
    return infringements_of(ranges);
}

std::vector<Infringement> replay_every_minute(const DriverRecord& record, int32_t first, int32_t last)
{
    RuleRanges ranges;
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
        const MinuteViolations v = violations_of(evaluate_minute(replay.journal(), static_cast<int32_t>(t)), true);
        if (v.weekly_rest) {
            add_run(ranges[static_cast<int>(Rule::weekly_rest)], t, t);
        }
        if (v.daily_rest) {
            add_run(ranges[static_cast<int>(Rule::daily_rest)], t, t);
        }
        if (v.break_time) {
            add_run(ranges[static_cast<int>(Rule::break_time)], t, t);
        }
    }
    return infringements_of(ranges);
}

}  // namespace hourwatch::report
