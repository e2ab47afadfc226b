// The weekly rules on small journals: driving clipped at the week's first minute, the time left
// before the weekly rest, and the weekly rest summaries with cases on both sides of each threshold.
#include <cstdint>

#include <gtest/gtest.h>

#include "journal_builder.h"
#include "rules/minute_math.h"
#include "rules_printers.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

// This week is week 20; last week 19, the week before last 18.
constexpr int32_t this_week = week_first_minute(20);
constexpr int32_t last_week = week_first_minute(19);

constexpr WeekRestSummary none{0, 0, 0};
constexpr WeekRestSummary regular{1, 0, 0};
constexpr WeekRestSummary reduced(int32_t owed)
{
    return {0, 1, owed};
}

// Working days from Monday 01:00 of week 17 up to Monday 01:00 of this week, the last Rest done:
// the journal reaches back past the week before last and holds no weekly rest.
JournalBuilder three_working_weeks()
{
    return JournalBuilder(week_first_minute(17) + 60).working_days(21);
}

// As three_working_weeks, but with a regular weekly rest early last week; the next Rest begins on
// Sunday 18:00 of last week.
JournalBuilder regular_rest_last_week()
{
    return JournalBuilder(week_first_minute(17) + 60).working_days(14).drive(600).rest(2700).working_days(4).drive(600);
}

struct Case {
    const char* what;
    JournalBuilder journal;
    WeekRestSummary this_week;
    WeekRestSummary last_week;
    WeekRestSummary week_before_last;
};

void expect_week_rests(std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t t = c.journal.now();
        ASSERT_EQ(week_number(t), 20);
        WeekRestSummary weeks[week_rest_weeks];
        week_rest_summaries(c.journal.journal(), t, weeks);
        EXPECT_EQ(weeks[0], c.this_week);
        EXPECT_EQ(weeks[1], c.last_week);
        EXPECT_EQ(weeks[2], c.week_before_last);
    }
}

TEST(WeeklyRulesTest, EmptyJournal)
{
    const Journal empty{};
    const int32_t t = this_week + 15;
    EXPECT_EQ(week_drive_time(empty, t, 0), 0);
    EXPECT_EQ(week_drive_time(empty, t, 1), 0);
    EXPECT_EQ(weekly_rest_time_left(empty, t), 3360);
    WeekRestSummary weeks[week_rest_weeks];
    week_rest_summaries(empty, t, weeks);
    for (const WeekRestSummary& week : weeks) EXPECT_EQ(week, regular);
}

TEST(WeeklyRulesTest, WeekDriveTimeClipsAtTheWeeksFirstMinute)
{
    const struct {
        const char* what;
        JournalBuilder journal;
        int32_t this_week;
        int32_t two_weeks;
    } cases[] = {
        {"a Drive that began before the week", JournalBuilder(this_week - 100).drive(160), 60, 160},
        {"a Rest of 20, 10 of it in the week, drives", JournalBuilder(this_week - 200).drive(190).rest(20).drive(50),
         60, 240},
        {"so does a Rest of 30", JournalBuilder(this_week - 200).drive(180).rest(30).drive(50), 60, 230},
        {"a Rest of 30 with 15 in the week does not", JournalBuilder(this_week - 200).drive(185).rest(30).drive(50), 50,
         235},
        {"last week's driving", JournalBuilder(last_week + 100).drive(500).rest(9480).drive(100), 100, 600},
        {"the week before last is not counted", JournalBuilder(last_week - 600).drive(500).rest(10180).drive(100), 100,
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Journal journal = c.journal.journal();
        EXPECT_EQ(week_drive_time(journal, c.journal.now(), 0), c.this_week);
        EXPECT_EQ(week_drive_time(journal, c.journal.now(), 1), c.two_weeks);
    }
}

TEST(WeeklyRulesTest, WeeklyRestTimeLeft)
{
    // The weekly stretch began on Tuesday 20:00 last week with a Drive: 580 minutes of driving last
    // week, 800 this week, and no Rest of 1440 since.
    JournalBuilder stretch(last_week + 4080);
    for (int i = 0; i < 4; ++i) stretch.drive(116).rest(1000);
    stretch.drive(116).rest(1420).drive(400).rest(1200).drive(400);

    // Five Drives of 60 minutes with Rests of 1400 between them; the last Rest is in force.
    JournalBuilder short_rests(this_week + 60);
    for (int i = 0; i < 4; ++i) short_rests.drive(60).rest(1400);
    short_rests.drive(60);

    const struct {
        const char* what;
        JournalBuilder journal;
        int32_t expected;
    } cases[] = {
        {"3000 this week, 4000 in two weeks", JournalBuilder(last_week + 5000).drive(1000).rest(4080).drive(3000), 360},
        {"4000 in two weeks, 1400 of it this week", JournalBuilder(last_week + 100).drive(2600).rest(7380).drive(1400),
         1400},
        {"a stretch that began 8000 minutes ago", stretch, 640},
        {"a Rest of 1439 in force does not end the stretch", short_rests.rest(1439), 8640 - 5900 - 1439},
        {"a Rest of 1440 in force does", short_rests.rest(1440), 3360 - 300},
        {"driving past every limit", JournalBuilder(this_week).drive(4000), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(weekly_rest_time_left(c.journal.journal(), c.journal.now()), c.expected);
    }
}

TEST(WeeklyRulesTest, WeeksTheJournalDoesNotReachCountAsRested)
{
    expect_week_rests({
        {"the oldest entry began this week", JournalBuilder(this_week + 60).drive(100), regular, regular, regular},
        // The journal's beginning, a Rest without limit that reaches into last week, is credited
        // to last week; so the next Rest, across the boundary, goes to this week.
        {"the oldest entry began last week", JournalBuilder(last_week + 60).drive(100).rest(9980).drive(100), regular,
         regular, regular},
    });
}

TEST(WeeklyRulesTest, CompletedRestsThisWeek)
{
    const auto rest_this_week = [](int32_t minutes) {
        return three_working_weeks().drive(600).rest(minutes).drive(60);
    };
    expect_week_rests({
        {"2700 is a regular weekly rest", rest_this_week(2700), regular, none, none},
        {"2699 is a reduced one that pays itself off", rest_this_week(2699), reduced(0), none, none},
        {"1500 is reduced: 1200 owed", rest_this_week(1500), reduced(1200), none, none},
        {"2070 pays off nothing of its 630", rest_this_week(2070), reduced(630), none, none},
        {"2071 pays off its own 629", rest_this_week(2071), reduced(0), none, none},
        {"2100", rest_this_week(2100), reduced(0), none, none},
        {"1440 is reduced: 1260 owed", rest_this_week(1440), reduced(1260), none, none},
        {"1439 is a daily rest", rest_this_week(1439), none, none, none},
        {"a later daily rest of 1740 leaves 1200 owed",
         three_working_weeks().drive(600).rest(1500).drive(600).rest(1740).drive(60), reduced(1200), none, none},
        {"one of 1741 pays it off", three_working_weeks().drive(600).rest(1500).drive(600).rest(1741).drive(60),
         reduced(0), none, none},
        {"a regular rest after a reduced one",
         three_working_weeks().drive(600).rest(1500).drive(600).rest(2700).drive(60), regular, none, none},
    });
}

TEST(WeeklyRulesTest, RestsAcrossTheWeekBoundaryAreWeighedOnce)
{
    // A Rest from Sunday 12:00 of last week, into this week.
    const auto from_sunday_noon = [](int32_t minutes) {
        return JournalBuilder(week_first_minute(17) + 60).working_days(20).drive(660).rest(minutes).drive(60);
    };
    // Up to Sunday 23:00 of last week.
    const auto sunday_night = [] {
        return JournalBuilder(week_first_minute(17) + 60).working_days(20).drive(660).rest(660);
    };
    expect_week_rests({
        {"a regular rest goes to last week, which lacks one", from_sunday_noon(2880), none, regular, none},
        {"a reduced rest goes to last week, which lacks one", from_sunday_noon(1500), none, reduced(1200), none},
        {"last week has its regular rest: this week gets it", regular_rest_last_week().rest(2880).drive(60), regular,
         regular, none},
        {"a rest that begins at the week's first minute is this week's", sunday_night().drive(60).rest(2700).drive(60),
         regular, none, none},
        {"one that begins a minute earlier goes to last week", sunday_night().drive(59).rest(2701).drive(60), none,
         regular, none},
    });
}

TEST(WeeklyRulesTest, RestInForce)
{
    const auto resting_this_week = [](int32_t minutes) { return three_working_weeks().drive(600).rest(minutes); };
    const auto resting_after_regular_week = [](int32_t minutes) { return regular_rest_last_week().rest(minutes); };
    expect_week_rests({
        {"2700 in force is a regular weekly rest", resting_this_week(2700), regular, none, none},
        {"2699 in force: reduced only after a regular week", resting_this_week(2699), none, none, none},
        {"after a regular week, 1439 in force", resting_after_regular_week(1439), none, regular, none},
        {"after a regular week, 1440 in force", resting_after_regular_week(1440), reduced(1260), regular, none},
        {"after a regular week, 1500 in force", resting_after_regular_week(1500), reduced(1200), regular, none},
        {"after a regular week, 2070 in force", resting_after_regular_week(2070), reduced(630), regular, none},
        {"after a regular week, 2071 in force", resting_after_regular_week(2071), reduced(0), regular, none},
        {"after a regular week, 2700 in force", resting_after_regular_week(2700), reduced(0), regular, none},
        {"a daily rest in force pays off a debt it exceeds",
         three_working_weeks().drive(600).rest(1500).drive(600).rest(1741), reduced(0), none, none},
        {"and not one it does not", three_working_weeks().drive(600).rest(1500).drive(600).rest(1740), reduced(1200),
         none, none},
    });
}

}  // namespace
