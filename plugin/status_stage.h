// The status stage: the last stage of a processed game minute. It fills the five drive or rest
// templates of the rule set in force with where the driver stands and writes them to the game's log, as plain messages at
// the regular rate or as warnings and errors with a sound when a limit comes near.
#pragma once

#include <cstdint>

#include "rules/minute_evaluation.h"
#include "plugin_state.h"

namespace hourwatch {

// Fills status_template (a zero-terminated text) with values: the first occurrence of each
// placeholder is replaced, in a fixed order. A line longer than text_size - 1 bytes is cut there.
void fill_status_template(const char* status_template, const MinuteEvaluation& values, char (&line)[text_size]);

// How the lines of one minute go out.
enum class StatusOutput {
    rest_message,  // resting: every minute, as messages
    second_stage,  // a limit within warning_time2: errors, with alarm_sound_path
    first_stage,   // a limit within warning_time1: warnings, with warning_sound_path
    regular,       // driving, in a minute of the regular rate: messages
    silent,        // nothing this minute
};

// Which output minute values.minute takes under settings.
StatusOutput choose_status_output(const MinuteEvaluation& values, const Settings& settings);

// How near a limit is while driving, whatever the rates: within warning_time2 (second), within
// warning_time1 (first) or neither. Resting is never near.
enum class WarningStage { none, first, second };
WarningStage warning_stage(const MinuteEvaluation& values, const Settings& settings);

// The five templates of one activity under one rule set.
using TemplateSet = char[template_count][text_size];

// The status templates of both rule sets.
struct StatusTemplates {
    const TemplateSet& drive;
    const TemplateSet& rest;
    const TemplateSet& us_drive;
    const TemplateSet& us_rest;
};

// The templates a plugin state holds.
inline StatusTemplates status_templates_of(const PluginState& s)
{
    return {s.drive_templates, s.rest_templates, s.us_drive_templates, s.us_rest_templates};
}

// Fills and logs the five templates of the activity in force at the evaluated minute, those of the
// evaluation's rule set, at the rate and warning stage settings ask for, and starts the warning sound.
void status_stage(const MinuteEvaluation& evaluation, const Settings& settings, const StatusTemplates& templates);

}  // namespace hourwatch
