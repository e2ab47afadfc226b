// The tachograph window's texts and colour.
#include "tachograph_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "value_text.h"

namespace orvane {

namespace {

std::string two_digits(std::int64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

std::string count_text(std::int32_t count)
{
    return std::to_string(count);
}

// "00:45 (mo 14:11)", or "done" for a rest already complete.
std::string rest_left(std::int32_t minutes, const std::string& end_clock)
{
    if (minutes <= 0) {
        return "done";
    }
    return tachograph_duration(minutes) + " (" + end_clock + ")";
}

// "04:26 (mo 17:52)": time left and the clock time it runs out; "overdue 00:05" once it has.
std::string due(const TachographStatus& s, std::int32_t left)
{
    if (left < 0) {
        // The plugin signs each field of a negative duration ("-01:-15"): without the signs it is
        // the time overdue, also for the one value whose size does not fit a 32-bit minute count.
        std::string overdue = tachograph_duration(left);
        std::erase(overdue, '-');
        return "overdue " + overdue;
    }
    const std::int64_t at = std::min<std::int64_t>(std::int64_t{s.minute} + left, INT32_MAX);
    std::string text = tachograph_duration(left);
    text += " (";
    text += tachograph_day_clock(static_cast<std::int32_t>(at));
    text += ")";
    return text;
}

std::string violation_text(const std::vector<std::string>& violations)
{
    std::string text = "Violation:";
    const char* separator = " ";
    for (const std::string& name : violations) {
        const std::string what = name == "break"         ? "break"
                                 : name == "daily_rest"  ? "daily rest"
                                 : name == "weekly_rest" ? "weekly rest"
                                                         : name;
        text += separator + what;
        separator = ", ";
    }
    return text + " overdue";
}

// Under the US rules: the clocks that ran out, as the game's log names them.
std::string us_violation_text(const TachographStatus& s)
{
    std::string text = "Violation of";
    const char* separator = " ";
    for (const std::string& name : s.violations) {
        const std::string what = name == "us_cycle"     ? std::to_string(s.us_cycle_hours) + "-hour cycle"
                                 : name == "us_shift"   ? "14-hour shift"
                                 : name == "us_driving" ? "11-hour driving limit"
                                 : name == "us_break"   ? "30-minute break"
                                                        : name;
        text += separator + what;
        separator = ", ";
    }
    return text;
}

// Under the US rules: the four clocks, each running out at a clock time while driving, and while
// resting the rest still to take until the break, the reset and the restart are complete.
void add_us_figures(const TachographStatus& s, TachographView& view)
{
    std::vector<TachographLine>& lines = view.lines;
    lines.push_back({"Time now", s.clock});
    const bool driving = s.activity == StatusActivity::drive;
    const auto clock = [&](std::int32_t left) { return driving ? due(s, left) : tachograph_duration(left); };
    lines.push_back({"Drive left (11 h)", clock(s.us_driving_left)});
    lines.push_back({"Shift left (14 h)", clock(s.us_shift_left)});
    lines.push_back({"Break due in (8 h)", clock(s.us_break_left)});
    lines.push_back({"Cycle left (" + std::to_string(s.us_cycle_hours) + " h)", clock(s.us_cycle_left)});
    if (s.activity == StatusActivity::rest) {
        const auto complete = [&](std::int32_t left) {
            const std::int64_t at = std::min<std::int64_t>(std::int64_t{s.minute} + left, INT32_MAX);
            return rest_left(left, tachograph_day_clock(static_cast<std::int32_t>(at)));
        };
        lines.push_back({"Break complete in", complete(s.us_break_rest_left)});
        lines.push_back({"10-hour reset in", complete(s.us_reset_rest_left)});
        lines.push_back({"34-hour restart in", complete(s.us_restart_rest_left)});
    }
}

void add_figures(const TachographStatus& s, TachographView& view)
{
    if (s.activity == StatusActivity::none) {
        return;  // an empty journal: nothing to count from
    }
    if (s.us_rules) {
        add_us_figures(s, view);
        return;
    }
    std::vector<TachographLine>& lines = view.lines;
    lines.push_back({"Time now", s.clock});
    if (s.activity == StatusActivity::rest) {
        lines.push_back({"Break complete in", rest_left(s.break_rest_left, s.break_rest_end_clock)});
        lines.push_back({"Daily rest complete in", rest_left(s.daily_rest_left, s.daily_rest_end_clock)});
        lines.push_back({"Weekly rest complete in", rest_left(s.weekly_rest_left, s.weekly_rest_end_clock)});
    } else {
        lines.push_back({"Driving since break", tachograph_duration(s.driving_since_break)});
        lines.push_back({"Break due in", due(s, s.break_time_left)});
        lines.push_back({"Daily rest due in", due(s, s.daily_rest_time_left)});
        lines.push_back({"Weekly rest due in", due(s, s.weekly_rest_time_left)});
    }
    lines.push_back({"Driven today", tachograph_duration(s.daily_drive_time)});
    lines.push_back({"Driven this week", tachograph_duration(s.week_drive_time)});
    lines.push_back({"Driven in two weeks", tachograph_duration(s.two_week_drive_time)});
    lines.push_back({"Extended days left", count_text(s.extended_days_left)});
    lines.push_back({"Reduced daily rests left", count_text(s.reduced_daily_rests_left)});
    lines.push_back({"Reduced weekly rest", s.reduced_weekly_rest_allowed != 0 ? "allowed" : "not allowed"});
}

std::string headline(const TachographStatus& s)
{
    const std::string since = " since " + tachograph_day_clock(s.activity_start_minute) + " (" +
                              tachograph_duration(s.activity_minutes) + ")";
    switch (s.activity) {
    case StatusActivity::drive: return "Driving" + since;
    case StatusActivity::rest: return "Resting" + since;
    case StatusActivity::unknown: return "Unknown activity" + since;
    case StatusActivity::none: break;
    }
    return "No activity recorded yet";
}

TachographLight light_of(const TachographStatus& s)
{
    if (!s.violations.empty() || s.warning == StatusWarning::second) {
        return TachographLight::red;
    }
    return s.warning == StatusWarning::first ? TachographLight::amber : TachographLight::green;
}

}  // namespace

std::string tachograph_duration(std::int32_t minutes)
{
    return hourwatch::format_duration(minutes).text;
}

std::string tachograph_age(std::chrono::seconds age)
{
    const std::int64_t seconds = age.count() < 0 ? 0 : age.count();
    if (seconds < 120) {
        return std::to_string(seconds) + " s";
    }
    const std::int64_t minutes = seconds / 60;
    if (minutes < 120) {
        return std::to_string(minutes) + " min";
    }
    return std::to_string(minutes / 60) + " h " + two_digits(minutes % 60) + " min";
}

TachographView make_tachograph_view(const StatusFileLook& look)
{
    TachographView view;
    view.headline = "No data";
    switch (look.found) {
    case StatusFileLook::Found::missing:
        view.state = "No status file: the game is not running with the plugin";
        return view;
    case StatusFileLook::Found::unreadable: view.state = "The status file cannot be read"; return view;
    case StatusFileLook::Found::too_large:
        view.state = "The status file is too large to be one (" + std::to_string(look.size) + " bytes)";
        return view;
    case StatusFileLook::Found::present: break;
    }
    const StatusParse parse = parse_status(look.text);
    if (!parse.status) {
        view.state = "The status file is not valid: " + parse.error;
        return view;
    }
    const TachographStatus& s = *parse.status;
    if (s.paused) {
        // Written as the game was paused and not again until it goes on: as of then, and marked so.
        view.headline = headline(s);
        add_figures(s, view);
        view.state = "Game paused at " + s.clock + ": the figures are as of then";
        return view;
    }
    if (status_is_stale(look.age)) {
        view.state = "Not updated for " + tachograph_age(look.age) + ": the game is not running or is paused";
        return view;
    }
    view.headline = headline(s);
    add_figures(s, view);
    view.light = light_of(s);
    view.state = "Live, updated " + tachograph_age(look.age) + " ago";
    if (!s.violations.empty()) {
        view.alert = s.us_rules ? us_violation_text(s) : violation_text(s.violations);
    } else if (s.warning == StatusWarning::second) {
        view.alert = "Stop now: a limit is less than the second warning time away";
    } else if (s.warning == StatusWarning::first) {
        view.alert = "Stop soon: a limit is less than the first warning time away";
    }
    return view;
}

bool refresh_tachograph_view(const std::filesystem::path& status_file, TachographView& view)
{
    TachographView fresh = make_tachograph_view(look_at_status_file(status_file));
    if (fresh == view) {
        return false;
    }
    view = std::move(fresh);
    return true;
}

}  // namespace orvane
