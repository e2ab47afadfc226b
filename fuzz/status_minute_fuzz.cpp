// The reader of the status file's minute on any text: no fault and bounded nesting; a text it takes
// keeps its figures when blanks surround it, and a text it refuses says why.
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
    const hourwatch::StatusMinuteReading reading = hourwatch::parse_status_minute(text);
    if (!reading.status) {
        check(reading.why_not != hourwatch::StatusRefusal::none);
        return 0;
    }
    check(reading.why_not == hourwatch::StatusRefusal::none);
    const hourwatch::StatusMinuteReading padded = hourwatch::parse_status_minute(" \r\n" + std::string(text) + "\t\n");
    check(padded.status && padded.status->minute == reading.status->minute &&
          padded.status->activity_start_minute == reading.status->activity_start_minute);
    return 0;
}
