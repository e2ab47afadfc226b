// Status files edited by hand for the viewer's tests: the plugin's own file with figures changed.
#pragma once

#include <string>

namespace orvane {

// text without its "limits" list and the driving since the break beside it, as an older plugin
// wrote the file: the viewer then takes the limits from the figures, which a test may edit.
inline std::string without_limits(std::string text)
{
    const std::size_t driving = text.find("  \"driving_since_break_minutes\": ");
    const std::size_t end = text.find("\n  ],\n", driving);
    if (driving != std::string::npos && end != std::string::npos) {
        text.erase(driving, end + 6 - driving);
    }
    return text;
}

}  // namespace orvane
