// Where the tachograph window's texts go: every text whole inside the window and clear of the
// others, a value too wide beside its label put under it, and the window's height grown to what
// the texts take.
#include "tachograph_layout.h"
#include "status_edit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvane {

namespace {

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TachographView view_of(const std::string& status)
{
    return make_tachograph_view({StatusFileLook::Found::present, status, std::chrono::seconds{1}, status.size()});
}

// Fonts of fixed advances: 7 pixels a character for the small ones, 12 for the large.
TachographTextMetrics test_metrics()
{
    TachographTextMetrics metrics;
    metrics.width = [](TachographFont font, std::string_view text) {
        const bool large =
            font == TachographFont::headline || font == TachographFont::value || font == TachographFont::alert;
        return static_cast<int>(text.size()) * (large ? 12 : 7);
    };
    const int heights[tachograph_font_count] = {24, 20, 16, 22, 16, 16};
    for (int i = 0; i < tachograph_font_count; ++i) metrics.height[i] = heights[i];
    return metrics;
}

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Nothing cut, nothing over another: each text whole inside the margins and as wide as it measures.
void expect_nothing_cut(const TachographLayout& layout, int width, const TachographTextMetrics& metrics)
{
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const TachographText& text = layout.texts[i];
        SCOPED_TRACE(text.text);
        EXPECT_GE(text.box.width(), metrics.width(text.font, text.text));
        EXPECT_GE(text.box.left, tachograph_margin);
        EXPECT_LE(text.box.right, width - tachograph_margin);
        EXPECT_GE(text.box.top, 0);
        EXPECT_LE(text.box.bottom, layout.height);
        EXPECT_FALSE(overlaps(text.box, layout.light));
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(overlaps(text.box, layout.texts[j].box)) << layout.texts[j].text;
        }
    }
}

// The words of the texts laid out, in order: the view's own words, none lost to a break.
std::string words_of(const TachographLayout& layout)
{
    std::string words;
    for (const TachographText& text : layout.texts) words += text.text + " ";
    return words;
}

TEST(TachographLayoutTest, EveryStateFitsTheWindowAtItsSize)
{
    const std::string normal = without_limits(read_text(STATUS_EXAMPLE));
    std::string red = edited(normal, "\"violations\": []", "\"violations\": [\"weekly_rest\", \"daily_rest\"]");
    red = edited(red, "\"daily_rest_time_left_minutes\": 321", "\"daily_rest_time_left_minutes\": 0");
    red = edited(red, "\"weekly_rest_time_left_minutes\": 3081", "\"weekly_rest_time_left_minutes\": 0");
    const std::string resting = edited(normal, "\"activity\": \"drive\"", "\"activity\": \"rest\"");
    const TachographTextMetrics metrics = test_metrics();
    for (const std::string& status : {normal, red, resting, std::string("{")}) {
        const TachographView view = view_of(status);
        for (const int width : {520, 360, 240}) {
            SCOPED_TRACE(view.headline + " at " + std::to_string(width));
            const TachographLayout layout = lay_out_tachograph(view, width, 560, metrics);
            EXPECT_GE(layout.height, 560);
            expect_nothing_cut(layout, width, metrics);
            const std::string words = words_of(layout);
            for (const TachographLine& line : view.lines) {
                EXPECT_NE(words.find(line.label.substr(0, line.label.find(' '))), std::string::npos) << line.label;
            }
        }
    }
}

TEST(TachographLayoutTest, AValueTooWideGoesUnderItsLabelAndTheWindowGrows)
{
    const TachographView view = view_of(read_text(STATUS_EXAMPLE));
    const TachographTextMetrics metrics = test_metrics();
    const TachographLayout wide = lay_out_tachograph(view, 520, 560, metrics);
    const TachographLayout narrow = lay_out_tachograph(view, 300, 560, metrics);
    const auto box_of = [](const TachographLayout& layout, const std::string& text) {
        for (const TachographText& t : layout.texts) {
            if (t.text == text) return t.box;
        }
        return PixelRect{};
    };
    // "Weekly rest must begin in" (175) and "51:21 (we 16:47)" (192) share a row at 520, not at 300.
    const auto same_row = [](const PixelRect& a, const PixelRect& b) { return a.top < b.bottom && b.top < a.bottom; };
    EXPECT_TRUE(same_row(box_of(wide, "Weekly rest must begin in"), box_of(wide, "51:21 (we 16:47)")));
    EXPECT_GE(box_of(narrow, "51:21 (we 16:47)").top, box_of(narrow, "Weekly rest must begin in").bottom);
    EXPECT_EQ(box_of(narrow, "51:21 (we 16:47)").right, 300 - tachograph_margin);  // still on the right
    EXPECT_EQ(wide.height, 560);
    EXPECT_GT(narrow.height, wide.height - 1);

    // Too low for the figures: the window grows, the state line at its bottom.
    const TachographLayout low = lay_out_tachograph(view, 520, 300, metrics);
    EXPECT_GT(low.height, 300);
    EXPECT_EQ(low.texts.back().text, view.state);
    EXPECT_EQ(low.texts.back().box.bottom + 2 + tachograph_margin, low.height);
    expect_nothing_cut(low, 520, metrics);
}

}  // namespace

}  // namespace orvane
