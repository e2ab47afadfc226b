// The status stage: templates filled with the minute's values, logged at the rate the nearness of
// a limit asks for.
#include "status_stage.h"

#include <cstdio>
#include <cstring>

#include "game_log.h"
#include "rules/minute_math.h"
#include "platform.h"
#include "plugin_files.h"
#include "rules/rule_limits.h"
#include "value_text.h"

namespace hourwatch {

namespace {

// The placeholders in the order they are replaced, one per line.
// clang-format off
constexpr const char* placeholder_names[] = {
    "#CURRENT_TIME#",
    "#CURRENT_REST_TIME#",
    "#NEXT_STOP_TIME#",
    "#PAUSE_STOP#",
    "#PAUSE_DRIVE#",
    "#DAILY_STOP#",
    "#DAILY_DRIVE#",
    "#DAILY_EXTENDED#",
    "#DAILY_REDUCED#",
    "#WEEKLY_STOP#",
    "#1_WEEK_DRIVE#",
    "#2_WEEK_DRIVE#",
    "#WEEK_1_COMPENSATION#",
    "#WEEK_2_COMPENSATION#",
    "#WEEKLY_REDUCED#",
    "#PAUSE_REST_LEFT#",
    "#DAILY_REST_LEFT#",
    "#WEEKLY_REST_LEFT#",
    "#PAUSE_REST_END#",
    "#DAILY_REST_END#",
    "#WEEKLY_REST_END#",
    "#US_DRIVE_LEFT#",
    "#US_SHIFT_LEFT#",
    "#US_BREAK_LEFT#",
    "#US_CYCLE_LEFT#",
    "#US_BREAK_REST_LEFT#",
    "#US_RESET_REST_LEFT#",
    "#US_RESTART_REST_LEFT#",
};
// clang-format on
constexpr int placeholder_count = sizeof placeholder_names / sizeof placeholder_names[0];

// The placeholders' texts for one minute, in the order of placeholder_names.
struct PlaceholderTexts {
    ValueText text[placeholder_count];
};

// A replacement grows the text by less than value_text_size bytes, and each placeholder is replaced
// once at most, so a template of text_size - 1 bytes always fits while it is filled; the line is
// cut to text_size - 1 bytes only at the end.
constexpr int fill_size = text_size + placeholder_count * value_text_size;

PlaceholderTexts make_placeholder_texts(const MinuteEvaluation& v)
{
    const JournalEntry& current = v.current_activity;
    const int32_t rest_so_far = current.type == activity_rest ? v.activity_minutes : 0;
    // An empty journal has no rest to time.
    const ValueText rest_text = current.start_time == 0 ? ValueText{"--:--"} : format_duration(rest_so_far);
    return {{
        format_day_clock(v.minute),
        rest_text,
        format_day_clock(v.next_stop),
        format_duration(v.break_time_left),
        format_duration(v.driving_since_break),
        format_duration(v.daily_rest_time_left),
        format_duration(v.daily_drive_time),
        format_number(v.extended_days_left),
        format_number(v.reduced_daily_rests_left),
        format_duration(v.weekly_rest_time_left),
        format_duration(v.week_drive_time[0]),
        format_duration(v.week_drive_time[1]),
        format_duration(v.week_rests[1].compensation_due),
        format_duration(v.week_rests[2].compensation_due),
        format_number(v.reduced_weekly_rests_left),
        format_duration(v.break_rest_left),
        format_duration(v.daily_rest_left),
        format_duration(v.weekly_rest_left),
        format_day_clock(v.break_rest_end),
        format_day_clock(v.daily_rest_end),
        format_day_clock(v.weekly_rest_end),
        format_duration(v.us.driving_left),
        format_duration(v.us.shift_left),
        format_duration(v.us.break_left),
        format_duration(v.us.cycle_left),
        format_duration(v.us.break_rest_left),
        format_duration(v.us.reset_rest_left),
        format_duration(v.us.restart_rest_left),
    }};
}

void fill_with_texts(const char* status_template, const PlaceholderTexts& texts, char (&line)[text_size])
{
    char working[fill_size];
    std::size_t length = strnlen(status_template, text_size - 1);
    std::memcpy(working, status_template, length);
    working[length] = '\0';

    for (int i = 0; i < placeholder_count; ++i) {
        char* found = std::strstr(working, placeholder_names[i]);
        if (found == nullptr) {
            continue;
        }
        const std::size_t name_length = std::strlen(placeholder_names[i]);
        const std::size_t value_length = std::strlen(texts.text[i].text);
        const std::size_t after = length - static_cast<std::size_t>(found - working) - name_length;
        std::memmove(found + value_length, found + name_length, after + 1);
        std::memcpy(found, texts.text[i].text, value_length);
        length = length - name_length + value_length;
    }

    if (length > text_size - 1) {
        length = text_size - 1;
    }
    std::memcpy(line, working, length);
    line[length] = '\0';
}

bool is_multiple(int32_t minute, int32_t rate)
{
    return rate > 0 && minute % rate == 0;  // a rate of 0 or below switches its row off
}

// True when a limit is less than limit minutes away. Under the EU rules the weekly rest counts only
// when it falls due before the current week ends; under the US rules the nearest of the four clocks
// counts.
bool is_near(const MinuteEvaluation& v, int32_t limit)
{
    if (v.rules == RuleSet::us) {
        return us_nearest_limit(v.us) < limit;
    }
    if (v.break_time_left < limit || v.daily_rest_time_left < limit) {
        return true;
    }
    return v.weekly_rest_time_left < limit &&
           minutes_plus(v.minute, v.weekly_rest_time_left) < week_start(minutes_plus(v.minute, minutes_per_week));
}

}  // namespace

void fill_status_template(const char* status_template, const MinuteEvaluation& values, char (&line)[text_size])
{
    fill_with_texts(status_template, make_placeholder_texts(values), line);
}

WarningStage warning_stage(const MinuteEvaluation& values, const Settings& settings)
{
    if (values.current_activity.type == activity_rest) {
        return WarningStage::none;
    }
    if (is_near(values, settings.warning_time2)) {
        return WarningStage::second;
    }
    return is_near(values, settings.warning_time1) ? WarningStage::first : WarningStage::none;
}

StatusOutput choose_status_output(const MinuteEvaluation& values, const Settings& settings)
{
    if (values.current_activity.type == activity_rest) {
        return StatusOutput::rest_message;
    }
    if (is_multiple(values.minute, settings.warning_rate2) && is_near(values, settings.warning_time2)) {
        return StatusOutput::second_stage;
    }
    if (is_multiple(values.minute, settings.warning_rate1) && is_near(values, settings.warning_time1)) {
        return StatusOutput::first_stage;
    }
    if (is_multiple(values.minute, settings.warning_rate)) {
        return StatusOutput::regular;
    }
    return StatusOutput::silent;
}

void status_stage(const MinuteEvaluation& evaluation, const Settings& settings, const StatusTemplates& templates)
{
    const StatusOutput output = choose_status_output(evaluation, settings);
    if (output == StatusOutput::silent) {
        return;
    }

    int32_t type = telemetry::log_message;
    const char* sound = nullptr;
    if (output == StatusOutput::second_stage) {
        type = telemetry::log_error;
        sound = alarm_sound_path;
    } else if (output == StatusOutput::first_stage) {
        type = telemetry::log_warning;
        sound = warning_sound_path;
    }

    const PlaceholderTexts texts = make_placeholder_texts(evaluation);
    const bool resting = evaluation.current_activity.type == activity_rest;
    const bool us = evaluation.rules == RuleSet::us;
    const TemplateSet& lines =
        resting ? (us ? templates.us_rest : templates.rest) : (us ? templates.us_drive : templates.drive);
    for (int slot = 0; slot < template_count; ++slot) {
        char line[text_size];
        fill_with_texts(lines[slot], texts, line);
        write_game_log(state.game_log, type, line);
        if (slot == 0 && sound != nullptr) {
            play_sound(sound);  // right after slot 0's line, whether or not that line was empty
        }
    }
}

}  // namespace hourwatch
