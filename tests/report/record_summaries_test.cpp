// The record's entries and its summaries: the sections the load reads them from and the rules the
// file chooses, as the plugin's load reads them, and days and weeks worked out by hand. (Which
// entries of a hand-edited journal the record uses is the record's own test, in tests/record.)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ini_document.h"
#include "rules/minute_math.h"
#include "record_journals.h"
#include "record_summaries.h"
#include "settings_file.h"

namespace hourwatch::report {

namespace {

constexpr int32_t D = activity_drive;
constexpr int32_t R = activity_rest;

// ---- The entries the record uses ----

// The sections of the file, with the drop rule of the plugin's load: slot by slot the entries the
// plugin loads, each with the section it came from, and the dropped ones.
TEST(RecordEntriesTest, SectionsAreThoseThePluginLoadsFrom)
{
    const ini::Document file = ini::Document::parse("[info0]\nstart_time=900\ntype=1\n"
                                                    "[info1]\nstart_time=800\ntype=1\n"  // dropped: Drive again
                                                    "[info2]\nstart_time=500\ntype=0\n"
                                                    "[info3]\nstart_time=-4\ntype=0\n"  // kept: not above 0
                                                    "[info4]\nstart_time=100\ntype=1\n");
    const record::JournalSections journal = record::read_journal_sections(file);
    EXPECT_EQ(journal.slots[0], (JournalEntry{900, activity_drive}));
    EXPECT_EQ(journal.slots[1], (JournalEntry{500, activity_rest}));
    EXPECT_EQ(journal.slots[2], (JournalEntry{-4, activity_rest}));
    EXPECT_EQ(journal.slots[3], (JournalEntry{100, activity_drive}));
    EXPECT_EQ(journal.slots[4], (JournalEntry{0, 0}));
    EXPECT_EQ(journal.slot_sections[0], 0);
    EXPECT_EQ(journal.slot_sections[1], 2);
    EXPECT_EQ(journal.slot_sections[3], 4);
    ASSERT_EQ(journal.dropped.size(), 1u);
    EXPECT_EQ(journal.dropped[0].section, 1);
    EXPECT_EQ(journal.dropped[0].reason, record::UnusedReason::same_activity);

    const record::DriverRecord record = record::make_driver_record(journal);
    ASSERT_EQ(record.unused.size(), 3u);  // in the order of the sections
    EXPECT_EQ(record.unused[0].section, 1);
    EXPECT_EQ(record.unused[1].section, 3);
    EXPECT_EQ(record.unused[1].reason, record::UnusedReason::minute_out_of_range);
    EXPECT_EQ(record.unused[2].section, 4);
}

// The rules a journal is judged by outside the game: each key of the file, else what the status
// file beside it names, else the EU rules on the 70-hour cycle.
TEST(RecordEntriesTest, TheFilesKeysThenTheStatusFileChooseTheRules)
{
    const RuleChoice us_60{RuleSet::us, 60};
    const RuleChoice us_70{RuleSet::us, 70};
    const RuleChoice eu_70{RuleSet::eu, 70};
    const struct {
        const char* file;
        std::optional<RuleChoice> status;
        RuleChoice chosen;
    } cases[] = {
        {"", std::nullopt, eu_70},
        {"", us_60, us_60},
        {"[settings]\nrules=us\n", std::nullopt, us_70},
        {"[settings]\nrules=EU\nus_cycle=60\n", us_70, {RuleSet::eu, 60}},
        {"[settings]\nrules=Us\nus_cycle=60\n", eu_70, us_60},
        {"[settings]\nrules=ca\nus_cycle=50\n", us_60, us_70},  // no rule set of ours: the status file's; a cycle of 70
        {"[settings]\nus_cycle=60 hours\n", us_70, us_60},      // an integer as the profile functions read it
        {"[other]\nrules=eu\n", us_60, us_60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.status ? " beside a status file" : ""));
        const RuleChoice chosen = record::journal_rule_choice(ini::Document::parse(c.file), c.status);
        EXPECT_EQ(chosen.rules, c.chosen.rules);
        EXPECT_EQ(chosen.us_cycle_hours, c.chosen.us_cycle_hours);
    }
}

// ---- Days ----

struct DayFigures {
    int32_t day;
    int32_t driving;
    int32_t resting;
    int32_t longest_rest;
    int32_t breaks;
    bool extended;
};

void expect_days(const std::vector<DaySummary>& days, const std::vector<DayFigures>& expected)
{
    ASSERT_EQ(days.size(), expected.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        SCOPED_TRACE(days[i].day);
        EXPECT_EQ(days[i].day, expected[i].day);
        EXPECT_EQ(days[i].first_minute, expected[i].day * minutes_per_day);
        EXPECT_EQ(days[i].driving_minutes, expected[i].driving);
        EXPECT_EQ(days[i].resting_minutes, expected[i].resting);
        EXPECT_EQ(days[i].longest_rest_minutes, expected[i].longest_rest);
        EXPECT_EQ(days[i].breaks, expected[i].breaks);
        EXPECT_EQ(days[i].extended_day, expected[i].extended);
        EXPECT_TRUE(days[i].complete);
    }
}

// From monday 20:00 of week 5 (day 35): a night's rest that runs over midnight belongs, whole, to
// the day it began; stops of 15 minutes and of 539 are breaks, of 14 and 540 are not.
TEST(RecordDaysTest, RestsBelongToTheDayTheyBegan)
{
    const int32_t start = 5 * minutes_per_week + 1200;
    const std::vector<Activity> activities = {{D, 120}, {R, 660}, {D, 60}, {R, 15},  {D, 30}, {R, 14},
                                              {D, 30},  {R, 539}, {D, 30}, {R, 540}, {D, 10}};
    const record::DriverRecord record = record_of(entries_from(start, activities));
    const int32_t last = end_of(start, activities);
    expect_days(day_summaries(record, last, record::complete_from(record, last)),
                {{35, 120, 120, 660, 0, false}, {36, 150, 1290, 540, 2, false}, {37, 10, 358, 0, 0, false}});
}

// A duty period that begins on sunday 22:00 and drives 9 hours and a minute makes sunday an
// extended day, though most of its driving falls on monday; 9 hours are allowed every day.
TEST(RecordDaysTest, ExtendedDayIsTheDayTheDutyPeriodBegan)
{
    for (const int32_t second_drive : {270, 271}) {
        SCOPED_TRACE(second_drive);
        const bool extended = 270 + second_drive > 540;
        const int32_t start = 6 * minutes_per_week - 120;
        const std::vector<Activity> activities = {{D, 270}, {R, 45}, {D, second_drive}, {R, 660}, {D, 100}};
        const record::DriverRecord record = record_of(entries_from(start, activities));
        const int32_t last = end_of(start, activities);
        expect_days(day_summaries(record, last, record::complete_from(record, last)),
                    {{41, 120, 0, 0, 0, extended}, {42, 250 + second_drive, 705, 660, 1, false}});
    }
}

// ---- Weeks ----

// From sunday 18:00 of week 4: a reduced weekly rest of 25 hours at the start of week 5 (20 hours
// owed, never paid off: no later rest exceeds what it counts as by that much), drives of 5 hours
// between rests of 10, a regular weekly rest of 45 hours on monday of week 6, and none in week 7.
// Week 4 lies mostly before the journal, which the rules count as rested.
TEST(RecordWeeksTest, WeeklyRestsAndCompensationAsThePluginCreditsThem)
{
    std::vector<Activity> activities = {{D, 360}, {R, 1500}};
    for (int day = 0; day < 9; ++day) {
        activities.insert(activities.end(), {{D, 300}, {R, 600}});
    }
    activities.insert(activities.end(), {{D, 300}, {R, 780}, {D, 300}, {R, 2700}});
    for (int day = 0; day < 7; ++day) {
        activities.insert(activities.end(), {{D, 300}, {R, 1140}});
    }
    const int32_t start = 5 * minutes_per_week - 360;
    const record::DriverRecord record = record_of(entries_from(start, activities));
    const int32_t last = end_of(start, activities);
    const std::vector<WeekSummary> weeks = week_summaries(record, last);
    ASSERT_EQ(weeks.size(), 4u);
    const struct {
        int32_t week;
        int32_t driving;
        WeeklyRest rest;
        int32_t owed;
    } expected[] = {
        {4, 360, WeeklyRest::regular, 0},
        {5, 3000, WeeklyRest::reduced, 1200},
        {6, 1800, WeeklyRest::regular, 0},
        {7, 600, WeeklyRest::none, 0},
    };
    for (std::size_t i = 0; i < weeks.size(); ++i) {
        SCOPED_TRACE(expected[i].week);
        EXPECT_EQ(weeks[i].week, expected[i].week);
        EXPECT_EQ(weeks[i].first_minute, expected[i].week * minutes_per_week);
        EXPECT_EQ(weeks[i].driving_minutes, expected[i].driving);
        EXPECT_EQ(weeks[i].weekly_rest, expected[i].rest);
        EXPECT_EQ(weeks[i].compensation_owed_minutes, expected[i].owed);
        EXPECT_TRUE(weeks[i].complete);
    }
}

}  // namespace

}  // namespace hourwatch::report
