// The journal's beginning, a Rest without limit, as every rule reads it: a fresh journal early in the
// game's first day, and full journals of 500 entries, read to their oldest entry and no further.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "journal_builder.h"
#include "rules/minute_evaluation.h"
#include "rules/minute_math.h"
#include "plugin_state.h"
#include "status_file.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

// Every figure of minute t, as the status file writes them.
std::string every_figure(int32_t t)
{
    const MinuteEvaluation e = evaluate_minute(state.journal, t);
    StatusText text{};
    format_status(
        StatusRecord{e, WarningStage::none, violations_of(e, true), record::position_of(e, state.journal), false},
        text);
    return {text.text, text.length};
}

// A new player's first session, from Monday 08:00 of the game's first week: an hour on the road,
// a sleep of six hours, half an hour more. Nothing before the first Drive is on record, and it
// counts as rested: the duty period begins with that Drive.
TEST(JournalBeginningTest, FreshJournalEarlyInTheFirstDay)
{
    const int32_t t = JournalBuilder(480).drive(60).rest(360).drive(30).install();
    const MinuteEvaluation e = evaluate_minute(state.journal, t);
    EXPECT_EQ(e.daily_drive_time, 90);
    EXPECT_EQ(e.daily_rest_before, 2880);
    // The daily rest must begin by 23:00, 1440 - 540 minutes after the first Drive; 510 minutes of
    // driving are left until then.
    EXPECT_EQ(e.daily_rest_time_left, 480 + 1440 - 540 - t);
    EXPECT_EQ(e.break_time_left, 270 - 30);
    EXPECT_EQ(e.weekly_rest_time_left, 3360 - 90);
    const MinuteViolations v = violations_of(e, true);
    EXPECT_FALSE(v[Limit::weekly_rest] || v[Limit::daily_rest] || v[Limit::break_time]);

    // Ten minutes into the first Drive: the daily rest is 9:50 of driving away, not 14:30 of clock.
    const int32_t first_drive = JournalBuilder(480).drive(10).install();
    EXPECT_EQ(daily_rest_time_left(state.journal, first_drive), 590);
    reset_state_to_loaded();
}

// 500 entries and no Rest of 1440 minutes: the weekly stretch runs from the oldest Drive on record,
// entry 499, a Drive of 1000 minutes; since then only Rests of 30 between Drives of 2. The file was
// saved while resting; the report asks about the last Drive, 8967 minutes after the oldest began.
TEST(JournalBeginningTest, FullJournalWithoutAWeeklyRestCountsTheStretchFromTheOldestDrive)
{
    const int32_t week = week_first_minute(20);
    JournalBuilder journal(week + 60);
    journal.drive(1000);
    for (int i = 0; i < 249; ++i) journal.rest(30).drive(2);
    journal.rest(100);
    ASSERT_EQ(journal.size(), journal_size);
    journal.install();
    ASSERT_EQ(state.journal[499].type, activity_drive);

    const int32_t last_drive = week + 60 + 1000 + 249 * 32 - 1;
    const int32_t overdue_from = week + 60 + 8640;
    EXPECT_EQ(weekly_rest_time_left(state.journal, overdue_from - 1), 1);
    EXPECT_EQ(weekly_rest_time_left(state.journal, last_drive), 0);
    EXPECT_TRUE(violations_of(evaluate_minute(state.journal, last_drive), true)[Limit::weekly_rest]);
    reset_state_to_loaded();
}

// A full journal and the same journal without its oldest entry give every figure alike wherever the
// oldest entry did not decide them: a Rest that joins the beginning is the beginning, and a weekly
// rest well inside the journal hides what lies before it.
TEST(JournalBeginningTest, FullJournalAndTheSameJournalOneEntryShorterAgree)
{
    JournalBuilder weekly_rests(week_first_minute(10) + 60);
    while (weekly_rests.size() < journal_size + 1) {
        weekly_rests.working_days(5).drive(600).rest(2700);
    }
    const struct {
        const char* what;
        JournalBuilder journal;
    } cases[] = {
        {"regular days: the oldest entry, a Rest, joins the beginning",
         JournalBuilder(week_first_minute(10) + 60).working_days(250).drive(200)},
        {"regular days and reduced rests: the same",
         [] {
             JournalBuilder j(week_first_minute(10) + 60);
             for (int i = 0; i < 125; ++i) j.drive(540).rest(600).drive(300).rest(840);
             return j.drive(100);
         }()},
        {"weekly rests", weekly_rests.drive(100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t now = c.journal.install();
        ASSERT_EQ(journal_beginning(state.journal), journal_size);
        const Journal full = state.journal;
        Journal shorter = full;
        shorter[journal_size - 1] = {};

        // Minutes from the oldest entry of the shorter journal on: a minute after the starts of its
        // entries, and now.
        std::vector<int32_t> minutes = {now};
        for (int32_t i = journal_size - 2; i >= 0; i -= 7) minutes.push_back(minutes_plus(full[i].start_time, 1));
        for (const int32_t t : minutes) {
            SCOPED_TRACE(t);
            state.journal = full;
            const std::string of_full = every_figure(t);
            state.journal = shorter;
            ASSERT_EQ(every_figure(t), of_full);
        }
    }
    reset_state_to_loaded();
}

}  // namespace
