// The tachograph window's texts and colour.
#include "tachograph_view.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "value_text.h"

namespace orvane {

namespace {

// Zero-pads to at least two digits: 5 gives "05", 123 stays "123". The 24-character buffer holds
// any 64-bit value and its sign.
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

// A rest the driver may be taking, and how much of it is still to take.
struct RestToTake {
    std::string name;      // "Break"
    std::string complete;  // "Break complete in": followed by the rest still to take
    std::int32_t left;
    std::string end_clock;
};

// Three rests in a fixed order for the rule set in force; the order decides which open rest
// becomes the main figure in add_figures.
std::vector<RestToTake> rests_to_take(const TachographStatus& s)
{
    if (s.us_rules) {
        return {
            {"30-minute break", "30-minute break complete in", s.us_break_rest_left, s.us_break_rest_end_clock},
            {"10-hour reset", "10-hour reset complete in", s.us_reset_rest_left, s.us_reset_rest_end_clock},
            {"34-hour restart", "34-hour restart complete in", s.us_restart_rest_left, s.us_restart_rest_end_clock},
        };
    }
    return {
        {"Break", "Break complete in", s.break_rest_left, s.break_rest_end_clock},
        {"Daily rest", "Daily rest complete in", s.daily_rest_left, s.daily_rest_end_clock},
        {"Weekly rest", "Weekly rest complete in", s.weekly_rest_left, s.weekly_rest_end_clock},
    };
}

// "overdue by 0:17": how long a limit has been driven past.
std::string overdue_text(const StatusLimit& limit)
{
    return hourwatch::format_overdue(limit.overdue_minutes).text;
}

// A limit while driving on: the time left and the clock it runs out, or by how much and since when it
// has been passed.
TachographLine limit_line(const StatusLimit& limit)
{
    // A left of exactly 0 counts as passed; a passed line is marked so that it takes the red tone
    // of a limit passed.
    if (limit.left_minutes > 0) {
        return {limit.due_label, tachograph_duration(limit.left_minutes) + " (" + limit.due_clock + ")"};
    }
    return {limit.label, overdue_text(limit) + " (due " + limit.due_clock + ")", TachographLineKind::passed};
}

// With no activity nothing is added, so the lines stay empty, which makes the layout show the
// state line in its bold font. Resting lists the rests; driving and unknown activity both take the
// driving branch.
void add_figures(const TachographStatus& s, TachographView& view)
{
    if (s.activity == StatusActivity::none) {
        return;  // an empty journal: nothing to count from
    }
    std::vector<TachographLine>& lines = view.lines;
    lines.push_back({"Time now", s.clock});
    if (s.activity == StatusActivity::rest) {
        lines.push_back({"If you rest on:", "", TachographLineKind::heading});
        const std::vector<RestToTake> rests = rests_to_take(s);
        for (const RestToTake& rest : rests) {
            if (rest.left > 0) {
                lines.push_back({rest.complete, tachograph_duration(rest.left) + " (" + rest.end_clock + ")"});
            } else {
                lines.push_back({rest.name, "complete"});
            }
        }
        // The main figure is the first rest still open in rests_to_take's order; with none open it
        // reads done.
        const auto open = std::find_if(rests.begin(), rests.end(), [](const RestToTake& r) { return r.left > 0; });
        view.main = open != rests.end()
                        ? TachographFigure{open->complete, tachograph_duration(open->left), "at " + open->end_clock}
                        : TachographFigure{"Every rest complete", "done", ""};
        // Under the US rules the limits follow the rests, as plain lines without due clocks.
        if (s.us_rules) {
            // The US clocks as they stand: what there is to drive on with after the rest.
            lines.push_back({"Left as of now:", "", TachographLineKind::heading});
            for (const StatusLimit& limit : s.limits) {
                lines.push_back(limit.left_minutes > 0
                                    ? TachographLine{limit.label, tachograph_duration(limit.left_minutes)}
                                    : TachographLine{limit.label, overdue_text(limit), TachographLineKind::passed});
            }
        }
    } else {
        if (!s.us_rules) {
            lines.push_back({"Driving since break", tachograph_duration(s.driving_since_break_driven)});
        }
        lines.push_back({"If you keep driving:", "", TachographLineKind::heading});
        for (const StatusLimit& limit : s.limits) {
            lines.push_back(limit_line(limit));
        }
        // The main figure follows the first limit in the list; with no limits the view keeps its
        // default main figure.
        if (!s.limits.empty()) {
            const StatusLimit& nearest = s.limits.front();
            view.main =
                nearest.left_minutes > 0
                    ? TachographFigure{nearest.due_label, tachograph_duration(nearest.left_minutes),
                                       "at " + nearest.due_clock}
                    : TachographFigure{nearest.label + " overdue by", tachograph_duration(nearest.overdue_minutes),
                                       "due " + nearest.due_clock};
        }
    }
    // The EU counts follow the figures only under the EU rules, in both the resting and the
    // driving case.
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

// The violations this minute reported, each limit with how long it has been passed: "Break overdue
// by 0:17". A name this viewer does not know is shown as written.
std::string violation_text(const TachographStatus& s)
{
    // Names are joined with "; " and matched against limit keys; a "break" name whose limit is 17
    // minutes overdue reads as that limit's label and its overdue text, an unmatched name as the
    // name followed by " overdue".
    std::string text;
    for (const std::string& name : s.violations) {
        if (!text.empty()) text += "; ";
        const auto limit =
            std::find_if(s.limits.begin(), s.limits.end(), [&](const StatusLimit& l) { return name == l.key; });
        text += limit != s.limits.end() ? limit->label + " " + overdue_text(*limit) : name + " overdue";
    }
    return text;
}

// A warning names the nearest limit and the time left to it: "Break in 0:25".
std::string warning_text(const TachographStatus& s)
{
    // No limits gives no warning. A passed limit's negative left is clamped to 0, and the second
    // stage adds the order to stop.
    if (s.limits.empty()) {
        return {};
    }
    const StatusLimit& nearest = s.limits.front();
    std::string text = nearest.due_label + " " + tachograph_duration(std::max(nearest.left_minutes, 0));
    if (s.warning == StatusWarning::second) {
        text += ", stop now";
    }
    return text;
}

// The since clause is built before the switch, even for no activity, where it is not used.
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

// Any violation or a second warning makes the light red, a first warning amber, and anything else
// green.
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
    return hourwatch::format_hours_minutes(minutes).text;
}

// A negative age counts as 0. Under 120 s it is shown in seconds, under 120 min in minutes,
// otherwise in hours and padded minutes: 7500 s is 125 min, "2 h 05 min".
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

// Only a present file is parsed; the other cases pass an empty parse, which the overload below
// returns before reading.
TachographView make_tachograph_view(const StatusFileLook& look)
{
    return make_tachograph_view(look,
                                look.found == StatusFileLook::Found::present ? parse_status(look.text) : StatusParse{});
}

// Checked in order: the file's state, the parse, paused, stale, then live. A paused file comes
// before the staleness check because it is not rewritten while paused; paused and stale views keep
// the default light and show no alert, and violations take the alert before a warning.
TachographView make_tachograph_view(const StatusFileLook& look, const StatusParse& parse)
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
        view.alert = violation_text(s);
    } else if (s.warning != StatusWarning::none) {
        view.alert = warning_text(s);
    }
    return view;
}

// A new look builds a fresh view that replaces the old one only when different; the result tells
// the caller whether it changed. The live state line carries the file's age, so it can change even
// when the file has not.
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
