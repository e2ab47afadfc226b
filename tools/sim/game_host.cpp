// The simulated game.
#include "game_host.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace hourwatch::sim {

namespace {

// The filler of record bytes a plugin must not read.
constexpr unsigned char filler = 0xA5;

constexpr uint32_t api_version_1_01 = telemetry::make_version(1, 1);
constexpr uint32_t event_gameplay = 6;         // API 1.01 only
constexpr uint32_t known_channel_flags = 0x3;  // each frame, no value

// The channels the host can drive, with the value types each offers.
struct KnownChannel {
    const char* name;
    uint32_t type;
    uint32_t also;  // a second type the channel offers; 0: none
};

constexpr KnownChannel known_channels[] = {
    {"game.time", telemetry::value_type_u32, 0},
    {"truck.engine.enabled", telemetry::value_type_bool, 0},
    {"truck.brake.parking", telemetry::value_type_bool, 0},
    {"truck.speed", telemetry::value_type_float, telemetry::value_type_double},
};

const KnownChannel* find_known_channel(const char* name)
{
    for (const KnownChannel& channel : known_channels) {
        if (std::strcmp(channel.name, name) == 0) {
            return &channel;
        }
    }
    return nullptr;
}

std::unique_ptr<char[]> copy_text(std::string_view text)
{
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace

GameHost* GameHost::current_ = nullptr;

GameHost::GameHost(PluginEntryPoints plugin, LineSink sink) : plugin_(plugin), sink_(std::move(sink))
{
    current_ = this;
}

GameHost::~GameHost()
{
    if (current_ == this) {
        current_ = nullptr;
    }
}

void GameHost::run(const TripCommand& command)
{
    switch (command.kind) {
    case CommandKind::init: init(command.init_options); break;
    case CommandKind::shutdown: shutdown(); break;
    case CommandKind::event: event(command.number); break;
    case CommandKind::time: time(command.number); break;
    case CommandKind::engine: engine(command.on); break;
    case CommandKind::brake: brake(command.on); break;
    case CommandKind::speed: speed(command.speed); break;
    case CommandKind::frame: frame(command.frames); break;
    case CommandKind::advance: advance(command.number, command.frames); break;
    case CommandKind::drive: drive(command.number); break;
    case CommandKind::rest: rest(command.number); break;
    case CommandKind::wait: wait(command.number); break;
    case CommandKind::crash: crash(command.on); break;
    }
}

void GameHost::wait(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void GameHost::crash(bool during_save)
{
    if (crash_handler_) {
        crash_handler_(during_save);
    }
}

int32_t GameHost::init(const InitOptions& options)
{
    // The block and its strings live on the heap only for the duration of the call.
    const auto game_name = copy_text("Simulated game (hourwatch-sim)");
    const auto game_id = copy_text(options.game);
    auto params = std::make_unique<telemetry::InitParams>();
    std::memset(params.get(), filler, sizeof(telemetry::InitParams));
    params->game_name = game_name.get();
    params->game_id = game_id.get();
    params->game_version = options.game_version;
    params->log = log_function;
    params->register_for_event = register_for_event;
    params->unregister_from_event = unregister_from_event;
    params->register_for_channel = register_for_channel;
    params->unregister_from_channel = unregister_from_channel;

    fail_event_ = options.fail_event;
    last_event_id_ = options.version >= api_version_1_01 ? event_gameplay : telemetry::event_configuration;
    call_ = Call::init;
    const int32_t result = plugin_.init(options.version, params.get());
    call_ = Call::none;

    emit("[init]", std::to_string(result).c_str());
    if (result != game_result::ok) {
        drop_registrations();
    }
    return result;
}

void GameHost::shutdown()
{
    call_ = Call::shutdown;
    plugin_.shutdown();
    call_ = Call::none;
    drop_registrations();
}

void GameHost::event(uint32_t event)
{
    const EventRegistration* registration = find_event(event);
    if (registration == nullptr) {
        return;
    }
    // Copied: the callback may unregister itself.
    const telemetry::EventCallback callback = registration->callback;
    void* const context = registration->context;

    telemetry::FrameStartInfo frame_start{};
    telemetry::NamedValue no_attributes[1]{};
    const telemetry::ConfigurationInfo configuration{"truck", no_attributes};
    const void* info = nullptr;
    if (event == telemetry::event_frame_start) {
        info = &frame_start;
    } else if (event == telemetry::event_configuration) {
        info = &configuration;
    }

    call_ = Call::event;
    call_event_ = event;
    callback(event, info, context);
    call_ = Call::none;
    call_event_ = 0;
}

void GameHost::time(uint32_t minute)
{
    clock_ = minute;
    deliver("game.time", [minute](telemetry::Value& value) { value.value_u32 = minute; });
}

void GameHost::engine(bool on)
{
    bool_value("truck.engine.enabled", on);
}

void GameHost::brake(bool on)
{
    bool_value("truck.brake.parking", on);
}

void GameHost::speed(float metres_per_second)
{
    deliver("truck.speed", [metres_per_second](telemetry::Value& value) {
        if (value.type == telemetry::value_type_double) {
            value.value_double = metres_per_second;
        } else {
            value.value_float = metres_per_second;
        }
    });
}

void GameHost::frame(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        event(telemetry::event_frame_start);
        event(telemetry::event_frame_end);
    }
}

void GameHost::advance(uint32_t minutes, uint32_t frames)
{
    for (uint32_t i = 0; i < minutes; ++i) {
        time(clock_ + 1);  // the game clock is unsigned 32-bit and wraps
        frame(frames);
    }
}

void GameHost::drive(uint32_t minutes)
{
    engine(true);
    brake(false);
    speed(80.0f);
    advance(minutes, 1);
}

void GameHost::rest(uint32_t minutes)
{
    engine(false);
    brake(true);
    speed(0.0f);
    advance(minutes, 1);
}

void GameHost::unload()
{
    call_ = Call::unload;
    plugin_.unload();
    call_ = Call::none;
    drop_registrations();
}

void GameHost::report_sound(const char* path)
{
    emit("[sound]", path);
}

bool GameHost::has_event(uint32_t event) const
{
    return find_event(event) != nullptr;
}

void GameHost::emit(std::string_view tag, const char* text)
{
    std::string line(tag);
    line += ' ';
    line += text != nullptr ? text : "(null)";
    sink_(line);
}

void GameHost::drop_registrations()
{
    events_.clear();
    channels_.clear();
}

void GameHost::deliver(const char* channel, const std::function<void(telemetry::Value&)>& fill)
{
    // Registering or unregistering channels from a channel callback is refused, so the table
    // stays as it is during the loop.
    for (const ChannelRegistration& registration : channels_) {
        if (registration.name != channel) {
            continue;
        }
        telemetry::Value value;
        std::memset(&value, filler, sizeof value);
        value.type = registration.type;
        fill(value);
        call_ = Call::channel;
        registration.callback(registration.name.c_str(), registration.index, &value, registration.context);
        call_ = Call::none;
    }
}

void GameHost::bool_value(const char* channel, bool on)
{
    deliver(channel, [on](telemetry::Value& value) { value.value_bool = on ? 1 : 0; });
}

const GameHost::EventRegistration* GameHost::find_event(uint32_t event) const
{
    for (const EventRegistration& registration : events_) {
        if (registration.event == event) {
            return &registration;
        }
    }
    return nullptr;
}

void GameHost::log_function(int32_t type, const char* text)
{
    GameHost* host = current_;
    if (host == nullptr) {
        return;
    }
    switch (type) {
    case telemetry::log_message: host->emit("[message]", text); break;
    case telemetry::log_warning: host->emit("[warning]", text); break;
    case telemetry::log_error: host->emit("[error]", text); break;
    default: host->emit("[log " + std::to_string(type) + "]", text); break;
    }
}

int32_t GameHost::register_for_event(uint32_t event, telemetry::EventCallback callback, void* context)
{
    GameHost* host = current_;
    if (host == nullptr) {
        return game_result::not_now;
    }
    const bool allowed = host->call_ == Call::init || (host->call_ == Call::event && host->call_event_ != event);
    if (!allowed) {
        return game_result::not_now;
    }
    if (event == 0 || event > host->last_event_id_) {
        return game_result::unsupported;
    }
    if (callback == nullptr) {
        return game_result::invalid_parameter;
    }
    if (event == host->fail_event_) {
        return game_result::generic_error;
    }
    // One callback per event: registering again (an init without a shutdown between) replaces it.
    for (EventRegistration& registration : host->events_) {
        if (registration.event == event) {
            registration = {event, callback, context};
            return game_result::ok;
        }
    }
    host->events_.push_back({event, callback, context});
    return game_result::ok;
}

int32_t GameHost::unregister_from_event(uint32_t event)
{
    GameHost* host = current_;
    if (host == nullptr) {
        return game_result::not_now;
    }
    if (host->call_ != Call::init && host->call_ != Call::shutdown && host->call_ != Call::event) {
        return game_result::not_now;
    }
    for (auto it = host->events_.begin(); it != host->events_.end(); ++it) {
        if (it->event == event) {
            host->events_.erase(it);
            return game_result::ok;
        }
    }
    return game_result::not_found;
}

int32_t GameHost::register_for_channel(const char* name, uint32_t index, uint32_t type, uint32_t flags,
                                       telemetry::ChannelCallback callback, void* context)
{
    GameHost* host = current_;
    if (host == nullptr || (host->call_ != Call::init && host->call_ != Call::event)) {
        return game_result::not_now;
    }
    if (name == nullptr || callback == nullptr || (flags & ~known_channel_flags) != 0) {
        return game_result::invalid_parameter;
    }
    const KnownChannel* known = find_known_channel(name);
    if (known == nullptr || index != telemetry::channel_no_index || host->refused_channel_ == name) {
        return game_result::not_found;
    }
    if (type != known->type && (known->also == 0 || type != known->also)) {
        return game_result::unsupported_type;
    }
    for (ChannelRegistration& registration : host->channels_) {
        if (registration.name == name && registration.index == index && registration.type == type) {
            registration = {name, index, type, flags, callback, context};
            return game_result::ok;
        }
    }
    host->channels_.push_back({name, index, type, flags, callback, context});
    return game_result::ok;
}

int32_t GameHost::unregister_from_channel(const char* name, uint32_t index, uint32_t type)
{
    GameHost* host = current_;
    if (host == nullptr) {
        return game_result::not_now;
    }
    if (host->call_ != Call::init && host->call_ != Call::shutdown && host->call_ != Call::event) {
        return game_result::not_now;
    }
    if (name == nullptr) {
        return game_result::invalid_parameter;
    }
    for (auto it = host->channels_.begin(); it != host->channels_.end(); ++it) {
        if (it->name == name && it->index == index && it->type == type) {
            host->channels_.erase(it);
            return game_result::ok;
        }
    }
    return game_result::not_found;
}

}  // namespace hourwatch::sim
