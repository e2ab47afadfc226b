// How long each limit has been passed, held to its definition minute by minute: walking back from
// the minute asked over the stretch of driving while the limit stays at 0. Then the tachograph
// window's texts while a limit is passed, with the journal beside the status file and without it.
#include "record/limit_overdue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "rules/daily_rules.h"
#include "random_driver.h"
#include "record_journals.h"
#include "tachograph_view.h"
#include "rules/weekly_rules.h"

namespace orvane {

namespace {

namespace report = hourwatch::report;
using hourwatch::Activity;
using hourwatch::activity_drive;
using hourwatch::activity_rest;
using hourwatch::JournalEntry;
using hourwatch::record::limits_passed;
using hourwatch::record::LimitsPassed;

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

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string value_of(const TachographView& view, const std::string& label)
{
    for (const TachographLine& line : view.lines) {
        if (line.label == label) return line.value;
    }
    return "(no line " + label + ")";
}

// The status file of minute 10886 (mo 13:26) 4:47 into a Drive, the break's limit passed: the file
// stops its figures at 4:30; the journal beside it tells the rest.
TEST(LimitOverdueTest, TheWindowSaysHowLongAgoFromTheJournal)
{
    std::string status = read_text(STATUS_EXAMPLE);
    status = edited(status, "\"activity_start_minute\": 10882", "\"activity_start_minute\": 10599");
    status = edited(status, "\"activity_minutes\": 4", "\"activity_minutes\": 287");
    status = edited(status, "\"violations\": []", "\"violations\": [\"break\"]");
    status = edited(status, "\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": 0");
    status = edited(status, "\"driving_since_break_minutes\": 4", "\"driving_since_break_minutes\": 270");
    const StatusFileLook look{StatusFileLook::Found::present, status, std::chrono::seconds{1}, status.size()};

    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "limit_overdue_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path journal = folder / "hourwatch.ini";
    std::ofstream(journal, std::ios::binary) << "[info0]\r\nstart_time=10599\r\ntype=1\r\n"
                                                "[info1]\r\nstart_time=9000\r\ntype=0\r\n";

    const TachographView view = make_tachograph_view(look, journal);
    EXPECT_EQ(view.headline, "Driving since mo 08:39 (4:47)");
    EXPECT_EQ(view.alert, "Break overdue by 0:17");
    EXPECT_EQ(value_of(view, "Driving since break"), "4:47");  // as the headline's Drive says
    EXPECT_EQ(value_of(view, "Break"), "overdue by 0:17");
    EXPECT_EQ(value_of(view, "Daily rest must begin in"), "5:21 (mo 18:47)");

    // A journal that is not the one the status was written from (here: its Drive began later), or
    // none: the limit is overdue, by an unknown time; the Drive in force counts whole.
    std::ofstream(journal, std::ios::binary) << "[info0]\r\nstart_time=10700\r\ntype=1\r\n"
                                                "[info1]\r\nstart_time=9000\r\ntype=0\r\n";
    for (const std::filesystem::path& other : {journal, folder / "missing.ini", std::filesystem::path()}) {
        const TachographView unknown = make_tachograph_view(look, other);
        EXPECT_EQ(unknown.alert, "Break overdue") << other;
        EXPECT_EQ(value_of(unknown, "Break"), "overdue") << other;
        EXPECT_EQ(value_of(unknown, "Driving since break"), "4:47") << other;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace orvane
