// The status stage: the last stage of a processed game minute. It fills the five drive or rest
// templates with where the driver stands and writes them to the game's log, as plain messages at
// the regular rate or as warnings and errors with a sound when a limit comes near.
#pragma once

#include <cstdint>

#include "plugin_state.h"

// A short text of a value: a day clock, a duration or a whole number (at most 15 characters).
constexpr int value_text_size = 16;

struct ValueText {
    char text[value_text_size];
};

// The day clock of game minute m: weekday code and time of day, "tu 09:15". Minute 0 is a Monday
// 00:00. Before it the fields turn negative, and a day before day 0 gives the weekday "--" unless
// it lies a whole number of weeks back: -1500 gives "-- -01:00", -1 gives "mo 00:-01".
ValueText format_day_clock(int32_t m);

// Hours and minutes, "%.2d:%.2d" with truncating division: 270 gives "04:30", -75 "-01:-15".
ValueText format_duration(int32_t minutes);

// Everything the placeholders show, for one game minute. The same for all five slots.
struct StatusValues {
    int32_t game_time;
    JournalEntry current_activity;  // entry 0 of the journal
    int32_t break_time_left;
    int32_t daily_rest_time_left;
    int32_t weekly_rest_time_left;
    int32_t daily_drive_time;
    int32_t extended_day_count;
    int32_t reduced_rest_count;
    int32_t week_drive_time[2];  // this week; last week and this week
    WeekRestSummary week_rests[week_rest_weeks];
};

// The values of minute game_time from the journal, the weekly rest summaries and the three results
// of the minute's rule evaluation.
StatusValues collect_status_values(int32_t game_time, int32_t break_left, int32_t daily_left, int32_t weekly_left);

// Fills status_template (a zero-terminated text) with values: the first occurrence of each
// placeholder is replaced, in a fixed order. A line longer than text_size - 1 bytes is cut there.
void fill_status_template(const char* status_template, const StatusValues& values, char (&line)[text_size]);

// How the lines of one minute go out.
enum class StatusOutput {
    rest_message,   // resting: every minute, as messages
    second_stage,   // a limit within warning_time2: errors, with "plugins/tac2.wav"
    first_stage,    // a limit within warning_time1: warnings, with "plugins/tac1.wav"
    regular,        // driving, in a minute of the regular rate: messages
    silent,         // nothing this minute
};

// Which output minute values.game_time takes under settings.
StatusOutput choose_status_output(const StatusValues& values, const Settings& settings);

// Fills and logs the five templates of the activity in force and starts the warning sound, for
// state.game_time with the three results of this minute's rule evaluation.
void status_stage(int32_t break_left, int32_t daily_left, int32_t weekly_left);
