// The minute a report is made at, and how the report came to it: by default the last minute the
// game ran, as the status file beside the journal names it, or else the start of the newest
// entry; or the minute --at asks for, given as a game minute, a game clock or a day clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "status_file_beside.h"

namespace hourwatch::report {

// Why the report stands at its minute.
enum class AsOf {
    asked,               // --at
    last_minute_played,  // the status file beside the journal names a later minute
    newest_entry,        // the start of the newest journal entry
};

// Its key in the JSON: "asked", "last_minute_played", "newest_entry".
const char* as_of_key(AsOf as_of);

struct ReportMinute {
    int32_t minute;
    AsOf as_of;
    std::string as_of_text;  // what the printouts say of it; empty when asked for
};

// The default minute of a journal whose newest entry starts at newest_start: the status file's
// minute when it is later and its entry in force is that newest entry, else newest_start.
ReportMinute default_report_minute(int32_t newest_start, const StatusMinuteReading& status);

// What --at was given, read before the file: a game minute ("36985"), a game clock
// WEEK:WEEKDAY:HH:MM ("3:fr:16:25", the week numbered as the printouts number it, from week 0 at
// minute 0) or a day clock "WEEKDAY HH:MM" ("fr 16:25"), whose minute depends on the file.
struct AtArgument {
    std::string text;
    bool day_clock;
    int32_t minute;          // of a game minute or a game clock
    int32_t minute_of_week;  // of a day clock: minutes from Monday 00:00
};

// The argument, or why it is none (error names it).
std::optional<AtArgument> parse_at_argument(std::string_view text, std::string& error);

// The minute at asks for: a day clock is the latest such minute at or before newest, and none
// before minute 0 (error says so).
std::optional<int32_t> at_minute(const AtArgument& at, int32_t newest, std::string& error);

}  // namespace hourwatch::report
