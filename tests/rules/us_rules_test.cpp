// The US hours-of-service rules, clock by clock, on small journals worked out by hand: each reset
// with a rest on either side of its length, the clocks that a rest does and does not reset, the
// cycle's window at midnight, the 60-hour cycle, and the journal's beginning. The rest left, the
// minute's evaluation and every figure against a minute-by-minute count are in us_figures_test.cpp.
#include <climits>
#include <cstdint>
#include <initializer_list>

#include <gtest/gtest.h>

#include "journal_builder.h"
#include "rules/minute_math.h"
#include "rules_printers.h"
#include "rules/us_rules.h"
#include "us_rules_fixture.h"

using namespace hourwatch;

namespace {

using namespace us_rules_test;

// Eight working days from Monday 01:00: 10 hours of driving a day, then 14 hours off duty (never a
// restart), the last day's driving in force at its end, 11:00 of Monday a week later.
JournalBuilder eight_days()
{
    JournalBuilder j = day();
    for (int i = 0; i < 7; ++i) j.drive(600).rest(840);
    return j.drive(600);
}

struct Case {
    const char* what;
    JournalBuilder journal;
    int32_t expected;
};

template <typename Rule>
void expect_rule(Rule rule, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rule(c.journal.journal(), c.journal.now()), c.expected);
    }
}

TEST(UsRulesTest, EmptyJournalIsOffDutyWithoutEnd)
{
    const Journal empty{};
    for (int32_t t : {1, 660, 5000, INT_MAX, -1, INT_MIN}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(us_reset_minute(empty, t, 2040), t);
        EXPECT_EQ(us_driving_left(empty, t), 660);
        EXPECT_EQ(us_shift_left(empty, t), 840);
        EXPECT_EQ(us_break_left(empty, t), 480);
        EXPECT_EQ(us_cycle_left(empty, t, 70), 4200);
        EXPECT_EQ(us_cycle_left(empty, t, 60), 3600);
        const UsRestLeft rest = us_rest_left(empty, t);
        EXPECT_EQ(rest.break_rest, 0);
        EXPECT_EQ(rest.reset, 0);
        EXPECT_EQ(rest.restart, 0);
    }
}

TEST(UsRulesTest, ResetMinuteIsTheEndOfTheLatestLongEnoughOffDutyPeriod)
{
    // Drives of 100 after off-duty periods of 2100, 700 and 40; a stop of 20 in force.
    const JournalBuilder j = day().drive(100).rest(2100).drive(100).rest(700).drive(100).rest(40).drive(100).rest(20);
    const Journal journal = j.journal();
    const int32_t t = j.now();
    const int32_t after_2100 = monday + 2200;
    const int32_t after_700 = after_2100 + 800;
    const int32_t after_40 = after_700 + 140;
    const struct {
        int32_t rest;
        int32_t reset;
    } cases[] = {
        {20, t},  // the stop in force has lasted 20 minutes by t
        {21, after_40},    {40, after_40},     {41, after_700}, {700, after_700},
        {701, after_2100}, {2100, after_2100}, {2101, monday},  // none: the oldest entry, a Drive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(us_reset_minute(journal, t, c.rest), c.reset) << c.rest;
    }
}

TEST(UsRulesTest, DrivingLeft)
{
    expect_rule(us_driving_left,
                {
                    {"the oldest Drive on record", day().drive(200), 460},
                    {"a 10-hour reset", day().drive(300).rest(600).drive(100), 560},
                    {"a rest of 599 resets nothing", day().drive(300).rest(599).drive(100), 260},
                    {"a 30-minute break resets nothing here", day().drive(300).rest(30).drive(100), 260},
                    {"nor does a 29-minute stop", day().drive(300).rest(29).drive(100), 260},
                    {"two rests of 300 are no reset", day().drive(300).rest(300).drive(300).rest(300).drive(100), -40},
                    {"off-duty entries in a row are one period",
                     day().drive(300).rest(300).then(other_type, 300).drive(100), 560},
                    {"the reset in force", day().drive(300).rest(600), 660},
                    {"a rest of 599 in force", day().drive(300).rest(599), 360},
                    {"exactly at the limit", day().drive(300).rest(600).drive(660), 0},
                    {"past it", day().drive(300).rest(600).drive(700), -40},
                    {"a rest first on record joins the time before it", day().rest(100).drive(50), 610},
                });
}

TEST(UsRulesTest, ShiftLeft)
{
    expect_rule(us_shift_left, {
                                   {"the oldest Drive on record", day().drive(200), 640},
                                   {"the window runs on through a stop", day().drive(300).rest(120).drive(60), 360},
                                   {"and through the stop in force", day().drive(300).rest(120), 420},
                                   {"a 10-hour reset opens a new one", day().drive(300).rest(600).drive(100), 740},
                                   {"a rest of 599 does not", day().drive(300).rest(599).drive(100), -159},
                                   {"resting 10 hours gives the whole window", day().drive(300).rest(600), 840},
                                   {"resting 599 minutes past the window's end", day().drive(300).rest(599), -59},
                                   {"exactly at the end", day().drive(240).rest(300).drive(300), 0},
                                   {"a rest first on record", day().rest(30).drive(100).rest(60), 680},
                               });
}

TEST(UsRulesTest, BreakLeft)
{
    expect_rule(us_break_left,
                {
                    {"the oldest Drive on record", day().drive(300), 180},
                    {"a 30-minute break resets the break clock", day().drive(300).rest(30).drive(100), 380},
                    {"a 29-minute stop resets nothing", day().drive(300).rest(29).drive(100), 80},
                    {"two stops of 20 are no break", day().drive(200).rest(20).drive(100).rest(20).drive(100), 80},
                    {"the break in force", day().drive(300).rest(30), 480},
                    {"a stop of 29 in force", day().drive(300).rest(29), 180},
                    {"a 10-hour reset resets it too", day().drive(470).rest(600).drive(10), 470},
                    {"exactly 8 hours", day().drive(480), 0},
                    {"past them", day().drive(500), -20},
                });
}

TEST(UsRulesTest, CycleLeft)
{
    // Driving from Sunday 23:00 to Monday 01:00, then four drives of 10 minutes (the first on
    // Tuesday) between off-duty periods just short of a restart, then off duty for last_rest minutes
    // from Saturday 15:00: 1979 ends at Sunday 23:59, 1980 at Monday 00:00.
    const auto across_the_window_start = [](int32_t last_rest) {
        return JournalBuilder(midnight - 60)
            .drive(120)
            .rest(2000)
            .drive(10)
            .rest(2000)
            .drive(10)
            .rest(2000)
            .drive(10)
            .rest(2000)
            .drive(10)
            .rest(last_rest);
    };
    const auto cycle_70 = [](const Journal& j, int32_t t) { return us_cycle_left(j, t, 70); };
    const auto cycle_60 = [](const Journal& j, int32_t t) { return us_cycle_left(j, t, 60); };
    expect_rule(cycle_70, {
                              {"the oldest Drive on record", day().drive(100), 4100},
                              {"eight days of 10 hours", eight_days(), -600},
                              {"a 34-hour restart", day().drive(600).rest(2040).drive(100), 4100},
                              {"a rest of 2039 does not restart", day().drive(600).rest(2039).drive(100), 3500},
                              {"the restart in force", day().drive(600).rest(2040), 4200},
                              {"a rest of 2039 in force", day().drive(600).rest(2039), 3600},
                              {"a 10-hour reset does not restart", day().drive(600).rest(600).drive(100), 3500},
                              // Sunday 23:59: the window began on Sunday a week before, the whole first drive in it.
                              {"the last minute before midnight", across_the_window_start(1979), 4040},
                              // Monday 00:00: the window begins on Monday, and only its hour after midnight counts.
                              {"midnight moves the window", across_the_window_start(1980), 4100},
                          });
    expect_rule(cycle_60, {
                              {"the oldest Drive on record", day().drive(100), 3500},
                              {"seven of the eight days count", eight_days(), -600},
                              {"a 34-hour restart", day().drive(600).rest(2040).drive(100), 3500},
                              // Sunday 23:59: the window began on Monday, the hour after midnight in it.
                              {"the last minute before midnight", across_the_window_start(1979), 3500},
                              // Monday 00:00: the window begins on Tuesday, after the first drive.
                              {"midnight moves the window", across_the_window_start(1980), 3560},
                          });
}

TEST(UsRulesTest, TheJournalAtAnEarlierMinuteHoldsOnlyWhatHadBegun)
{
    // Asked about the middle of the 10-hour rest, the drive after it has not begun.
    const JournalBuilder built = day().drive(300).rest(600).drive(100);
    const Journal journal = built.journal();
    const int32_t t = built.now();
    const int32_t mid_rest = t - 100 - 300;
    EXPECT_EQ(us_driving_left(journal, mid_rest), 360);
    EXPECT_EQ(us_rest_left(journal, mid_rest).reset, 300);
    EXPECT_EQ(us_driving_left(journal, t), 560);
}

TEST(UsRulesTest, EmptySlotIsTheJournalsBeginningAndTheOldestOfAFullJournalIsRead)
{
    // Entries behind an empty slot are not read: the Drive in force is the oldest entry on record.
    const Journal edited =
        journal_of({{monday + 1000, activity_drive}, {0, 0}, {monday, activity_drive}, {monday - 2000, activity_rest}});
    EXPECT_EQ(us_break_left(edited, monday + 1100), 380);
    EXPECT_EQ(us_reset_minute(edited, monday + 1100, 30), monday + 1000);

    // 500 entries of 10 minutes, driving and stopping, the oldest a Drive: every Drive counts
    // against the break, the one in slot 499 too.
    JournalBuilder full = day();
    for (int i = 0; i < journal_size / 2; ++i) full.drive(10).rest(10);
    ASSERT_EQ(full.size(), journal_size);
    const int32_t t = full.now();
    EXPECT_EQ(us_break_left(full.journal(), t), 480 - 2500);
    EXPECT_EQ(us_reset_minute(full.journal(), t, 30), monday);
}

}  // namespace
