// Where the tachograph window's texts go, for both front-ends: every text in a box as wide as the
// text measured in its font, lines that do not fit broken where they can (a figure's value goes
// under its label), and the height the window needs so that nothing is cut. A front-end measures
// with its own fonts, paints each text in its box and grows the window to the height asked.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tachograph_view.h"
#include "timeline_chart.h"

namespace orvane {

// The fonts of the window, each a front-end's own.
enum class TachographFont { headline, alert, label, value, state, state_bold };
constexpr int tachograph_font_count = 6;

// What colour a text takes: the window's text colour, the light's, the red of a limit passed, or
// the grey of the state line beside figures.
enum class TachographTone { text, light, passed, dim };

struct TachographTextMetrics {
    std::function<int(TachographFont, std::string_view)> width;  // a text's advance in a font
    int height[tachograph_font_count] = {};                      // a line of each font
};

struct TachographText {
    std::string text;
    TachographFont font = TachographFont::label;
    TachographTone tone = TachographTone::text;
    PixelRect box;  // as wide as the text measured, plus slack for the last letter's overhang
};

struct TachographLayout {
    PixelRect light;                    // the light's circle
    std::vector<TachographText> texts;  // in painting order
    int height = 0;                     // the client height that shows everything: at least the one given
};

// Spacing in pixels.
constexpr int tachograph_margin = 14;
constexpr int tachograph_light_size = 40;
constexpr int tachograph_column_gap = 12;  // between a figure's label and its value
constexpr int tachograph_text_slack = 2;

// The layout of view in a client area width x height.
TachographLayout lay_out_tachograph(const TachographView& view, int width, int height,
                                    const TachographTextMetrics& metrics);

}  // namespace orvane
