// How much longer to rest. The figures are checked against what the rules themselves give: resting
// exactly the figure completes the break, the daily rest or the weekly rest, and any shorter rest
// does not; while the rest goes on, each figure falls by one a minute.
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "journal_builder.h"
#include "rules/minute_evaluation.h"
#include "rules/rule_limits.h"

using namespace hourwatch;

namespace {

constexpr int32_t monday = 30 * minutes_per_week + 6 * 60;  // Monday 06:00 of week 30

struct Figures {
    int32_t pause;
    int32_t daily;
    int32_t weekly;
    friend bool operator==(const Figures&, const Figures&) = default;
};

Figures figures_at(const Journal& journal, int32_t t)
{
    const MinuteEvaluation e = evaluate_minute(journal, t);
    return {e.break_rest_left, e.daily_rest_left, e.weekly_rest_left};
}

TEST(RestLeftTest, RestSituations)
{
    const struct {
        const char* what;
        JournalBuilder journal;  // the last activity is in force and has lasted its length
        Figures figures;
    } cases[] = {
        {"a driving minute: a Rest that would begin now", JournalBuilder(monday).rest(900).drive(200), {45, 540, 1440}},
        {"a break of 20 so far", JournalBuilder(monday).rest(900).drive(200).rest(20), {25, 520, 1420}},
        {"the second part of a split break, 20 so far: the break is complete at 30",
         JournalBuilder(monday).rest(900).drive(100).rest(15).drive(60).rest(20),
         {10, 520, 1420}},
        {"a driving minute after a first part: a Rest of 30 would complete the break",
         JournalBuilder(monday).rest(900).drive(100).rest(15).drive(60),
         {30, 540, 1440}},
        {"a break after 45", JournalBuilder(monday).rest(900).drive(200).rest(45), {0, 495, 1395}},
        {"a daily rest with reduced rests left", JournalBuilder(monday).rest(900).drive(540).rest(300), {0, 240, 1140}},
        {"a daily rest with no reduced rest left",
         JournalBuilder(monday)
             .rest(3000)
             .drive(300)
             .rest(540)
             .drive(300)
             .rest(540)
             .drive(300)
             .rest(540)
             .drive(300)
             .rest(300),
         {0, 360, 1140}},
        {"the second part of a split daily rest, 3 then 9 hours, with no reduced rest left",
         JournalBuilder(monday)
             .rest(3000)
             .drive(300)
             .rest(540)
             .drive(300)
             .rest(540)
             .drive(300)
             .rest(540)
             .drive(200)
             .rest(180)
             .drive(200)
             .rest(300),
         {0, 240, 1140}},
        {"a weekly rest while a reduced one is allowed",
         JournalBuilder(monday).rest(900).drive(540).rest(1000),
         {0, 0, 440}},
        {"a weekly rest after a reduced one this week",
         JournalBuilder(monday - 600).drive(300).rest(600).drive(300).rest(1500).drive(300).rest(1000),
         {0, 0, 1700}},
        {"a weekly rest complete", JournalBuilder(monday).rest(900).drive(540).rest(2800), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(figures_at(c.journal.journal(), c.journal.now()), c.figures);
    }
}

// Random journals as a driver's weeks read, with rests of every length around the rules' limits.
JournalBuilder random_journal(std::mt19937& random)
{
    static const int32_t rests[] = {5,   14,  15,  20,  29,  30,  44,  45,  60,   179,  180,  300,
                                    539, 540, 600, 659, 660, 719, 720, 900, 1439, 1440, 2000, 2700};
    std::uniform_int_distribution<int> pick_rest(0, static_cast<int>(std::size(rests)) - 1);
    std::uniform_int_distribution<int32_t> drive_length(1, 300);
    std::uniform_int_distribution<int> length(1, 60);
    JournalBuilder journal(monday + std::uniform_int_distribution<int32_t>(0, minutes_per_week)(random));
    const int count = length(random);
    for (int i = 0; i < count; ++i) journal.drive(drive_length(random)).rest(rests[pick_rest(random)]);
    // The activity in force: a Drive, or a Rest of some length so far.
    if (length(random) % 3 == 0) {
        journal.drive(drive_length(random));
    } else {
        journal.rest(std::uniform_int_distribution<int32_t>(0, 800)(random));
    }
    return journal;
}

bool break_complete(const Journal& journal, int32_t t)
{
    return break_time_left(journal, t) == driving_before_break;
}

bool daily_rest_complete(const Journal& journal, int32_t t)
{
    return daily_rest_time_left(journal, t) == daily_driving_limit_in_force(extended_day_count(journal, t));
}

TEST(RestLeftTest, RestingTheFigureCompletesTheRestAndNoShorterRestDoes)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 150; ++round) {
        const JournalBuilder built = random_journal(random);
        const int32_t t = built.now();
        SCOPED_TRACE(::testing::Message() << "round " << round << ", minute " << t);
        Journal journal = built.journal();
        const Figures figures = figures_at(journal, t);

        // The journal as the driver rests on: a Rest from t when driving.
        if (journal[0].type == activity_drive) record_activity(journal, t, activity_rest);
        const int32_t rested = minutes_between(t, journal[0].start_time);

        EXPECT_TRUE(break_complete(journal, t + figures.pause));
        for (int32_t r = 0; r < figures.pause; ++r) ASSERT_FALSE(break_complete(journal, t + r)) << r;
        EXPECT_TRUE(daily_rest_complete(journal, t + figures.daily));
        for (int32_t r = 0; r < figures.daily; ++r) ASSERT_FALSE(daily_rest_complete(journal, t + r)) << r;
        EXPECT_TRUE(rested + figures.weekly == reduced_weekly_rest || rested + figures.weekly == regular_weekly_rest ||
                    (figures.weekly == 0 && rested >= reduced_weekly_rest));

        // A minute later, still resting: each figure not yet complete one less. (A complete one may
        // not stay so: a Rest shorter than 15 minutes counts as driving once it has begun.)
        const Figures later = figures_at(journal, t + 1);
        for (const auto& [now, next] : {std::pair{figures.pause, later.pause}, std::pair{figures.daily, later.daily},
                                        std::pair{figures.weekly, later.weekly}}) {
            if (now > 0) {
                EXPECT_EQ(next, now - 1);
            }
        }
    }
}

}  // namespace
