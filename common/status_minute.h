// The last minute the game ran, as the status file the plugin rewrites every game minute
// (plugins/hourwatch_status.json, beside the settings file) names it. After a crash the plugin's
// initialisation ends a Drive left in force at that minute; the report takes it as the minute to
// report at when it lies after the newest journal entry. Both read it here, the same way.
//
// The file is read strictly, and anything short of what the plugin writes is refused: a file
// larger than 64 KiB, text that is not one JSON object (RFC 8259, nesting at most 32 deep, a \u
// escape of a surrogate only in a whole pair), a "format_version" other than the plugin's, or a
// "minute" or "activity_start_minute" that is not a whole number of the game's minute range, or a
// "rules" other than "eu" or "us" ("us" with a "us_cycle_hours" of 60 or 70), each a member of the
// object itself and named once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hourwatch {

// The largest status file read; the plugin's is under 2 KiB.
constexpr std::size_t max_status_file_size = 64 * 1024;

// What a status file says of the last minute the game ran.
struct StatusMinute {
    int32_t minute;                 // the game minute the file was written at
    int32_t activity_start_minute;  // the start of the journal entry in force at that minute
    bool us_rules = false;          // "rules": "us"; the EU rules' file names none (or "eu")
    int32_t us_cycle_hours = 70;    // "us_cycle_hours" under the US rules: 60 or 70; else 70
};

// Why a status file cannot be used.
enum class StatusRefusal {
    none,
    missing,            // no file of that name
    not_a_file,         // a folder, or a pipe or device that could block
    unreadable,         // opening or reading failed
    too_large,          // larger than max_status_file_size
    not_one_object,     // not one JSON object
    named_twice,        // one of the members read appears twice
    other_format,       // "format_version" is not status_format_version
    no_minute,          // no whole game minute in "minute"
    no_activity_start,  // no whole game minute in "activity_start_minute"
    other_rules,        // "rules" is neither "eu" nor "us", or "us" without "us_cycle_hours" of 60 or 70
};

struct StatusMinuteReading {
    std::optional<StatusMinute> status;  // nothing when the file cannot be used
    StatusRefusal why_not;               // StatusRefusal::none when it can
};

// The figures of a status file's text.
StatusMinuteReading parse_status_minute(std::string_view text);

// The figures of the status file at path: at most max_status_file_size bytes are read.
StatusMinuteReading read_status_minute(const char* path);

}  // namespace hourwatch
