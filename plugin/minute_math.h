// Arithmetic on game minutes. Minutes are signed 32-bit values and every difference of them is taken
// modulo 2^32, as the hardware does, so that no journal value, however odd (a hand-edited
// start of INT_MIN, say), is undefined behaviour.
#pragma once

#include <cstdint>

// later - earlier, wrapped into the signed 32-bit range.
constexpr int32_t minutes_between(int32_t later, int32_t earlier)
{
    return static_cast<int32_t>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}
