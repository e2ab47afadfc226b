// The plugin's own log, "plugins/hourwatch.log": start-up, the game check, the settings read,
// pause and unpause, and the end. Each line goes to the system as it is written.
#pragma once

namespace hourwatch {

#if defined(__GNUC__)
#define HOURWATCH_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define HOURWATCH_PRINTF(fmt, args)
#endif

// Writes one formatted line and a newline into the plugin log; nothing while the log is closed.
void write_log(const char* format, ...) HOURWATCH_PRINTF(1, 2);

// Opens the plugin log for writing, discarding earlier content, and writes "Log opened".
// Returns false when the file cannot be created.
bool open_plugin_log();

// Writes "Log ended", closes the log; nothing when it is not open.
void close_plugin_log();

}  // namespace hourwatch
