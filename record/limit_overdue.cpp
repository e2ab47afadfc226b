// How long each limit has been passed, from the record's journal and the plugin's rules.
#include "record/limit_overdue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "rules/daily_rules.h"
#include "record/driver_record.h"
#include "ini_document.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "rules/weekly_rules.h"

namespace hourwatch::record {

namespace {

namespace report = hourwatch::record;

enum class Limit { break_time, daily_rest, weekly_rest };

std::int32_t time_left(Limit limit, const hourwatch::Journal& journal, std::int32_t t)
{
    switch (limit) {
    case Limit::break_time: return hourwatch::break_time_left(journal, t);
    case Limit::daily_rest: return hourwatch::daily_rest_time_left(journal, t);
    case Limit::weekly_rest: break;
    }
    return hourwatch::weekly_rest_time_left(journal, t);
}

}  // namespace

LimitsPassed limits_passed(const DriverRecord& record, std::int32_t t)
{
    const std::vector<hourwatch::JournalEntry>& a = record.activities;
    // The entry in force at t, and the first of the stretch of driving it ends.
    const auto after =
        std::upper_bound(a.begin(), a.end(), t,
                         [](std::int32_t minute, const hourwatch::JournalEntry& e) { return minute < e.start_time; });
    if (after == a.begin() || (after - 1)->type != hourwatch::activity_drive) {
        return {};
    }
    std::size_t first = static_cast<std::size_t>(after - a.begin()) - 1;
    while (first > 0) {
        const hourwatch::JournalEntry& older = a[first - 1];
        const bool counts_as_driving =
            older.type == hourwatch::activity_drive ||
            (older.type == hourwatch::activity_rest &&
             hourwatch::minutes_between(a[first].start_time, older.start_time) < hourwatch::break_first_part);
        if (!counts_as_driving) break;
        --first;
    }
    const std::int64_t stretch_start = a[first].start_time;

    // Where the rules' figures are worked out afresh, from the stretch's start to t.
    std::vector<std::int64_t> cuts{stretch_start};
    for (const hourwatch::JournalEntry& entry : a) {
        for (const std::int64_t cut :
             {std::int64_t{entry.start_time}, std::int64_t{entry.start_time} + hourwatch::minutes_per_day}) {
            if (cut > stretch_start && cut <= t) cuts.push_back(cut);
        }
    }
    if (hourwatch::minutes_per_day > stretch_start && hourwatch::minutes_per_day <= t) {
        cuts.push_back(hourwatch::minutes_per_day);  // the empty slots after the oldest entry start at minute 0
    }
    for (std::int64_t week = (stretch_start / hourwatch::minutes_per_week + 1) * hourwatch::minutes_per_week; week <= t;
         week += hourwatch::minutes_per_week) {
        cuts.push_back(week);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    JournalReplay replay(record);
    replay.install(t);
    LimitsPassed passed;
    for (const Limit limit : {Limit::break_time, Limit::daily_rest, Limit::weekly_rest}) {
        if (time_left(limit, replay.journal(), t) > 0) {
            continue;
        }
        std::int64_t reached = stretch_start;
        for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
            JournalReplay at_cut(record);
            at_cut.install(static_cast<std::int32_t>(*cut));
            const std::int32_t left = time_left(limit, at_cut.journal(), static_cast<std::int32_t>(*cut));
            if (left > 0) {
                reached = std::min<std::int64_t>(*cut + left, t);
                break;
            }
        }
        const std::int32_t minutes = static_cast<std::int32_t>(t - reached);
        switch (limit) {
        case Limit::break_time: passed.break_time = minutes; break;
        case Limit::daily_rest: passed.daily_rest = minutes; break;
        case Limit::weekly_rest: passed.weekly_rest = minutes; break;
        }
    }
    return passed;
}

LimitsPassed limits_passed_in_file(const std::filesystem::path& journal, std::int32_t drive_start, std::int32_t t)
{
    std::string bytes;
    if (journal.empty() || !ini::read_file(journal, bytes)) {
        return {};
    }
    const DriverRecord record = make_driver_record(read_journal_sections(ini::Document::parse(bytes)));
    // The file must be the one the status was written from: a save not yet made, or another
    // journal, would count from the wrong entries.
    if (record.activities.empty() || record.activities.back().start_time != drive_start ||
        record.activities.back().type != hourwatch::activity_drive || t < drive_start || t > last_record_minute) {
        return {};
    }
    return limits_passed(record, t);
}

}  // namespace hourwatch::record
