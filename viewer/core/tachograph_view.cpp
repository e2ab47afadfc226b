// The tachograph window's texts and colour.
#include "tachograph_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "record/limit_overdue.h"

namespace orvane {

namespace {

using hourwatch::record::LimitsPassed;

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

// The clock time minutes after the status file's minute.
std::string clock_after(const TachographStatus& s, std::int32_t minutes)
{
    const std::int64_t at = std::min<std::int64_t>(std::int64_t{s.minute} + minutes, INT32_MAX);
    return tachograph_day_clock(static_cast<std::int32_t>(at));
}

// "4:26 (mo 17:52)": time left and the clock time it runs out.
std::string left_and_clock(const TachographStatus& s, std::int32_t left)
{
    return tachograph_duration(left) + " (" + clock_after(s, left) + ")";
}

// A limit of driving, with what it asks of the driver and the minutes left to it.
struct DrivingLimit {
    std::string name;       // "Break", "14-hour shift"
    std::string due;        // "Break in": followed by the time left
    const char* violation;  // the status file's name of its violation
    std::int32_t left;
    std::optional<std::int32_t> passed;  // minutes since it ran out, when known
};

// A rest the driver may be taking, and how much of it is still to take.
struct RestToTake {
    std::string name;      // "Break"
    std::string complete;  // "Break complete in": followed by the rest still to take
    std::int32_t left;
    std::string end_clock;
};

// The three limits of the EU rules. Their figures stop at 0, so how long ago one ran out comes from
// the journal (passed); a file written by hand may hold a time left below 0, that many minutes past.
std::vector<DrivingLimit> eu_limits(const TachographStatus& s, const LimitsPassed& passed)
{
    const auto past = [](std::int32_t left, std::optional<std::int32_t> known) -> std::optional<std::int32_t> {
        if (known) return known;
        if (left < 0) return std::int32_t{left == INT32_MIN ? INT32_MAX : -left};
        return std::nullopt;
    };
    return {
        {"Break", "Break in", "break", s.break_time_left, past(s.break_time_left, passed.break_time)},
        {"Daily rest", "Daily rest must begin in", "daily_rest", s.daily_rest_time_left,
         past(s.daily_rest_time_left, passed.daily_rest)},
        {"Weekly rest", "Weekly rest must begin in", "weekly_rest", s.weekly_rest_time_left,
         past(s.weekly_rest_time_left, passed.weekly_rest)},
    };
}

// The four clocks of the US rules, named as the game's log names them. They go on below 0 past
// their limit, so the file itself says by how much.
std::vector<DrivingLimit> us_limits(const TachographStatus& s)
{
    const auto past = [](std::int32_t left) -> std::optional<std::int32_t> {
        if (left > 0) return std::nullopt;
        return left == INT32_MIN ? INT32_MAX : -left;
    };
    const std::string cycle = std::to_string(s.us_cycle_hours) + "-hour cycle";
    return {
        {"11-hour driving limit", "11-hour driving limit in", "us_driving", s.us_driving_left, past(s.us_driving_left)},
        {"14-hour shift", "14-hour shift ends in", "us_shift", s.us_shift_left, past(s.us_shift_left)},
        {"30-minute break", "30-minute break in", "us_break", s.us_break_left, past(s.us_break_left)},
        {cycle, cycle + " ends in", "us_cycle", s.us_cycle_left, past(s.us_cycle_left)},
    };
}

std::vector<DrivingLimit> driving_limits(const TachographStatus& s, const LimitsPassed& passed)
{
    return s.us_rules ? us_limits(s) : eu_limits(s, passed);
}

std::vector<RestToTake> rests_to_take(const TachographStatus& s)
{
    if (s.us_rules) {
        return {
            {"30-minute break", "30-minute break complete in", s.us_break_rest_left,
             clock_after(s, s.us_break_rest_left)},
            {"10-hour reset", "10-hour reset complete in", s.us_reset_rest_left, clock_after(s, s.us_reset_rest_left)},
            {"34-hour restart", "34-hour restart complete in", s.us_restart_rest_left,
             clock_after(s, s.us_restart_rest_left)},
        };
    }
    return {
        {"Break", "Break complete in", s.break_rest_left, s.break_rest_end_clock},
        {"Daily rest", "Daily rest complete in", s.daily_rest_left, s.daily_rest_end_clock},
        {"Weekly rest", "Weekly rest complete in", s.weekly_rest_left, s.weekly_rest_end_clock},
    };
}

// "overdue by 0:17", or "overdue" when the journal cannot tell how long ago.
std::string overdue_text(const DrivingLimit& limit)
{
    return limit.passed ? "overdue by " + tachograph_duration(*limit.passed) : "overdue";
}

// Driving counts against the break until the break is taken: past its limit the file's figure stops
// at 4:30, and the minutes since the limit ran out go on from there.
std::string driving_since_break(const TachographStatus& s, const DrivingLimit& break_limit)
{
    std::int64_t minutes = s.driving_since_break;
    if (break_limit.left <= 0) {
        // Without the journal, at least the Drive in force, which the break rule counts whole.
        minutes =
            break_limit.passed ? minutes + *break_limit.passed : std::max<std::int64_t>(minutes, s.activity_minutes);
    }
    return tachograph_duration(static_cast<std::int32_t>(std::min<std::int64_t>(minutes, INT32_MAX)));
}

void add_figures(const TachographStatus& s, const LimitsPassed& passed, TachographView& view)
{
    if (s.activity == StatusActivity::none) {
        return;  // an empty journal: nothing to count from
    }
    std::vector<TachographLine>& lines = view.lines;
    const std::vector<DrivingLimit> limits = driving_limits(s, passed);
    lines.push_back({"Time now", s.clock});
    if (s.activity == StatusActivity::rest) {
        lines.push_back({"If you rest on:", "", TachographLineKind::heading});
        for (const RestToTake& rest : rests_to_take(s)) {
            if (rest.left > 0) {
                lines.push_back({rest.complete, tachograph_duration(rest.left) + " (" + rest.end_clock + ")"});
            } else {
                lines.push_back({rest.name, "complete"});
            }
        }
        if (s.us_rules) {
            // The US clocks as they stand: what there is to drive on with after the rest.
            lines.push_back({"Left as of now:", "", TachographLineKind::heading});
            for (const DrivingLimit& limit : limits) {
                lines.push_back({limit.name, limit.left > 0 ? tachograph_duration(limit.left) : "none left"});
            }
        }
    } else {
        if (!s.us_rules) {
            lines.push_back({"Driving since break", driving_since_break(s, limits[0])});
        }
        lines.push_back({"If you keep driving:", "", TachographLineKind::heading});
        for (const DrivingLimit& limit : limits) {
            if (limit.left > 0) {
                lines.push_back({limit.due, left_and_clock(s, limit.left)});
            } else {
                lines.push_back({limit.name, overdue_text(limit), TachographLineKind::passed});
            }
        }
    }
    if (s.us_rules) {
        return;  // the EU counts below mean nothing under the US rules
    }
    lines.push_back({"Driven today", tachograph_duration(s.daily_drive_time)});
    lines.push_back({"Driven this week", tachograph_duration(s.week_drive_time)});
    lines.push_back({"Driven in two weeks", tachograph_duration(s.two_week_drive_time)});
    lines.push_back({"Extended days left", count_text(s.extended_days_left)});
    lines.push_back({"Reduced daily rests left", count_text(s.reduced_daily_rests_left)});
    lines.push_back({"Reduced weekly rest", s.reduced_weekly_rest_allowed != 0 ? "allowed" : "not allowed"});
}

// The violations this minute reported, each limit with how long ago it ran out: "Break overdue by
// 0:17". A name this viewer does not know is shown as written.
std::string violation_text(const TachographStatus& s, const LimitsPassed& passed)
{
    const std::vector<DrivingLimit> limits = driving_limits(s, passed);
    std::string text;
    for (const std::string& name : s.violations) {
        if (!text.empty()) text += "; ";
        const auto limit =
            std::find_if(limits.begin(), limits.end(), [&](const DrivingLimit& l) { return name == l.violation; });
        text += limit != limits.end() ? limit->name + " " + overdue_text(*limit) : name + " overdue";
    }
    return text;
}

// A warning names the nearest limit and the time left to it: "Break in 0:25".
std::string warning_text(const TachographStatus& s)
{
    const std::vector<DrivingLimit> limits = driving_limits(s, {});
    const DrivingLimit& nearest = *std::min_element(
        limits.begin(), limits.end(), [](const DrivingLimit& a, const DrivingLimit& b) { return a.left < b.left; });
    std::string text = nearest.due + " " + tachograph_duration(std::max(nearest.left, 0));
    if (s.warning == StatusWarning::second) {
        text += ", stop now";
    }
    return text;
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

// How long each EU limit at 0 has been passed, while the driver drives: from the journal. The US
// clocks say it themselves.
LimitsPassed passed_limits(const TachographStatus& s, const std::filesystem::path& journal)
{
    if (s.us_rules) {
        return {};
    }
    const bool any_passed = s.break_time_left <= 0 || s.daily_rest_time_left <= 0 || s.weekly_rest_time_left <= 0;
    if (s.activity != StatusActivity::drive || !any_passed || journal.empty()) {
        return {};
    }
    return hourwatch::record::limits_passed_in_file(journal, s.activity_start_minute, s.minute);
}

}  // namespace

std::string tachograph_duration(std::int32_t minutes)
{
    const std::int64_t magnitude = minutes < 0 ? -std::int64_t{minutes} : std::int64_t{minutes};
    char text[24];
    std::snprintf(text, sizeof text, "%s%lld:%02lld", minutes < 0 ? "-" : "", static_cast<long long>(magnitude / 60),
                  static_cast<long long>(magnitude % 60));
    return text;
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

TachographView make_tachograph_view(const StatusFileLook& look, const std::filesystem::path& journal)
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
        add_figures(s, passed_limits(s, journal), view);
        view.state = "Game paused at " + s.clock + ": the figures are as of then";
        return view;
    }
    if (status_is_stale(look.age)) {
        view.state = "Not updated for " + tachograph_age(look.age) + ": the game is not running or is paused";
        return view;
    }
    const LimitsPassed passed = passed_limits(s, journal);
    view.headline = headline(s);
    add_figures(s, passed, view);
    view.light = light_of(s);
    view.state = "Live, updated " + tachograph_age(look.age) + " ago";
    if (!s.violations.empty()) {
        view.alert = violation_text(s, passed);
    } else if (s.warning != StatusWarning::none) {
        view.alert = warning_text(s);
    }
    return view;
}

bool refresh_tachograph_view(const std::filesystem::path& status_file, TachographView& view)
{
    TachographView fresh = make_tachograph_view(look_at_status_file(status_file), tachograph_journal_file(status_file));
    if (fresh == view) {
        return false;
    }
    view = std::move(fresh);
    return true;
}

}  // namespace orvane
