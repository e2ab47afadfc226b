// Colours of the journal chart, as 0x00BBGGRR values (the layout of a Windows COLORREF), so that
// every front-end takes them as they are.
#pragma once

#include <cstdint>

namespace orvane {

using ChartColour = std::uint32_t;

constexpr ChartColour colour_silver = 0xC0C0C0;  // 12632256: red, green and blue 192 each
constexpr ChartColour colour_black = 0x000000;
constexpr ChartColour colour_white = 0xFFFFFF;
constexpr ChartColour colour_grey = 0x808080;

constexpr ChartColour make_colour(int red, int green, int blue)
{
    return static_cast<ChartColour>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int red_of(ChartColour colour)
{
    return static_cast<int>(colour & 0xFF);
}
constexpr int green_of(ChartColour colour)
{
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blue_of(ChartColour colour)
{
    return static_cast<int>((colour >> 16) & 0xFF);
}

}  // namespace orvane
