// Where lines of a settings file end: at CRLF, at CR alone or at LF alone, mixed freely. One
// splitter serves both encodings: a single-byte file is split at its bytes, a UTF-16LE file at its
// code units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ini {

// The line end a line had in the file (none: the file's last line, which had none).
enum class LineEnding : std::uint8_t { none, crlf, cr, lf };

// Splits the units 0 to count - 1 of a text into lines: calls on_line(begin, end, ending) for each
// line in order, with [begin, end) the units of the line without its line end. unit_at(i) gives
// unit i (a char, or a UTF-16 code unit). No units at all make no line; a last line without a line
// end is a line all the same.
template <class UnitAt, class OnLine>
void split_lines(std::size_t count, UnitAt unit_at, OnLine on_line)
{
    std::size_t i = 0;
    while (i < count) {
        const std::size_t begin = i;
        while (i < count && unit_at(i) != '\r' && unit_at(i) != '\n') ++i;
        const std::size_t end = i;
        LineEnding ending = LineEnding::none;
        if (i < count) {
            if (unit_at(i) == '\n') {
                ending = LineEnding::lf;
                i += 1;
            } else if (i + 1 < count && unit_at(i + 1) == '\n') {
                ending = LineEnding::crlf;
                i += 2;
            } else {
                ending = LineEnding::cr;
                i += 1;
            }
        }
        on_line(begin, end, ending);
    }
}

// True when the text would end a line inside it.
inline bool holds_line_break(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace ini
