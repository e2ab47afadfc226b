// Reading and checking the status file.
#include "tachograph_status.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "rules/limits.h"
#include "rules/minute_evaluation.h"
#include "status_format.h"
#include "status_json.h"
#include "value_text.h"

namespace orvane {

namespace {

// Accepts only a number kind whose value has no fractional part and lies within the 32-bit range;
// a null pointer, as from a field that is absent, yields nothing, and so do 12.5, 3e9 and NaN,
// since NaN never equals its own truncation.
std::optional<std::int32_t> whole_number(const JsonValue* value)
{
    if (value == nullptr || value->kind != JsonValue::Kind::number || std::trunc(value->number) != value->number ||
        value->number < std::numeric_limits<std::int32_t>::min() ||
        value->number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value->number);
}

// The pointer is into the JsonValue itself, so it stays good only while that value lives; any kind
// other than string gives null.
const std::string* text_of(const JsonValue* value)
{
    return value != nullptr && value->kind == JsonValue::Kind::string ? &value->text : nullptr;
}

// Reads fields out of one object, remembering the first that is missing or of the wrong kind.
class FieldReader {
public:
    // The reader keeps a reference to the object, which must outlive it; the prefix goes before
    // each field name in the error, so "figures." yields "figures.minute is not a whole number".
    explicit FieldReader(const JsonValue& object, std::string prefix = {}) : object_(object), prefix_(std::move(prefix))
    {}

    // On failure out is left untouched and keeps its default, and reading goes on, so a caller can
    // read every field and ask for the error once at the end.
    void number(std::string_view name, std::int32_t& out)
    {
        if (const std::optional<std::int32_t> value = whole_number(object_.find(name))) {
            out = *value;
        } else {
            fail(name, "is not a whole number");
        }
    }

    void text(std::string_view name, std::string& out)
    {
        if (const std::string* value = text_of(object_.find(name))) {
            out = *value;
        } else {
            fail(name, "is not a text");
        }
    }

    // The names are compared exactly and in table order; an absent field, a value that is not a
    // text and a text missing from the table all give the same error.
    template <typename Choice, std::size_t Count>
    void choice(std::string_view name, const std::pair<std::string_view, Choice> (&names)[Count], Choice& out)
    {
        if (const std::string* value = text_of(object_.find(name))) {
            for (const auto& [text, choice] : names) {
                if (*value == text) {
                    out = choice;
                    return;
                }
            }
        }
        fail(name, "is not one of its names");
    }

    // Only the first failure in call order is kept; later ones are dropped, so the message names
    // the earliest field read that was wrong.
    void fail(std::string_view name, std::string_view what)
    {
        if (error_.empty()) {
            error_ = prefix_ + std::string(name) + " " + std::string(what);
        }
    }

    const std::string& error() const { return error_; }

private:
    const JsonValue& object_;
    std::string prefix_;
    std::string error_;
};

// Tables of the file's words for each choice, searched by FieldReader::choice.
constexpr std::pair<std::string_view, StatusActivity> activity_names[] = {
    {"none", StatusActivity::none},
    {"drive", StatusActivity::drive},
    {"rest", StatusActivity::rest},
    {"unknown", StatusActivity::unknown},
};

constexpr std::pair<std::string_view, StatusWarning> warning_names[] = {
    {"none", StatusWarning::none},
    {"first", StatusWarning::first},
    {"second", StatusWarning::second},
};

// Every field is required; the file's pause_rest_* names fill the break_rest_* members. Returns
// the first error, or an empty text when all were read.
std::string read_figures(const JsonValue& object, TachographStatus& s)
{
    FieldReader f(object, "figures.");
    f.number("break_time_left_minutes", s.break_time_left);
    f.number("driving_since_break_minutes", s.driving_since_break);
    f.number("daily_rest_time_left_minutes", s.daily_rest_time_left);
    f.number("daily_drive_time_minutes", s.daily_drive_time);
    f.number("weekly_rest_time_left_minutes", s.weekly_rest_time_left);
    f.number("week_drive_time_minutes", s.week_drive_time);
    f.number("two_week_drive_time_minutes", s.two_week_drive_time);
    f.number("extended_days_left", s.extended_days_left);
    f.number("reduced_daily_rests_left", s.reduced_daily_rests_left);
    f.number("reduced_weekly_rest_allowed", s.reduced_weekly_rest_allowed);
    f.number("pause_rest_left_minutes", s.break_rest_left);
    f.number("daily_rest_left_minutes", s.daily_rest_left);
    f.number("weekly_rest_left_minutes", s.weekly_rest_left);
    f.text("pause_rest_end_clock", s.break_rest_end_clock);
    f.text("daily_rest_end_clock", s.daily_rest_end_clock);
    f.text("weekly_rest_end_clock", s.weekly_rest_end_clock);
    return f.error();
}

// "rules" picks us_rules: "eu" sets false, "us" sets true.
constexpr std::pair<std::string_view, bool> rules_names[] = {
    {"eu", false},
    {"us", true},
};

// The US rules' cycle and object "us", when the file names them.
std::string read_us_figures(const JsonValue& json, TachographStatus& s)
{
    // The cycle is read from the top-level object and its error returned at once, before the
    // 60-or-70 check could pass on the untouched default of 70.
    FieldReader f(json);
    f.number("us_cycle_hours", s.us_cycle_hours);
    if (!f.error().empty()) {
        return f.error();
    }
    if (s.us_cycle_hours != 60 && s.us_cycle_hours != 70) {
        return "us_cycle_hours is neither 60 nor 70";
    }
    const JsonValue* us = json.find("us");
    if (us == nullptr || us->kind != JsonValue::Kind::object) {
        return "us is not an object";
    }
    FieldReader u(*us, "us.");
    u.number("driving_left_minutes", s.us_driving_left);
    u.number("shift_left_minutes", s.us_shift_left);
    u.number("break_left_minutes", s.us_break_left);
    u.number("cycle_left_minutes", s.us_cycle_left);
    u.number("break_rest_left_minutes", s.us_break_rest_left);
    u.number("reset_rest_left_minutes", s.us_reset_rest_left);
    u.number("restart_rest_left_minutes", s.us_restart_rest_left);
    // The clocks each rest is complete at, resting on; an older plugin's file names only the rest left.
    const struct {
        std::string_view name;
        std::int32_t left;
        std::string& clock;
    } ends[] = {{"break_rest_end_clock", s.us_break_rest_left, s.us_break_rest_end_clock},
                {"reset_rest_end_clock", s.us_reset_rest_left, s.us_reset_rest_end_clock},
                {"restart_rest_end_clock", s.us_restart_rest_left, s.us_restart_rest_end_clock}};
    // The lefts in ends were copied when the array was built, after the reads above. A clock
    // present must be a text; an absent one is the clock of minute plus left, counted in 64 bits
    // and clamped to 0..INT32_MAX, so minute 100 with 30 left gives minute 130's clock. This needs
    // s.minute read beforehand, which parse_status does.
    for (const auto& end : ends) {
        if (us->find(end.name) != nullptr) {
            u.text(end.name, end.clock);
        } else {
            const std::int64_t at = std::clamp<std::int64_t>(std::int64_t{s.minute} + end.left, 0, INT32_MAX);
            end.clock = tachograph_day_clock(static_cast<std::int32_t>(at));
        }
    }
    return u.error();
}

// Declared here because read_limits uses it before its definition below.
bool is_day_clock(const std::string& text);

// The file's "limits": every one an object of its fields, nearest first.
std::string read_limits(const JsonValue& list, TachographStatus& s)
{
    // Items are kept in the order written; no order is checked. The first bad item ends the
    // reading, and limits already pushed stay in s, which parse_status then drops with its error.
    if (list.kind != JsonValue::Kind::array) {
        return "limits is not a list";
    }
    for (const JsonValue& item : list.items) {
        if (item.kind != JsonValue::Kind::object) {
            return "limits holds something other than an object";
        }
        StatusLimit limit;
        FieldReader f(item, "limits.");
        f.text("limit", limit.key);
        f.text("label", limit.label);
        f.text("due_label", limit.due_label);
        f.number("left_minutes", limit.left_minutes);
        f.number("due_minute", limit.due_minute);
        f.text("due_clock", limit.due_clock);
        f.number("overdue_minutes", limit.overdue_minutes);
        // FieldReader has no reader for true or false, so nearest is checked by hand and its
        // failure goes through fail to keep the first-error order.
        const JsonValue* nearest = item.find("nearest");
        if (nearest == nullptr || nearest->kind != JsonValue::Kind::boolean) {
            f.fail("nearest", "is not true or false");
        } else {
            limit.nearest = nearest->boolean;
        }
        if (!f.error().empty()) {
            return f.error();
        }
        // The due clock must both be a day clock and equal the clock formatted from due_minute;
        // either failure gives the same message.
        if (!is_day_clock(limit.due_clock) || limit.due_clock != tachograph_day_clock(limit.due_minute)) {
            return "limits.due_clock is not the due minute's";
        }
        if (limit.overdue_minutes < 0) {
            return "limits.overdue_minutes is below 0";
        }
        s.limits.push_back(std::move(limit));
    }
    return {};
}

// A file of an older plugin, without "limits": the rule set's limits from its figures, nearest first,
// each named as the rules' table names it.
void limits_from_figures(TachographStatus& s)
{
    // Only the remaining-time figures are set; the {} leaves every other member zero. The rule
    // set's limits are taken as set.count consecutive enum values from set.first and sorted by
    // their shown order.
    hourwatch::MinuteEvaluation figures{};
    figures.break_time_left = s.break_time_left;
    figures.daily_rest_time_left = s.daily_rest_time_left;
    figures.weekly_rest_time_left = s.weekly_rest_time_left;
    figures.us.driving_left = s.us_driving_left;
    figures.us.shift_left = s.us_shift_left;
    figures.us.break_left = s.us_break_left;
    figures.us.cycle_left = s.us_cycle_left;
    const hourwatch::RuleSetLimits set =
        hourwatch::limits_of(s.us_rules ? hourwatch::RuleSet::us : hourwatch::RuleSet::eu);
    std::vector<hourwatch::Limit> shown;
    for (int k = 0; k < set.count; ++k) {
        shown.push_back(static_cast<hourwatch::Limit>(static_cast<int>(set.first) + k));
    }
    std::sort(shown.begin(), shown.end(), [](hourwatch::Limit a, hourwatch::Limit b) {
        return hourwatch::limit_words(a).shown < hourwatch::limit_words(b).shown;
    });
    // A limit's due minute is minute plus left, clamped as in read_us_figures. Overdue is the
    // negated left when below 0, capped at INT32_MAX because negating INT32_MIN would not fit: a
    // left of -17 gives 17 overdue.
    for (const hourwatch::Limit limit : shown) {
        const std::int32_t left = hourwatch::limit_left(figures, limit);
        const auto due = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{s.minute} + left, 0, std::numeric_limits<std::int32_t>::max()));
        s.limits.push_back(
            {hourwatch::limit_words(limit).key, hourwatch::limit_label(limit, s.us_cycle_hours),
             hourwatch::limit_due_label(limit, s.us_cycle_hours), left, due, tachograph_day_clock(due),
             left < 0 ? static_cast<std::int32_t>(-std::int64_t{left} > INT32_MAX ? INT32_MAX : -std::int64_t{left})
                      : 0,
             false});
    }
    // stable_sort orders by time left while keeping the shown order among equal times; the first
    // is then marked nearest, and the driven time is taken from the figures, which such a file has
    // alone.
    std::stable_sort(s.limits.begin(), s.limits.end(),
                     [](const StatusLimit& a, const StatusLimit& b) { return a.left_minutes < b.left_minutes; });
    s.limits.front().nearest = true;
    s.driving_since_break_driven = s.driving_since_break;
}

// "mo 13:26": a weekday code, a space, hours 00-23, a colon and minutes 00-59.
bool is_day_clock(const std::string& text)
{
    // Needs exactly 8 characters: a lowercase weekday code, two-digit hours below 24 and minutes
    // whose first digit is 0-5. "mo 13:26" passes; "mo 24:00" and "Mo 13:26" fail.
    static constexpr std::string_view days[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    auto digit = [&text](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 8 || text[2] != ' ' || text[5] != ':' || !digit(3) || !digit(4) || !digit(6) || !digit(7)) {
        return false;
    }
    const bool weekday = std::find(std::begin(days), std::end(days), text.substr(0, 2)) != std::end(days);
    return weekday && (text[3] - '0') * 10 + (text[4] - '0') < 24 && text[6] < '6';
}

// The first thing in a well-formed file that cannot be so, or nothing.
std::string disagreement(const TachographStatus& s)
{
    // Runs only after every field is read and checks them in a fixed order, returning the first
    // disagreement found.
    const struct {
        const char* name;
        const std::string& clock;
    } clocks[] = {
        {"clock", s.clock},
        {"figures.break_rest_end_clock", s.break_rest_end_clock},
        {"figures.daily_rest_end_clock", s.daily_rest_end_clock},
        {"figures.weekly_rest_end_clock", s.weekly_rest_end_clock},
    };
    for (const auto& c : clocks) {
        if (!is_day_clock(c.clock)) {
            return std::string(c.name) + " is not a day clock";
        }
    }
    if (s.minute < 0) {
        return "minute is before the first";
    }
    if (s.clock != tachograph_day_clock(s.minute)) {
        return "clock is not the minute's";
    }
    // With no activity its minutes are not checked. Otherwise the start may not be after the
    // minute and the difference, taken in 64 bits so it cannot overflow, must equal
    // activity_minutes: minute 600 with start 540 needs 60.
    if (s.activity != StatusActivity::none &&
        (s.activity_start_minute > s.minute ||
         std::int64_t{s.minute} - s.activity_start_minute != s.activity_minutes)) {
        return "activity_minutes does not run from activity_start_minute to minute";
    }
    if (s.reduced_weekly_rest_allowed != 0 && s.reduced_weekly_rest_allowed != 1) {
        return "figures.reduced_weekly_rest_allowed is neither 0 nor 1";
    }
    return {};
}

}  // namespace

// Checks run in order (JSON, object, format, top-level fields, figures, optional US fields,
// limits, then agreement), and the first error ends parsing; a status is returned only when no
// error was found.
StatusParse parse_status(std::string_view text)
{
    const std::optional<JsonValue> json = parse_json(text);
    if (!json) {
        return {std::nullopt, "not JSON"};
    }
    if (json->kind != JsonValue::Kind::object) {
        return {std::nullopt, "not a JSON object"};
    }
    const std::optional<std::int32_t> version = whole_number(json->find("format_version"));
    if (!version) {
        return {std::nullopt, "format_version is not a whole number"};
    }
    // The format the plugin writes is the one this viewer reads; a later one has changed meanings.
    if (*version != hourwatch::status_format_version) {
        return {std::nullopt,
                "format " + std::to_string(*version) + ", not " + std::to_string(hourwatch::status_format_version)};
    }

    TachographStatus s;
    FieldReader f(*json);
    // All top-level fields share one reader, so the error names the first bad one in this order.
    const JsonValue* paused = json->find("paused");
    if (paused == nullptr || paused->kind != JsonValue::Kind::boolean) {
        f.fail("paused", "is not true or false");
    } else {
        s.paused = paused->boolean;
    }
    f.number("minute", s.minute);
    f.text("clock", s.clock);
    f.choice("activity", activity_names, s.activity);
    f.number("activity_start_minute", s.activity_start_minute);
    f.number("activity_minutes", s.activity_minutes);
    f.choice("warning_stage", warning_names, s.warning);
    // The first item that is not a text stops the loop; texts already pushed go with s when the
    // error is returned.
    const JsonValue* violations = json->find("violations");
    if (violations == nullptr || violations->kind != JsonValue::Kind::array) {
        f.fail("violations", "is not a list");
    } else {
        for (const JsonValue& item : violations->items) {
            if (item.kind != JsonValue::Kind::string) {
                f.fail("violations", "holds something other than a text");
                break;
            }
            s.violations.push_back(item.text);
        }
    }
    if (!f.error().empty()) {
        return {std::nullopt, f.error()};
    }
    const JsonValue* figures = json->find("figures");
    if (figures == nullptr || figures->kind != JsonValue::Kind::object) {
        return {std::nullopt, "figures is not an object"};
    }
    std::string error = read_figures(*figures, s);
    // A file without "rules" keeps us_rules false, the EU rules; the US fields are read only when
    // it names "us".
    if (error.empty() && json->find("rules") != nullptr) {
        FieldReader r(*json);
        r.choice("rules", rules_names, s.us_rules);
        error = r.error();
        if (error.empty() && s.us_rules) {
            error = read_us_figures(*json, s);
        }
    }
    if (error.empty()) {
        // With a "limits" list, the driven time is read from the top-level
        // driving_since_break_minutes. Without one, the limits are derived, which needs the minute
        // and US figures read above.
        if (const JsonValue* limits = json->find("limits")) {
            FieldReader d(*json);
            d.number("driving_since_break_minutes", s.driving_since_break_driven);
            error = d.error().empty() ? read_limits(*limits, s) : d.error();
        } else {
            limits_from_figures(s);
        }
    }
    // Last, so every clock, minute and figure it compares has been read.
    if (error.empty()) {
        error = disagreement(s);
    }
    if (!error.empty()) {
        return {std::nullopt, std::move(error)};
    }
    return {std::move(s), {}};
}

// The text of the plugin's own formatting of the minute, which is why the file's clocks can be
// compared to it.
std::string tachograph_day_clock(std::int32_t minute)
{
    return hourwatch::format_day_clock(minute).text;
}

}  // namespace orvane
