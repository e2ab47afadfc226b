// The journal's beginning, a Rest without limit, as every rule reads it: a fresh journal early in the
// game's first day, and full journals of 500 entries, read to their oldest entry and no further.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "journal_builder.h"
#include "rules/minute_evaluation.h"
#include "rules/minute_math.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

// Every figure of minute t's evaluation, and the violations it reports while driving, one a line.
std::string every_figure(const Journal& journal, int32_t t)
{
    const MinuteEvaluation e = evaluate_minute(journal, t);
    const MinuteViolations v = violations_of(e, true);
    std::ostringstream out;
    const auto line = [&out](const char* name, auto... values) {
        out << name;
        ((out << ' ' << values), ...);
        out << '\n';
    };
    line("minute", e.minute);
    line("current_activity", e.current_activity.start_time, e.current_activity.type);
    line("activity_minutes", e.activity_minutes);
    line("break_time_left", e.break_time_left);
    line("daily_rest_time_left", e.daily_rest_time_left);
    line("weekly_rest_time_left", e.weekly_rest_time_left);
    line("next_stop", e.next_stop);
    line("driving_since_break", e.driving_since_break);
    line("daily_drive_time", e.daily_drive_time);
    line("daily_rest_before", e.daily_rest_before);
    line("extended_day_count", e.extended_day_count);
    line("extended_days_left", e.extended_days_left);
    line("reduced_rest_count", e.reduced_rest_count);
    line("reduced_daily_rests_left", e.reduced_daily_rests_left);
    line("week_drive_time", e.week_drive_time[0], e.week_drive_time[1]);
    for (const WeekRestSummary& week : e.week_rests) {
        line("week_rests", week.regular_rests, week.reduced_rest, week.compensation_due);
    }
    line("reduced_weekly_rests_left", e.reduced_weekly_rests_left);
    line("rest_left", e.break_rest_left, e.daily_rest_left, e.weekly_rest_left);
    line("rest_end", e.break_rest_end, e.daily_rest_end, e.weekly_rest_end);
    line("rules", static_cast<int32_t>(e.rules), e.us_cycle_hours);
    line("us", e.us.driving_left, e.us.shift_left, e.us.break_left, e.us.cycle_left, e.us.break_rest_left,
         e.us.reset_rest_left, e.us.restart_rest_left);
    line("us_rest_end", e.us_break_rest_end, e.us_reset_rest_end, e.us_restart_rest_end);
    line("violations", v[Limit::weekly_rest], v[Limit::daily_rest], v[Limit::break_time], v[Limit::us_cycle],
         v[Limit::us_shift], v[Limit::us_driving], v[Limit::us_break]);
    return out.str();
}

// A new player's first session, from Monday 08:00 of the game's first week: an hour on the road,
// a sleep of six hours, half an hour more. Nothing before the first Drive is on record, and it
// counts as rested: the duty period begins with that Drive.
TEST(JournalBeginningTest, FreshJournalEarlyInTheFirstDay)
{
    const JournalBuilder first_session = JournalBuilder(480).drive(60).rest(360).drive(30);
    const int32_t t = first_session.now();
    const MinuteEvaluation e = evaluate_minute(first_session.journal(), t);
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
    const JournalBuilder first_drive = JournalBuilder(480).drive(10);
    EXPECT_EQ(daily_rest_time_left(first_drive.journal(), first_drive.now()), 590);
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
    const Journal full = journal.journal();
    ASSERT_EQ(full[499].type, activity_drive);

    const int32_t last_drive = week + 60 + 1000 + 249 * 32 - 1;
    const int32_t overdue_from = week + 60 + 8640;
    EXPECT_EQ(weekly_rest_time_left(full, overdue_from - 1), 1);
    EXPECT_EQ(weekly_rest_time_left(full, last_drive), 0);
    EXPECT_TRUE(violations_of(evaluate_minute(full, last_drive), true)[Limit::weekly_rest]);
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
        const int32_t now = c.journal.now();
        const Journal full = c.journal.journal();
        ASSERT_EQ(journal_beginning(full), journal_size);
        Journal shorter = full;
        shorter[journal_size - 1] = {};

        // Minutes from the oldest entry of the shorter journal on: a minute after the starts of its
        // entries, and now.
        std::vector<int32_t> minutes = {now};
        for (int32_t i = journal_size - 2; i >= 0; i -= 7) minutes.push_back(minutes_plus(full[i].start_time, 1));
        for (const int32_t t : minutes) {
            SCOPED_TRACE(t);
            ASSERT_EQ(every_figure(shorter, t), every_figure(full, t));
        }
    }
}

}  // namespace
