// Telemetry interface of the game (telemetry API 1.00): our own declarations of
// the records and function types that cross between the game and the plugin.
// Layouts are those of the x64 ABI; every offset the game relies on is checked
// at compile time below.
#pragma once

#include <cstddef>
#include <cstdint>

namespace telemetry {

constexpr uint32_t make_version(uint32_t major, uint32_t minor)
{
    return (major << 16) | minor;
}

constexpr uint32_t api_version_1_00 = make_version(1, 0);

// Results returned to the game.
constexpr int32_t result_ok = 0;
constexpr int32_t result_unsupported = -1;
constexpr int32_t result_generic_error = -7;

// Event ids.
constexpr uint32_t event_frame_start = 1;
constexpr uint32_t event_frame_end = 2;
constexpr uint32_t event_paused = 3;
constexpr uint32_t event_started = 4;
constexpr uint32_t event_configuration = 5;

// Value type ids.
constexpr uint32_t value_type_bool = 1;
constexpr uint32_t value_type_s32 = 2;
constexpr uint32_t value_type_u32 = 3;
constexpr uint32_t value_type_u64 = 4;
constexpr uint32_t value_type_float = 5;
constexpr uint32_t value_type_double = 6;

// Channel registration flags.
constexpr uint32_t channel_flag_none = 0;
constexpr uint32_t channel_flag_each_frame = 1;

// Index of a channel that is not an array.
constexpr uint32_t channel_no_index = 0xFFFFFFFFu;

// Message types of the game's log function.
constexpr int32_t log_message = 0;
constexpr int32_t log_warning = 1;
constexpr int32_t log_error = 2;

// One channel value as the game hands it over: the type, then an 8-aligned payload.
struct Value {
    uint32_t type;
    uint32_t padding;  // not to be read
    union {
        uint8_t value_bool;
        int32_t value_s32;
        uint32_t value_u32;
        uint64_t value_u64;
        float value_float;
        double value_double;
        const char* value_string;
        unsigned char raw[40];  // the largest member is a placement of three doubles and three floats
    };
};

// A value with a name, as carried by configuration events.
struct NamedValue {
    const char* name;
    uint32_t index;
    uint32_t padding;  // x64 only
    Value value;
};

// Record of event 1 (frame start).
struct FrameStartInfo {
    uint32_t flags;  // bit 0: timers restarted
    uint32_t padding;
    uint64_t render_time;
    uint64_t simulation_time;
    uint64_t paused_simulation_time;
};

// Record of event 5 (configuration).
struct ConfigurationInfo {
    const char* id;
    const NamedValue* attributes;  // ends with an entry whose name is null
};

using LogFn = void (*)(int32_t type, const char* message);
using EventCallback = void (*)(uint32_t event, const void* event_info, void* context);
using ChannelCallback = void (*)(const char* name, uint32_t index, const Value* value, void* context);
using RegisterForEventFn = int32_t (*)(uint32_t event, EventCallback callback, void* context);
using UnregisterFromEventFn = int32_t (*)(uint32_t event);
using RegisterForChannelFn = int32_t (*)(const char* name, uint32_t index, uint32_t type, uint32_t flags,
                                         ChannelCallback callback, void* context);
using UnregisterFromChannelFn = int32_t (*)(const char* name, uint32_t index, uint32_t type);

// The initialisation block of API 1.00 that the game passes to scs_telemetry_init.
struct InitParams {
    const char* game_name;  // display name; not parsed
    const char* game_id;    // "eut2" for Euro Truck Simulator 2
    uint32_t game_version;  // (major << 16) | minor of the game's telemetry schema
    uint32_t padding;       // x64 only; not to be read
    LogFn log;
    RegisterForEventFn register_for_event;
    UnregisterFromEventFn unregister_from_event;
    RegisterForChannelFn register_for_channel;
    UnregisterFromChannelFn unregister_from_channel;
};

// The game loads 64-bit plugins only; the layouts below are those of x64.
static_assert(sizeof(void*) == 8, "hourwatch is a 64-bit plugin");

static_assert(offsetof(InitParams, game_name) == 0);
static_assert(offsetof(InitParams, game_id) == 8);
static_assert(offsetof(InitParams, game_version) == 16);
static_assert(offsetof(InitParams, log) == 24);
static_assert(offsetof(InitParams, register_for_event) == 32);
static_assert(offsetof(InitParams, unregister_from_event) == 40);
static_assert(offsetof(InitParams, register_for_channel) == 48);
static_assert(offsetof(InitParams, unregister_from_channel) == 56);
static_assert(sizeof(InitParams) == 64);

static_assert(offsetof(Value, type) == 0);
static_assert(offsetof(Value, value_bool) == 8);
static_assert(offsetof(Value, value_u32) == 8);
static_assert(offsetof(Value, value_float) == 8);
static_assert(sizeof(Value) == 48);
static_assert(alignof(Value) == 8);

static_assert(offsetof(NamedValue, name) == 0);
static_assert(offsetof(NamedValue, index) == 8);
static_assert(offsetof(NamedValue, value) == 16);
static_assert(sizeof(NamedValue) == 64);

static_assert(sizeof(FrameStartInfo) == 32);
static_assert(offsetof(FrameStartInfo, render_time) == 8);
static_assert(offsetof(FrameStartInfo, simulation_time) == 16);
static_assert(offsetof(FrameStartInfo, paused_simulation_time) == 24);
static_assert(sizeof(ConfigurationInfo) == 16);
static_assert(offsetof(ConfigurationInfo, attributes) == 8);

}  // namespace telemetry

// The two entry points the game looks up by name.
#if defined(_WIN32)
#define HOURWATCH_EXPORT __declspec(dllexport)
#else
#define HOURWATCH_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
HOURWATCH_EXPORT int32_t scs_telemetry_init(uint32_t version, const telemetry::InitParams* params);
HOURWATCH_EXPORT void scs_telemetry_shutdown(void);
}
