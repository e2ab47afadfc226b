// The timeline chart's state and arithmetic: series, view, zoom, pan, and the bars and their labels
// in pixels. What is drawn over them is laid out in chart_overlay_layout.cpp.
#include "timeline_chart.h"

#include <algorithm>
#include <cmath>

#include "chart_pixels.h"

namespace orvane {

namespace {

// A label as wide as any the chart builder writes; it keeps the label band the same height
// whether or not a file is open.
constexpr std::string_view sample_label = "we 00:00 (00:00)";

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

}  // namespace orvane
