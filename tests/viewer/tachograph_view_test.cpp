// The tachograph window's colour and texts for each state of the status file.
#include "tachograph_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvane {

namespace {

using std::chrono::seconds;

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string example = read_text(STATUS_EXAMPLE);

std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

StatusFileLook present(std::string text, seconds age = seconds{2})
{
    const std::uintmax_t size = text.size();
    return {StatusFileLook::Found::present, std::move(text), age, size};
}

StatusFileLook found(StatusFileLook::Found what, std::uintmax_t size = 0)
{
    StatusFileLook look;
    look.found = what;
    look.size = size;
    return look;
}

std::string value_of(const TachographView& view, const std::string& label)
{
    for (const TachographLine& line : view.lines) {
        if (line.label == label) return line.value;
    }
    return "(no line " + label + ")";
}

TEST(TachographViewTest, LightAlertAndStateForEachKindOfFile)
{
    const std::string warned = edited(example, "\"warning_stage\": \"none\"", "\"warning_stage\": \"first\"");
    const std::string near = edited(example, "\"warning_stage\": \"none\"", "\"warning_stage\": \"second\"");
    const std::string broken = edited(warned, "\"violations\": []", "\"violations\": [\"daily_rest\", \"break\"]");
    const std::string paused = edited(broken, "\"paused\": false", "\"paused\": true");
    const struct {
        const char* name;
        StatusFileLook look;
        TachographLight light;
        bool figures;  // shown from a valid file, stale or not
        std::string alert;
        std::string state;
    } cases[] = {
        {"missing", found(StatusFileLook::Found::missing), TachographLight::off, false, "",
         "No status file: the game is not running with the plugin"},
        {"unreadable", found(StatusFileLook::Found::unreadable), TachographLight::off, false, "",
         "The status file cannot be read"},
        {"too large", found(StatusFileLook::Found::too_large, 70000), TachographLight::off, false, "",
         "The status file is too large to be one (70000 bytes)"},
        {"not valid", present("{\"format_version\": 2}"), TachographLight::off, false, "",
         "The status file is not valid: format 2, not 1"},
        {"cut short", present(example.substr(0, 100)), TachographLight::off, false, "",
         "The status file is not valid: not JSON"},
        {"within limits", present(example), TachographLight::green, true, "", "Live, updated 2 s ago"},
        {"first warning: the nearest limit", present(warned), TachographLight::amber, true, "Break in 4:26",
         "Live, updated 2 s ago"},
        {"second warning", present(near), TachographLight::red, true, "Break in 4:26, stop now",
         "Live, updated 2 s ago"},
        {"violations, without the journal to tell how long", present(broken), TachographLight::red, true,
         "Daily rest overdue; Break overdue", "Live, updated 2 s ago"},
        {"ten seconds old", present(broken, seconds{10}), TachographLight::red, true,
         "Daily rest overdue; Break overdue", "Live, updated 10 s ago"},
        {"stale", present(broken, seconds{11}), TachographLight::off, false, "",
         "Not updated for 11 s: the game is not running or is paused"},
        {"stale for hours", present(example, seconds{3 * 3600 + 5 * 60}), TachographLight::off, false, "",
         "Not updated for 3 h 05 min: the game is not running or is paused"},
        {"paused", present(paused, seconds{2}), TachographLight::off, true, "",
         "Game paused at mo 13:26: the figures are as of then"},
        {"paused long ago", present(paused, seconds{86400}), TachographLight::off, true, "",
         "Game paused at mo 13:26: the figures are as of then"},
    };
    for (const auto& c : cases) {
        const TachographView view = make_tachograph_view(c.look);
        EXPECT_EQ(view.light, c.light) << c.name;
        EXPECT_EQ(view.alert, c.alert) << c.name;
        EXPECT_EQ(view.state, c.state) << c.name;
        EXPECT_EQ(!view.lines.empty(), c.figures) << c.name;
        EXPECT_EQ(view.headline == "No data", !c.figures) << c.name;
    }
}

TEST(TachographViewTest, FiguresWhileDrivingAndWhileResting)
{
    const TachographView driving = make_tachograph_view(present(example));
    EXPECT_EQ(driving.headline, "Driving since mo 13:22 (0:04)");
    const std::vector<TachographLine> driving_lines = {
        {"Time now", "mo 13:26"},
        {"Driving since break", "0:04"},
        {"If you keep driving:", "", TachographLineKind::heading},
        {"Break in", "4:26 (mo 17:52)"},
        {"Daily rest must begin in", "5:21 (mo 18:47)"},
        {"Weekly rest must begin in", "51:21 (we 16:47)"},
        {"Driven today", "4:39"},
        {"Driven this week", "4:39"},
        {"Driven in two weeks", "14:39"},
        {"Extended days left", "2"},
        {"Reduced daily rests left", "3"},
        {"Reduced weekly rest", "allowed"},
    };
    EXPECT_EQ(driving.lines, driving_lines);

    std::string rest = edited(example, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    rest = edited(rest, "\"pause_rest_left_minutes\": 45", "\"pause_rest_left_minutes\": 0");
    rest = edited(rest, "\"reduced_weekly_rest_allowed\": 1", "\"reduced_weekly_rest_allowed\": 0");
    const TachographView resting = make_tachograph_view(present(rest));
    EXPECT_EQ(resting.headline, "Resting since mo 13:22 (0:04)");
    const std::vector<TachographLine> resting_lines = {
        {"Time now", "mo 13:26"},
        {"If you rest on:", "", TachographLineKind::heading},
        {"Break", "complete"},
        {"Daily rest complete in", "9:00 (mo 22:26)"},
        {"Weekly rest complete in", "24:00 (tu 13:26)"},
        {"Driven today", "4:39"},
        {"Driven this week", "4:39"},
        {"Driven in two weeks", "14:39"},
        {"Extended days left", "2"},
        {"Reduced daily rests left", "3"},
        {"Reduced weekly rest", "not allowed"},
    };
    EXPECT_EQ(resting.lines, resting_lines);

    // A file written by hand may say how far past a limit it is; the plugin's stop at 0.
    std::string late = edited(example, "\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": -5");
    late = edited(late, "\"daily_rest_time_left_minutes\": 321", "\"daily_rest_time_left_minutes\": -2147483648");
    late = edited(late, "\"weekly_rest_time_left_minutes\": 3081", "\"weekly_rest_time_left_minutes\": 0");
    const TachographView overdue = make_tachograph_view(present(late));
    EXPECT_EQ(value_of(overdue, "Break"), "overdue by 0:05");
    EXPECT_EQ(value_of(overdue, "Daily rest"), "overdue by 35791394:07");
    EXPECT_EQ(value_of(overdue, "Weekly rest"), "overdue");
    EXPECT_EQ(value_of(overdue, "Break in"), "(no line Break in)");
    for (const TachographLine& line : overdue.lines) {
        EXPECT_EQ(line.kind == TachographLineKind::passed, line.value.starts_with("overdue")) << line.label;
    }

    const TachographView empty =
        make_tachograph_view(present(edited(example, "\"activity\": \"drive\"", "\"activity\": \"none\"")));
    EXPECT_EQ(empty.headline, "No activity recorded yet");
    EXPECT_TRUE(empty.lines.empty());
}

// The warnings name the nearest limit, whichever it is.
TEST(TachographViewTest, AWarningNamesTheNearestLimit)
{
    const std::string warned = edited(example, "\"warning_stage\": \"none\"", "\"warning_stage\": \"first\"");
    const struct {
        int break_left, daily_left, weekly_left;
        const char* alert;
    } cases[] = {
        {25, 321, 3081, "Break in 0:25"},
        {266, 12, 3081, "Daily rest must begin in 0:12"},
        {266, 321, 70, "Weekly rest must begin in 1:10"},
        {30, 30, 30, "Break in 0:30"},  // a tie names the first in the window's order
    };
    for (const auto& c : cases) {
        std::string text = edited(warned, "\"break_time_left_minutes\": 266",
                                  "\"break_time_left_minutes\": " + std::to_string(c.break_left));
        text = edited(text, "\"daily_rest_time_left_minutes\": 321",
                      "\"daily_rest_time_left_minutes\": " + std::to_string(c.daily_left));
        text = edited(text, "\"weekly_rest_time_left_minutes\": 3081",
                      "\"weekly_rest_time_left_minutes\": " + std::to_string(c.weekly_left));
        EXPECT_EQ(make_tachograph_view(present(text)).alert, c.alert);
    }
}

// Under the US rules the limits are the four clocks, named as the game's log names them; while
// resting, the rests still to take and the clocks as they stand. The EU figures the file also holds
// show nowhere, even past their limits.
TEST(TachographViewTest, UsRulesShowTheFourClocksInTheSameWords)
{
    const std::string us =
        edited(read_text(US_STATUS_EXAMPLE), "\"break_time_left_minutes\": 261", "\"break_time_left_minutes\": 0");
    const TachographView driving = make_tachograph_view(present(us));
    EXPECT_EQ(driving.headline, "Driving since tu 08:12 (0:09)");
    EXPECT_EQ(driving.light, TachographLight::green);
    EXPECT_EQ(driving.alert, "");
    const std::vector<TachographLine> driving_lines = {
        {"Time now", "tu 08:21"},
        {"If you keep driving:", "", TachographLineKind::heading},
        {"11-hour driving limit in", "10:51 (tu 19:12)"},
        {"14-hour shift ends in", "13:51 (tu 22:12)"},
        {"30-minute break in", "7:51 (tu 16:12)"},
        {"70-hour cycle ends in", "57:48 (th 18:09)"},
    };
    EXPECT_EQ(driving.lines, driving_lines);

    std::string rest = edited(us, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    rest = edited(rest, "\"break_rest_left_minutes\": 30", "\"break_rest_left_minutes\": 0");
    rest = edited(rest, "\"reset_rest_left_minutes\": 600", "\"reset_rest_left_minutes\": 591");
    rest = edited(rest, "\"us_cycle_hours\": 70", "\"us_cycle_hours\": 60");
    rest = edited(rest, "\"shift_left_minutes\": 831", "\"shift_left_minutes\": -3");
    const TachographView resting = make_tachograph_view(present(rest));
    const std::vector<TachographLine> resting_lines = {
        {"Time now", "tu 08:21"},
        {"If you rest on:", "", TachographLineKind::heading},
        {"30-minute break", "complete"},
        {"10-hour reset complete in", "9:51 (tu 18:12)"},
        {"34-hour restart complete in", "34:00 (we 18:21)"},
        {"Left as of now:", "", TachographLineKind::heading},
        {"11-hour driving limit", "10:51"},
        {"14-hour shift", "none left"},
        {"30-minute break", "7:51"},
        {"60-hour cycle", "57:48"},
    };
    EXPECT_EQ(resting.lines, resting_lines);

    // The clocks go below 0 past their limits: the file says by how much.
    std::string broken = edited(us, "\"violations\": []", "\"violations\": [\"us_cycle\", \"us_driving\"]");
    broken = edited(broken, "\"driving_left_minutes\": 651", "\"driving_left_minutes\": -5");
    broken = edited(broken, "\"cycle_left_minutes\": 3468", "\"cycle_left_minutes\": 0");
    const TachographView late = make_tachograph_view(present(broken));
    EXPECT_EQ(late.light, TachographLight::red);
    EXPECT_EQ(late.alert, "70-hour cycle overdue by 0:00; 11-hour driving limit overdue by 0:05");
    EXPECT_EQ(late.lines[2], (TachographLine{"11-hour driving limit", "overdue by 0:05", TachographLineKind::passed}));
    EXPECT_EQ(late.lines[5], (TachographLine{"70-hour cycle", "overdue by 0:00", TachographLineKind::passed}));

    // A warning names the nearest clock.
    std::string warned = edited(us, "\"warning_stage\": \"none\"", "\"warning_stage\": \"first\"");
    warned = edited(warned, "\"shift_left_minutes\": 831", "\"shift_left_minutes\": 25");
    EXPECT_EQ(make_tachograph_view(present(warned)).alert, "14-hour shift ends in 0:25");
}

// Clocks and durations are the plugin's texts, those of the game's log, before minute 0 and below
// 0 too.
TEST(TachographViewTest, ClocksDurationsAndAges)
{
    const struct {
        std::int32_t minute;
        const char* clock;
    } clocks[] = {
        {0, "mo 00:00"},     {1439, "mo 23:59"},         {1440, "tu 00:00"},
        {10886, "mo 13:26"}, {7 * 1440 - 1, "su 23:59"}, {-1, "mo 00:-01"},
        {-1440, "-- 00:00"}, {2147483647, "mo 02:07"},   {-2147483647 - 1, "mo -02:-08"},
    };
    for (const auto& c : clocks) EXPECT_EQ(tachograph_day_clock(c.minute), c.clock) << c.minute;

    const struct {
        std::int32_t minutes;
        const char* text;
    } durations[] = {{0, "0:00"},      {59, "0:59"},  {60, "1:00"},
                     {7385, "123:05"}, {-5, "-0:05"}, {-2147483647 - 1, "-35791394:08"}};
    for (const auto& d : durations) EXPECT_EQ(tachograph_duration(d.minutes), d.text) << d.minutes;

    EXPECT_EQ(tachograph_age(seconds{-3}), "0 s");
    EXPECT_EQ(tachograph_age(seconds{119}), "119 s");
    EXPECT_EQ(tachograph_age(seconds{120}), "2 min");
    EXPECT_EQ(tachograph_age(seconds{7199}), "119 min");
    EXPECT_EQ(tachograph_age(seconds{7200}), "2 h 00 min");
}

}  // namespace

}  // namespace orvane
