// What the fuzz targets share: reading values off the fuzzer's bytes, and stopping on a broken check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz_input {

// Reads the next count bytes as a little-endian unsigned value; 0 once the input runs out.
inline uint32_t take(const uint8_t*& data, std::size_t& size, std::size_t count)
{
    uint32_t value = 0;
    for (std::size_t i = 0; i < count && size > 0; ++i, --size) value |= static_cast<uint32_t>(*data++) << (8 * i);
    return value;
}

// A broken property: stops the run, so the fuzzer keeps the input.
inline void check(bool condition)
{
    if (!condition) std::abort();
}

}  // namespace fuzz_input
