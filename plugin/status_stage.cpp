// The status stage: templates filled with the minute's values, logged at the rate the nearness of
// a limit asks for.
#include "status_stage.h"

#include <cstdio>
#include <cstring>

#include "daily_rules.h"
#include "journal.h"
#include "minute_math.h"
#include "platform.h"
#include "weekly_rules.h"

static const char* const weekday_codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

ValueText format_day_clock(int32_t m)
{
    // No product below can overflow: |hours| * 60 <= |m| and |days| * 24 <= |hours|.
    const int32_t hours = m / 60;
    const int32_t days = hours / 24;
    const int32_t hour_of_day = hours - days * 24;
    const int32_t minute_of_hour = m - hours * 60;
    const int32_t weekday = days % 7;
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%s %.2d:%.2d", weekday >= 0 ? weekday_codes[weekday] : "--",
                  static_cast<int>(hour_of_day), static_cast<int>(minute_of_hour));
    return result;
}

ValueText format_duration(int32_t minutes)
{
    const int32_t hours = minutes / 60;
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%.2d:%.2d", static_cast<int>(hours),
                  static_cast<int>(minutes - hours * 60));
    return result;
}

static ValueText format_number(int32_t number)
{
    ValueText result;
    std::snprintf(result.text, sizeof result.text, "%d", static_cast<int>(number));
    return result;
}

// The values that decide how the minute's lines go out; the rest waits until a line goes out.
static StatusValues minute_results(int32_t game_time, int32_t break_left, int32_t daily_left, int32_t weekly_left)
{
    StatusValues values{};
    values.game_time = game_time;
    values.current_activity = journal_entry(0);
    values.break_time_left = break_left;
    values.daily_rest_time_left = daily_left;
    values.weekly_rest_time_left = weekly_left;
    return values;
}

static void add_totals(StatusValues& values)
{
    const int32_t t = values.game_time;
    values.daily_drive_time = daily_drive_time(t);
    values.extended_day_count = extended_day_count(t);
    values.reduced_rest_count = reduced_rest_count(t);
    values.week_drive_time[0] = week_drive_time(t, 0);
    values.week_drive_time[1] = week_drive_time(t, 1);
    for (int i = 0; i < week_rest_weeks; ++i) {
        values.week_rests[i] = state.week_rests[i];
    }
}

StatusValues collect_status_values(int32_t game_time, int32_t break_left, int32_t daily_left, int32_t weekly_left)
{
    StatusValues values = minute_results(game_time, break_left, daily_left, weekly_left);
    add_totals(values);
    return values;
}

namespace {

// The placeholders in the order they are replaced.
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
};
constexpr int placeholder_count = sizeof placeholder_names / sizeof placeholder_names[0];

// The placeholders' texts for one minute, in the order of placeholder_names.
struct PlaceholderTexts {
    ValueText text[placeholder_count];
};

// A replacement grows the text by less than value_text_size bytes, and each placeholder is replaced
// once at most, so a template of text_size - 1 bytes always fits while it is filled; the line is
// cut to text_size - 1 bytes only at the end.
constexpr int fill_size = text_size + placeholder_count * value_text_size;

int32_t smallest(int32_t a, int32_t b, int32_t c)
{
    const int32_t ab = a < b ? a : b;
    return ab < c ? ab : c;
}

PlaceholderTexts make_placeholder_texts(const StatusValues& v)
{
    const JournalEntry& current = v.current_activity;
    const int32_t rest_so_far = current.type == activity_rest ? minutes_between(v.game_time, current.start_time) : 0;
    // An empty journal has no rest to time.
    const ValueText rest_text = current.start_time == 0 ? ValueText{"--:--"} : format_duration(rest_so_far);
    const int32_t next_stop =
        minutes_plus(v.game_time, smallest(v.break_time_left, v.daily_rest_time_left, v.weekly_rest_time_left));

    // The differences below are of small counts and limits; they wrap like the minutes do, so a
    // hand-edited journal cannot make them overflow.
    return {{
        format_day_clock(v.game_time),
        rest_text,
        format_day_clock(next_stop),
        format_duration(v.break_time_left),
        format_duration(minutes_between(270, v.break_time_left)),
        format_duration(v.daily_rest_time_left),
        format_duration(v.daily_drive_time),
        format_number(minutes_between(2, v.extended_day_count)),
        format_number(minutes_between(3, v.reduced_rest_count)),
        format_duration(v.weekly_rest_time_left),
        format_duration(v.week_drive_time[0]),
        format_duration(v.week_drive_time[1]),
        format_duration(v.week_rests[1].compensation_due),
        format_duration(v.week_rests[2].compensation_due),
        format_number(minutes_between(1, v.week_rests[0].reduced_rest)),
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

// True when a limit is less than limit minutes away. The weekly rest counts only when it falls due
// before the current week ends.
bool is_near(const StatusValues& v, int32_t limit)
{
    if (v.break_time_left < limit || v.daily_rest_time_left < limit) {
        return true;
    }
    return v.weekly_rest_time_left < limit &&
           minutes_plus(v.game_time, v.weekly_rest_time_left) <
               week_start(minutes_plus(v.game_time, minutes_per_week));
}

void log_line(int32_t type, const char* text)
{
    if (text[0] != '\0' && state.game_log != nullptr) {
        state.game_log(type, text);
    }
}

}  // namespace

void fill_status_template(const char* status_template, const StatusValues& values, char (&line)[text_size])
{
    fill_with_texts(status_template, make_placeholder_texts(values), line);
}

StatusOutput choose_status_output(const StatusValues& values, const Settings& settings)
{
    if (values.current_activity.type == activity_rest) {
        return StatusOutput::rest_message;
    }
    if (is_multiple(values.game_time, settings.warning_rate2) && is_near(values, settings.warning_time2)) {
        return StatusOutput::second_stage;
    }
    if (is_multiple(values.game_time, settings.warning_rate1) && is_near(values, settings.warning_time1)) {
        return StatusOutput::first_stage;
    }
    if (is_multiple(values.game_time, settings.warning_rate)) {
        return StatusOutput::regular;
    }
    return StatusOutput::silent;
}

void status_stage(int32_t break_left, int32_t daily_left, int32_t weekly_left)
{
    StatusValues values = minute_results(state.game_time, break_left, daily_left, weekly_left);
    const StatusOutput output = choose_status_output(values, state.settings);
    if (output == StatusOutput::silent) {
        return;
    }
    add_totals(values);

    int32_t type = telemetry::log_message;
    const char* sound = nullptr;
    if (output == StatusOutput::second_stage) {
        type = telemetry::log_error;
        sound = "plugins/tac2.wav";
    } else if (output == StatusOutput::first_stage) {
        type = telemetry::log_warning;
        sound = "plugins/tac1.wav";
    }

    const PlaceholderTexts texts = make_placeholder_texts(values);
    const bool resting = values.current_activity.type == activity_rest;
    for (int slot = 0; slot < template_count; ++slot) {
        char line[text_size];
        fill_with_texts(resting ? state.rest_templates[slot] : state.drive_templates[slot], texts, line);
        log_line(type, line);
        if (slot == 0 && sound != nullptr) {
            play_sound(sound);  // right after slot 0's line, whether or not that line was empty
        }
    }
}
