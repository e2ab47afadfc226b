/*
 * Converts UTF-8 text to UTF-16; empty, oversized or unconvertible input gives an empty string.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>

namespace orvane {

std::wstring widen(std::string_view text)
{
    if (text.empty() || text.size() > INT_MAX) {
        return std::wstring();
    }
    const int size = static_cast<int>(text.size());
    // Without a buffer this call only counts UTF-16 units; the second call fills exactly that
    // many.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace orvane
