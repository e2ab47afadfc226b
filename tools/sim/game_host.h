// The simulated game: it owns the initialisation block, keeps the plugin's event and channel
// registrations as the game does, and calls the plugin's entry points and callbacks when a trip
// command says so. Every line the game's log would show goes to the line sink:
//   "[init] R"          after each initialisation, with its result
//   "[message] TEXT"    the log function with type 0 (also "[warning]" 1, "[error]" 2, "[log N]")
//   "[sound] PATH"      a sound the plugin started (see report_sound)
//
// Like the game, the host
// - answers registrations with the game's result codes: 0, or -1 an event it does not have, -2 a
//   null callback or unknown flags, -4 a channel it does not have (or an index on a channel that
//   is not an array), -5 a value type the channel does not offer, -6 registering outside init and
//   event callbacks (or a channel from a channel callback); init's fail_event makes that event's
//   registration answer -7. Registering the same event or channel again (an init without a
//   shutdown between) replaces the earlier callback, so a correct plugin is never refused;
// - drops every registration after shutdown and after a failed initialisation;
// - frees the initialisation block and its strings when init returns, so a plugin that keeps a
//   pointer into them is caught by the sanitizers;
// - delivers a channel value as a record of the type the plugin registered (a float channel taken
//   as double gets a double), with the registered context. Unused bytes of the record (the
//   padding and the rest of the payload) hold a filler pattern, never zero, so a plugin that reads
//   the wrong member sees garbage.
// Unlike the game it delivers a channel value exactly when a command says so: it neither repeats
// values every frame nor holds them back while paused. Trips decide.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "telemetry_abi.h"
#include "trip_script.h"

namespace hourwatch::sim {

// What the host calls: the plugin's two entry points, and what the system calls when it unloads
// the plugin's library.
struct PluginEntryPoints {
    int32_t (*init)(uint32_t version, const telemetry::InitParams* params);
    void (*shutdown)();
    void (*unload)();
};

// Result codes the game answers with, beyond those the plugin itself returns.
namespace game_result {
constexpr int32_t ok = 0;
constexpr int32_t unsupported = -1;
constexpr int32_t invalid_parameter = -2;
constexpr int32_t not_found = -4;
constexpr int32_t unsupported_type = -5;
constexpr int32_t not_now = -6;
constexpr int32_t generic_error = -7;
}  // namespace game_result

class GameHost {
public:
    using LineSink = std::function<void(std::string_view line)>;

    // Only one host exists at a time: the game's functions are plain function pointers that
    // find it through a process-wide pointer.
    GameHost(PluginEntryPoints plugin, LineSink sink);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Plays one command of a trip.
    void run(const TripCommand& command);

    int32_t init(const InitOptions& options);
    void shutdown();
    void event(uint32_t event);
    void time(uint32_t minute);
    void engine(bool on);
    void brake(bool on);
    void speed(float metres_per_second);
    void frame(uint32_t count);
    void advance(uint32_t minutes, uint32_t frames);
    void drive(uint32_t minutes);
    void rest(uint32_t minutes);
    // The game's thread idles for that long: no frame, no call into the plugin.
    void wait(uint32_t milliseconds);
    // The game's process ends as a killed one would: no shutdown, no unload, no destructors. Goes
    // to the crash handler (the host simulator's), which ends the process at once or arranges that
    // the plugin's next save ends it midway (during_save).
    void crash(bool during_save);
    using CrashHandler = std::function<void(bool during_save)>;
    void set_crash_handler(CrashHandler handler) { crash_handler_ = std::move(handler); }
    // The system unloads the plugin's library (its process-detach path).
    void unload();

    // A sound the plugin started; the host simulator routes the plugin's sound seam here.
    void report_sound(const char* path);

    struct EventRegistration {
        uint32_t event;
        telemetry::EventCallback callback;
        void* context;
    };
    struct ChannelRegistration {
        std::string name;
        uint32_t index;
        uint32_t type;
        uint32_t flags;
        telemetry::ChannelCallback callback;
        void* context;
    };

    // For tests.
    uint32_t clock() const { return clock_; }
    bool has_event(uint32_t event) const;
    std::size_t channel_count() const { return channels_.size(); }
    // The registrations in force, in the order the plugin made them.
    const std::vector<EventRegistration>& events() const { return events_; }
    const std::vector<ChannelRegistration>& channels() const { return channels_; }
    // From now on, registering this channel answers -4, as a game version without it does.
    void refuse_channel(std::string name) { refused_channel_ = std::move(name); }

private:
    // Which call from the game into the plugin is in progress: the registration rules and the
    // "channel from a channel callback" check depend on it.
    enum class Call { none, init, shutdown, event, channel, unload };

    static void log_function(int32_t type, const char* text);
    static int32_t register_for_event(uint32_t event, telemetry::EventCallback callback, void* context);
    static int32_t unregister_from_event(uint32_t event);
    static int32_t register_for_channel(const char* name, uint32_t index, uint32_t type, uint32_t flags,
                                        telemetry::ChannelCallback callback, void* context);
    static int32_t unregister_from_channel(const char* name, uint32_t index, uint32_t type);

    void emit(std::string_view tag, const char* text);
    void drop_registrations();
    // Delivers a value to every registration of the channel; fill writes the value into a record
    // whose type is already set to the registered one.
    void deliver(const char* channel, const std::function<void(telemetry::Value&)>& fill);
    void bool_value(const char* channel, bool on);
    const EventRegistration* find_event(uint32_t event) const;

    static GameHost* current_;

    PluginEntryPoints plugin_;
    LineSink sink_;
    CrashHandler crash_handler_;
    std::vector<EventRegistration> events_;
    std::vector<ChannelRegistration> channels_;
    Call call_ = Call::none;
    uint32_t call_event_ = 0;      // the event whose callback runs, while call_ is Call::event
    uint32_t fail_event_ = 0;      // refused since the last init (its fail_event); 0: none
    uint32_t last_event_id_ = 5;   // the highest event of the API version of the last init
    uint32_t clock_ = 0;           // the game clock: the last minute set by time or advance
    std::string refused_channel_;  // a channel this game does not have (tests); empty: none
};

}  // namespace hourwatch::sim
