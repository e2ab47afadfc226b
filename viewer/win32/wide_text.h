// UTF-8 text of the chart core as the UTF-16 text the Windows API takes.
#pragma once

#include <string>
#include <string_view>

namespace orvane {

std::wstring widen(std::string_view text);

}  // namespace orvane
