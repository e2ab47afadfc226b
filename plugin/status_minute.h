// The minute the status file (plugins/hourwatch_status.json) names: the last minute a session
// played. After a crash there was no shutdown to end a Drive; this is where the Drive ended.
//
// The file is read as the viewer reads it, with the checks of the fields it needs: at most 64 KiB,
// one JSON object (nesting at most 32 deep, every string, number and escape well formed, nothing
// after it) whose "format_version" is 1 and whose "minute" is a whole number of 32 bits, not before
// minute 0, that agrees with its "clock". Where a name repeats, its last value counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hourwatch {

// A status file is a few hundred bytes; anything larger is not read.
constexpr std::size_t status_file_max_size = 64 * 1024;

// The minute of a status file's text; nothing when a check fails.
std::optional<int32_t> status_minute_of(std::string_view text);

// The minute of the status file at path; nothing when it is missing, unreadable, not a regular file,
// larger than status_file_max_size, or when a check fails.
std::optional<int32_t> read_status_minute(const char* path);

}  // namespace hourwatch
