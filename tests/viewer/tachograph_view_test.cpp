// The tachograph window's colour and texts for each state of the status file.
#include "tachograph_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvane {

namespace {

using std::chrono::seconds;

// Reads the whole file as it is on disk. A path that cannot be opened gives an empty string rather
// than an error, so the fault shows up later as edits that find nothing.
std::string read_text(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes unchanged, so the fragments that edited and with_limits search
    // for match the file exactly, including the newline before a closing bracket.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Read once when the test program starts. Every test works on copies, so no test's edits reach
// another test.
const std::string example = read_text(STATUS_EXAMPLE);

// Replaces only the first occurrence of from. A fragment that is not found fails the test and
// prints the fragment; the text then comes back unchanged, so the remaining checks still run.
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One limit of a "limits" list: its figures as the plugin writes them, at the status minute.
struct LimitFigures {
    // key is the limit's name as the file and its violations list spell it. label heads a passed
    // limit's line and its overdue alert. due_label heads the line and the warning while the limit
    // is still ahead.
    const char* key;
    const char* label;
    const char* due_label;
    std::int32_t left;     // below 0 once passed
    std::int32_t overdue;  // how long it has been driven past
};

// text with its "limits" replaced by these, nearest first, and its driving since the break.
std::string with_limits(const std::string& text, std::int32_t minute, std::vector<LimitFigures> limits,
                        std::int32_t driving_since_break = -1)
{
    // Each entry carries the fields the viewer reads, with the due minute and its clock worked out
    // here the way the plugin would.
    std::string list = "\"limits\": [";
    for (std::size_t k = 0; k < limits.size(); ++k) {
        const LimitFigures& l = limits[k];
        // A limit still ahead falls due left minutes after the status minute; one reached or
        // passed fell due overdue minutes before it. The sum is worked in 64 bits and clamped to
        // 0..INT32_MAX. At minute 10886 a break 5 minutes overdue is due at 10881 (mo 13:21),
        // while 2147483647 overdue would go below 0 and becomes 0 (mo 00:00). A left of exactly 0
        // takes the overdue branch.
        const std::int64_t due = std::clamp<std::int64_t>(
            l.left > 0 ? std::int64_t{minute} + l.left : std::int64_t{minute} - l.overdue, 0, INT32_MAX);
        // Only the first entry gets "nearest": true, which is why callers list the nearest limit
        // first. due_clock uses the same tachograph_day_clock that the last test checks.
        list += std::string(k == 0 ? "\n" : ",\n") + "{\"limit\": \"" + l.key + "\", \"label\": \"" + l.label +
                "\", \"due_label\": \"" + l.due_label + "\", \"left_minutes\": " + std::to_string(l.left) +
                ", \"due_minute\": " + std::to_string(due) + ", \"due_clock\": \"" +
                tachograph_day_clock(static_cast<std::int32_t>(due)) +
                "\", \"overdue_minutes\": " + std::to_string(l.overdue) +
                ", \"nearest\": " + (k == 0 ? "true" : "false") + "}";
    }
    // The closing newline, two spaces and bracket reproduce the example's own layout, which the
    // next two searches depend on.
    list += "\n  ]";
    const std::size_t begin = text.find("\"limits\": [");
    // The search starts at the list's opening, so the first "\n  ]" after it is taken as the
    // list's end.
    const std::size_t end = text.find("\n  ]", begin);
    EXPECT_NE(end, std::string::npos);
    // end + 4 skips exactly the four characters of "\n  ]", so everything after the old list,
    // commas included, is kept.
    std::string out = text.substr(0, begin) + list + text.substr(end + 4);
    // A negative value, which is the default, leaves the file's driving since the break as it is.
    if (driving_since_break >= 0) {
        const std::size_t at = out.find("\"driving_since_break_minutes\": ");
        // The value is taken to run up to the next comma, so the field must not be the last one in
        // its object.
        const std::size_t comma = out.find(',', at);
        out.replace(at, comma - at, "\"driving_since_break_minutes\": " + std::to_string(driving_since_break));
    }
    return out;
}

// Break, daily rest and weekly rest, with the texts the viewer is expected to show for them.
// overdue stays 0 for a limit still ahead.
LimitFigures break_left(std::int32_t left, std::int32_t overdue = 0)
{
    return {"break", "Break", "Break in", left, overdue};
}
LimitFigures daily_left(std::int32_t left, std::int32_t overdue = 0)
{
    return {"daily_rest", "Daily rest", "Daily rest must begin in", left, overdue};
}
LimitFigures weekly_left(std::int32_t left, std::int32_t overdue = 0)
{
    return {"weekly_rest", "Weekly rest", "Weekly rest must begin in", left, overdue};
}

// A readable status file with these contents, written age ago. The size is taken before the text
// is moved into the result, because a moved-from string's size is unspecified. The default age of
// 2 s gives the "updated 2 s ago" states.
StatusFileLook present(std::string text, seconds age = seconds{2})
{
    const std::uintmax_t size = text.size();
    return {StatusFileLook::Found::present, std::move(text), age, size};
}

// A file the viewer cannot use, with no contents. size matters only where the state names it, as
// with the too-large case's 70000 bytes.
StatusFileLook found(StatusFileLook::Found what, std::uintmax_t size = 0)
{
    StatusFileLook look;
    look.found = what;
    look.size = size;
    return look;
}

// Returns the first line with this label. A missing line comes back as "(no line <label>)", so a
// failed comparison names the label, and a test can check that a line is absent.
std::string value_of(const TachographView& view, const std::string& label)
{
    for (const TachographLine& line : view.lines) {
        if (line.label == label) return line.value;
    }
    return "(no line " + label + ")";
}

TEST(TachographViewTest, LightAlertAndStateForEachKindOfFile)
{
    // warned and near raise only the warning stage. broken adds two violations and limits at
    // minute 10886, with the break 5 minutes past and the daily rest 2 minutes past.
    const std::string warned = edited(example, "\"warning_stage\": \"none\"", "\"warning_stage\": \"first\"");
    const std::string near = edited(example, "\"warning_stage\": \"none\"", "\"warning_stage\": \"second\"");
    const std::string broken =
        with_limits(edited(warned, "\"violations\": []", "\"violations\": [\"daily_rest\", \"break\"]"), 10886,
                    {break_left(-5, 5), daily_left(-2, 2), weekly_left(3081)});
    // Paused is built on top of broken. Even with its violations, a paused file keeps its figures
    // but shows the light off and no alert.
    const std::string paused = edited(broken, "\"paused\": false", "\"paused\": true");
    // Alerts for violations follow the order of the violations list (daily rest, then break), not
    // the limits list, and take each duration from the limit's overdue_minutes. An age of 10 s is
    // still live while 11 s is stale. Staleness hides the figures even of a valid file; pausing
    // does not, however old the file.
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
        {"violations, each with how long it has been driven past", present(broken), TachographLight::red, true,
         "Daily rest overdue by 0:02; Break overdue by 0:05", "Live, updated 2 s ago"},
        {"ten seconds old", present(broken, seconds{10}), TachographLight::red, true,
         "Daily rest overdue by 0:02; Break overdue by 0:05", "Live, updated 10 s ago"},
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
        // Figures count as shown when there is at least one line. Without them the headline is "No
        // data".
        EXPECT_EQ(!view.lines.empty(), c.figures) << c.name;
        EXPECT_EQ(view.headline == "No data", !c.figures) << c.name;
    }
}

TEST(TachographViewTest, FiguresWhileDrivingAndWhileResting)
{
    // Worked from the example as written: the status is at mo 13:26 and the break is due in 4:26,
    // so it falls at 13:26 + 4:26 = mo 17:52.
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
    // Whole lists compare equal only with the same order, labels, values and kinds.
    EXPECT_EQ(driving.lines, driving_lines);
    EXPECT_EQ(driving.main, (TachographFigure{"Break in", "4:26", "at mo 17:52"}));

    // Switches to resting, sets the break's remaining rest to 0 so the break reads "complete", and
    // disallows reduced weekly rest. The lines turn from when each limit is reached to when each
    // rest would be complete, and "Driving since break" drops out.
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
    // While resting, the main figure is the daily rest's completion: 13:26 + 9:00 = mo 22:26.
    EXPECT_EQ(resting.main, (TachographFigure{"Daily rest complete in", "9:00", "at mo 22:26"}));

    // Past a limit: by how much and since when, the most overdue first, and the driving since the
    // break as driven.
    const std::string late =
        with_limits(example, 10886, {daily_left(-2147483647, 2147483647), break_left(-5, 5), weekly_left(0, 0)}, 275);
    const TachographView overdue = make_tachograph_view(present(late));
    EXPECT_EQ(value_of(overdue, "Break"), "overdue by 0:05 (due mo 13:21)");
    EXPECT_EQ(value_of(overdue, "Daily rest"), "overdue by 35791394:07 (due mo 00:00)");
    EXPECT_EQ(value_of(overdue, "Weekly rest"), "overdue by 0:00 (due mo 13:26)");
    // A passed limit is shown under its label, "Break", rather than under its due_label.
    EXPECT_EQ(value_of(overdue, "Break in"), "(no line Break in)");
    EXPECT_EQ(value_of(overdue, "Driving since break"), "4:35");
    EXPECT_EQ(overdue.lines[3].label, "Daily rest");  // the list's order: nearest first
    // The main figure follows the first listed limit. Because that limit is passed, it reads
    // "overdue by" and gives the due clock with "due" instead of "at".
    EXPECT_EQ(overdue.main, (TachographFigure{"Daily rest overdue by", "35791394:07", "due mo 00:00"}));
    // Passed limits, and only those, get the passed kind.
    for (const TachographLine& line : overdue.lines) {
        EXPECT_EQ(line.kind == TachographLineKind::passed, line.value.starts_with("overdue")) << line.label;
    }

    // With no activity recorded, a valid file still gives no activity headline and no lines.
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
        std::vector<LimitFigures> limits;  // nearest first, as the file lists them
        const char* alert;
    } cases[] = {
        {{break_left(25), daily_left(321), weekly_left(3081)}, "Break in 0:25"},
        {{daily_left(12), break_left(266), weekly_left(3081)}, "Daily rest must begin in 0:12"},
        {{weekly_left(70), break_left(266), daily_left(321)}, "Weekly rest must begin in 1:10"},
    };
    // Each alert is the nearest limit's due_label followed by its minutes left, e.g. 70 minutes
    // shown as 1:10.
    for (const auto& c : cases) {
        EXPECT_EQ(make_tachograph_view(present(with_limits(warned, 10886, c.limits))).alert, c.alert);
    }
}

// Under the US rules the limits are the four clocks, named as the game's log names them; while
// resting, the rests still to take and the clocks as they stand. The EU figures the file also holds
// show nowhere, even past their limits.
TEST(TachographViewTest, UsRulesShowTheFourClocksInTheSameWords)
{
    // break_time_left_minutes is zeroed, yet the expected lines hold only the US clocks and no
    // "Driving since break" line.
    const std::string us =
        edited(read_text(US_STATUS_EXAMPLE), "\"break_time_left_minutes\": 261", "\"break_time_left_minutes\": 0");
    const TachographView driving = make_tachograph_view(present(us));
    // The status is at tu 08:21, so the break clock's 7:51 falls at 08:21 + 7:51 = tu 16:12.
    EXPECT_EQ(driving.headline, "Driving since tu 08:12 (0:09)");
    EXPECT_EQ(driving.light, TachographLight::green);
    EXPECT_EQ(driving.alert, "");
    const std::vector<TachographLine> driving_lines = {
        {"Time now", "tu 08:21"},
        {"If you keep driving:", "", TachographLineKind::heading},
        {"30-minute break in", "7:51 (tu 16:12)"},
        {"11-hour driving limit in", "10:51 (tu 19:12)"},
        {"14-hour shift ends in", "13:51 (tu 22:12)"},
        {"70-hour cycle ends in", "57:48 (th 18:09)"},
    };
    EXPECT_EQ(driving.lines, driving_lines);

    std::string rest = edited(us, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    rest = edited(rest, "\"break_rest_left_minutes\": 30", "\"break_rest_left_minutes\": 0");
    rest = edited(rest, "\"reset_rest_left_minutes\": 600", "\"reset_rest_left_minutes\": 591");
    rest = edited(rest, "\"reset_rest_end_clock\": \"tu 18:21\"", "\"reset_rest_end_clock\": \"tu 18:12\"");
    rest = edited(rest, "\"us_cycle_hours\": 70", "\"us_cycle_hours\": 60");
    // Minute 12021 is 1941 minutes into the week: tu 08:21. The shift, 3 minutes past, is listed
    // first. While resting, the clocks show their remaining time without due clocks, and the
    // passed clock shows only its overdue time.
    rest = with_limits(rest, 12021,
                       {{"us_shift", "14-hour shift", "14-hour shift ends in", -3, 3},
                        {"us_break", "30-minute break", "30-minute break in", 471, 0},
                        {"us_driving", "11-hour driving limit", "11-hour driving limit in", 651, 0},
                        {"us_cycle", "60-hour cycle", "60-hour cycle ends in", 3468, 0}});
    const TachographView resting = make_tachograph_view(present(rest));
    const std::vector<TachographLine> resting_lines = {
        {"Time now", "tu 08:21"},
        {"If you rest on:", "", TachographLineKind::heading},
        {"30-minute break", "complete"},
        {"10-hour reset complete in", "9:51 (tu 18:12)"},
        {"34-hour restart complete in", "34:00 (we 18:21)"},
        {"Left as of now:", "", TachographLineKind::heading},
        {"14-hour shift", "overdue by 0:03", TachographLineKind::passed},
        {"30-minute break", "7:51"},
        {"11-hour driving limit", "10:51"},
        {"60-hour cycle", "57:48"},
    };
    EXPECT_EQ(resting.lines, resting_lines);

    // The clocks go below 0 past their limits: the file says by how much.
    const std::string broken =
        with_limits(edited(us, "\"violations\": []", "\"violations\": [\"us_cycle\", \"us_driving\"]"), 12021,
                    {{"us_driving", "11-hour driving limit", "11-hour driving limit in", -5, 5},
                     {"us_cycle", "70-hour cycle", "70-hour cycle ends in", 0, 0},
                     {"us_break", "30-minute break", "30-minute break in", 471, 0},
                     {"us_shift", "14-hour shift", "14-hour shift ends in", 831, 0}});
    const TachographView late = make_tachograph_view(present(broken));
    EXPECT_EQ(late.light, TachographLight::red);
    EXPECT_EQ(late.alert, "70-hour cycle overdue by 0:00; 11-hour driving limit overdue by 0:05");
    EXPECT_EQ(late.lines[2],
              (TachographLine{"11-hour driving limit", "overdue by 0:05 (due tu 08:16)", TachographLineKind::passed}));
    EXPECT_EQ(late.lines[3],
              (TachographLine{"70-hour cycle", "overdue by 0:00 (due tu 08:21)", TachographLineKind::passed}));

    // A warning names the nearest clock.
    const std::string warned =
        with_limits(edited(us, "\"warning_stage\": \"none\"", "\"warning_stage\": \"first\""), 12021,
                    {{"us_shift", "14-hour shift", "14-hour shift ends in", 25, 0},
                     {"us_break", "30-minute break", "30-minute break in", 471, 0}});
    // Only two limits are listed, and the alert takes the first.
    EXPECT_EQ(make_tachograph_view(present(warned)).alert, "14-hour shift ends in 0:25");
}

// Clocks and durations are the plugin's texts, those of the game's log, before minute 0 and below
// 0 too.
TEST(TachographViewTest, ClocksDurationsAndAges)
{
    // The expected texts follow truncating division of the minute by the week (10080), the day and
    // the hour. -1 gives day 0, hour 0, minute -1. -1440 gives day -1, which has no name and reads
    // "--". INT32_MAX leaves 127 minutes of the week, so 02:07 on mo. INT32_MIN leaves -128, so
    // "-02:-08".
    const struct {
        std::int32_t minute;
        const char* clock;
    } clocks[] = {
        {0, "mo 00:00"},     {1439, "mo 23:59"},         {1440, "tu 00:00"},
        {10886, "mo 13:26"}, {7 * 1440 - 1, "su 23:59"}, {-1, "mo 00:-01"},
        {-1440, "-- 00:00"}, {2147483647, "mo 02:07"},   {-2147483647 - 1, "mo -02:-08"},
    };
    for (const auto& c : clocks) EXPECT_EQ(tachograph_day_clock(c.minute), c.clock) << c.minute;

    // Durations keep counting hours past 24, and a negative one gets a single leading minus.
    // INT32_MIN, whose magnitude exceeds INT32_MAX, reads 35791394:08, since 2147483648 = 35791394
    // × 60 + 8.
    const struct {
        std::int32_t minutes;
        const char* text;
    } durations[] = {{0, "0:00"},      {59, "0:59"},  {60, "1:00"},
                     {7385, "123:05"}, {-5, "-0:05"}, {-2147483647 - 1, "-35791394:08"}};
    for (const auto& d : durations) EXPECT_EQ(tachograph_duration(d.minutes), d.text) << d.minutes;

    // Ages below 0 read as 0 s. Up to 119 s they are shown in seconds; from 120 s in whole
    // minutes, so 7199 s is 119 min; from 7200 s in hours with two-digit minutes.
    EXPECT_EQ(tachograph_age(seconds{-3}), "0 s");
    EXPECT_EQ(tachograph_age(seconds{119}), "119 s");
    EXPECT_EQ(tachograph_age(seconds{120}), "2 min");
    EXPECT_EQ(tachograph_age(seconds{7199}), "119 min");
    EXPECT_EQ(tachograph_age(seconds{7200}), "2 h 00 min");
}

}  // namespace

}  // namespace orvane
