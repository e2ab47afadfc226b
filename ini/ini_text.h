// The small text rules of the profile functions: which characters are blanks around names and
// values, how arguments are trimmed, and how names compare (ASCII letters without regard to case).
#pragma once

#include <string>
#include <string_view>

namespace ini {

// Blanks around names in the file.
inline bool is_name_blank(char c)
{
    return c == ' ' || c == '\t';
}
// Blanks around values: Windows drops vertical tabs there too.
inline bool is_value_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

// Section and key arguments lose their spaces only: Windows keeps tabs there.
std::string_view trim_argument(std::string_view s);

// The text with its ASCII capital letters made small; other bytes stay.
std::string to_lower(std::string_view s);

// True when a and b differ at most in the case of ASCII letters.
bool equals_ignoring_case(std::string_view a, std::string_view b);

}  // namespace ini
