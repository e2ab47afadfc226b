// Initialisation, shutdown and the callbacks given to the game.
#include "plugin_entry.h"

#include <cstring>

#include "game_log.h"
#include "minute_step.h"
#include "plugin_log.h"
#include "plugin_state.h"
#include "save_writer.h"
#include "status_file.h"
#include "settings_file.h"

namespace hourwatch {

// Written to the game's log at every successful initialisation.
static const char hourwatch_banner[] = "Hourwatch 1.0 - driver's tachograph plugin loaded";

static const char supported_game_id[] = "eut2";

// American Truck Simulator: its drivers keep the US hours of service.
static const char us_game_id[] = "ats";

// Writes the game check into the plugin log. No outcome stops the initialisation.
static void log_game_check(const char* game_id, uint32_t game_version)
{
    const unsigned major = game_version >> 16;
    const unsigned minor = game_version & 0xFFFFu;
    write_log("Game '%s' %u.%u", game_id, major, minor);

    if (std::strcmp(game_id, supported_game_id) != 0) {
        write_log("WARNING: Unsupported game, some features or values might behave incorrectly");
        return;
    }
    if (game_version < telemetry::make_version(1, 0)) {
        write_log("WARNING: Too old version of the game, some features might behave incorrectly");
    }
    if (major > 1) {
        write_log("WARNING: Too new major version of the game, some features might behave incorrectly");
    }
}

// Registers the four events the plugin needs and the configuration event.
// Returns false when one of the first four is refused.
static bool register_events(const telemetry::InitParams& params)
{
    struct EventRegistration {
        uint32_t event;
        telemetry::EventCallback callback;
    };
    static const EventRegistration required[] = {
        {telemetry::event_frame_start, on_frame_start},
        {telemetry::event_frame_end, on_frame_end},
        {telemetry::event_paused, on_pause_event},
        {telemetry::event_started, on_pause_event},
    };
    if (params.register_for_event == nullptr) {
        return false;
    }
    for (const EventRegistration& r : required) {
        if (params.register_for_event(r.event, r.callback, nullptr) != telemetry::result_ok) {
            return false;
        }
    }
    // The configuration event is not needed; its result does not matter.
    params.register_for_event(telemetry::event_configuration, on_configuration, nullptr);
    return true;
}

// Registers the four channels; a channel the game refuses keeps its reset value.
static void register_channels(const telemetry::InitParams& params)
{
    if (params.register_for_channel == nullptr) {
        return;
    }
    params.register_for_channel("game.time", telemetry::channel_no_index, telemetry::value_type_u32,
                                telemetry::channel_flag_none, store_u32_channel, &state.game_time);
    params.register_for_channel("truck.engine.enabled", telemetry::channel_no_index, telemetry::value_type_bool,
                                telemetry::channel_flag_each_frame, store_bool_channel, &state.engine_enabled);
    params.register_for_channel("truck.brake.parking", telemetry::channel_no_index, telemetry::value_type_bool,
                                telemetry::channel_flag_each_frame, store_bool_channel, &state.parking_brake);
    params.register_for_channel("truck.speed", telemetry::channel_no_index, telemetry::value_type_float,
                                telemetry::channel_flag_none, store_u32_channel, &state.truck_speed);
}

int32_t initialise_plugin(uint32_t version, const telemetry::InitParams* params)
{
    if (version != telemetry::api_version_1_00) {
        return telemetry::result_unsupported;
    }
    if (params == nullptr) {
        return telemetry::result_generic_error;
    }

    if (state.plugin_log == nullptr && !open_plugin_log()) {
        write_game_log(params->log, telemetry::log_error, "Unable to initialize the log file");
        return telemetry::result_generic_error;
    }

    log_game_check(params->game_id != nullptr ? params->game_id : "", params->game_version);

    if (!register_events(*params)) {
        write_game_log(params->log, telemetry::log_error, "Unable to register event callbacks");
        return telemetry::result_generic_error;
    }
    register_channels(*params);

    state.game_log = params->log;
    write_game_log(state.game_log, telemetry::log_message, hourwatch_banner);

    reset_session_state();
    const bool us_game = params->game_id != nullptr && std::strcmp(params->game_id, us_game_id) == 0;
    state.game_rules = us_game ? RuleSet::us : RuleSet::eu;
    load_settings();
    if (state.settings.make_backup_on_startup) {
        save_settings(true);
    }
    start_save_writer();
    end_drive_after_crash();  // after the backup, which keeps the journal as the crash left it
    return telemetry::result_ok;
}

void shut_down_plugin()
{
    state.game_log = nullptr;
    close_plugin_log();
    stop_save_writer(false);  // the final save below writes what a waiting copy holds
    // The time until the game runs again is no driving. Recorded with the writer stopped, so that
    // the final save is the one save of it.
    end_drive_at_close();
    save_settings(false);
}

void on_frame_start(uint32_t, const void*, void*) {}

void on_frame_end(uint32_t, const void*, void*)
{
    hand_over_save();
    minute_step();
}

void on_pause_event(uint32_t event, const void*, void*)
{
    state.paused = event == telemetry::event_paused;
    if (state.paused) {
        write_log("Hourwatch paused");
        request_save();
        publish_paused_status();
    } else {
        write_log("Hourwatch unpaused");
    }
}

void on_configuration(uint32_t, const void*, void*) {}

// Copies the 32-bit payload as raw bits: the unsigned game time or the float speed.
void store_u32_channel(const char*, uint32_t, const telemetry::Value* value, void* context)
{
    if (value == nullptr || context == nullptr) {
        return;  // the game sends no value only for channels registered to allow it
    }
    std::memcpy(context, &value->value_u32, sizeof(uint32_t));
}

void store_bool_channel(const char*, uint32_t, const telemetry::Value* value, void* context)
{
    if (value == nullptr || context == nullptr) {
        return;
    }
    *static_cast<bool*>(context) = value->value_bool != 0;
}

void on_process_detach()
{
    stop_save_writer(true);
    close_plugin_log();
}

void on_process_detach_under_loader_lock()
{
    close_plugin_log();
}

}  // namespace hourwatch

// The two functions the game looks up by name, with C linkage and outside the plugin's namespace.
extern "C" int32_t scs_telemetry_init(uint32_t version, const telemetry::InitParams* params)
{
    return hourwatch::initialise_plugin(version, params);
}

extern "C" void scs_telemetry_shutdown(void)
{
    hourwatch::shut_down_plugin();
}
