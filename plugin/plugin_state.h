// The plugin's process-wide state: every value the game's thread keeps, declared once. The one other
// state of the process is the writer thread's, kept apart because two threads share it: the
// mailboxes of the hand-over and the last minute's figures for the pause (`writer` in
// save_writer.cpp), with the writer's lock and thread (platform/writer_thread_*.cpp).
// All of it lives from library load to unload; nothing is allocated per frame.
#pragma once

#include <concepts>
#include <cstdint>
#include <cstdio>

#include "telemetry_abi.h"

namespace hourwatch {

constexpr int journal_size = 500;  // entries of the activity journal
constexpr int text_size = 1024;    // buffer of a template or a settings text (1023 bytes and the zero)
constexpr int template_count = 5;  // status templates per set (drive, rest)

constexpr int32_t activity_rest = 0;
constexpr int32_t activity_drive = 1;

// One change of activity: the game minute it began and what the driver did.
struct JournalEntry {
    int32_t start_time;  // game minute; 0 marks an empty slot
    int32_t type;        // activity_rest or activity_drive (a hand-edited file may hold others)

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The activity journal: the last journal_size changes of activity, newest first. Entry 0 is the
// activity in force. The rules read a journal they are given: the plugin's own in state, one the
// report loaded, or a copy changed to ask "what if".
struct Journal {
    JournalEntry entries[journal_size];

    // Indexed like the array it holds, by any integer.
    JournalEntry& operator[](std::integral auto i) { return entries[i]; }
    const JournalEntry& operator[](std::integral auto i) const { return entries[i]; }
    JournalEntry* begin() { return entries; }
    JournalEntry* end() { return entries + journal_size; }
    const JournalEntry* begin() const { return entries; }
    const JournalEntry* end() const { return entries + journal_size; }

    friend bool operator==(const Journal&, const Journal&) = default;
};

// The drivers'-hours rules the plugin applies: the EU rules, or the US hours of service.
enum class RuleSet : int32_t { eu, us };

// The rule set in force and the US cycle, in hours: 70 (in 8 days) or 60 (in 7 days).
struct RuleChoice {
    RuleSet rules;
    int32_t us_cycle_hours;
};

// Settings read from the settings file; the keys carry the same names.
struct Settings {
    char profile_name[text_size];  // names the backup files only
    bool make_backup_on_startup;   // initialisation writes a dated backup
    int32_t warning_time1;         // first warning stage: minutes left before a limit
    int32_t warning_time2;         // second warning stage
    int32_t warning_rate;          // regular status lines every this many game minutes while driving
    int32_t warning_rate1;         // first-stage warnings every this many game minutes
    int32_t warning_rate2;         // second-stage warnings every this many game minutes
    RuleChoice rule_choice;        // "rules" (else the game's rule set) and "us_cycle"; read, never saved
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
