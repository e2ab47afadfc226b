// The status file: its text read back by a JSON parser, field by field, as an overlay would read it.
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "rules/minute_evaluation.h"
#include "status_file.h"

using namespace hourwatch;

namespace {

// Tuesday 09:15, driving since 06:00, close to the break.
MinuteEvaluation tuesday_morning()
{
    // Minute 1995 is 1440 plus 555, so day 1, Tuesday, at 09:15; the activity started at minute
    // 1800, 06:00 that day, 195 minutes earlier.
    MinuteEvaluation v{};
    v.minute = 1995;
    v.current_activity = {1800, activity_drive};
    v.break_time_left = 25;
    v.daily_rest_time_left = 400;
    v.weekly_rest_time_left = 2000;
    v.daily_drive_time = 320;
    v.daily_rest_before = 660;
    v.extended_day_count = 1;
    v.reduced_rest_count = 2;
    v.week_drive_time[0] = 900;
    v.week_drive_time[1] = 3300;
    v.week_rests[0] = {0, 1, 1200};
    v.week_rests[1] = {0, 1, 95};
    v.week_rests[2] = {1, 0, 61};
    v.break_rest_left = 45;
    v.daily_rest_left = 540;
    v.weekly_rest_left = 2700;
    // Fills the figures that are computed from the values set above before the status is
    // formatted.
    derive_figures(v);
    return v;
}

// Sets the flag of each limit listed; every other limit keeps the value a default-built
// MinuteViolations has.
MinuteViolations violations(std::initializer_list<Limit> limits)
{
    MinuteViolations v;
    for (const Limit limit : limits) v[limit] = true;
    return v;
}

// Formats one record into the status text and parses exactly text.length bytes of it; the position
// comes from an empty journal.
nlohmann::json parse(const MinuteEvaluation& v, WarningStage stage, MinuteViolations violations, bool paused)
{
    StatusText text;
    format_status(StatusRecord{v, stage, violations, record::position_of(v, Journal{}), paused}, text);
    return nlohmann::json::parse(std::string(text.text, text.length));
}

TEST(StatusFileTest, EveryFieldReadsBack)
{
    const nlohmann::json j = parse(tuesday_morning(), WarningStage::second, {}, false);
    EXPECT_EQ(j["format_version"], 1);
    EXPECT_EQ(j["plugin_version"], HOURWATCH_VERSION);
    EXPECT_EQ(j["paused"], false);
    EXPECT_EQ(j["minute"], 1995);
    EXPECT_EQ(j["clock"], "tu 09:15");
    // Minute 1995 falls on day 1 of week 0, counting days from 0.
    EXPECT_EQ(j["day"], 1);
    EXPECT_EQ(j["week"], 0);
    EXPECT_EQ(j["activity"], "drive");
    EXPECT_EQ(j["activity_start_minute"], 1800);
    EXPECT_EQ(j["activity_minutes"], 195);
    EXPECT_EQ(j["warning_stage"], "second");
    EXPECT_EQ(j["violations"], nlohmann::json::array());
    // Each end minute is minute 1995 plus the rest left: 1995 + 45 = 2040, 1995 + 540 = 2535 and
    // 1995 + 2700 = 4695. The last two week fields come from the third value of week_rests[1] and
    // week_rests[2].
    const nlohmann::json& f = j["figures"];
    const struct {
        const char* name;
        int value;
    } figures[] = {
        {"break_time_left_minutes", 25},
        {"driving_since_break_minutes", 245},
        {"daily_rest_time_left_minutes", 400},
        {"daily_drive_time_minutes", 320},
        {"daily_rest_before_minutes", 660},
        {"weekly_rest_time_left_minutes", 2000},
        {"week_drive_time_minutes", 900},
        {"two_week_drive_time_minutes", 3300},
        {"last_week_compensation_minutes", 95},
        {"week_before_last_compensation_minutes", 61},
        {"extended_days_left", 1},
        {"reduced_daily_rests_left", 1},
        {"reduced_weekly_rest_allowed", 0},
        {"pause_rest_left_minutes", 45},
        {"daily_rest_left_minutes", 540},
        {"weekly_rest_left_minutes", 2700},
        {"pause_rest_end_minute", 2040},
        {"daily_rest_end_minute", 2535},
        {"weekly_rest_end_minute", 4695},
    };
    for (const auto& figure : figures) {
        EXPECT_EQ(f[figure.name], figure.value) << figure.name;
    }
    // 2040 minus 1440 is 600 minutes, Tuesday 10:00; 4695 minus 4320 is 375 minutes, Thursday
    // 06:15.
    EXPECT_EQ(f["pause_rest_end_clock"], "tu 10:00");
    EXPECT_EQ(f["daily_rest_end_clock"], "tu 18:15");
    EXPECT_EQ(f["weekly_rest_end_clock"], "th 06:15");
    // Nineteen numbers and three clocks make up the figures object, so any extra field fails this
    // count.
    EXPECT_EQ(f.size(), std::size(figures) + 3);
}

TEST(StatusFileTest, ViolationsStagesAndThePause)
{
    // The three flags are, in order, the weekly rest, the daily rest and the break, and the names
    // are listed in that same order.
    const struct {
        MinuteViolations violations;
        const char* listed;
    } cases[] = {
        {{false, false, false}, "[]"},
        {{true, false, false}, R"(["weekly_rest"])"},
        {{false, true, false}, R"(["daily_rest"])"},
        {{false, false, true}, R"(["break"])"},
        {{true, true, false}, R"(["weekly_rest","daily_rest"])"},
        {{true, false, true}, R"(["weekly_rest","break"])"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse(tuesday_morning(), WarningStage::none, c.violations, false)["violations"].dump(), c.listed);
    }
    // The stage is still written while the plugin is paused.
    EXPECT_EQ(parse(tuesday_morning(), WarningStage::first, {}, true)["warning_stage"], "first");
    EXPECT_EQ(parse(tuesday_morning(), WarningStage::none, {}, true)["paused"], true);

    MinuteEvaluation empty{};
    empty.minute = -1;  // before minute 0, with an empty journal
    const nlohmann::json j = parse(empty, WarningStage::none, {}, false);
    EXPECT_EQ(j["activity"], "none");
    // Minute -1 is not brought back into day 0's range: the clock shows the minute as -01.
    EXPECT_EQ(j["clock"], "mo 00:-01");
}

TEST(StatusFileTest, UnderTheUsRulesTheRuleSetAndTheFourClocks)
{
    MinuteEvaluation v = tuesday_morning();
    v.rules = RuleSet::us;
    v.us_cycle_hours = 60;
    // A shift value of -20, a shift already overrun, is written as it is.
    v.us = {455, -20, 0, 3100, 30, 600, 2040};
    // 2025 minus 1440 is 585 minutes, Tuesday 09:45; 4035 minus 2880 is 1155 minutes, Wednesday
    // 19:15.
    v.us_break_rest_end = 2025;
    v.us_reset_rest_end = 2595;
    v.us_restart_rest_end = 4035;
    const nlohmann::json j =
        parse(v, WarningStage::second, violations({Limit::us_cycle, Limit::us_shift, Limit::us_break}), false);
    EXPECT_EQ(j["rules"], "us");
    EXPECT_EQ(j["us_cycle_hours"], 60);
    EXPECT_EQ(j["violations"].dump(), R"(["us_cycle","us_shift","us_break"])");
    EXPECT_EQ(j["us"], nlohmann::json::parse(R"({
        "driving_left_minutes": 455, "shift_left_minutes": -20, "break_left_minutes": 0,
        "cycle_left_minutes": 3100, "break_rest_left_minutes": 30, "reset_rest_left_minutes": 600,
        "restart_rest_left_minutes": 2040,
        "break_rest_end_minute": 2025, "break_rest_end_clock": "tu 09:45",
        "reset_rest_end_minute": 2595, "reset_rest_end_clock": "tu 19:15",
        "restart_rest_end_minute": 4035, "restart_rest_end_clock": "we 19:15"})"));
    // The EU figures stay, field for field.
    EXPECT_EQ(j["figures"], parse(tuesday_morning(), WarningStage::second, {}, false)["figures"]);

    // The EU rules' file is the one it always was: no rule set named, no US figures.
    const nlohmann::json eu = parse(tuesday_morning(), WarningStage::none, {}, false);
    // Under the EU rules the output has none of the three US keys.
    EXPECT_FALSE(eu.contains("rules") || eu.contains("us_cycle_hours") || eu.contains("us"));
}

}  // namespace
