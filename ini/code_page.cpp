// Code page 1252 <-> UTF-16LE, with the mapping Windows uses for the ANSI functions.
#include "code_page.h"

#include <iterator>

namespace ini {
namespace {

// Characters of code page 1252 at bytes 0x80 to 0x9F (0: the byte is unused there, and Windows
// maps it to the control character of the same number, both ways).
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool is_high_surrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

char to_cp1252(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    if (unit < 0xA0 && cp1252_high[unit - 0x80] == 0) return static_cast<char>(unit);
    for (std::size_t i = 0; i < std::size(cp1252_high); ++i) {
        if (cp1252_high[i] != 0 && cp1252_high[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

char16_t from_cp1252(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 || byte >= 0xA0 || cp1252_high[byte - 0x80] == 0) return byte;
    return cp1252_high[byte - 0x80];
}

void append_cp1252(std::string& out, std::string_view utf16le)
{
    std::size_t size = out.size();
    out.resize(size + utf16le.size() / 2);  // one byte for each code unit at most
    char16_t previous = 0;
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        const char16_t unit = utf16le_unit_at(utf16le, i);
        if (!(is_low_surrogate(unit) && is_high_surrogate(previous))) out[size++] = to_cp1252(unit);
        previous = unit;
    }
    out.resize(size);
}

void append_utf16le(std::string& out, std::string_view cp1252)
{
    for (const char c : cp1252) {
        const char16_t unit = from_cp1252(c);
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

}  // namespace ini
