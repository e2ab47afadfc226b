// The fake game of the unit tests.
#include "fake_game.h"

#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

static FakeGame* current_game = nullptr;

static void record_log(int32_t type, const char* text)
{
    current_game->log.push_back({type, text});
}

static int32_t record_event(uint32_t event, telemetry::EventCallback callback, void* context)
{
    if (event == current_game->failing_event) {
        return telemetry::result_generic_error;
    }
    current_game->events.push_back({event, callback, context});
    return telemetry::result_ok;
}

static int32_t record_channel(const char* name, uint32_t index, uint32_t type, uint32_t flags,
                              telemetry::ChannelCallback callback, void* context)
{
    if (current_game->failing_channel == name) {
        return -4;  // the game does not have this channel
    }
    current_game->channels.push_back({name, index, type, flags, callback, context});
    return telemetry::result_ok;
}

FakeGame::FakeGame()
{
    current_game = this;
}

FakeGame::~FakeGame()
{
    current_game = nullptr;
}

telemetry::InitParams FakeGame::params()
{
    telemetry::InitParams p{};
    p.game_name = "Euro Truck Simulator 2";
    p.game_id = game_id.c_str();
    p.game_version = game_version;
    p.log = record_log;
    p.register_for_event = record_event;
    p.register_for_channel = record_channel;
    return p;
}

void FakeGame::deliver(uint32_t event)
{
    for (const EventRegistration& r : events) {
        if (r.event == event) {
            r.callback(event, nullptr, r.context);
        }
    }
}

const ChannelRegistration* FakeGame::channel(const char* name) const
{
    for (const ChannelRegistration& c : channels) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

void FakeGame::deliver_u32(const char* name, uint32_t value)
{
    if (const ChannelRegistration* c = channel(name)) {
        telemetry::Value v{};
        v.type = telemetry::value_type_u32;
        v.value_u32 = value;
        c->callback(name, c->index, &v, c->context);
    }
}

void FakeGame::deliver_float(const char* name, float value)
{
    if (const ChannelRegistration* c = channel(name)) {
        telemetry::Value v{};
        v.type = telemetry::value_type_float;
        v.value_float = value;
        c->callback(name, c->index, &v, c->context);
    }
}

void FakeGame::deliver_bool(const char* name, bool value)
{
    if (const ChannelRegistration* c = channel(name)) {
        telemetry::Value v{};
        std::memset(&v, 0xAB, sizeof v);  // the game leaves the rest of the payload unspecified
        v.type = telemetry::value_type_bool;
        v.value_bool = value ? 1 : 0;
        c->callback(name, c->index, &v, c->context);
    }
}

ScratchDirectory::ScratchDirectory(bool with_plugins_folder)
{
    namespace fs = std::filesystem;
    previous_ = fs::current_path();
    std::random_device random;
    path_ = fs::temp_directory_path() / ("hourwatch-test-" + std::to_string(random()));
    fs::create_directories(path_);
    if (with_plugins_folder) {
        fs::create_directory(path_ / "plugins");
    }
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::read(const char* relative) const
{
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool ScratchDirectory::exists(const char* relative) const
{
    return std::filesystem::exists(path_ / relative);
}
