// The viewer's integer reading on top of the shared settings-file reader.
#include "viewer_ini.h"

#include <limits>
#include <string>
#include <utility>

namespace orvane {

namespace {

bool is_blank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

std::optional<std::int32_t> parse_whole_number(std::string_view value)
{
    // Blanks inside quotes survive the lookup's trimming ("' 12 '"); they do not make the number
    // less whole.
    while (!value.empty() && is_blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && is_blank(value.back())) value.remove_suffix(1);

    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^31, the size of the smallest 32-bit value.
    constexpr std::int64_t limit = -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min());
    std::int64_t magnitude = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

ViewerIni ViewerIni::open(const std::filesystem::path& path)
{
    std::string bytes;
    if (!ini::read_file(path, bytes)) {
        bytes.clear();
    }
    return ViewerIni(ini::Document::parse(bytes));
}

ViewerIni ViewerIni::from_text(std::string_view text)
{
    return ViewerIni(ini::Document::parse(text));
}

std::int32_t ViewerIni::read_integer(std::string_view section, std::string_view key, std::int32_t default_value) const
{
    const std::optional<std::string_view> value = document_.find_value(section, key);
    if (!value) {
        return default_value;
    }
    return parse_whole_number(*value).value_or(default_value);
}

}  // namespace orvane
