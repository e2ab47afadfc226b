// The timeline chart's overlay laid out in pixels: the time axis and the legend in a band over the
// plot's bottom, the entry in force's strip, the infringement marks, and an empty chart's hint.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "chart_pixels.h"
#include "text_wrap.h"
#include "timeline_chart.h"

namespace orvane {

namespace {

constexpr std::int64_t minutes_per_day = 1440;

// "06:00": the hour's label on the time axis.
std::string_view hour_text(int hour)
{
    static const auto texts = [] {
        std::array<std::array<char, 8>, 24> all{};
        for (int h = 0; h < 24; ++h) std::snprintf(all[static_cast<std::size_t>(h)].data(), 8, "%02d:00", h);
        return all;
    }();
    return texts[static_cast<std::size_t>(hour)].data();
}

// The hours between two ticks of the axis: the fewest whose labels do not crowd each other.
constexpr int hour_steps[] = {1, 2, 3, 6, 12};

// Floor division of minutes into days, also before minute 0.
std::int64_t day_of(double minute)
{
    return static_cast<std::int64_t>(std::floor(minute / minutes_per_day));
}

PixelRect clipped_across(PixelRect box, const PixelRect& area)
{
    box.left = std::max(box.left, area.left);
    box.right = std::min(box.right, area.right);
    return box;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Overlay: drawn over the chart, which stays as it is underneath

void TimelineChart::measure_overlay_texts()
{
    if (overlay_measured_) {
        return;
    }
    const auto width = [this](std::string_view text) { return metrics_.text_width ? metrics_.text_width(text) : 0; };
    for (int day = 0; day < 7; ++day) weekday_widths_[day] = width(weekday_code(day));
    for (int hour = 0; hour < 24; ++hour) hour_widths_[hour] = width(hour_text(hour));
    const std::string_view names[] = {legend_drive, legend_rest, legend_entry_in_force, legend_mark};
    for (std::size_t i = 0; i < std::size(names); ++i) legend_widths_[i] = width(names[i]);
    overlay_measured_ = true;
}

void TimelineChart::lay_out_overlay(ChartLayout& out, ViewRange view_range)
{
    measure_overlay_texts();
    if (series_.count() == 0) {
        lay_out_hint(out);
        return;
    }
    if (!(view_range.width() > 0) || out.plot.empty() || out.bar_row.empty()) {
        return;
    }
    const double scale = out.plot.width() / view_range.width();

    // The band of the axis takes the bottom of the plotting area, over the gap below the row and the
    // row's lowest pixels; it needs room for one line of text and the ticks above it.
    const int band_height = tick_length + metrics_.axis_text_height + 2;
    if (metrics_.axis_text_height > 0 && 2 * band_height < out.bar_row.height()) {
        out.axis_band = {out.plot.left, out.plot.bottom - band_height, out.plot.right, out.plot.bottom};
    }

    if (overlay_->entry_in_force) {
        const std::size_t last = series_.count() - 1;
        const auto x = [&](double minute) {
            return round_to_pixel(out.plot.left + (minute - view_range.minimum) * scale);
        };
        const PixelRect strip = clipped_across({x(series_.start_of(last)), out.bar_row.top, x(series_.end_of(last)),
                                                std::min(out.bar_row.top + strip_height, out.bar_row.bottom)},
                                               out.plot);
        if (!strip.empty()) {
            out.entry_in_force = ChartFill{strip, entry_in_force_colour};
        }
    }
    if (!out.axis_band.empty()) {
        lay_out_legend(out);
        if (overlay_->first_minute) {
            lay_out_axis(out, view_range, scale);
        }
    }
    if (overlay_->first_minute) {
        lay_out_marks(out, view_range, scale);
    }
}

void TimelineChart::lay_out_legend(ChartLayout& out)
{
    const PixelRect band = out.axis_band;
    const int text_height = metrics_.axis_text_height;
    const int text_top = band.top + (band.height() - text_height) / 2;
    const int swatch_height = std::max(text_height - 4, 6);
    const int swatch_top = band.top + (band.height() - swatch_height) / 2;
    constexpr int swatch_width = 12;
    const std::string_view names[] = {legend_drive, legend_rest, legend_entry_in_force, legend_mark};

    ChartLegend legend;
    int x = band.left + text_gap;
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const int right = x + swatch_width + 4 + legend_widths_[i];
        if (right + text_gap > band.right - band.width() / 3) {
            break;  // a narrow chart keeps most of its band for the axis
        }
        const PixelRect swatch{x, swatch_top, x + swatch_width, swatch_top + swatch_height};
        const PixelRect inside{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
        switch (i) {
        case 0:
            legend.swatches.push_back({swatch, frame_colour});
            legend.swatches.push_back({inside, colour_silver});
            break;
        case 1: legend.swatches.push_back({swatch, colour_black}); break;
        case 2:
            legend.swatches.push_back({swatch, frame_colour});
            legend.swatches.push_back({inside, colour_silver});
            legend.swatches.push_back({{inside.left, inside.top, inside.right, inside.top + 3}, entry_in_force_colour});
            break;
        default:
            // The mark's triangle, its point down as over the row.
            for (int row = 0; row < swatch_width / 2; ++row) {
                legend.swatches.push_back(
                    {{swatch.left + row, swatch.top + row, swatch.right - row - 1, swatch.top + row + 1}, mark_colour});
            }
            break;
        }
        legend.names.push_back({{swatch.right + 4, text_top, right, text_top + text_height}, std::string(names[i])});
        x = right + 2 * text_gap;
    }
    if (!legend.names.empty()) {
        legend.box = {band.left, band.top, x - text_gap, band.bottom};
        // A line that parts the legend from the axis.
        legend.swatches.push_back({{legend.box.right - 1, band.top, legend.box.right, band.bottom}, frame_colour});
    }
    out.legend = std::move(legend);
}

void TimelineChart::lay_out_axis(ChartLayout& out, ViewRange view_range, double scale)
{
    const PixelRect band = out.axis_band;
    const double first = *overlay_->first_minute;
    const double day_width = minutes_per_day * scale;
    if (day_width < 3) {
        return;  // days closer than that tell nothing apart
    }
    const int left = out.legend.names.empty() ? band.left : out.legend.box.right + 2;
    const int text_top = band.top + tick_length;
    const int text_height = metrics_.axis_text_height;
    const auto x_of = [&](std::int64_t minute) {
        return round_to_pixel(out.plot.left + (static_cast<double>(minute) - first - view_range.minimum) * scale);
    };

    int hour_step = 0;
    const int widest_hour = *std::max_element(std::begin(hour_widths_), std::end(hour_widths_));
    for (const int step : hour_steps) {
        if (step * 60 * scale >= widest_hour + 2 * text_gap) {
            hour_step = step;
            break;
        }
    }

    int previous_right = left;
    const auto place_text = [&](std::string_view text, int width, int text_left, int limit) {
        const PixelRect box{text_left, text_top, text_left + width, text_top + text_height};
        if (box.left < previous_right + (out.axis_texts.empty() ? 0 : text_gap) || box.right > limit ||
            box.right > band.right) {
            return;  // it would crowd the last one, or not fit whole
        }
        out.axis_texts.push_back({box, std::string(text)});
        previous_right = box.right;
    };

    const std::int64_t first_day = day_of(first + view_range.minimum);
    const std::int64_t last_day = day_of(first + view_range.maximum);
    for (std::int64_t day = first_day; day <= last_day; ++day) {
        const int x = x_of(day * minutes_per_day);
        const int next = x_of((day + 1) * minutes_per_day);
        if (x >= out.plot.left && x < out.plot.right) {
            out.day_lines.push_back({{x, out.bar_row.top, x + 1, band.top}, day_line_colour});
            if (x >= left) out.ticks.push_back({{x, band.top, x + 1, band.bottom}, day_line_colour});
        }
        // The weekday after the day's start, or at the left of the axis for the day in view there.
        const int weekday = static_cast<int>(((day % 7) + 7) % 7);
        place_text(weekday_code(day), weekday_widths_[weekday], std::max(x, left) + 3, next - 2);
        if (hour_step == 0) {
            continue;
        }
        for (int hour = hour_step; hour < 24; hour += hour_step) {
            const int tick = x_of(day * minutes_per_day + hour * 60);
            if (tick < left || tick >= band.right) {
                continue;
            }
            out.ticks.push_back({{tick, band.top, tick + 1, band.top + tick_length}, frame_colour});
            place_text(hour_text(hour), hour_widths_[hour], tick - hour_widths_[hour] / 2, band.right);
        }
    }
}

void TimelineChart::lay_out_marks(ChartLayout& out, ViewRange view_range, double scale)
{
    const std::vector<InfringementMark>& marks = overlay_->marks;
    const double first = *overlay_->first_minute;
    const int bottom = out.axis_band.empty() ? out.bar_row.bottom : out.axis_band.top;
    // The marks that reach into the view: from the first within a triangle's half-width of its left.
    const double from = first + view_range.minimum - mark_height / scale;
    auto it = std::lower_bound(marks.begin(), marks.end(), from,
                               [](const InfringementMark& mark, double minute) { return mark.minute < minute; });
    for (; it != marks.end(); ++it) {
        const int x = round_to_pixel(out.plot.left + (it->minute - first - view_range.minimum) * scale);
        if (x - mark_height >= out.plot.right) {
            break;
        }
        for (int row = 0; row < mark_height; ++row) {
            const int half = mark_height - 1 - row;
            const int y = out.bar_row.top - mark_height + row;
            const PixelRect line = clipped_across({x - half, y, x + half + 1, y + 1}, out.plot);
            if (!line.empty() && y >= out.plot.top) out.marks.push_back({line, mark_colour});
        }
        const PixelRect down = clipped_across({x, out.bar_row.top, x + 1, bottom}, out.plot);
        if (!down.empty()) out.marks.push_back({down, mark_colour});
    }
}

void TimelineChart::lay_out_hint(ChartLayout& out)
{
    if (out.plot.empty() || !metrics_.text_width) {
        return;
    }
    const int width = out.plot.width() - 4 * margin;
    std::vector<std::string> lines;
    for (const std::string& paragraph : empty_chart_hint(overlay_->journal_open)) {
        for (std::string& line : wrap_text(paragraph, width, metrics_.text_width)) lines.push_back(std::move(line));
    }
    const int line_height = metrics_.axis_text_height + 4;
    int y = out.plot.top + std::max(0, (out.plot.height() - line_height * static_cast<int>(lines.size())) / 2);
    for (std::string& line : lines) {
        const int line_width = metrics_.text_width(line);
        const int x = out.plot.left + std::max(0, (out.plot.width() - line_width) / 2);
        if (y + line_height > out.plot.bottom) {
            break;  // no room for more: nothing is drawn cut
        }
        out.hint.push_back({{x, y + 2, x + line_width, y + 2 + metrics_.axis_text_height}, std::move(line)});
        y += line_height;
    }
}

}  // namespace orvane
