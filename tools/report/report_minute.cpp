// The report's minute: the default from the journal and its status file, and --at's three forms.
#include "report_minute.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "rules/minute_math.h"
#include "text_building.h"

namespace hourwatch::report {

namespace {

// Index 0 is Monday, matching day 0, so an index times minutes_per_day is the offset into a week.
constexpr std::string_view weekday_codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

bool all_digits(std::string_view text)
{
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // An empty text is not all digits.
    return !text.empty();
}

// A signed 32-bit decimal number, optionally with '+' or '-', and nothing else.
bool whole_number(std::string_view text, int32_t& number)
{
    // Drops one leading '+', which from_chars rejects. "+-5" and a bare "+" keep it, so from_chars
    // fails on them. A '-' is left for from_chars, which reads it.
    if (text.size() >= 2 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // stop == end rejects trailing text such as "12x". An out-of-range value sets error, so
    // "2147483648" fails.
    return !text.empty() && error == std::errc() && stop == end;
}

// "mo" to "su", in either case: 0 to 6.
std::optional<int32_t> weekday_index(std::string_view code)
{
    if (code.size() != 2) {
        return std::nullopt;
    }
    // Lowers only ASCII letters, so "We" and "WE" both match "we".
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (int32_t i = 0; i < 7; ++i) {
        if (lower(code[0]) == weekday_codes[i][0] && lower(code[1]) == weekday_codes[i][1]) {
            return i;
        }
    }
    return std::nullopt;
}

enum class TimeOfDay { read, malformed, out_of_range };

// "HH:MM" split at its colon: one or two digits of hours and two of minutes, 00:00 to 23:59.
TimeOfDay time_of_day(std::string_view hours, std::string_view minutes, int32_t& minute_of_day)
{
    // The hours take one or two digits and the minutes exactly two: "1:46" reads, "01:6" is
    // malformed.
    if (!all_digits(hours) || hours.size() > 2 || !all_digits(minutes) || minutes.size() != 2) {
        return TimeOfDay::malformed;
    }
    const int32_t h = hours.size() == 2 ? (hours[0] - '0') * 10 + (hours[1] - '0') : hours[0] - '0';
    const int32_t m = (minutes[0] - '0') * 10 + (minutes[1] - '0');
    // A well-formed but impossible time such as 24:00 is told apart from a malformed one, so it
    // gets its own message.
    if (h > 23 || m > 59) {
        return TimeOfDay::out_of_range;
    }
    // 01:46 gives 1 * 60 + 46 = 106.
    minute_of_day = h * 60 + m;
    return TimeOfDay::read;
}

// Built by appending: mingw-w64's g++ 12 takes "'" + string for an overlapping copy (-Wrestrict).
std::string quoted(std::string_view text)
{
    std::string out = "'";
    out.append(text);
    out += '\'';
    return out;
}

const std::string weekday_list = "mo, tu, we, th, fr, sa or su";

// WEEK:WEEKDAY:HH:MM.
std::optional<AtArgument> game_clock(std::string_view text, std::string& error)
{
    const std::string form = "--at " + quoted(text) + ": a game clock is WEEK:WEEKDAY:HH:MM, as 3:we:01:46";
    // Split at the first three colons; a fourth leaves the minutes malformed.
    std::string_view parts[4];
    std::size_t start = 0;
    // With fewer than three colons the text cannot be a game clock. A fourth colon stays in
    // parts[3], and time_of_day then calls it malformed.
    for (int i = 0; i < 3; ++i) {
        const std::size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            error = form;
            return std::nullopt;
        }
        parts[i] = text.substr(start, colon - start);
        start = colon + 1;
    }
    parts[3] = text.substr(start);
    // Only digits are accepted here, so a leading sign that routed the text here fails with the
    // form. Nine digits at most keep the week's arithmetic well inside int64.
    if (!all_digits(parts[0]) || parts[0].size() > 9) {
        error = form;
        return std::nullopt;
    }
    const std::optional<int32_t> weekday = weekday_index(parts[1]);
    if (!weekday) {
        error = "--at " + quoted(text) + ": " + quoted(parts[1]) + " is no weekday: " + weekday_list;
        return std::nullopt;
    }
    int32_t minute_of_day = 0;
    const TimeOfDay time = time_of_day(parts[2], parts[3], minute_of_day);
    if (time != TimeOfDay::read) {
        error =
            time == TimeOfDay::malformed ? form : "--at " + quoted(text) + ": the time of day runs from 00:00 to 23:59";
        return std::nullopt;
    }
    int64_t week = 0;
    for (const char c : parts[0]) week = week * 10 + (c - '0');
    // "3:we:01:46" gives 3 * 10080 + 2 * 1440 + 106 = 33226.
    const int64_t minute = week * minutes_per_week + *weekday * minutes_per_day + minute_of_day;
    constexpr int32_t last_minute = std::numeric_limits<int32_t>::max();
    // Weeks are never negative here, so only the upper bound is checked before the narrowing cast.
    if (minute > last_minute) {
        error = "--at " + quoted(text) + " lies after the last game minute, " + std::to_string(last_minute);
        return std::nullopt;
    }
    // A game clock is absolute, like a plain minute: day_clock false, and the minute of the week
    // unused.
    return AtArgument{std::string(text), false, static_cast<int32_t>(minute), 0};
}

// WEEKDAY HH:MM, the two parts apart by blanks.
std::optional<AtArgument> day_clock(std::string_view text, std::string& error)
{
    const std::string form = "--at " + quoted(text) + ": a day clock is 'WEEKDAY HH:MM', as 'we 01:46'";
    // The weekday ends at the first blank, and leading blanks are stripped from the time, so "we
    // 01:46" reads. A text that begins with a blank leaves the code empty and fails with the form.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) {
        error = form;
        return std::nullopt;
    }
    const std::string_view code = text.substr(0, blank);
    std::string_view time = text.substr(blank);
    while (!time.empty() && time.front() == ' ') time.remove_prefix(1);
    const std::size_t colon = time.find(':');
    if (code.empty() || colon == std::string_view::npos) {
        error = form;
        return std::nullopt;
    }
    const std::optional<int32_t> weekday = weekday_index(code);
    if (!weekday) {
        error = "--at " + quoted(text) + ": " + quoted(code) + " is no weekday: " + weekday_list;
        return std::nullopt;
    }
    int32_t minute_of_day = 0;
    // Trailing blanks stay in the minutes and make them malformed.
    const TimeOfDay read = time_of_day(time.substr(0, colon), time.substr(colon + 1), minute_of_day);
    if (read != TimeOfDay::read) {
        error =
            read == TimeOfDay::malformed ? form : "--at " + quoted(text) + ": the time of day runs from 00:00 to 23:59";
        return std::nullopt;
    }
    // Only the minute of the week is kept, for "we 01:46" 2 * 1440 + 106 = 2986. at_minute places
    // it in a week later.
    return AtArgument{std::string(text), true, 0, *weekday * minutes_per_day + minute_of_day};
}

}  // namespace

const char* as_of_key(AsOf as_of)
{
    switch (as_of) {
    // Same pattern as weekly_rest_key: the last case falls to the return after the switch.
    case AsOf::last_minute_played: return "last_minute_played";
    case AsOf::newest_entry: return "newest_entry";
    case AsOf::asked: break;
    }
    return "asked";
}

ReportMinute default_report_minute(int32_t newest_start, const StatusMinuteReading& reading)
{
    const std::string newest = "the start of the newest entry: ";
    // With no status reading, the report falls back to the newest entry's start and gives the
    // refusal as the reason.
    if (!reading.status) {
        return {newest_start, AsOf::newest_entry, newest + refusal_text(reading.why_not)};
    }
    const StatusMinute& status = *reading.status;
    // A status minute at or before the newest start adds nothing to the newest entry.
    if (status.minute <= newest_start) {
        return {newest_start, AsOf::newest_entry,
                newest + status_file_name() + " names no later minute (" + day_clock_text(status.minute) + ")"};
    }
    if (status.activity_start_minute != newest_start) {
        // Written for another journal, or before the newest entry was saved: its minute says nothing of this one.
        return {newest_start, AsOf::newest_entry,
                newest + status_file_name() + " has another activity in force (since minute " +
                    std::to_string(status.activity_start_minute) + ")"};
    }
    // Only a later status minute whose activity start matches the newest entry moves the report's
    // minute.
    return {status.minute, AsOf::last_minute_played,
            "the last minute the game ran, " + day_clock_text(status.minute) + " (from " + status_file_name() + ")"};
}

std::optional<AtArgument> parse_at_argument(std::string_view text, std::string& error)
{
    // A clock that begins with a number, or a sign, is a game clock.
    const bool starts_as_number =
        !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '+' || text[0] == '-');
    // A colon means some clock. A text starting with a digit or sign, such as "3:we:01:46", goes
    // to game_clock; any other, such as "we 01:46", goes to day_clock.
    if (text.find(':') != std::string_view::npos) {
        return starts_as_number ? game_clock(text, error) : day_clock(text, error);
    }
    // A bare weekday gets a hint to put the time in the same quoted argument, instead of the
    // generic error below.
    if (weekday_index(text)) {
        error = "--at " + quoted(text) + ": a day clock takes its time in the same argument, in quotes: --at \"" +
                std::string(text) + " HH:MM\"";
        return std::nullopt;
    }
    int32_t minute = 0;
    // Anything else must be a plain minute, which may be negative.
    if (!whole_number(text, minute)) {
        error = "--at needs a game minute from -2147483648 to 2147483647, a game clock WEEK:WEEKDAY:HH:MM or a day "
                "clock 'WEEKDAY HH:MM', not " +
                quoted(text);
        return std::nullopt;
    }
    return AtArgument{std::string(text), false, minute, 0};
}

std::optional<int32_t> at_minute(const AtArgument& at, int32_t newest, std::string& error)
{
    // Plain minutes and game clocks are already absolute.
    if (!at.day_clock) {
        return at.minute;
    }
    // The week that holds newest, counted down from minute 0 as well (whole weeks, rounding down).
    const int64_t week = newest >= 0 ? newest / minutes_per_week : -((-int64_t{newest} - 1) / minutes_per_week) - 1;
    // Picks the latest time with that weekday and clock at or before newest. With newest 36985 (fr
    // 16:25, week 3), "we 01:46" gives 30240 + 2986 = 33226 and stays; "sa 00:00" gives 37440,
    // which is past newest, so it moves back to 27360.
    int64_t minute = week * minutes_per_week + at.minute_of_week;
    if (minute > newest) {
        minute -= minutes_per_week;
    }
    // A result before minute 0 means the clock had not yet come round by newest.
    if (minute < 0) {
        error = "--at " + quoted(at.text) + ": the game's clock had not reached it by minute " +
                std::to_string(newest) + ", the newest the report knows of";
        return std::nullopt;
    }
    return static_cast<int32_t>(minute);
}

}  // namespace hourwatch::report
