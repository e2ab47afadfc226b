// The report's strict reader of the status file on any text: no fault and bounded nesting, and a
// text it takes keeps its figures when blanks surround it, while a text it refuses says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "status_minute.h"

using fuzz_input::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hourwatch::report::StatusMinuteReading reading = hourwatch::report::parse_status_minute(text);
    if (!reading.status) {
        check(!reading.why_not.empty());
        return 0;
    }
    const hourwatch::report::StatusMinuteReading padded =
        hourwatch::report::parse_status_minute(" \r\n" + std::string(text) + "\t\n");
    check(padded.status && padded.status->minute == reading.status->minute &&
          padded.status->activity_start_minute == reading.status->activity_start_minute);
    return 0;
}
