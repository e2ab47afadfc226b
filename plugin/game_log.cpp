// Lines to the game's log.
#include "game_log.h"

namespace hourwatch {

void write_game_log(telemetry::LogFn log, int32_t type, const char* text)
{
    if (log != nullptr && text[0] != '\0') {
        log(type, text);
    }
}

}  // namespace hourwatch
