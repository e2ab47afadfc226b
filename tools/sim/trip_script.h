// Trip scripts: the text that tells hourwatch-sim, line by line, what the game does. parse_trip()
// turns a script into commands and refuses it whole at its first malformed line, so a bad line
// never leaves a half-played session behind.
//
// One command per line; '#' starts a comment; words are separated by spaces or tabs; numbers are
// decimal or 0x-prefixed hexadecimal. Beyond that, a line may end in CRLF and the text may begin
// with a UTF-8 byte order mark (a script saved by a Windows editor reads the same).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hourwatch::sim {

// What `init` passes to the plugin.
struct InitOptions {
    uint32_t version = 0x00010000;       // telemetry API version given to scs_telemetry_init
    std::string game = "eut2";           // game id in the parameter block
    uint32_t game_version = 0x00010000;  // game telemetry version in the parameter block
    uint32_t fail_event = 0;             // registration of this event is refused; 0: none is
};

enum class CommandKind {
    init,  // init_options
    shutdown,
    event,    // number: the event id, 1 to 5
    time,     // number: the game minute delivered on game.time
    engine,   // on
    brake,    // on
    speed,    // speed
    frame,    // frames
    advance,  // number: minutes; frames per minute
    drive,    // number: minutes
    rest,     // number: minutes
    wait,     // number: milliseconds of real time in which the game sends no frame
    crash,    // on: in the middle of the plugin's next save, else at once
};

struct TripCommand {
    CommandKind kind = CommandKind::shutdown;
    int line = 0;              // line of the script, from 1
    uint32_t number = 0;       // event id, game minute or count of minutes
    uint32_t frames = 1;       // frames per step (frame, advance)
    bool on = false;           // engine, brake; crash: during the next save
    float speed = 0.0f;        // speed
    InitOptions init_options;  // init
};

// Largest count of minutes of one advance, drive or rest (about 694 game days), and of frames
// per step: enough for any trip, small enough that no typo runs for hours.
constexpr uint32_t max_minutes = 1000000;
constexpr uint32_t max_frames = 1000;
// Longest wait: a minute of real time.
constexpr uint32_t max_wait_milliseconds = 60000;

struct TripParseResult {
    std::vector<TripCommand> commands;
    std::string error;  // "NAME:LINE: message" for the first malformed line; empty when none
};

// Parses a whole script. name is how messages call the script (its path, or "<stdin>").
TripParseResult parse_trip(std::string_view name, std::string_view text);

}  // namespace hourwatch::sim
