// The minute read out of a status file, on any text: the check returns, reads only inside the
// text, never recurses past its depth limit, and a minute it gives agrees with the rules it reads
// by: not before minute 0, and the text names that minute's day clock.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz_input.h"
#include "status_minute.h"
#include "value_text.h"

using namespace hourwatch;
using fuzz_input::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<int32_t> minute = status_minute_of(text);
    if (minute) {
        check(*minute >= 0 && size <= status_file_max_size);
        check(text.find(format_day_clock(*minute).text) != std::string_view::npos);
    }
    return 0;
}
