// The secret part of the dashboard's address: /d/KEY/. A stranger on the network who does not know
// it gets nothing but "not found", so it is drawn from the system's secure random source, new each
// time the dashboard starts, and compared in a time that does not depend on where it differs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// 128 bits: 32 lowercase hexadecimal digits.
constexpr std::size_t dashboard_key_bytes = 16;
constexpr std::size_t dashboard_key_length = 2 * dashboard_key_bytes;

// A new key from getrandom (Linux) or BCryptGenRandom (Windows); nothing when the system's source
// fails, in which case the dashboard does not start.
std::optional<std::string> make_dashboard_key();

// True when text is the key. Every byte is looked at whatever the first difference, so that the
// time of an answer tells nothing about how much of a guess was right.
bool is_dashboard_key(std::string_view text, std::string_view key);

}  // namespace orvane
