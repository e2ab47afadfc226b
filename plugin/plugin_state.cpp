// The one instance of the plugin's process-wide state, and its resets.
#include "plugin_state.h"

#include "save_writer.h"
#include "status_file.h"

#include <cstring>

namespace hourwatch {

// The designated initialisers follow the field order of PluginState. paused starts true, so no
// minute is processed before the first start.
PluginState state = {
    .plugin_log = nullptr,
    .game_log = nullptr,
    .paused = true,
    .game_rules = RuleSet::eu,
    .game_time = 0,
    .truck_speed = 0.0f,
    .engine_enabled = false,
    .parking_brake = false,
    .last_processed_minute = 0,
    .minute_processed = false,
    .settings = {},
    .drive_templates = {},
    .rest_templates = {},
    .us_drive_templates = {},
    .us_rest_templates = {},
    .journal = {},
    .position_memo = {},
};

void reset_state_to_loaded()
{
    // The writer stops first and drops its waiting copy. That way no save of the old state can
    // reach the file after the memset.
    stop_save_writer(false);
    forget_status();
    if (state.plugin_log != nullptr) {
        // Closed without writing "Log ended", unlike close_plugin_log.
        std::fclose(state.plugin_log);
    }
    // This also zeroes the journal and game_rules, which reset_session_state keeps. The lines
    // after it set the pointers to null and paused back to true.
    std::memset(&state, 0, sizeof state);
    state.plugin_log = nullptr;
    state.game_log = nullptr;
    state.paused = true;
}

void reset_session_state()
{
    // Only the last minute's status is forgotten here. A running writer keeps running.
    forget_status();
    std::memset(state.drive_templates, 0, sizeof state.drive_templates);
    std::memset(state.rest_templates, 0, sizeof state.rest_templates);
    std::memset(state.us_drive_templates, 0, sizeof state.us_drive_templates);
    std::memset(state.us_rest_templates, 0, sizeof state.us_rest_templates);
    std::memset(&state.settings, 0, sizeof state.settings);
    state.game_time = 0;
    state.truck_speed = 0.0f;
    state.engine_enabled = false;
    state.parking_brake = false;
    state.last_processed_minute = 0;
    state.minute_processed = false;
    state.position_memo = {};
    state.paused = true;
}

}  // namespace hourwatch
