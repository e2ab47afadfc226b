// The texts of values and the status templates filled with them. The choice between messages,
// warnings and errors, and what one minute writes to the game's log, are in status_stage_test.cpp.
#include <climits>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ini_document.h"
#include "plugin_state.h"
#include "rules/minute_evaluation.h"
#include "settings_file.h"
#include "status_stage.h"
#include "value_text.h"

using namespace hourwatch;

namespace {

TEST(ValueTextTest, Durations)
{
    const struct {
        int32_t minutes;
        const char* text;
    } cases[] = {
        {0, "00:00"},     {59, "00:59"},   {270, "04:30"},           {6000, "100:00"},
        {-75, "-01:-15"}, {-30, "00:-30"}, {INT_MAX, "35791394:07"}, {INT_MIN, "-35791394:-08"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(format_duration(c.minutes).text, c.text) << c.minutes;
    }
}

TEST(ValueTextTest, DayClocks)
{
    const struct {
        int32_t minute;
        const char* text;
    } cases[] = {
        {0, "mo 00:00"},       {1439, "mo 23:59"},      {1440, "tu 00:00"},   {10079, "su 23:59"}, {10080, "mo 00:00"},
        {11645, "tu 02:05"},   {1995, "tu 09:15"},      {-1500, "-- -01:00"}, {-1, "mo 00:-01"},  // day 0 still
        {-1440, "-- 00:00"},   {-10080, "mo 00:00"},  // day -7: a remainder of 0
        {INT_MAX, "mo 02:07"}, {INT_MIN, "mo -02:-08"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(format_day_clock(c.minute).text, c.text) << c.minute;
    }
}

// The minute of the worked example: Tuesday 09:15, driving.
MinuteEvaluation tuesday_morning()
{
    MinuteEvaluation v{};
    v.minute = 1995;
    v.current_activity = {1800, activity_drive};
    v.break_time_left = 150;
    v.daily_rest_time_left = 400;
    v.weekly_rest_time_left = 2000;
    v.daily_drive_time = 320;
    v.extended_day_count = 1;
    v.reduced_rest_count = 2;
    v.week_drive_time[0] = 900;
    v.week_drive_time[1] = 3300;
    v.week_rests[0] = {0, 1, 1200};
    v.week_rests[1] = {0, 1, 95};
    v.week_rests[2] = {1, 0, 61};
    v.break_rest_left = 30;
    v.daily_rest_left = 500;
    v.weekly_rest_left = 1380;
    return v;
}

// The line of status_template for values, whose derived figures are worked out from the rest.
std::string fill(const std::string& status_template, MinuteEvaluation values)
{
    derive_figures(values);
    char line[text_size];
    std::memset(line, 'Z', sizeof line);
    fill_status_template(status_template.c_str(), values, line);
    return line;
}

TEST(FillStatusTemplateTest, DefaultDriveTemplateGivesTheWorkedExample)
{
    load_settings_from(ini::Document{});
    EXPECT_EQ(fill(state.drive_templates[4], tuesday_morning()),
              "TACHOGRAPH: (o):(02:00); tm:(tu 09:15); st:(tu 11:45); ps:(02:30); dl:(06:40), ex:(1); wk:(33:20)");
}

TEST(FillStatusTemplateTest, EveryPlaceholder)
{
    MinuteEvaluation resting = tuesday_morning();
    resting.current_activity = {1920, activity_rest};
    EXPECT_EQ(fill("#CURRENT_TIME#|#CURRENT_REST_TIME#|#NEXT_STOP_TIME#|#PAUSE_STOP#|#PAUSE_DRIVE#|"
                   "#DAILY_STOP#|#DAILY_DRIVE#|#DAILY_EXTENDED#|#DAILY_REDUCED#|#WEEKLY_STOP#|"
                   "#1_WEEK_DRIVE#|#2_WEEK_DRIVE#|#WEEK_1_COMPENSATION#|#WEEK_2_COMPENSATION#|#WEEKLY_REDUCED#|"
                   "#PAUSE_REST_LEFT#|#DAILY_REST_LEFT#|#WEEKLY_REST_LEFT#|"
                   "#PAUSE_REST_END#|#DAILY_REST_END#|#WEEKLY_REST_END#",
                   resting),
              "tu 09:15|01:15|tu 11:45|02:30|02:00|06:40|05:20|1|1|33:20|15:00|55:00|01:35|01:01|0|"
              "00:30|08:20|23:00|tu 09:45|tu 17:35|we 08:15");
}

// The same minute under the US rules, whose four clocks put the break nearest.
MinuteEvaluation tuesday_morning_us()
{
    MinuteEvaluation v = tuesday_morning();
    v.rules = RuleSet::us;
    v.us_cycle_hours = 70;
    v.us = {400, 500, 150, 2000, 30, 600, 2040};
    return v;
}

TEST(FillStatusTemplateTest, UsPlaceholdersWorkInAnyTemplateAndTheNextStopFollowsTheRuleSet)
{
    MinuteEvaluation v = tuesday_morning_us();
    v.us.shift_left = -75;  // the clocks go below 0
    const std::string every_us = "#US_DRIVE_LEFT#|#US_SHIFT_LEFT#|#US_BREAK_LEFT#|#US_CYCLE_LEFT#|"
                                 "#US_BREAK_REST_LEFT#|#US_RESET_REST_LEFT#|#US_RESTART_REST_LEFT#|#NEXT_STOP_TIME#";
    EXPECT_EQ(fill(every_us, v), "06:40|-01:-15|02:30|33:20|00:30|10:00|34:00|tu 08:00");
    // Under the EU rules the US figures still fill a template; the next stop is the EU rules'.
    v.rules = RuleSet::eu;
    EXPECT_EQ(fill(every_us, v), "06:40|-01:-15|02:30|33:20|00:30|10:00|34:00|tu 11:45");
    EXPECT_EQ(fill("#PAUSE_STOP# #US_BREAK_LEFT#", tuesday_morning_us()), "02:30 02:30");

    state.game_rules = RuleSet::us;
    load_settings_from(ini::Document{});
    state.game_rules = RuleSet::eu;
    EXPECT_EQ(fill(state.us_drive_templates[4], tuesday_morning_us()),
              "TACHOGRAPH: DRIVE 06:40 | SHIFT 08:20 | BREAK 02:30 | CYCLE 33:20; tm:(tu 09:15); st:(tu 11:45)");
    MinuteEvaluation resting = tuesday_morning_us();
    resting.current_activity = {1975, activity_rest};
    resting.us = {660, 820, 480, 3800, 10, 580, 2020};
    EXPECT_EQ(fill(state.us_rest_templates[4], resting),
              "TACHOGRAPH: OFF DUTY 00:20; tm:(tu 09:15); DRIVE 11:00 | SHIFT 13:40 | BREAK 08:00 | CYCLE 63:20; "
              "rest left: 30M 00:10 | 10H 09:40 | 34H 33:40");
}

TEST(FillStatusTemplateTest, OnlyExactFirstOccurrencesAreReplaced)
{
    const MinuteEvaluation v = tuesday_morning();
    const struct {
        const char* status_template;
        const char* line;
    } cases[] = {
        {"no placeholders here: #, ##, # #", "no placeholders here: #, ##, # #"},
        {"#CURRENT_TIME# #CURRENT_TIME#", "tu 09:15 #CURRENT_TIME#"},
        {"#current_time# #Current_Time#", "#current_time# #Current_Time#"},
        {"#SPEED# #CURRENT_TIME", "#SPEED# #CURRENT_TIME"},
        {"", ""},
        {" ", " "},
        // Replacements run in a fixed order over the line as it stands, so an earlier value can
        // complete a later placeholder.
        {"##DAILY_EXTENDED#_WEEK_DRIVE#", "15:00"},
        {"#WEEKLY_REDUCED##DAILY_EXTENDED#", "01"},
        {"\xc3\xa9t\xc3\xa9 #PAUSE_STOP#\t\x01", "\xc3\xa9t\xc3\xa9 02:30\t\x01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fill(c.status_template, v), c.line) << c.status_template;
    }
}

TEST(FillStatusTemplateTest, RestSoFarAndBreakDriving)
{
    MinuteEvaluation v = tuesday_morning();
    v.minute = 1075;

    v.current_activity = {1000, activity_rest};
    EXPECT_EQ(fill("#CURRENT_REST_TIME#", v), "01:15");
    v.current_activity = {1000, activity_drive};
    EXPECT_EQ(fill("#CURRENT_REST_TIME#", v), "00:00");
    v.current_activity = {1000, 7};  // a hand-edited code: not a Rest
    EXPECT_EQ(fill("#CURRENT_REST_TIME#", v), "00:00");
    v.current_activity = {0, activity_rest};  // empty journal
    EXPECT_EQ(fill("#CURRENT_REST_TIME#", v), "--:--");
    v.current_activity = {0, activity_drive};
    EXPECT_EQ(fill("#CURRENT_REST_TIME#", v), "--:--");

    v.break_time_left = 0;
    EXPECT_EQ(fill("#PAUSE_STOP# #PAUSE_DRIVE#", v), "00:00 04:30");
}

TEST(FillStatusTemplateTest, ValuesAtTheEndsOfTheRangeStayInTheirTexts)
{
    MinuteEvaluation v{};
    v.minute = INT_MAX;
    v.current_activity = {INT_MIN, activity_rest};
    v.break_time_left = INT_MIN;
    v.daily_rest_time_left = INT_MAX;
    v.weekly_rest_time_left = INT_MAX;
    v.extended_day_count = INT_MIN;
    v.reduced_rest_count = INT_MIN;
    v.week_rests[0].reduced_rest = INT_MIN;
    EXPECT_EQ(fill("#CURRENT_REST_TIME#|#NEXT_STOP_TIME#|#PAUSE_DRIVE#|#DAILY_EXTENDED#|#DAILY_REDUCED#|"
                   "#WEEKLY_REDUCED#",
                   v),
              "00:-01|mo 00:-01|-35791389:-38|-2147483646|-2147483645|-2147483647");
}

TEST(FillStatusTemplateTest, LongLinesAreCutOnceFilled)
{
    const MinuteEvaluation v = tuesday_morning();
    MinuteEvaluation long_break = v;
    long_break.break_time_left = INT_MIN;  // "-35791394:-08", one byte longer than "#PAUSE_STOP#"

    // 1011 bytes before a placeholder that grows by one: the filled line is cut to 1023 bytes.
    const std::string grows = std::string(1011, 'x') + "#PAUSE_STOP#";
    ASSERT_EQ(grows.size(), 1023u);
    EXPECT_EQ(fill(grows, long_break), std::string(1011, 'x') + "-35791394:-0");

    // The same growth, then a placeholder that shrinks: nothing is lost.
    const std::string grows_then_shrinks = std::string(992, 'x') + "#PAUSE_STOP##DAILY_EXTENDED#end";
    ASSERT_EQ(grows_then_shrinks.size(), 1023u);
    EXPECT_EQ(fill(grows_then_shrinks, long_break), std::string(992, 'x') + "-35791394:-081end");

    // A template of 1023 bytes made of placeholders only.
    std::string many;
    while (many.size() + 14 <= 1023) {
        many += "#PAUSE_DRIVE#|";
    }
    many.resize(1023, '#');
    const std::string filled = fill(many, long_break);
    EXPECT_EQ(filled.size(), 1023u);
    EXPECT_EQ(filled.substr(0, 28), "-35791389:-38|#PAUSE_DRIVE#|");
}

}  // namespace
