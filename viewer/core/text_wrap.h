// Text broken into lines that fit a width, for windows that must never cut a text: at spaces where
// it can, inside a word only when that word alone is wider than the line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The lines of text, each no wider than width as measure measures it (a single character wider than
// width still makes a line of its own). The spaces where a line breaks are left out; an empty text
// gives one empty line.
std::vector<std::string> wrap_text(std::string_view text, int width,
                                   const std::function<int(std::string_view)>& measure);

}  // namespace orvane
