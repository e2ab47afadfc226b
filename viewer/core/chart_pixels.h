// Where a minute falls in pixels, for the chart's bars (timeline_chart.cpp) and what is drawn over
// them (chart_overlay_layout.cpp).
#pragma once

#include <algorithm>
#include <cmath>

namespace orvane {

inline int round_to_pixel(double x)
{
    // Far outside the widget every position is as good as the widget's edge plus a margin.
    constexpr double far = 1e8;
    return static_cast<int>(std::lround(std::clamp(x, -far, far)));
}

}  // namespace orvane
