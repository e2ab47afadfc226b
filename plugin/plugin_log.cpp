// The plugin log file.
#include "plugin_log.h"

#include <cstdarg>
#include <cstdio>

#include "plugin_files.h"
#include "plugin_state.h"

namespace hourwatch {

void write_log(const char* format, ...)
{
    if (state.plugin_log == nullptr) {
        return;
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(state.plugin_log, format, args);
    va_end(args);
    std::fputc('\n', state.plugin_log);
    // Each line reaches the system at once, so that a crash of the game leaves the log whole.
    std::fflush(state.plugin_log);
}

bool open_plugin_log()
{
    state.plugin_log = std::fopen(plugin_log_path, "w");
    if (state.plugin_log == nullptr) {
        return false;
    }
    write_log("Log opened");
    return true;
}

void close_plugin_log()
{
    if (state.plugin_log == nullptr) {
        return;
    }
    write_log("Log ended");
    std::fclose(state.plugin_log);
    state.plugin_log = nullptr;
}

}  // namespace hourwatch
