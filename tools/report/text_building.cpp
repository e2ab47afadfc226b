// The report's text building.
#include "text_building.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "value_text.h"

namespace hourwatch::report {

void append(std::string& out, const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (length < 0) {
        return;
    }
    if (static_cast<std::size_t>(length) < sizeof line) {
        out.append(line, static_cast<std::size_t>(length));
        return;
    }
    // Longer than the line buffer (a long profile name): format again into the right size.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    out.append(buffer.data(), static_cast<std::size_t>(length));
}

std::string day_clock_text(int32_t minute)
{
    return format_day_clock(minute).text;
}

std::string duration_text(int32_t minutes)
{
    return format_duration(minutes).text;
}

}  // namespace hourwatch::report
