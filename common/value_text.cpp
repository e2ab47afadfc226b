// The texts of minutes and counts. Division only: no value overflows, and the longest text
// ("-35791394:-08", "-- -23:-59") fits its buffer.
#include "value_text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace hourwatch {

static const char* const weekday_codes[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};

// Writes value as "%.2d" would, at least two digits after any sign, and returns the end. These
// texts are made several times a minute on the game's thread: no formatting library.
static char* put_two_digits(char* out, int32_t value)
{
    int64_t magnitude = value;
    if (magnitude < 0) {
        *out++ = '-';
        magnitude = -magnitude;
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (count < 2) {
        digits[count++] = '0';
    }
    while (count > 0) {
        *out++ = digits[--count];
    }
    return out;
}

ValueText format_day_clock(int32_t m)
{
    // No product below can overflow: |hours| * 60 <= |m| and |days| * 24 <= |hours|.
    const int32_t hours = m / 60;
    const int32_t days = hours / 24;
    const int32_t weekday = days % 7;
    const char* const code = weekday >= 0 ? weekday_codes[weekday] : "--";
    ValueText result;
    char* out = result.text;
    *out++ = code[0];
    *out++ = code[1];
    *out++ = ' ';
    out = put_two_digits(out, hours - days * 24);
    *out++ = ':';
    out = put_two_digits(out, m - hours * 60);
    *out = '\0';
    return result;
}

ValueText format_duration(int32_t minutes)
{
    const int32_t hours = minutes / 60;
    ValueText result;
    char* out = put_two_digits(result.text, hours);
    *out++ = ':';
    out = put_two_digits(out, minutes - hours * 60);
    *out = '\0';
    return result;
}

ValueText format_hours_minutes(int32_t minutes)
{
    const int64_t size = minutes < 0 ? -int64_t{minutes} : int64_t{minutes};
    ValueText result;
    char* out = result.text;
    if (minutes < 0) *out++ = '-';
    out = std::to_chars(out, result.text + sizeof result.text - 4, size / 60).ptr;
    *out++ = ':';
    *out++ = static_cast<char>('0' + size % 60 / 10);
    *out++ = static_cast<char>('0' + size % 10);
    *out = '\0';
    return result;
}

OverdueText format_overdue(int32_t minutes)
{
    OverdueText result;
    constexpr char words[] = "overdue by ";
    std::memcpy(result.text, words, sizeof words - 1);
    const ValueText figure = format_hours_minutes(minutes);
    std::memcpy(result.text + sizeof words - 1, figure.text, sizeof figure.text);
    return result;
}

ValueText format_number(int32_t number)
{
    ValueText result;
    const auto end = std::to_chars(result.text, result.text + sizeof result.text - 1, number).ptr;
    *end = '\0';
    return result;
}

}  // namespace hourwatch
