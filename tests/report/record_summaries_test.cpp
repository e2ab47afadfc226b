// The record's entries and its summaries: the sections the load reads them from and the rules the
// file chooses, as the plugin's load reads them, and days and weeks worked out by hand. (Which
// entries of a hand-edited journal the record uses is the record's own test, in tests/record.)
#include <cstdint>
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
    reset_state_to_loaded();
    load_settings_from(file);
    for (int32_t i = 0; i < journal_size; ++i) {
        ASSERT_EQ(journal.slots[i], state.journal[i]) << i;
    }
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
    reset_state_to_loaded();
}

// The rules a file's keys choose, read as the plugin's load reads them, under either game.
TEST(RecordEntriesTest, TheFilesRulesAreThoseThePluginLoads)
{
    const char* const files[] = {
        "",
        "[settings]\nrules=us\n",
        "[settings]\nrules=EU\nus_cycle=60\n",
        "[settings]\nrules=Us\nus_cycle=60\n",
        "[settings]\nrules=ca\nus_cycle=50\n",  // neither: the game's rules and 70 hours
        "[settings]\nus_cycle=60\n",
        "[other]\nrules=us\n",
    };
    for (const char* text : files) {
        for (const RuleSet game : {RuleSet::eu, RuleSet::us}) {
            SCOPED_TRACE(std::string(text) + (game == RuleSet::us ? " in the US game" : " in the EU game"));
            const ini::Document file = ini::Document::parse(text);
            reset_state_to_loaded();
            state.game_rules = game;
            load_settings_from(file);
            const RuleChoice chosen = record::file_rule_choice(file, game);
            EXPECT_EQ(chosen.rules, state.settings.rule_choice.rules);
            EXPECT_EQ(chosen.us_cycle_hours, state.settings.rule_choice.us_cycle_hours);
        }
    }
    reset_state_to_loaded();
    EXPECT_EQ(record::file_rule_choice(ini::Document::parse("[settings]\nrules=us\nus_cycle=60\n")).us_cycle_hours, 60);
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
