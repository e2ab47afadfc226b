// A minimal stand-in for the game in unit tests: an initialisation block whose functions record
// what the plugin logs and registers, and a scratch working directory with a plugins folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "telemetry_abi.h"

struct LoggedLine {
    int32_t type;
    std::string text;
    bool operator==(const LoggedLine&) const = default;
};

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

// The one fake game of a test; the plugin's callbacks reach it through static functions.
struct FakeGame {
    std::string game_id = "eut2";
    uint32_t game_version = 0x00010000;
    uint32_t failing_event = 0;  // registration of this event answers an error; 0: none fails
    std::string failing_channel;  // registration of this channel answers "not found"; empty: none
    std::vector<LoggedLine> log;
    std::vector<EventRegistration> events;
    std::vector<ChannelRegistration> channels;

    FakeGame();
    ~FakeGame();
    telemetry::InitParams params();

    // Delivers an event to the callback registered for it, if any.
    void deliver(uint32_t event);
    // Delivers a 32-bit value or a bool on a registered channel.
    void deliver_u32(const char* channel, uint32_t value);
    void deliver_float(const char* channel, float value);
    void deliver_bool(const char* channel, bool value);

private:
    const ChannelRegistration* channel(const char* name) const;
};

// Makes a fresh directory, optionally with a plugins folder, and works inside it until destroyed.
class ScratchDirectory {
public:
    explicit ScratchDirectory(bool with_plugins_folder = true);
    ~ScratchDirectory();
    std::filesystem::path path() const { return path_; }
    // The whole content of a file below the directory; empty when it is missing.
    std::string read(const char* relative) const;
    bool exists(const char* relative) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
