// The status file's text. One snprintf per line into a fixed buffer: no allocation on the game's
// thread, and the buffer is large enough for every value at its longest.
#include "status_file.h"

#include <cstdarg>
#include <cstdio>

#include "minute_math.h"
#include "rule_limits.h"
#include "save_writer.h"
#include "value_text.h"

#ifndef HOURWATCH_VERSION
#define HOURWATCH_VERSION "0"
#endif

namespace hourwatch {

namespace {

// Appends to out, cutting at its end (never reached: the text is well below the size).
[[gnu::format(printf, 2, 3)]] void append(StatusText& out, const char* format, ...)
{
    if (out.length >= sizeof out.text) {
        return;
    }
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(out.text + out.length, sizeof out.text - out.length, format, args);
    va_end(args);
    if (written > 0) {
        out.length += static_cast<std::size_t>(written);
        if (out.length >= sizeof out.text) {
            out.length = sizeof out.text - 1;
        }
    }
}

const char* activity_name(const JournalEntry& entry)
{
    if (entry.start_time == 0) {
        return "none";  // an empty journal
    }
    return entry.type == activity_drive ? "drive" : entry.type == activity_rest ? "rest" : "unknown";
}

const char* stage_name(WarningStage stage)
{
    switch (stage) {
    case WarningStage::first: return "first";
    case WarningStage::second: return "second";
    case WarningStage::none: break;
    }
    return "none";
}

// A figure in minutes, with its name.
void minutes_line(StatusText& out, const char* name, int32_t minutes)
{
    append(out, "    \"%s_minutes\": %d,\n", name, static_cast<int>(minutes));
}

// A minute later than now and its day clock.
void clock_line(StatusText& out, const char* name, int32_t minute, bool last = false)
{
    append(out, "    \"%s_minute\": %d,\n    \"%s_clock\": \"%s\"%s\n", name, static_cast<int>(minute), name,
           format_day_clock(minute).text, last ? "" : ",");
}

struct LastMinute {
    bool known;
    MinuteEvaluation evaluation;
    WarningStage stage;
    MinuteViolations violations;
};
LastMinute last_minute{};

StatusText outgoing;

}  // namespace

void format_status(const MinuteEvaluation& v, WarningStage stage, const MinuteViolations& violations, bool paused,
                   StatusText& out)
{
    out.length = 0;
    const int32_t t = v.minute;
    const JournalEntry& now = v.current_activity;
    append(out, "{\n");
    append(out, "  \"format_version\": %d,\n", status_format_version);
    append(out, "  \"plugin_version\": \"%s\",\n", HOURWATCH_VERSION);
    append(out, "  \"paused\": %s,\n", paused ? "true" : "false");
    append(out, "  \"minute\": %d,\n", static_cast<int>(t));
    append(out, "  \"clock\": \"%s\",\n", format_day_clock(t).text);
    append(out, "  \"day\": %d,\n", static_cast<int>(day_number(t)));
    append(out, "  \"week\": %d,\n", static_cast<int>(week_number(t)));
    append(out, "  \"activity\": \"%s\",\n", activity_name(now));
    append(out, "  \"activity_start_minute\": %d,\n", static_cast<int>(now.start_time));
    append(out, "  \"activity_minutes\": %d,\n", static_cast<int>(minutes_between(t, now.start_time)));
    append(out, "  \"warning_stage\": \"%s\",\n", stage_name(stage));
    append(out, "  \"violations\": [%s%s%s%s%s],\n", violations.weekly_rest ? "\"weekly_rest\"" : "",
           violations.weekly_rest && (violations.daily_rest || violations.pause) ? ", " : "",
           violations.daily_rest ? "\"daily_rest\"" : "", violations.daily_rest && violations.pause ? ", " : "",
           violations.pause ? "\"break\"" : "");
    append(out, "  \"figures\": {\n");
    minutes_line(out, "break_time_left", v.break_time_left);
    minutes_line(out, "driving_since_break", minutes_between(driving_before_break, v.break_time_left));
    minutes_line(out, "daily_rest_time_left", v.daily_rest_time_left);
    minutes_line(out, "daily_drive_time", v.daily_drive_time);
    minutes_line(out, "daily_rest_before", v.daily_rest_before);
    minutes_line(out, "weekly_rest_time_left", v.weekly_rest_time_left);
    minutes_line(out, "week_drive_time", v.week_drive_time[0]);
    minutes_line(out, "two_week_drive_time", v.week_drive_time[1]);
    minutes_line(out, "last_week_compensation", v.week_rests[1].compensation_due);
    minutes_line(out, "week_before_last_compensation", v.week_rests[2].compensation_due);
    append(out, "    \"extended_days_left\": %d,\n",
           static_cast<int>(minutes_between(extended_days_per_week, v.extended_day_count)));
    append(out, "    \"reduced_daily_rests_left\": %d,\n",
           static_cast<int>(minutes_between(reduced_daily_rests_allowed, v.reduced_rest_count)));
    append(out, "    \"reduced_weekly_rest_allowed\": %d,\n",
           static_cast<int>(minutes_between(reduced_weekly_rests_allowed, v.week_rests[0].reduced_rest)));
    minutes_line(out, "pause_rest_left", v.pause_rest_left);
    minutes_line(out, "daily_rest_left", v.daily_rest_left);
    minutes_line(out, "weekly_rest_left", v.weekly_rest_left);
    clock_line(out, "pause_rest_end", minutes_plus(t, v.pause_rest_left));
    clock_line(out, "daily_rest_end", minutes_plus(t, v.daily_rest_left));
    clock_line(out, "weekly_rest_end", minutes_plus(t, v.weekly_rest_left), true);
    append(out, "  }\n}\n");
}

void publish_status(const MinuteEvaluation& evaluation, WarningStage stage, const MinuteViolations& violations)
{
    last_minute = {true, evaluation, stage, violations};
    format_status(evaluation, stage, violations, false, outgoing);
    request_status_write(outgoing.text, outgoing.length);
}

void publish_paused_status()
{
    if (!last_minute.known) {
        return;
    }
    format_status(last_minute.evaluation, last_minute.stage, last_minute.violations, true, outgoing);
    request_status_write(outgoing.text, outgoing.length);
}

void forget_status()
{
    last_minute.known = false;
}

}  // namespace hourwatch
