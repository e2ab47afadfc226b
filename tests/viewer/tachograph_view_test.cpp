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
        {"first warning", present(warned), TachographLight::amber, true,
         "Stop soon: a limit is less than the first warning time away", "Live, updated 2 s ago"},
        {"second warning", present(near), TachographLight::red, true,
         "Stop now: a limit is less than the second warning time away", "Live, updated 2 s ago"},
        {"violations", present(broken), TachographLight::red, true, "Violation: daily rest, break overdue",
         "Live, updated 2 s ago"},
        {"ten seconds old", present(broken, seconds{10}), TachographLight::red, true,
         "Violation: daily rest, break overdue", "Live, updated 10 s ago"},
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
    EXPECT_EQ(driving.headline, "Driving since mo 13:22 (00:04)");
    EXPECT_EQ(value_of(driving, "Time now"), "mo 13:26");
    EXPECT_EQ(value_of(driving, "Break due in"), "04:26 (mo 17:52)");
    EXPECT_EQ(value_of(driving, "Daily rest due in"), "05:21 (mo 18:47)");
    EXPECT_EQ(value_of(driving, "Weekly rest due in"), "51:21 (we 16:47)");
    EXPECT_EQ(value_of(driving, "Driven in two weeks"), "14:39");
    EXPECT_EQ(value_of(driving, "Reduced weekly rest"), "allowed");

    std::string rest = edited(example, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    rest = edited(rest, "\"pause_rest_left_minutes\": 45", "\"pause_rest_left_minutes\": 0");
    rest = edited(rest, "\"reduced_weekly_rest_allowed\": 1", "\"reduced_weekly_rest_allowed\": 0");
    const TachographView resting = make_tachograph_view(present(rest));
    EXPECT_EQ(resting.headline, "Resting since mo 13:22 (00:04)");
    EXPECT_EQ(value_of(resting, "Break complete in"), "done");
    EXPECT_EQ(value_of(resting, "Daily rest complete in"), "09:00 (mo 22:26)");
    EXPECT_EQ(value_of(resting, "Weekly rest complete in"), "24:00 (tu 13:26)");
    EXPECT_EQ(value_of(resting, "Reduced weekly rest"), "not allowed");
    EXPECT_EQ(value_of(resting, "Break due in"), "(no line Break due in)");

    std::string late = edited(example, "\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": -5");
    late = edited(late, "\"daily_rest_time_left_minutes\": 321", "\"daily_rest_time_left_minutes\": -2147483648");
    const TachographView overdue = make_tachograph_view(present(late));
    EXPECT_EQ(value_of(overdue, "Break due in"), "overdue 00:05");
    EXPECT_EQ(value_of(overdue, "Daily rest due in"), "overdue 35791394:08");

    const TachographView empty =
        make_tachograph_view(present(edited(example, "\"activity\": \"drive\"", "\"activity\": \"none\"")));
    EXPECT_EQ(empty.headline, "No activity recorded yet");
    EXPECT_TRUE(empty.lines.empty());
}

// Under the US rules: the four clocks, while resting the rest still to take, and the clocks that
// ran out named as the game's log names them.
TEST(TachographViewTest, UsRulesShowTheFourClocks)
{
    const std::string us = read_text(US_STATUS_EXAMPLE);
    const TachographView driving = make_tachograph_view(present(us));
    EXPECT_EQ(driving.headline, "Driving since tu 08:12 (00:09)");
    EXPECT_EQ(driving.light, TachographLight::green);
    const std::vector<TachographLine> driving_lines = {
        {"Time now", "tu 08:21"},
        {"Drive left (11 h)", "10:51 (tu 19:12)"},
        {"Shift left (14 h)", "13:51 (tu 22:12)"},
        {"Break due in (8 h)", "07:51 (tu 16:12)"},
        {"Cycle left (70 h)", "57:48 (th 18:09)"},
    };
    EXPECT_EQ(driving.lines, driving_lines);

    std::string rest = edited(us, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    rest = edited(rest, "\"break_rest_left_minutes\": 30", "\"break_rest_left_minutes\": 0");
    rest = edited(rest, "\"reset_rest_left_minutes\": 600", "\"reset_rest_left_minutes\": 591");
    rest = edited(rest, "\"us_cycle_hours\": 70", "\"us_cycle_hours\": 60");
    const TachographView resting = make_tachograph_view(present(rest));
    const std::vector<TachographLine> resting_lines = {
        {"Time now", "tu 08:21"},
        {"Drive left (11 h)", "10:51"},
        {"Shift left (14 h)", "13:51"},
        {"Break due in (8 h)", "07:51"},
        {"Cycle left (60 h)", "57:48"},
        {"Break complete in", "done"},
        {"10-hour reset in", "09:51 (tu 18:12)"},
        {"34-hour restart in", "34:00 (we 18:21)"},
    };
    EXPECT_EQ(resting.lines, resting_lines);

    std::string broken = edited(us, "\"violations\": []", "\"violations\": [\"us_cycle\", \"us_driving\"]");
    broken = edited(broken, "\"driving_left_minutes\": 651", "\"driving_left_minutes\": -5");
    const TachographView late = make_tachograph_view(present(broken));
    EXPECT_EQ(late.light, TachographLight::red);
    EXPECT_EQ(late.alert, "Violation of 70-hour cycle, 11-hour driving limit");
    EXPECT_EQ(value_of(late, "Drive left (11 h)"), "overdue 00:05");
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
    } durations[] = {{0, "00:00"},     {59, "00:59"},  {60, "01:00"},
                     {7385, "123:05"}, {-5, "00:-05"}, {-2147483647 - 1, "-35791394:-08"}};
    for (const auto& d : durations) EXPECT_EQ(tachograph_duration(d.minutes), d.text) << d.minutes;

    EXPECT_EQ(tachograph_age(seconds{-3}), "0 s");
    EXPECT_EQ(tachograph_age(seconds{119}), "119 s");
    EXPECT_EQ(tachograph_age(seconds{120}), "2 min");
    EXPECT_EQ(tachograph_age(seconds{7199}), "119 min");
    EXPECT_EQ(tachograph_age(seconds{7200}), "2 h 00 min");
}

}  // namespace

}  // namespace orvane
