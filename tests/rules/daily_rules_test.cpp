// The break rule and the daily rules on small journals, with cases on both sides of each threshold,
// and on hand-edited journals that break the ordering the plugin keeps.
#include <climits>
#include <cstdint>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "journal_builder.h"
#include "rules/minute_math.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

// Monday 01:00 of week 10. The journal's beginning, before its oldest entry, is a Rest without limit.
constexpr int32_t monday = 10 * minutes_per_week + 60;

JournalBuilder day()
{
    return JournalBuilder(monday);
}

// Yesterday's driving and a regular night's rest: today's duty period starts with the next Drive.
JournalBuilder after_night()
{
    return day().drive(300).rest(660);
}

// Three duty periods after reduced daily rests of 600, after the oldest one on record.
JournalBuilder after_three_reduced_rests()
{
    return day().drive(100).rest(600).drive(100).rest(600).drive(100).rest(600);
}

struct Case {
    const char* what;
    JournalBuilder journal;
    int32_t expected;
};

void expect_rule(int32_t (*rule)(const Journal&, int32_t), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rule(c.journal.journal(), c.journal.now()), c.expected);
    }
}

TEST(DailyRulesTest, EmptyJournal)
{
    const Journal empty{};
    for (int32_t t : {660, 5000, INT_MAX}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(daily_drive_time(empty, t), 0);
        EXPECT_EQ(break_time_left(empty, t), 270);
        EXPECT_EQ(extended_day_count(empty, t), 0);
        EXPECT_EQ(reduced_rest_count(empty, t), 0);
        EXPECT_EQ(daily_rest_time_left(empty, t), 600);
        EXPECT_EQ(daily_rest_before(empty, t), 2880);
    }
}

TEST(DailyRulesTest, DailyDriveTime)
{
    expect_rule(daily_drive_time,
                {
                    {"the oldest Drive on record", day().drive(200), 200},
                    {"a Drive after a rest of 600", day().drive(300).rest(600).drive(100), 100},
                    {"a stop of 14 counts as driving", after_night().drive(60).rest(14).drive(20), 94},
                    {"a stop of 15 does not", after_night().drive(60).rest(15).drive(20), 80},
                    {"a stop of 14 in force counts", after_night().drive(60).rest(14), 74},
                    {"a stop of 15 in force does not", after_night().drive(60).rest(15), 60},
                    {"a rest of 539 does not end the duty period", day().drive(300).rest(539).drive(100), 400},
                    {"a rest of 540 does", day().drive(300).rest(540).drive(100), 100},
                    {"a long rest in force shows the period it ended", after_night().drive(100).rest(700), 100},
                });
}

TEST(DailyRulesTest, BreakTimeLeft)
{
    expect_rule(
        break_time_left,
        {
            {"a Drive of 100 after a rest of 600", day().drive(300).rest(600).drive(100), 170},
            {"a stop of 14 counts as driving", after_night().drive(60).rest(14).drive(20), 176},
            {"a stop of 15 neither drives nor breaks", after_night().drive(60).rest(15).drive(20), 190},
            {"a rest of 44 in force is no break", after_night().drive(100).rest(44), 170},
            {"a rest of 45 in force is a break", after_night().drive(100).rest(45), 270},
            // The driving between the parts belongs to the driving period the second part ends.
            {"split break 15 then 30", after_night().drive(100).rest(15).drive(60).rest(30).drive(20), 250},
            {"a Rest of 30 in force after a first part is a break",
             after_night().drive(100).rest(15).drive(60).rest(30), 270},
            {"a Rest of 29 in force is not", after_night().drive(100).rest(15).drive(60).rest(29), 110},
            {"first part of 14 is a stop", after_night().drive(100).rest(14).drive(60).rest(30).drive(20), 76},
            {"second part of 29 is too short", after_night().drive(100).rest(15).drive(60).rest(29).drive(20), 90},
            {"30 then 15 is no break", after_night().drive(100).rest(30).drive(60).rest(15).drive(20), 90},
            {"no break within 1440 minutes", day().drive(2000), 0},
            {"more driving than allowed", after_night().drive(300), 0},
        });
}

// The split breaks of the published guidance on the EU rules, each as the driving left before a
// break is due when its last Drive begins: 1 h, 15, 2 h, 30, then 4½ h is legal (a new 4½ hours
// begin once the 30 completes the break); 1 h, 30, 3½ h, 15 is no break (the parts come in the
// wrong order); nor is 2 h, 15, 2 h, 15 (the second part is too short), so 2 h more break the rule
// after 30 minutes.
TEST(DailyRulesTest, SplitBreaksOfThePublishedGuidance)
{
    expect_rule(break_time_left, {
                                     {"1 h, 15, 2 h, 30", after_night().drive(60).rest(15).drive(120).rest(30), 270},
                                     {"1 h, 30, 3½ h, 15", after_night().drive(60).rest(30).drive(210).rest(15), 0},
                                     {"2 h, 15, 2 h, 15", after_night().drive(120).rest(15).drive(120).rest(15), 30},
                                 });
    // The legal one: all 4½ hours of the last Drive, and not a minute more.
    expect_rule(break_time_left,
                {
                    {"1 h, 15, 2 h, 30, 4:29", after_night().drive(60).rest(15).drive(120).rest(30).drive(269), 1},
                    {"1 h, 15, 2 h, 30, 4:30", after_night().drive(60).rest(15).drive(120).rest(30).drive(270), 0},
                });
}

TEST(DailyRulesTest, DailyRestBefore)
{
    expect_rule(daily_rest_before,
                {
                    {"oldest duty period on record", day().drive(300), 2880},
                    {"opening rest of 660 is regular", day().drive(300).rest(660).drive(10), 660},
                    {"opening rest of 659", day().drive(300).rest(659).drive(10), 659},
                    {"a rest of 180 before an opening rest of 540 adds to it",
                     day().drive(200).rest(180).drive(200).rest(540).drive(10), 720},
                    {"a rest of 179 does not", day().drive(200).rest(179).drive(200).rest(540).drive(10), 540},
                    {"a part of 180 counts only before a rest of 540 to 659",
                     day().drive(200).rest(180).drive(200).rest(660).drive(10), 660},
                });
}

TEST(DailyRulesTest, ExtendedDayCount)
{
    constexpr int32_t week = 10 * minutes_per_week;
    expect_rule(
        extended_day_count,
        {
            {"driving of 541 and 540", day().drive(541).rest(600).drive(540).rest(600).drive(10), 1},
            {"driving of 541 twice", day().drive(541).rest(600).drive(541).rest(600).drive(10), 2},
            {"nine hours are no extended day", day().drive(540).rest(600).drive(540).rest(600).drive(10), 0},
            {"the period in force is not counted", day().drive(541).rest(600).drive(600), 1},
            {"a long rest in force counts the period it closed", day().drive(541).rest(600).drive(541).rest(540), 2},
            {"a rest of 539 in force does not close it", day().drive(541).rest(600).drive(541).rest(539), 1},
            {"closing rest began at the week's first minute", JournalBuilder(week - 541).drive(541).rest(600).drive(10),
             0},
            {"closing rest began a minute later", JournalBuilder(week - 540).drive(541).rest(600).drive(10), 1},
        });
}

TEST(DailyRulesTest, ReducedRestCount)
{
    expect_rule(reduced_rest_count,
                {
                    {"three periods after rests of 600", after_three_reduced_rests().drive(100), 3},
                    {"a rest of 659 is reduced", day().drive(100).rest(659).drive(100), 1},
                    {"a rest of 660 is not", day().drive(100).rest(660).drive(100), 0},
                    {"a rest of 1440 starts the count anew",
                     day().drive(100).rest(600).drive(100).rest(1440).drive(100).rest(600).drive(100), 1},
                    {"a rest of 1439 does not",
                     day().drive(100).rest(600).drive(100).rest(1439).drive(100).rest(600).drive(100), 2},
                    {"a rest of 1440 in force", after_three_reduced_rests().drive(100).rest(1440), 0},
                });
}

// A full journal without a Rest of 1440: every duty period counts back to the beginning. The oldest
// entry, a Rest of 600, joins the beginning, so the oldest duty period had a whole daily rest before
// it: 249 of its 250 periods followed a reduced rest.
TEST(DailyRulesTest, ReducedRestCountOfAFullJournalWithoutWeeklyRest)
{
    JournalBuilder journal(monday);
    for (int i = 0; i < 250; ++i) journal.drive(200).rest(600);
    journal.drive(200);  // 501 entries: the oldest, a Drive, falls off
    EXPECT_EQ(reduced_rest_count(journal.journal(), journal.now()), 249);
}

// The same with regular daily rests of 840: none is reduced, the oldest period on record included.
TEST(DailyRulesTest, ReducedRestCountOfAFullJournalOfRegularRests)
{
    const JournalBuilder journal = JournalBuilder(monday).working_days(250).drive(200);
    EXPECT_EQ(reduced_rest_count(journal.journal(), journal.now()), 0);
}

// A Rest of 1440 minutes in force starts the count anew at any minute, as it does in the newest
// entry ("a rest of 1440 in force" above): the report asks about earlier minutes.
TEST(DailyRulesTest, ReducedRestCountInAWeeklyRestBeforeTheNewestEntry)
{
    const JournalBuilder built = after_three_reduced_rests().drive(100).rest(1500).drive(100);
    const Journal journal = built.journal();
    const int32_t weekly_rest_start = built.now() - 100 - 1500;
    EXPECT_EQ(reduced_rest_count(journal, weekly_rest_start + 1439), 3);
    EXPECT_EQ(reduced_rest_count(journal, weekly_rest_start + 1440), 0);
}

// An empty slot left by a hand edit that removed a section is the journal's beginning: a duty
// period that reaches back to it has no earlier one on record, whatever lies behind the slot.
TEST(DailyRulesTest, DailyRestBeforeAPeriodThatBeginsAtAnEmptySlot)
{
    for (int days : {3, 249}) {
        SCOPED_TRACE(days);
        const JournalBuilder built = JournalBuilder(monday).working_days(days).drive(600).rest(30);
        Journal journal = built.journal();
        journal[1] = {0, 0};  // the Drive before the Rest in force
        EXPECT_EQ(daily_rest_before(journal, built.now()), 2880);
    }
}

TEST(DailyRulesTest, DailyRestTimeLeft)
{
    expect_rule(
        daily_rest_time_left,
        {
            {"driving of 100 after a rest of 600", day().drive(300).rest(600).drive(100), 500},
            {"duty period began 1300 minutes ago",
             day().drive(300).rest(600).drive(200).rest(500).drive(200).rest(300).drive(100), 0},
            {"a rest of 539 in force: until the latest start", day().drive(300).rest(600).drive(100).rest(539), 261},
            {"a rest of 540 in force completes it", day().drive(300).rest(600).drive(100).rest(540), 600},
            {"3 reduced used: a rest of 540 in force does not", after_three_reduced_rests().drive(100).rest(540), 0},
            {"3 reduced used: a rest of 659 in force does not", after_three_reduced_rests().drive(100).rest(659), 0},
            {"3 reduced used: a rest of 660 in force does", after_three_reduced_rests().drive(100).rest(660), 600},
            {"3 reduced used: 540 after a part of 180 makes 720",
             after_three_reduced_rests().drive(100).rest(180).drive(100).rest(540), 600},
            {"3 reduced used: 540 after a part of 179 is short",
             after_three_reduced_rests().drive(100).rest(179).drive(100).rest(540), 0},
            // 300 minutes of driving left, but the daily rest must begin 1440 - R minutes after the start.
            {"3 reduced used, driving: a regular rest of 660 is due",
             after_three_reduced_rests().drive(100).rest(179).drive(100).rest(170).drive(100), 1440 - 660 - 649},
            {"3 reduced used, driving after a part of 180: 540 will do",
             after_three_reduced_rests().drive(100).rest(180).drive(100).rest(170).drive(100), 1440 - 540 - 650},
            {"one extended day: limit 600", day().drive(541).rest(600).drive(540).rest(600).drive(10), 590},
            {"two extended days: limit 540", day().drive(541).rest(600).drive(541).rest(600).drive(10), 530},
        });
}

// Hand-edited journals: starts out of order, at the ends of the range, codes other than 0 and 1.
// Any result will do; what matters is that every rule returns, reads only inside the journal and
// computes without overflow (the sanitizer build checks the last two).
TEST(DailyRulesTest, HandEditedJournalsGiveSomeResult)
{
    const std::initializer_list<JournalEntry> journals[] = {
        {{INT_MIN, 1}, {INT_MAX, 0}, {INT_MIN, 1}, {INT_MAX, 0}},
        {{INT_MAX, 1}, {INT_MIN, 0}, {1, 1}, {-1, 0}},
        {{100, 7}, {5000, -3}, {100, 1}, {5000, 0}, {-5000, 1}},
        {{-100, 0}, {-200, 1}, {-300, 0}, {0, 1}, {700, 0}},
        // The walk from Rest to Rest would lead back to the Rest it started from.
        {{1000, 1}, {300, 0}, {5000, 1}},
    };
    for (const auto& entries : journals) {
        const Journal journal = journal_of(entries);
        for (int32_t t : {INT_MIN, INT_MIN + 1439, -1, 0, 1, 1200, 5000, INT_MAX - 1439, INT_MAX}) {
            SCOPED_TRACE(t);
            daily_drive_time(journal, t);
            daily_rest_before(journal, t);
            reduced_rest_count(journal, t);
            EXPECT_GE(break_time_left(journal, t), 0);
            EXPECT_GE(daily_rest_time_left(journal, t), 0);
            EXPECT_GE(extended_day_count(journal, t), 0);
            WeekRestSummary weeks[week_rest_weeks];
            week_rest_summaries(journal, t, weeks);
            week_drive_time(journal, t, 0);
            week_drive_time(journal, t, 1);
            EXPECT_GE(weekly_rest_time_left(journal, t), 0);
        }
    }
    const Journal out_of_order = journal_of({{1000, activity_drive}, {300, activity_rest}, {5000, activity_drive}});
    EXPECT_EQ(extended_day_count(out_of_order, 1200), 0);
}

}  // namespace
