// The last minute the game ran, as the status file the plugin rewrites every game minute
// (plugins/hourwatch_status.json, beside the settings file) names it. The report takes it as the
// minute to report at when it lies after the newest journal entry.
//
// The file is read strictly, and anything short of what the plugin writes is ignored: a file
// larger than 64 KiB, text that is not one JSON object (RFC 8259), a "format_version" other than
// the plugin's, or a "minute" or "activity_start_minute" that is not a whole number of the game's
// minute range, each a member of the object itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hourwatch::report {

// The largest status file read; the plugin's is under 2 KiB.
constexpr std::size_t max_status_file_size = 64 * 1024;

// What a status file says of the last minute the game ran.
struct StatusMinute {
    int32_t minute;                 // the game minute the file was written at
    int32_t activity_start_minute;  // the start of the journal entry in force at that minute
};

// A status file read, or why it cannot be used: a short text that names the file.
struct StatusMinuteReading {
    std::optional<StatusMinute> status;
    std::string why_not;
};

// The status file's name, as the plugin writes it beside its settings file.
std::string status_file_name();

// The status file beside the settings file settings_path.
StatusMinuteReading read_status_minute_beside(const std::string& settings_path);

// The figures of a status file's text.
StatusMinuteReading parse_status_minute(std::string_view text);

}  // namespace hourwatch::report
