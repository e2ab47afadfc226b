// The status file's text, built on the writer thread in a fixed buffer that is large enough for
// every value at its longest: no allocation and no formatting library.
#include "status_file.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "value_text.h"

#ifndef HOURWATCH_VERSION
#define HOURWATCH_VERSION "0"
#endif

namespace hourwatch {

namespace {

// Appends text to out; the buffer holds the longest text with room to spare, and a text that would
// not fit is cut rather than written past the end.
void put(StatusText& out, std::string_view text)
{
    const std::size_t room = sizeof out.text - out.length;
    const std::size_t count = text.size() < room ? text.size() : room;
    // Short pieces: a plain copy beats a call of memcpy.
    for (std::size_t i = 0; i < count; ++i) {
        out.text[out.length + i] = text[i];
    }
    out.length += count;
}

void put(StatusText& out, int32_t number)
{
    if (sizeof out.text - out.length < 12) {
        return;  // never: the buffer holds the longest text with room to spare
    }
    char* const at = out.text + out.length;
    out.length += static_cast<std::size_t>(std::to_chars(at, at + 12, number).ptr - at);
}

// "  "name": value,\n" with the value a number or a text in quotes.
void field(StatusText& out, std::string_view indent, std::string_view name, int32_t value, bool last = false)
{
    put(out, indent);
    put(out, "\"");
    put(out, name);
    put(out, "\": ");
    put(out, value);
    put(out, last ? "\n" : ",\n");
}

void field(StatusText& out, std::string_view indent, std::string_view name, std::string_view text, bool last = false)
{
    put(out, indent);
    put(out, "\"");
    put(out, name);
    put(out, "\": \"");
    put(out, text);
    put(out, last ? "\"\n" : "\",\n");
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

constexpr std::string_view top = "  ";
constexpr std::string_view inner = "    ";

// A figure in minutes: its name ends in "_minutes".
void minutes_field(StatusText& out, std::string_view name, int32_t minutes, bool last = false)
{
    put(out, inner);
    put(out, "\"");
    put(out, name);
    put(out, "_minutes\": ");
    put(out, minutes);
    put(out, last ? "\n" : ",\n");
}

// A later minute, as a minute and as a day clock.
void minute_and_clock(StatusText& out, std::string_view name, int32_t minute, bool last = false)
{
    put(out, inner);
    put(out, "\"");
    put(out, name);
    put(out, "_minute\": ");
    put(out, minute);
    put(out, ",\n");
    put(out, inner);
    put(out, "\"");
    put(out, name);
    put(out, "_clock\": \"");
    put(out, format_day_clock(minute).text);
    put(out, last ? "\"\n" : "\",\n");
}

// The limits of the rule set in force, nearest first, one object a line.
void put_limits(StatusText& out, const record::Position& position, int32_t us_cycle_hours)
{
    field(out, top, "driving_since_break_minutes", position.driving_since_break);
    put(out, "  \"limits\": [");
    for (int k = 0; k < position.count; ++k) {
        const record::LimitPosition& l = position.limits[k];
        put(out, k == 0 ? "\n    {\"limit\": \"" : ",\n    {\"limit\": \"");
        put(out, limit_words(l.limit).key);
        put(out, "\", \"label\": \"");
        put(out, limit_label(l.limit, us_cycle_hours));
        put(out, "\", \"due_label\": \"");
        put(out, limit_due_label(l.limit, us_cycle_hours));
        put(out, "\", \"left_minutes\": ");
        put(out, l.left_minutes);
        put(out, ", \"due_minute\": ");
        put(out, l.due_minute);
        put(out, ", \"due_clock\": \"");
        put(out, format_day_clock(l.due_minute).text);
        put(out, "\", \"overdue_minutes\": ");
        put(out, l.overdue_minutes);
        put(out, l.nearest ? ", \"nearest\": true}" : ", \"nearest\": false}");
    }
    put(out, "\n  ],\n");
}

void format_status(const MinuteEvaluation& v, WarningStage stage, const MinuteViolations& violations,
                   const record::Position& position, bool paused, StatusText& out)
{
    out.length = 0;
    const int32_t t = v.minute;
    const JournalEntry& now = v.current_activity;
    put(out, "{\n");
    field(out, top, "format_version", status_format_version);
    field(out, top, "plugin_version", HOURWATCH_VERSION);
    put(out, paused ? "  \"paused\": true,\n" : "  \"paused\": false,\n");
    field(out, top, "minute", t);
    field(out, top, "clock", format_day_clock(t).text);
    field(out, top, "day", day_number(t));
    field(out, top, "week", week_number(t));
    field(out, top, "activity", activity_name(now));
    field(out, top, "activity_start_minute", now.start_time);
    field(out, top, "activity_minutes", v.activity_minutes);
    field(out, top, "warning_stage", stage_name(stage));
    // The EU rules' file is as it was before there were two rule sets: no "rules" means "eu".
    const bool us = v.rules == RuleSet::us;
    if (us) {
        field(out, top, "rules", "us");
        field(out, top, "us_cycle_hours", v.us_cycle_hours);
    }
    put(out, "  \"violations\": [");
    const char* separator = "";
    for (const LimitWords& words : limit_table) {
        if (violations[words.limit]) {
            put(out, separator);
            put(out, "\"");
            put(out, words.key);
            put(out, "\"");
            separator = ", ";
        }
    }
    put(out, "],\n");
    put_limits(out, position, v.us_cycle_hours);
    put(out, "  \"figures\": {\n");
    minutes_field(out, "break_time_left", v.break_time_left);
    minutes_field(out, "driving_since_break", v.driving_since_break);
    minutes_field(out, "daily_rest_time_left", v.daily_rest_time_left);
    minutes_field(out, "daily_drive_time", v.daily_drive_time);
    minutes_field(out, "daily_rest_before", v.daily_rest_before);
    minutes_field(out, "weekly_rest_time_left", v.weekly_rest_time_left);
    minutes_field(out, "week_drive_time", v.week_drive_time[0]);
    minutes_field(out, "two_week_drive_time", v.week_drive_time[1]);
    minutes_field(out, "last_week_compensation", v.week_rests[1].compensation_due);
    minutes_field(out, "week_before_last_compensation", v.week_rests[2].compensation_due);
    field(out, inner, "extended_days_left", v.extended_days_left);
    field(out, inner, "reduced_daily_rests_left", v.reduced_daily_rests_left);
    field(out, inner, "reduced_weekly_rest_allowed", v.reduced_weekly_rests_left);
    minutes_field(out, "pause_rest_left", v.break_rest_left);
    minutes_field(out, "daily_rest_left", v.daily_rest_left);
    minutes_field(out, "weekly_rest_left", v.weekly_rest_left);
    minute_and_clock(out, "pause_rest_end", v.break_rest_end);
    minute_and_clock(out, "daily_rest_end", v.daily_rest_end);
    minute_and_clock(out, "weekly_rest_end", v.weekly_rest_end, true);
    if (!us) {
        put(out, "  }\n}\n");
        return;
    }
    put(out, "  },\n  \"us\": {\n");
    minutes_field(out, "driving_left", v.us.driving_left);
    minutes_field(out, "shift_left", v.us.shift_left);
    minutes_field(out, "break_left", v.us.break_left);
    minutes_field(out, "cycle_left", v.us.cycle_left);
    minutes_field(out, "break_rest_left", v.us.break_rest_left);
    minutes_field(out, "reset_rest_left", v.us.reset_rest_left);
    minutes_field(out, "restart_rest_left", v.us.restart_rest_left);
    minute_and_clock(out, "break_rest_end", v.us_break_rest_end);
    minute_and_clock(out, "reset_rest_end", v.us_reset_rest_end);
    minute_and_clock(out, "restart_rest_end", v.us_restart_rest_end, true);
    put(out, "  }\n}\n");
}

}  // namespace

void format_status(const StatusRecord& record, StatusText& out)
{
    format_status(record.evaluation, record.stage, record.violations, record.position, record.paused, out);
}

}  // namespace hourwatch
