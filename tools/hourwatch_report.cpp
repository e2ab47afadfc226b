// hourwatch-report: prints where the journal of a saved settings file stands against the
// drivers'-hours rules at one game minute, as a tachograph's daily printout or as JSON.
//
//   hourwatch-report FILE [--at MINUTE] [--json]
//
// The file is loaded with the plugin's own code (drop rule and all), and the figures are the
// plugin's own evaluation of MINUTE, the one its minute step makes. A file that
// cannot be read gives a message and exit status 1; a bad command line gives the usage and exit
// status 2.
//
// Every sum and difference of minutes goes through the wrapping helpers and every list is a walk
// over journal indices, so a hand-edited journal (starts out of order, extreme starts, unknown
// activity codes) prints in bounded time without undefined behaviour.
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "daily_rules.h"
#include "hourwatch_version.h"
#include "ini_document.h"
#include "journal.h"
#include "minute_evaluation.h"
#include "minute_math.h"
#include "plugin_state.h"
#include "report_options.h"
#include "rule_limits.h"
#include "settings_file.h"
#include "value_text.h"

using namespace hourwatch;

namespace {

constexpr int exit_unreadable = 1;
constexpr int exit_bad_input = 2;

const char usage[] = "usage: hourwatch-report FILE [--at MINUTE] [--json]\n"
                     "Shows where the journal of an hourwatch settings file (plugins/hourwatch.ini\n"
                     "or a backup) stands against the drivers'-hours rules at game minute MINUTE, a\n"
                     "whole number (default: the start of the newest journal entry): the activities\n"
                     "of the duty period and of the week, the driving totals, the rests, and the\n"
                     "time left before a break, the daily rest and the weekly rest.\n"
                     "With --json, the same figures as one JSON object.\n";

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "hourwatch-report: %s\n%s%s", message.c_str(), usage, record_usage);
    return exit_bad_input;
}

// A signed 32-bit decimal number, optionally with '+' or '-', and nothing else.
bool parse_minute(std::string_view text, int32_t& minute)
{
    if (text.size() >= 2 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, minute);
    return !text.empty() && error == std::errc() && stop == end;
}

// Why ini::read_file refused path, in words for the user.
std::string unreadable_reason(const char* path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return "no such file";
    }
    if (error) {
        return error.message();
    }
    if (status.type() == fs::file_type::directory) {
        return "it is a folder";
    }
    if (status.type() != fs::file_type::regular) {
        return "it is not a regular file";
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > ini::max_file_size) {
        return "it is larger than " + std::to_string(ini::max_file_size) + " bytes, too big for a settings file";
    }
    errno = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return errno != 0 ? std::strerror(errno) : "it cannot be opened";
    }
    std::fclose(file);
    return "it cannot be read";
}

// ---- Text forms ----

// printf into the end of out.
[[gnu::format(printf, 2, 3)]] void append(std::string& out, const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) {
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof line) {
        out.append(line, static_cast<std::size_t>(length));
        return;
    }
    // Longer than the line buffer (a long profile name): format again into the right size.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    out.append(buffer.data(), static_cast<std::size_t>(length));
}

std::string duration_text(int32_t minutes)
{
    return format_duration(minutes).text;
}

std::string day_clock_text(int32_t minute)
{
    return format_day_clock(minute).text;
}

std::string activity_text(int32_t type)
{
    if (type == activity_drive) return "Drive";
    if (type == activity_rest) return "Rest";
    return "type " + std::to_string(type);
}

// ---- The position at one minute ----

std::string json_report(const MinuteEvaluation& p)
{
    std::string out;
    append(out, "{\n");
    append(out, "  \"format_version\": 1,\n");
    append(out, "  \"minute\": %d,\n", p.minute);
    append(out, "  \"break_time_left\": %d,\n", p.break_time_left);
    append(out, "  \"daily_rest_time_left\": %d,\n", p.daily_rest_time_left);
    append(out, "  \"weekly_rest_time_left\": %d,\n", p.weekly_rest_time_left);
    append(out, "  \"daily_drive_time\": %d,\n", p.daily_drive_time);
    append(out, "  \"daily_rest_before\": %d,\n", p.daily_rest_before);
    append(out, "  \"extended_day_count\": %d,\n", p.extended_day_count);
    append(out, "  \"reduced_rest_count\": %d,\n", p.reduced_rest_count);
    append(out, "  \"week_drive_time\": [%d, %d],\n", p.week_drive_time[0], p.week_drive_time[1]);
    append(out, "  \"week_rests\": [\n");
    for (int k = 0; k < week_rest_weeks; ++k) {
        const WeekRestSummary& week = p.week_rests[k];
        append(out, "    {\"regular_rests\": %d, \"reduced_rest\": %d, \"compensation_due\": %d}%s\n",
               week.regular_rests, week.reduced_rest, week.compensation_due, k + 1 < week_rest_weeks ? "," : "");
    }
    append(out, "  ],\n");
    append(out, "  \"pause_rest_left\": %d,\n", p.break_rest_left);
    append(out, "  \"daily_rest_left\": %d,\n", p.daily_rest_left);
    append(out, "  \"weekly_rest_left\": %d,\n", p.weekly_rest_left);
    append(out, "  \"pause_rest_end\": %d,\n", p.break_rest_end);
    append(out, "  \"daily_rest_end\": %d,\n", p.daily_rest_end);
    append(out, "  \"weekly_rest_end\": %d\n", p.weekly_rest_end);
    append(out, "}\n");
    return out;
}

// ---- The printout ----

// The activities from index oldest down to index newest (the entry in force at t), oldest first,
// one line each. Nothing from the journal's beginning on is listed.
void append_activities(std::string& out, const Journal& journal, int32_t oldest, int32_t newest, int32_t t)
{
    bool journal_begins = false;
    for (int32_t i = newest; i <= oldest; ++i) {
        if (is_beginning(journal, i)) {
            oldest = i - 1;
            journal_begins = true;
            break;
        }
    }
    if (oldest < newest) {
        append(out, "  (nothing on record)\n");
        return;
    }
    append(out, "  %-8s  %-10s %6s %5s %10s\n", "Activity", "Start", "Day", "Week", "Duration");
    if (journal_begins) {
        append(out, "  (the journal begins)\n");
    }
    for (int32_t i = oldest; i >= newest; --i) {
        const JournalEntry& entry = journal[i];
        const char* note = "";
        int32_t length = 0;
        if (i == newest) {
            length = minutes_between(t, entry.start_time);
            note = "  so far";
        } else {
            const int32_t next_start = journal[i - 1].start_time;
            length = minutes_between(next_start, entry.start_time);
            if (next_start <= entry.start_time) {
                note = "  out of order";
            } else if (length < 0) {
                note = "  out of range";  // the difference wraps, as the rules see it
            }
        }
        append(out, "  %-8s  %-10s %6d %5d %10s%s\n", activity_text(entry.type).c_str(),
               day_clock_text(entry.start_time).c_str(), day_number(entry.start_time), week_number(entry.start_time),
               duration_text(length).c_str(), note);
    }
}

std::string week_rest_text(const WeekRestSummary& week)
{
    std::string text;
    if (week.regular_rests != 0) {
        text = "regular weekly rest";
    } else if (week.reduced_rest != 0) {
        text = "reduced weekly rest";
    } else {
        text = "no weekly rest";
    }
    if (week.compensation_due != 0) {
        text += ", " + duration_text(week.compensation_due) + " to make up";
    }
    return text;
}

// A figure line: label, then the value from column 32.
void append_figure(std::string& out, const char* label, const std::string& value)
{
    append(out, "  %-29s %s\n", label, value.c_str());
}

std::string of_limit(int32_t value, int32_t limit)
{
    return duration_text(value) + " of " + duration_text(limit);
}

std::string count_of(int32_t value, int32_t limit)
{
    return std::to_string(value) + " of " + std::to_string(limit);
}

std::string text_report(const char* path, const Journal& journal, const MinuteEvaluation& p)
{
    const int32_t t = p.minute;
    const int32_t c = journal_index_at(journal, t);
    const JournalEntry& now = p.current_activity;
    std::string out;

    append(out, "HOURWATCH REPORT\n");
    append(out, "File     %s\n", path);
    append(out, "Profile  %s\n", state.settings.profile_name);
    append(out, "At       %s  day %d, week %d (minute %d)\n", day_clock_text(t).c_str(), day_number(t), week_number(t),
           t);
    if (now.start_time == 0) {
        append(out, "Now      nothing on record\n");
    } else {
        append(out, "Now      %s since %s (%s)\n", activity_text(now.type).c_str(),
               day_clock_text(now.start_time).c_str(), duration_text(minutes_between(t, now.start_time)).c_str());
    }

    append(out, "\nDUTY PERIOD\n");
    append_activities(out, journal, period_start_index(journal, t), c, t);

    const int32_t week = week_number(t);
    append(out, "\nTHIS WEEK (week %d, days %d to %d)\n", week, week * 7, week * 7 + 6);
    // Before minute 0 the week's first minute lies after t: the week then holds the entry in force only.
    const int32_t week_oldest = journal_index_at(journal, week_start(t));
    append_activities(out, journal, week_oldest > c ? week_oldest : c, c, t);

    const int32_t limit = daily_driving_limit_in_force(p.extended_day_count);
    append(out, "\nDRIVING\n");
    append_figure(out, "Daily driving", of_limit(p.daily_drive_time, limit));
    append_figure(out, "This week", of_limit(p.week_drive_time[0], weekly_driving_limit));
    append_figure(out, "This and last week", of_limit(p.week_drive_time[1], two_week_driving_limit));
    append_figure(out, "Extended days used", count_of(p.extended_day_count, extended_days_per_week));

    append(out, "\nRESTS\n");
    append_figure(out, "Daily rest before the period", duration_text(p.daily_rest_before));
    append_figure(out, "Reduced daily rests used", count_of(p.reduced_rest_count, reduced_daily_rests_allowed));
    const char* const week_names[week_rest_weeks] = {"This week", "Last week", "Week before last"};
    for (int k = 0; k < week_rest_weeks; ++k) {
        char label[48];
        std::snprintf(label, sizeof label, "%s (%d)", week_names[k], week - k);
        append_figure(out, label, week_rest_text(p.week_rests[k]));
    }

    // While driving, each limit falls due at a minute of the clock; while resting it does not count down.
    const bool driving = now.start_time != 0 && now.type == activity_drive;
    const auto left = [&](int32_t minutes) {
        std::string text = duration_text(minutes);
        if (driving) {
            text += "  (" + day_clock_text(minutes_plus(t, minutes)) + ")";
        }
        return text;
    };
    append(out, "\nLEFT\n");
    append_figure(out, "Driving before a break", left(p.break_time_left));
    append_figure(out, "Before the daily rest", left(p.daily_rest_time_left));
    append_figure(out, "Before the weekly rest", left(p.weekly_rest_time_left));

    // Resting from t on (while driving: a Rest that would begin at t), each rest is complete after
    // this much more, at this clock.
    const auto rest_to_take = [&](int32_t minutes) {
        return duration_text(minutes) + "  (" + day_clock_text(minutes_plus(t, minutes)) + ")";
    };
    append(out, "\nREST TO TAKE\n");
    append_figure(out, "Until the break is complete", rest_to_take(p.break_rest_left));
    append_figure(out, "Until the daily rest is", rest_to_take(p.daily_rest_left));
    append_figure(out, "Until the weekly rest is", rest_to_take(p.weekly_rest_left));
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    use_binary_standard_streams();
    std::vector<std::string> paths;
    int32_t minute = 0;
    bool minute_given = false;
    RecordOptions options{};  // --json and the record's flags
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        const bool option = !options_ended && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            paths.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "-h" || arg == "--help") {
            std::printf("%s%s", usage, record_usage);
            return 0;
        } else if (arg == "--version") {
            std::printf("hourwatch-report %s\n", hourwatch::release_version);
            return 0;
        } else if (take_record_flag(arg, options, value)) {
            if (!value.empty()) return usage_error(value);  // given twice
        } else if (take_option("--at", argc, argv, i, value)) {
            if (minute_given) {
                return usage_error("--at given twice");
            }
            if (value.empty()) {
                return usage_error("--at needs a game minute");
            }
            if (!parse_minute(value, minute)) {
                return usage_error("--at needs a whole number from -2147483648 to 2147483647, not '" + value + "'");
            }
            minute_given = true;
        } else {
            return usage_error("unknown option '" + arg + "'");
        }
    }
    if (paths.empty()) {
        return usage_error("no settings file given");
    }
    if (paths.size() > 1) {
        return usage_error("one settings file only, not '" + paths[0] + "' and '" + paths[1] + "'");
    }
    if (const std::string mistake = record_options_mistake(options); !mistake.empty()) return usage_error(mistake);
    const char* const path = paths[0].c_str();

    std::string bytes;
    if (!ini::read_file(path, bytes)) {
        std::fprintf(stderr, "hourwatch-report: cannot read '%s': %s\n", path, unreadable_reason(path).c_str());
        return exit_unreadable;
    }
    reset_state_to_loaded();
    const ini::Document document = ini::Document::parse(bytes);
    load_settings_from(document);
    Journal journal;
    load_journal(document, journal);
    if (!minute_given) {
        minute = journal[0].start_time;
    }

    // With --infringements, --days or --weeks: the driver's record up to minute (report_options.h).
    const MinuteEvaluation position = evaluate_minute(journal, minute);
    const std::string out = options.any_table()
                                ? record_output(document, path, state.settings.profile_name, minute, options)
                                : (options.json ? json_report(position) : text_report(path, journal, position));
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "hourwatch-report: cannot write the report\n");
        return exit_unreadable;
    }
    return 0;
}
