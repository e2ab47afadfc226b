// Code page 1252 and UTF-16LE, as the ANSI profile functions convert between them: a UTF-16LE
// settings file is read as the bytes of code page 1252, and changed lines go back as UTF-16LE.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ini {

// One UTF-16 code unit as the byte of code page 1252 that stands for it, or '?'.
char to_cp1252(char16_t unit);

// One byte of code page 1252 as its UTF-16 code unit: every byte has one.
char16_t from_cp1252(char c);

// The UTF-16LE code unit whose two bytes begin at bytes[i] (i + 1 must be in bytes).
inline char16_t utf16le_unit_at(std::string_view bytes, std::size_t i)
{
    return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8);
}

// Appends the UTF-16LE text (an even number of bytes) as code page 1252: a surrogate pair is one
// character the page lacks, so one '?'.
void append_cp1252(std::string& out, std::string_view utf16le);

// Appends the code page 1252 text as UTF-16LE.
void append_utf16le(std::string& out, std::string_view cp1252);

}  // namespace ini
