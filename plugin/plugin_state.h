// The plugin's process-wide state: every value the game's thread keeps, declared once. The one other
// state of the process is the writer thread's, kept apart because two threads share it: the
// mailboxes of the hand-over and the last minute's figures for the pause (`writer` in
// save_writer.cpp), with the writer's lock and thread (platform/writer_thread_*.cpp).
// All of it lives from library load to unload; nothing is allocated per frame.
#pragma once

#include <cstdint>
#include <cstdio>

#include "rules/activity_journal.h"
#include "record/position.h"
#include "rules/rule_set.h"
#include "telemetry_abi.h"

namespace hourwatch {

constexpr int text_size = 1024;    // buffer of a template or a settings text (1023 bytes and the zero)
constexpr int template_count = 5;  // status templates per set (drive, rest)

// Settings read from the settings file; the keys carry the same names.
struct Settings {
    char profile_name[text_size];  // names the backup files only
    bool make_backup_on_startup;   // initialisation writes a dated backup
    int32_t warning_time1;         // first warning stage: minutes left before a limit
    int32_t warning_time2;         // second warning stage
    int32_t warning_rate;          // regular status lines every this many game minutes while driving
    int32_t warning_rate1;         // first-stage warnings every this many game minutes
    int32_t warning_rate2;         // second-stage warnings every this many game minutes
    RuleChoice rule_choice;        // "rules" (else the game's rule set) and "us_cycle"; saved under the US rules
};

struct PluginState {
    // Entry layer.
    FILE* plugin_log;  // the plugin log (plugin_log_path) while open: opened by init, closed by shutdown or unload
    telemetry::LogFn game_log;  // the game's log function: set by init, cleared by shutdown
    bool paused;                // true while the simulation is paused (and from init to the first start)
    RuleSet game_rules;         // the rule set of the game that loaded the plugin: us for American Truck Simulator

    // Channel values, stored raw by the channel callbacks.
    int32_t game_time;    // "game.time": game minutes, compared as signed
    float truck_speed;    // "truck.speed": metres per second, negative while reversing
    bool engine_enabled;  // "truck.engine.enabled"
    bool parking_brake;   // "truck.brake.parking": true while applied

    // Minute step.
    int32_t last_processed_minute;  // game minute of the last processed minute or rewind; never saved
    bool minute_processed;          // a minute has been processed since initialisation: clock jumps count

    // Settings file.
    Settings settings;
    char drive_templates[template_count][text_size];     // status lines while driving
    char rest_templates[template_count][text_size];      // status lines while resting
    char us_drive_templates[template_count][text_size];  // the same under the US rules: read and saved only then
    char us_rest_templates[template_count][text_size];

    // Activity journal, newest first; entry 0 is the activity in force.
    Journal journal;

    // When the EU limits at 0 reached it, as an earlier minute found it (the status file's position).
    record::PositionMemo position_memo;
};

extern PluginState state;

// Puts the whole state back to its values at library load: log closed, paused, all else zero.
// Used by the host simulator and the tests to start a fresh "process".
void reset_state_to_loaded();

// What initialisation clears before it loads the settings: templates, settings, channel values and
// the minute step's clock become zero or empty, then paused becomes true. The journal and the game's
// rule set are left alone.
void reset_session_state();

}  // namespace hourwatch
