// What both of the report's printouts and its JSON build their text with: printf onto the end of
// a string, and the day clocks and durations as the plugin prints them.
#pragma once

#include <cstdint>
#include <string>

namespace hourwatch::report {

// printf onto the end of out.
[[gnu::format(printf, 2, 3)]] void append(std::string& out, const char* format, ...);

// "tu 09:15"
std::string day_clock_text(int32_t minute);

// "04:30"
std::string duration_text(int32_t minutes);

}  // namespace hourwatch::report
