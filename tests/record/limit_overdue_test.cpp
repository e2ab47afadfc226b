// How long each limit has been passed, held to its definition minute by minute: walking back from
// the minute asked over the stretch of driving while the limit stays at 0. (The tachograph window's
// texts from it are the viewer's tests, in tests/viewer/limit_overdue_window_test.cpp.)
#include "record/limit_overdue.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "rules/daily_rules.h"
#include "random_driver.h"
#include "record_journals.h"
#include "rules/weekly_rules.h"

namespace hourwatch::record {

namespace {

enum class Limit { break_time, daily_rest, weekly_rest };

std::int32_t left_at(const hourwatch::record::DriverRecord& record, Limit limit, std::int32_t t)
{
    hourwatch::record::JournalReplay replay(record);
    replay.install(t);
    switch (limit) {
    case Limit::break_time: return hourwatch::break_time_left(replay.journal(), t);
    case Limit::daily_rest: return hourwatch::daily_rest_time_left(replay.journal(), t);
    case Limit::weekly_rest: break;
    }
    return hourwatch::weekly_rest_time_left(replay.journal(), t);
}

// The definition: back from t, minute by minute, while the limit was at 0 and the minute before was
// still in the stretch of driving (Drives, and stops shorter than 15 minutes).
std::optional<std::int32_t> passed_by_definition(const hourwatch::record::DriverRecord& record, Limit limit,
                                                 std::int32_t t)
{
    if (left_at(record, limit, t) > 0) return std::nullopt;
    const std::vector<JournalEntry>& a = record.activities;
    std::size_t n = 0;
    while (n + 1 < a.size() && a[n + 1].start_time <= t) ++n;
    while (n > 0 && (a[n - 1].type == activity_drive || a[n].start_time - a[n - 1].start_time < 15)) --n;
    std::int32_t m = t;
    while (m > a[n].start_time && left_at(record, limit, m - 1) <= 0) --m;
    return t - m;
}

void expect_as_defined(const hourwatch::record::DriverRecord& record, std::int32_t t)
{
    const LimitsPassed passed = limits_passed(record, t);
    EXPECT_EQ(passed.break_time, passed_by_definition(record, Limit::break_time, t)) << "break at " << t;
    EXPECT_EQ(passed.daily_rest, passed_by_definition(record, Limit::daily_rest, t)) << "daily rest at " << t;
    EXPECT_EQ(passed.weekly_rest, passed_by_definition(record, Limit::weekly_rest, t)) << "weekly rest at " << t;
}

constexpr std::int32_t monday_week_1 = 10080;

TEST(LimitOverdueTest, HandWorkedDrives)
{
    const Activity long_rest{activity_rest, 1500};
    const struct {
        const char* what;
        std::vector<Activity> activities;  // the last is the Drive in force at the minute asked
        std::optional<std::int32_t> break_time, daily_rest;
    } cases[] = {
        {"one Drive 17 minutes past 4:30", {long_rest, {activity_drive, 287}}, 17, std::nullopt},
        {"exactly at 4:30", {long_rest, {activity_drive, 270}}, 0, std::nullopt},
        {"a stop that counts as driving",
         {long_rest, {activity_drive, 180}, {activity_rest, 5}, {activity_drive, 107}},
         22,
         std::nullopt},
        {"a stop too short for a break, not counted",
         {long_rest, {activity_drive, 200}, {activity_rest, 20}, {activity_drive, 100}},
         30,
         std::nullopt},
        {"past the day's 10 hours too", {long_rest, {activity_drive, 620}}, 350, 20},
        {"a whole break resets it",
         {long_rest, {activity_drive, 270}, {activity_rest, 45}, {activity_drive, 100}},
         std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const hourwatch::record::DriverRecord record =
            report::record_of(report::entries_from(monday_week_1, c.activities));
        const std::int32_t t = report::end_of(monday_week_1, c.activities);
        const LimitsPassed passed = limits_passed(record, t);
        EXPECT_EQ(passed.break_time, c.break_time);
        EXPECT_EQ(passed.daily_rest, c.daily_rest);
        expect_as_defined(record, t);
    }
    // While resting nothing is overdue: the limits are of driving.
    const std::vector<Activity> resting = {long_rest, {activity_drive, 300}, {activity_rest, 10}};
    const hourwatch::record::DriverRecord record = report::record_of(report::entries_from(monday_week_1, resting));
    EXPECT_EQ(limits_passed(record, report::end_of(monday_week_1, resting)), LimitsPassed{});
}

// Drives that cross a week's start and the break rule's look back of a day, and a week driven past
// its 56 hours: the minutes where the figures are worked out afresh.
TEST(LimitOverdueTest, AcrossTheWeekAndTheDay)
{
    std::vector<Activity> busy_week{{activity_rest, 1500}};
    for (int day = 0; day < 6; ++day) {
        busy_week.push_back({activity_drive, 600});
        busy_week.push_back({activity_rest, 840});
    }
    busy_week.push_back({activity_drive, 1600});  // on past the week's end, and more than a day long
    const std::int32_t start = monday_week_1 - 1500;
    const hourwatch::record::DriverRecord record = report::record_of(report::entries_from(start, busy_week));
    const std::int32_t end = report::end_of(start, busy_week);
    for (std::int32_t t = end - 1600; t <= end; t += 131) expect_as_defined(record, t);
}

TEST(LimitOverdueTest, RandomDriversAsDefined)
{
    int passed = 0;  // minutes looked at with a limit passed: the drivers do break the rules
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Activity> activities = hourwatch::random_driver(seed, 4 * 1440);
        const std::vector<JournalEntry> entries = report::entries_from(monday_week_1 + 300, activities);
        const hourwatch::record::DriverRecord record = report::record_of(entries);
        for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
            if (entries[i].type != activity_drive) continue;
            for (std::int32_t t = entries[i].start_time; t < entries[i + 1].start_time; t += 67) {
                expect_as_defined(record, t);
                passed += limits_passed(record, t) == LimitsPassed{} ? 0 : 1;
            }
        }
    }
    EXPECT_GT(passed, 10);
}

}  // namespace

}  // namespace hourwatch::record
