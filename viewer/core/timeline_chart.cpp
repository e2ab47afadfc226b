// The timeline chart's state and arithmetic: series, view, zoom, pan and layout in pixels.
#include "timeline_chart.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdio>

#include "text_wrap.h"

namespace orvane {

namespace {

// A label as wide as any the chart builder writes; it keeps the label band the same height
// whether or not a file is open.
constexpr std::string_view sample_label = "we 00:00 (00:00)";

int round_to_pixel(double x)
{
    // Far outside the widget every position is as good as the widget's edge plus a margin.
    constexpr double far = 1e8;
    return static_cast<int>(std::lround(std::clamp(x, -far, far)));
}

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
// Series

void TimelineSeries::Clear()
{
    points_.clear();
    starts_.clear();
    total_ = 0;
    changed();
}

void TimelineSeries::Add(double value, std::string label, ChartColour colour)
{
    if (!(value > 0)) {
        value = 0;  // also NaN
    }
    starts_.push_back(total_);
    total_ += value;
    points_.push_back({value, std::move(label), colour});
    changed();
}

void TimelineSeries::changed()
{
    ++revision_;
    if (on_change_) {
        on_change_();
    }
}

// ---------------------------------------------------------------------------------------------
// Wheel

std::int64_t WheelNotches::add(int delta)
{
    if ((delta > 0 && rest_ < 0) || (delta < 0 && rest_ > 0)) {
        rest_ = 0;
    }
    // Wider than int, so that no delta, however absurd, overflows the sum.
    const std::int64_t total = std::int64_t{rest_} + delta;
    rest_ = static_cast<int>(total % notch);  // truncating: the rest keeps the sign of the turn
    return total / notch;
}

// ---------------------------------------------------------------------------------------------
// View

void TimelineChart::set_size(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void TimelineChart::set_text_metrics(ChartTextMetrics metrics)
{
    metrics_ = std::move(metrics);
    measured_ = false;
    overlay_measured_ = false;
}

ViewRange TimelineChart::view() const
{
    if (manual_ && view_revision_ == series_.revision()) {
        return view_;
    }
    return data_range();
}

void TimelineChart::set_view(ViewRange view)
{
    view_ = view;
    manual_ = true;
    view_revision_ = series_.revision();
}

KeptView TimelineChart::keep_view() const
{
    return {manual_ && view_revision_ == series_.revision(), view(), series_.total()};
}

void TimelineChart::restore_view(const KeptView& kept)
{
    if (!kept.manual || series_.count() == 0) {
        return;
    }
    ViewRange view = kept.view;
    if (kept.view.maximum >= kept.total && kept.view.minimum < kept.total) {
        const double growth = series_.total() - kept.total;
        view.minimum += growth;
        view.maximum += growth;
    }
    set_view(view);
}

void TimelineChart::zoom_percent(double percent)
{
    const ViewRange current = view();
    if (series_.count() == 0 || !(percent > 0) || !(current.width() > 0)) {
        return;
    }
    const double magnification = percent >= 100 ? percent / 100 : 100 / (200 - percent);
    const double width = std::clamp(current.width() / magnification, min_view_width, max_view_width);
    const double centre = (current.minimum + current.maximum) / 2;
    set_view({centre - width / 2, centre + width / 2});
}

void TimelineChart::pan_by_pixels(int dx)
{
    const ViewRange current = view();
    const int plot_width = plot_rect().width();
    if (dx == 0 || series_.count() == 0 || plot_width <= 0 || !(current.width() > 0)) {
        return;
    }
    const ViewRange data = data_range();
    double shift = -static_cast<double>(dx) * current.width() / plot_width;  // -dx overflows for INT_MIN
    // Movement that would take an end of the data inside the view stops there; a view that already
    // shows past an end does not move further that way.
    if (shift < 0) {
        shift = std::max(shift, std::min(0.0, data.minimum - current.minimum));
    } else {
        shift = std::min(shift, std::max(0.0, data.maximum - current.maximum));
    }
    if (shift != 0) {
        set_view({current.minimum + shift, current.maximum + shift});
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

PixelRect TimelineChart::plot_rect() const
{
    // The one-pixel frame lies around the plotting area, inside the margin.
    PixelRect plot;
    plot.left = margin + metrics_.axis_text_width + axis_gap + 1;
    plot.top = margin + 1;
    plot.right = std::max(plot.left, width_ - margin - 1);
    plot.bottom = std::max(plot.top, height_ - margin - 1);
    return plot;
}

void TimelineChart::measure_labels()
{
    if (measured_ && measured_revision_ == series_.revision()) {
        return;
    }
    const auto& points = series_.points();
    label_widths_.resize(points.size());
    longest_label_ = metrics_.label_width ? metrics_.label_width(sample_label) : 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        label_widths_[i] = metrics_.label_width ? metrics_.label_width(points[i].label) : 0;
        longest_label_ = std::max(longest_label_, label_widths_[i]);
    }
    measured_ = true;
    measured_revision_ = series_.revision();
}

int TimelineChart::label_band() const
{
    const PixelRect plot = plot_rect();
    return std::clamp(longest_label_ + 2 * label_gap, 0, plot.height() / 2);
}

ChartLayout TimelineChart::layout()
{
    measure_labels();

    ChartLayout out;
    out.panel = {0, 0, width_, height_};
    out.plot = plot_rect();
    out.frame = {out.plot.left - 1, out.plot.top - 1, out.plot.right + 1, out.plot.bottom + 1};
    out.bar_row = {out.plot.left, out.plot.top + label_band(), out.plot.right,
                   std::max(out.plot.top + label_band(), out.plot.bottom - row_bottom_gap)};
    const int row_middle = (out.bar_row.top + out.bar_row.bottom) / 2;
    out.axis_label = {margin, row_middle - metrics_.axis_text_height / 2, margin + metrics_.axis_text_width,
                      row_middle - metrics_.axis_text_height / 2 + metrics_.axis_text_height};

    const ViewRange view_range = view();
    lay_out_bars(out, view_range);
    if (overlay_ != nullptr) {
        lay_out_overlay(out, view_range);
    }
    return out;
}

void TimelineChart::lay_out_bars(ChartLayout& out, ViewRange view_range)
{
    if (series_.count() == 0 || !(view_range.width() > 0) || out.plot.empty() || out.bar_row.empty()) {
        return;
    }
    const double scale = out.plot.width() / view_range.width();
    auto to_pixel = [&](double minute) {
        return round_to_pixel(out.plot.left + (minute - view_range.minimum) * scale);
    };

    // The first segment that reaches into the view, or whose label (a line's height right of its
    // start) still does; the ones before it show nothing.
    const int line_height = std::max(metrics_.label_line_height, 0);
    const double reach = view_range.minimum - (line_height + 1) / scale;
    const std::size_t count = series_.count();
    std::size_t first = 0;
    for (std::size_t high = count; first < high;) {
        const std::size_t mid = first + (high - first) / 2;
        if (series_.end_of(mid) <= reach) {
            first = mid + 1;
        } else {
            high = mid;
        }
    }

    int previous_label_right = 0;
    bool any_label = false;
    for (std::size_t i = first; i < count; ++i) {
        const int start = to_pixel(series_.start_of(i));
        if (start >= out.plot.right) {
            break;
        }
        const int end = to_pixel(series_.end_of(i));
        const PixelRect segment{std::max(start, out.plot.left), out.bar_row.top, std::min(end, out.plot.right),
                                out.bar_row.bottom};
        if (!segment.empty()) {
            out.segments.push_back({segment, series_.points()[i].colour});
        }

        // The label: turned upright at the segment's start, standing on the row.
        const PixelRect label{start, out.bar_row.top - label_gap - label_widths_[i], start + line_height,
                              out.bar_row.top - label_gap};
        if (label.right <= out.plot.left || label.empty()) {
            continue;  // wholly outside the plotting area, or no text
        }
        if (any_label && label.left < previous_label_right) {
            continue;  // it would overlap the previous one drawn
        }
        out.labels.push_back({i, label});
        previous_label_right = label.right;
        any_label = true;
    }
}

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
