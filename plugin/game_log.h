// Lines to the game's log: the banner, initialisation failures, violations and status lines.
#pragma once

#include <cstdint>

#include "telemetry_abi.h"

namespace hourwatch {

// Writes text with the message type (telemetry::log_message, log_warning or log_error) through the
// game's log function log. Nothing when there is no function or the text is empty.
void write_game_log(telemetry::LogFn log, int32_t type, const char* text);

}  // namespace hourwatch
