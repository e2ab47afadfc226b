// What the game's log and the sound output receive, in order, for tests of the minute step and the
// status lines: "TYPE TEXT" for a log line ("1 TACHOGRAPH: ..."), "sound PATH" for a sound.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform.h"
#include "plugin_state.h"

namespace hourwatch {

inline std::vector<std::string> game_output;

inline void record_game_log(int32_t type, const char* text)
{
    game_output.push_back(std::to_string(type) + " " + text);
}

inline void record_sound(const char* path)
{
    game_output.push_back(std::string("sound ") + path);
}

// Sends the plugin's log lines and sounds to game_output, emptied.
inline void record_game_output()
{
    game_output.clear();
    state.game_log = record_game_log;
    set_sound_player(record_sound);
}

}  // namespace hourwatch
