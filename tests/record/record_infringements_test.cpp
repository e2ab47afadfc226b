// The infringements of a record: journals worked out by hand, the walk that evaluates only where a
// violation can begin or end held to the minute-by-minute replay on many generated records, and a
// record that has lost its oldest entries held to what the plugin saw while it still had them.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/minute_math.h"
#include "record/record_infringements.h"
#include "record_journals.h"

namespace hourwatch::report {

// GoogleTest's printer of an infringement, found next to its type.
void PrintTo(const record::Infringement& i, std::ostream* out)
{
    const char* const names[] = {"weekly_rest", "daily_rest", "break",   "us_cycle",
                                 "us_shift",    "us_driving", "us_break"};
    *out << "{" << names[static_cast<int>(i.rule)] << " " << i.first_minute << ".." << i.last_minute << " "
         << i.driving_minutes << "}";
}

namespace {

constexpr int32_t D = activity_drive;
constexpr int32_t R = activity_rest;

constexpr int32_t monday_of_week_5 = 5 * minutes_per_week;

// Six days from the first activity's minute, each 8 hours of driving with a break and a daily rest
// of 15:15, and no weekly rest: the weekly rest is due 6 days (8640 minutes) after the first Drive.
std::vector<Activity> six_days_then(std::vector<Activity> seventh_day)
{
    std::vector<Activity> days;
    for (int day = 0; day < 6; ++day) {
        days.insert(days.end(), {{D, 240}, {R, 45}, {D, 240}, {R, 915}});
    }
    days.insert(days.end(), seventh_day.begin(), seventh_day.end());
    return days;
}

struct HandCase {
    const char* name;
    int32_t start;
    std::vector<Activity> activities;
    std::vector<record::Infringement> expected;  // minutes from start
};

// Each worked out from the rules in daily_rules.h and weekly_rules.h, minutes counted from the
// first Drive (a fresh journal: the journal's beginning before it is a Rest without limit).
const std::vector<HandCase>& hand_cases()
{
    static const std::vector<HandCase> cases = {
        // 4:30 of driving without a break: minutes 270 to 279 of the Drive.
        {"break", monday_of_week_5 + 360, {{D, 280}, {R, 45}}, {{hourwatch::Limit::break_time, 270, 279, 10}}},
        // Breaks in time, but 10 hours of driving reached 60 minutes into the third Drive (at 690).
        {"daily_rest",
         monday_of_week_5 + 360,
         {{D, 270}, {R, 45}, {D, 270}, {R, 45}, {D, 100}, {R, 45}},
         {{hourwatch::Limit::daily_rest, 690, 729, 40}}},
        // The seventh day's Drive begins 8640 minutes after the first: the weekly rest was due.
        {"weekly_rest",
         monday_of_week_5 + 360,
         six_days_then({{D, 60}, {R, 60}}),
         {{hourwatch::Limit::weekly_rest, 8640, 8699, 60}}},
        // On the seventh day the weekly rest is overdue all day; the second Drive also passes 4:30
        // at its minute 270 (9195) and 10 hours of the day at its minute 360 (9285), where the daily
        // violation takes the break's place.
        {"weekly_rest_with_break_then_daily",
         monday_of_week_5 + 360,
         six_days_then({{D, 240}, {R, 45}, {D, 400}, {R, 60}}),
         {{hourwatch::Limit::weekly_rest, 8640, 8879, 240},
          {hourwatch::Limit::weekly_rest, 8925, 9324, 400},
          {hourwatch::Limit::break_time, 9195, 9284, 90},
          {hourwatch::Limit::daily_rest, 9285, 9324, 40}}},
        // From sunday 19:10: the break falls due at 23:40 and the violation goes on past midnight
        // into monday of the next week, one run.
        {"break_across_midnight_into_a_new_week",
         6 * minutes_per_week - 290,
         {{D, 300}, {R, 60}},
         {{hourwatch::Limit::break_time, 270, 299, 30}}},
        // From monday 20:00: the seventh day's Drive runs from sunday 20:00 to monday 01:00 of the next
        // week; the overdue weekly rest stays overdue across the boundary.
        {"weekly_rest_across_a_week_boundary",
         monday_of_week_5 + 1200,
         six_days_then({{D, 300}, {R, 60}}),
         {{hourwatch::Limit::weekly_rest, 8640, 8939, 300}, {hourwatch::Limit::break_time, 8910, 8939, 30}}},
        {"none", monday_of_week_5 + 360, {{D, 270}, {R, 45}, {D, 270}, {R, 660}, {D, 200}, {R, 30}}, {}},
    };
    return cases;
}

TEST(RecordInfringementsTest, HandWorkedJournals)
{
    for (const HandCase& c : hand_cases()) {
        SCOPED_TRACE(c.name);
        const record::DriverRecord record = record_of(entries_from(c.start, c.activities));
        ASSERT_TRUE(record.whole_history);
        const int32_t last = end_of(c.start, c.activities) - 1;
        ASSERT_EQ(record::complete_from(record, last), c.start);
        std::vector<record::Infringement> expected = c.expected;
        for (record::Infringement& i : expected) {
            i.first_minute += c.start;
            i.last_minute += c.start;
        }
        EXPECT_EQ(record::find_infringements(record, c.start, last), expected);
        EXPECT_EQ(record::replay_every_minute(record, c.start, last), expected);
    }
}

// A run that is going on at the first minute replayed begins there; one that goes on at the last
// ends there.
TEST(RecordInfringementsTest, RunsAreCutAtTheEndsOfTheReplay)
{
    const int32_t start = monday_of_week_5 + 360;
    const record::DriverRecord record = record_of(entries_from(start, {{D, 280}, {R, 45}}));
    const std::vector<record::Infringement> expected = {{hourwatch::Limit::break_time, start + 272, start + 275, 4}};
    EXPECT_EQ(record::find_infringements(record, start + 272, start + 275), expected);
    EXPECT_EQ(record::replay_every_minute(record, start + 272, start + 275), expected);
}

// ---- The walk against the minute-by-minute replay ----

void expect_walk_equals_replay(const record::DriverRecord& record, int32_t first, int32_t last)
{
    const std::vector<record::Infringement> walk = record::find_infringements(record, first, last);
    EXPECT_EQ(walk, record::replay_every_minute(record, first, last));
}

TEST(RecordInfringementsTest, WalkEqualsMinuteByMinuteReplayOnGeneratedRecords)
{
    int infringements = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Activity> activities = random_driver(seed, 3 * minutes_per_week);
        // Starts spread over the week, so that runs meet week boundaries anywhere in a day.
        const int32_t start = 3 * minutes_per_week + static_cast<int32_t>(seed * 997 % minutes_per_week);
        const record::DriverRecord record = record_of(entries_from(start, activities));
        const int32_t last = end_of(start, activities) - 1;
        expect_walk_equals_replay(record, start, last);
        infringements += static_cast<int>(record::find_infringements(record, start, last).size());
    }
    EXPECT_GT(infringements, 12);  // the generated drivers do break the rules
}

// The places where the walk's reasoning is tested hardest: a record that begins in the first day,
// Drives lasting weeks, and the last minutes a record may hold.
TEST(RecordInfringementsTest, WalkEqualsMinuteByMinuteReplayAtTheEdges)
{
    const struct {
        const char* name;
        int32_t start;
        std::vector<Activity> activities;
    } cases[] = {
        {"first_day", 100, {{D, 200}, {R, 20}, {D, 200}, {R, 1000}, {D, 700}, {R, 30}}},
        {"first_minute", 1, {{D, 1500}, {R, 10}, {D, 100}, {R, 10}}},
        {"drive_of_three_weeks", 2 * minutes_per_week - 3000, {{D, 3 * minutes_per_week}, {R, 60}, {D, 300}, {R, 5}}},
        {"weeks_of_stops",
         4 * minutes_per_week - 1000,
         {{D, 100}, {R, 10}, {D, 2 * minutes_per_week}, {R, 14}, {D, minutes_per_week}, {R, 700}, {D, 50}, {R, 1}}},
        {"last_minutes",
         record::last_record_minute - 2 * minutes_per_week,
         {{D, 300}, {R, 600}, {D, minutes_per_week}, {R, 3000}, {D, 700}, {R, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const record::DriverRecord record = record_of(entries_from(c.start, c.activities));
        expect_walk_equals_replay(record, c.start, end_of(c.start, c.activities) - 1);
    }
}

// ---- A record that has lost its oldest entries ----

// The plugin saw the whole history while it played; the file keeps the newest 500 entries. From
// the minute the record calls complete, the record's infringements are the plugin's.
TEST(RecordInfringementsTest, FullJournalIsCompleteFromAMinuteOnAndAgreesWithThePluginFromThen)
{
    for (uint32_t seed = 101; seed <= 104; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Activity> activities = random_driver(seed, 16 * minutes_per_week, seed % 2 == 0 ? 6 : 2);
        const int32_t start = 2 * minutes_per_week + 777;
        const std::vector<JournalEntry> entries = entries_from(start, activities);
        ASSERT_GT(entries.size(), 560u);
        const int32_t last = end_of(start, activities) - 1;

        const record::DriverRecord saved = record_of(entries);
        ASSERT_FALSE(saved.whole_history);
        ASSERT_EQ(saved.activities.size(), static_cast<std::size_t>(journal_size));
        const std::optional<int32_t> from = record::complete_from(saved, last);
        ASSERT_TRUE(from.has_value());
        // Complete within three weeks of the oldest entry on record, well before the end.
        EXPECT_LT(*from - saved.activities.front().start_time, 3 * minutes_per_week);

        record::DriverRecord played{};  // every entry the session recorded, as the plugin held them
        played.activities = entries;
        played.whole_history = true;
        EXPECT_EQ(record::find_infringements(saved, *from, last), record::replay_every_minute(played, *from, last));
    }
}

// Fourteen days of drives of 20 minutes between stops of 4 after a weekly rest, 40 entries a day:
// the file has lost the weekly rest, from which the next one fell due 8640 minutes later, on the
// seventh day. The plugin still held it then and reported the overdue weekly rest; the record
// cannot know when it fell due, so it is never complete.
TEST(RecordInfringementsTest, FullJournalThatLostItsWeeklyRestIsNeverComplete)
{
    std::vector<Activity> activities = {{D, 60}, {R, 3000}};
    for (int day = 0; day < 14; ++day) {
        for (int k = 0; k < 19; ++k) {
            activities.insert(activities.end(), {{D, 20}, {R, 4}});
        }
        activities.insert(activities.end(), {{D, 20}, {R, 964}});
    }
    const int32_t start = monday_of_week_5;
    const std::vector<JournalEntry> entries = entries_from(start, activities);
    const int32_t last = end_of(start, activities) - 1;
    const record::DriverRecord saved = record_of(entries);
    ASSERT_FALSE(saved.whole_history);
    EXPECT_EQ(record::complete_from(saved, last), std::nullopt);

    record::DriverRecord played{};
    played.activities = entries;
    played.whole_history = true;
    const std::vector<record::Infringement> seen =
        record::replay_every_minute(played, saved.activities.front().start_time, last);
    const int32_t weekly_rest_due = start + 3060 + 8640;
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const record::Infringement& i) {
        return i.rule == hourwatch::Limit::weekly_rest && i.first_minute == weekly_rest_due;
    }));
}

// ---- The US rules ----

constexpr RuleChoice us_70{RuleSet::us, 70};
constexpr RuleChoice us_60{RuleSet::us, 60};

// Days of 10 hours' driving from 01:00, a 30-minute break in the middle and 13:30 off duty, which is
// a 10-hour reset but no restart: count of them, 600 minutes of the cycle each.
std::vector<Activity> us_days_then(int count, std::vector<Activity> then)
{
    std::vector<Activity> days;
    for (int day = 0; day < count; ++day) {
        days.insert(days.end(), {{D, 300}, {R, 30}, {D, 300}, {R, 810}});
    }
    days.insert(days.end(), then.begin(), then.end());
    return days;
}

struct UsHandCase {
    const char* name;
    RuleChoice rules;
    std::vector<Activity> activities;
    std::vector<record::Infringement> expected;  // minutes from the first Drive, at 01:00 of a monday
};

// Each worked out from the rules in us_rules.h, minutes counted from the first Drive.
TEST(RecordInfringementsTest, UsRulesOnHandWorkedJournals)
{
    const UsHandCase cases[] = {
        // 8 hours of driving: the break falls due at minute 480 of the Drive.
        {"us_break", us_70, {{D, 490}, {R, 30}}, {{hourwatch::Limit::us_break, 480, 489, 10}}},
        // A break of 30 after 400 minutes: 660 minutes of driving at minute 690; a stop of 100 is no
        // reset, so the third Drive is over the 11 hours all along, and from minute 840 over the
        // 14 hours of the shift that began at minute 0.
        {"us_driving_and_shift",
         us_70,
         {{D, 400}, {R, 30}, {D, 270}, {R, 100}, {D, 100}, {R, 60}},
         {{hourwatch::Limit::us_driving, 690, 699, 10},
          {hourwatch::Limit::us_driving, 800, 899, 100},
          {hourwatch::Limit::us_shift, 840, 899, 60}}},
        // Seven days of 10 hours: the eighth day's first Drive is over the 70 hours.
        {"us_cycle_70", us_70, us_days_then(7, {{D, 60}, {R, 60}}), {{hourwatch::Limit::us_cycle, 10080, 10139, 60}}},
        {"us_cycle_60_after_six_days",
         us_60,
         us_days_then(6, {{D, 60}, {R, 60}}),
         {{hourwatch::Limit::us_cycle, 8640, 8699, 60}}},
        {"us_cycle_70_after_six_days", us_70, us_days_then(6, {{D, 60}, {R, 60}}), {}},
        // On the eighth day, 10 minutes over the cycle at 01:00; off duty until 23:00 (a reset, no
        // restart), then a Drive across midnight: over the cycle until midnight, when the first
        // day's 10 hours drop out of its window.
        {"us_cycle_across_midnight",
         us_70,
         us_days_then(7, {{D, 10}, {R, 1310}, {D, 120}, {R, 60}}),
         {{hourwatch::Limit::us_cycle, 10080, 10089, 10}, {hourwatch::Limit::us_cycle, 11400, 11459, 60}}},
        // Two of the clocks at once: each of its own.
        {"us_break_and_driving_at_once",
         us_70,
         {{D, 700}, {R, 5}},
         {{hourwatch::Limit::us_driving, 660, 699, 40}, {hourwatch::Limit::us_break, 480, 699, 220}}},
    };
    const int32_t start = monday_of_week_5 + 60;
    for (const UsHandCase& c : cases) {
        SCOPED_TRACE(c.name);
        const record::DriverRecord record = record_of(entries_from(start, c.activities));
        const int32_t last = end_of(start, c.activities) - 1;
        ASSERT_EQ(record::us_complete_from(record, last, c.rules.us_cycle_hours), start);
        std::vector<record::Infringement> expected = c.expected;
        for (record::Infringement& i : expected) {
            i.first_minute += start;
            i.last_minute += start;
        }
        std::sort(expected.begin(), expected.end(), [](const record::Infringement& a, const record::Infringement& b) {
            return a.first_minute != b.first_minute ? a.first_minute < b.first_minute : a.rule < b.rule;
        });
        EXPECT_EQ(record::find_infringements(record, start, last, c.rules), expected);
        EXPECT_EQ(record::replay_every_minute(record, start, last, c.rules), expected);
    }
}

TEST(RecordInfringementsTest, UsWalkEqualsMinuteByMinuteReplay)
{
    int infringements = 0;
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<Activity> activities = random_driver(seed, 3 * minutes_per_week);
        const int32_t start = 3 * minutes_per_week + static_cast<int32_t>(seed * 997 % minutes_per_week);
        const record::DriverRecord record = record_of(entries_from(start, activities));
        const int32_t last = end_of(start, activities) - 1;
        const RuleChoice rules = seed % 2 == 0 ? us_60 : us_70;
        const std::vector<record::Infringement> walk = record::find_infringements(record, start, last, rules);
        EXPECT_EQ(walk, record::replay_every_minute(record, start, last, rules));
        infringements += static_cast<int>(walk.size());
    }
    EXPECT_GT(infringements, 10);  // the generated drivers break the US rules too

    // Drives of days and weeks, across midnights and the cycle's whole window; the first minutes;
    // the last minutes a record may hold.
    const struct {
        const char* name;
        int32_t start;
        std::vector<Activity> activities;
    } edges[] = {
        {"first_minute", 1, {{D, 1500}, {R, 10}, {D, 100}, {R, 10}}},
        {"drive_of_three_weeks", 2 * minutes_per_week - 3000, {{D, 3 * minutes_per_week}, {R, 60}, {D, 300}, {R, 5}}},
        {"drive_of_nine_days_after_a_restart", 700, {{D, 100}, {R, 2040}, {D, 9 * minutes_per_day + 7}, {R, 30}}},
        {"last_minutes",
         record::last_record_minute - 2 * minutes_per_week,
         {{D, 300}, {R, 600}, {D, minutes_per_week}, {R, 3000}, {D, 700}, {R, 1}}},
    };
    for (const auto& c : edges) {
        for (const RuleChoice rules : {us_70, us_60}) {
            SCOPED_TRACE(std::string(c.name) + (rules.us_cycle_hours == 60 ? " 60" : " 70"));
            const record::DriverRecord record = record_of(entries_from(c.start, c.activities));
            const int32_t last = end_of(c.start, c.activities) - 1;
            EXPECT_EQ(record::find_infringements(record, c.start, last, rules),
                      record::replay_every_minute(record, c.start, last, rules));
        }
    }
}

// The plugin saw the whole history; the file keeps the newest 500 entries. From the minute the
// record calls complete under the US rules, its US infringements are the plugin's.
TEST(RecordInfringementsTest, UsFullJournalAgreesWithThePluginFromTheMinuteItIsComplete)
{
    for (uint32_t seed = 201; seed <= 204; ++seed) {
        SCOPED_TRACE(seed);
        const RuleChoice rules = seed % 2 == 0 ? us_60 : us_70;
        // Few weekly rests, or none: the record must find where it is complete without a restart too.
        const std::vector<Activity> activities = random_driver(seed, 16 * minutes_per_week, seed < 203 ? 6 : 0);
        const int32_t start = 2 * minutes_per_week + 777;
        const std::vector<JournalEntry> entries = entries_from(start, activities);
        ASSERT_GT(entries.size(), 560u);
        const int32_t last = end_of(start, activities) - 1;

        const record::DriverRecord saved = record_of(entries);
        ASSERT_FALSE(saved.whole_history);
        const std::optional<int32_t> from = record::us_complete_from(saved, last, rules.us_cycle_hours);
        ASSERT_TRUE(from.has_value());
        EXPECT_LE(*from - saved.activities.front().start_time, 9 * minutes_per_day);

        record::DriverRecord played{};
        played.activities = entries;
        played.whole_history = true;
        EXPECT_EQ(record::find_infringements(saved, *from, last, rules),
                  record::replay_every_minute(played, *from, last, rules));
    }
}

// A record that has lost its beginning, with no off-duty period on record whole that reaches 10
// hours, is never complete: the plugin may have seen a reset the file no longer holds.
TEST(RecordInfringementsTest, UsRecordWithoutAResetOnRecordIsNeverComplete)
{
    std::vector<Activity> activities;
    while (activities.size() < 600) {
        activities.insert(activities.end(), {{D, 100}, {R, 500}});
    }
    const std::vector<JournalEntry> entries = entries_from(monday_of_week_5, activities);
    const record::DriverRecord saved = record_of(entries);
    ASSERT_FALSE(saved.whole_history);
    EXPECT_EQ(record::us_complete_from(saved, end_of(monday_of_week_5, activities) - 1, 70), std::nullopt);
}

}  // namespace

}  // namespace hourwatch::report
