// Placing the tachograph window's texts so that none is cut.
#include "tachograph_layout.h"

#include <algorithm>

#include "text_wrap.h"

namespace orvane {

namespace {

class Placer {
public:
    Placer(const TachographTextMetrics& metrics, TachographLayout& layout) : metrics_(metrics), layout_(layout) {}

    int width(TachographFont font, std::string_view text) const
    {
        return metrics_.width ? metrics_.width(font, text) : 0;
    }
    int height(TachographFont font) const { return metrics_.height[static_cast<int>(font)]; }

    std::vector<std::string> wrap(TachographFont font, std::string_view text, int room) const
    {
        // The slack each box takes stays within room too.
        return wrap_text(text, std::max(room - tachograph_text_slack, 1),
                         [&](std::string_view part) { return width(font, part); });
    }

    // One line of text at left (or ending at right when right_aligned), centred in a row from top.
    void put(std::string text, TachographFont font, TachographTone tone, int x, int top, int row, bool right_aligned)
    {
        const int text_width = width(font, text) + tachograph_text_slack;
        const int y = top + (row - height(font)) / 2;
        const PixelRect box = right_aligned ? PixelRect{x - text_width, y, x, y + height(font)}
                                            : PixelRect{x, y, x + text_width, y + height(font)};
        layout_.texts.push_back({std::move(text), font, tone, box});
    }

    // A text broken into lines of room, each in a row of its own from top; returns the bottom.
    int put_block(std::string_view text, TachographFont font, TachographTone tone, int x, int top, int room, int row,
                  bool right_aligned)
    {
        for (std::string& line : wrap(font, text, room)) {
            put(std::move(line), font, tone, x, top, row, right_aligned);
            top += row;
        }
        return top;
    }

private:
    const TachographTextMetrics& metrics_;
    TachographLayout& layout_;
};

TachographTone tone_of(const TachographLine& line)
{
    return line.kind == TachographLineKind::passed ? TachographTone::passed : TachographTone::text;
}

}  // namespace

TachographLayout lay_out_tachograph(const TachographView& view, int width, int height,
                                    const TachographTextMetrics& metrics)
{
    TachographLayout layout;
    Placer placer(metrics, layout);
    constexpr int margin = tachograph_margin;
    const int right = width - margin;
    const int room = std::max(right - margin, 1);

    // The light, and the activity beside it: one line centred on the light, or as many as it takes.
    layout.light = {margin, margin, margin + tachograph_light_size, margin + tachograph_light_size};
    const int headline_left = layout.light.right + margin;
    const int headline_row = placer.height(TachographFont::headline);
    const std::vector<std::string> headline =
        placer.wrap(TachographFont::headline, view.headline, std::max(right - headline_left, 1));
    const int headline_height = headline_row * static_cast<int>(headline.size());
    int y = margin + std::max(0, (tachograph_light_size - headline_height) / 2);
    for (const std::string& line : headline) {
        placer.put(line, TachographFont::headline, TachographTone::text, headline_left, y, headline_row, false);
        y += headline_row;
    }
    y = std::max(y, layout.light.bottom) + margin / 2;

    // The warning or the limits passed, in the light's colour; its row is kept when there is none, so
    // that the figures do not move as it comes and goes.
    const int alert_row = placer.height(TachographFont::alert) + 4;
    if (view.alert.empty()) {
        y += alert_row;
    } else {
        y = placer.put_block(view.alert, TachographFont::alert, TachographTone::light, margin, y, room, alert_row,
                             false);
    }
    y += margin / 2;

    // The figures: labels on the left, values large on the right; a value that does not fit beside
    // its label goes under it.
    const int row = placer.height(TachographFont::value) + 4;
    const int heading_row = placer.height(TachographFont::label) + 6;
    for (const TachographLine& line : view.lines) {
        if (line.kind == TachographLineKind::heading) {
            y = placer.put_block(line.label, TachographFont::label, TachographTone::dim, margin, y, room, heading_row,
                                 false);
            continue;
        }
        const int label_width = placer.width(TachographFont::label, line.label) + tachograph_text_slack;
        const int value_width = placer.width(TachographFont::value, line.value) + tachograph_text_slack;
        if (label_width + tachograph_column_gap + value_width <= room) {
            placer.put(line.label, TachographFont::label, TachographTone::text, margin, y, row, false);
            placer.put(line.value, TachographFont::value, tone_of(line), right, y, row, true);
            y += row;
        } else {
            y = placer.put_block(line.label, TachographFont::label, TachographTone::text, margin, y, room, row, false);
            y = placer.put_block(line.value, TachographFont::value, tone_of(line), right, y, room, row, true);
        }
    }

    // How current it all is, or why there is nothing, at the bottom; the window grows when the
    // figures would reach it.
    const TachographFont state_font = view.lines.empty() ? TachographFont::state_bold : TachographFont::state;
    const int state_row = placer.height(state_font) + 4;
    const std::vector<std::string> state = placer.wrap(state_font, view.state, room);
    const int state_height = state_row * static_cast<int>(state.size());
    layout.height = std::max(height, y + margin / 2 + state_height + margin);
    int state_top = layout.height - margin - state_height;
    for (const std::string& line : state) {
        placer.put(line, state_font, view.lines.empty() ? TachographTone::text : TachographTone::dim, margin, state_top,
                   state_row, false);
        state_top += state_row;
    }
    return layout;
}

}  // namespace orvane
