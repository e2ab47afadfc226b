// The timeline chart without a toolkit: its one series of stacked segments, the visible range,
// zoom and pan, and where every segment and label goes in pixels. A front-end measures text,
// forwards mouse input and paints the boxes this class hands out, nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart_colour.h"
#include "chart_overlay.h"

namespace orvane {

// A rectangle in pixels; right and bottom lie just outside it.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct ChartPoint {
    double value = 0;  // the segment's length in minutes
    std::string label;
    ChartColour colour = 0;
};

// The chart's only series: segments stacked end to end in the order added, the first at 0.
class TimelineSeries {
public:
    void Clear();
    // A value below 0 (or not a number) gives a segment of length 0.
    void Add(double value, std::string label, ChartColour colour);

    const std::vector<ChartPoint>& points() const { return points_; }
    std::size_t count() const { return points_.size(); }
    double start_of(std::size_t index) const { return starts_[index]; }
    double end_of(std::size_t index) const { return starts_[index] + points_[index].value; }
    double total() const { return total_; }

    // Grows with every change, so that the chart can tell that its data changed.
    std::uint64_t revision() const { return revision_; }

    // Called after every change (a front-end repaints).
    void set_change_handler(std::function<void()> handler) { on_change_ = std::move(handler); }

private:
    void changed();

    std::vector<ChartPoint> points_;
    std::vector<double> starts_;  // start of each segment on the time axis
    double total_ = 0;            // end of the last segment
    std::uint64_t revision_ = 0;
    std::function<void()> on_change_;
};

// Text extents measured by the front-end in its own fonts.
struct ChartTextMetrics {
    int label_line_height = 0;                         // one line of the bold label font
    std::function<int(std::string_view)> label_width;  // a label's advance in that font
    int axis_text_width = 0;                           // the axis text "Drive" in the chart font
    int axis_text_height = 0;
    std::function<int(std::string_view)> text_width;  // any text's advance in the chart font
};

struct ChartSegment {
    PixelRect box;  // already clipped to the plotting area
    ChartColour colour = 0;
};

// A label turned 90 degrees: its text runs upward from the box's bottom-left corner, the tops of
// the letters facing left. The box is not clipped; paint it clipped to the plotting area.
struct ChartLabel {
    std::size_t point = 0;
    PixelRect box;
};

// A box filled with one colour.
struct ChartFill {
    PixelRect box;
    ChartColour colour = 0;
    friend bool operator==(const ChartFill&, const ChartFill&) = default;
};

// One line of text in the chart font, text colour, drawn from the box's left edge and centred in its
// height; the box is as wide as the text measured and lies wholly in the area it belongs to.
struct ChartText {
    PixelRect box;
    std::string text;
};

// The legend, at the left end of the axis band: a swatch and a name for Drive, Rest, the entry in
// force and the infringement mark.
struct ChartLegend {
    PixelRect box;                    // plot colour, inside the band
    std::vector<ChartFill> swatches;  // painted in order
    std::vector<ChartText> names;
};

// Everything a front-end paints, back to front: the chart as it always was (panel to labels), then
// what is drawn over it (the entry in force to the hint).
struct ChartLayout {
    PixelRect panel;                     // the whole chart, panel colour
    PixelRect frame;                     // the plotting area and its one-pixel frame, frame colour
    PixelRect plot;                      // the plotting area, plot colour; segments and labels are clipped to it
    PixelRect bar_row;                   // the row the segments fill (top to bottom)
    PixelRect axis_label;                // where the axis text stands, centred beside the row
    std::vector<ChartSegment> segments;  // visible segments, left to right
    std::vector<ChartLabel> labels;      // labels to draw, left to right

    std::optional<ChartFill> entry_in_force;  // a strip along the top of the entry in force's segment
    std::vector<ChartFill> day_lines;         // where each day begins, down the bar row to the band
    PixelRect axis_band;                      // the time axis over the bottom of the plotting area, plot colour
    std::vector<ChartFill> ticks;             // each day's start and the hours, at the top of the band
    std::vector<ChartText> axis_texts;        // the weekday after each day's start, the hours at their ticks
    std::vector<ChartFill> marks;             // each infringement: a triangle over the row and a line down it
    ChartLegend legend;
    std::vector<ChartText> hint;  // an empty chart's lines, centred in the plotting area
};

// The part of the time axis in view, in minutes from the start of the first segment.
struct ViewRange {
    double minimum = 0;
    double maximum = 0;
    double width() const { return maximum - minimum; }
    friend bool operator==(const ViewRange&, const ViewRange&) = default;
};

// Turns of the mouse wheel as whole notches. Fine-grained wheels and touchpads report fractions of
// a notch, which add up; a turn the other way starts afresh, dropping a part-notch left over.
class WheelNotches {
public:
    static constexpr int notch = 120;  // one notch of a standard wheel, in eighths of a degree

    // Adds a wheel delta and returns the whole notches it completes: positive away from the user
    // (zoom in), negative towards (zoom out).
    std::int64_t add(int delta);

private:
    int rest_ = 0;  // less than a notch, with the sign of the last turn
};

// The view as the user left it, kept across a reload of the same journal.
struct KeptView {
    bool manual = false;  // the user had zoomed or panned
    ViewRange view;
    double total = 0;  // the series' end at the time
    friend bool operator==(const KeptView&, const KeptView&) = default;
};

class TimelineChart {
public:
    static constexpr std::string_view axis_text = "Drive";
    static constexpr ChartColour panel_colour = colour_silver;
    static constexpr ChartColour plot_colour = colour_white;
    static constexpr ChartColour frame_colour = colour_grey;
    static constexpr ChartColour text_colour = colour_black;
    static constexpr ChartColour day_line_colour = make_colour(90, 110, 170);
    static constexpr ChartColour entry_in_force_colour = make_colour(0, 150, 60);
    static constexpr ChartColour mark_colour = make_colour(210, 20, 20);

    // The legend's names.
    static constexpr std::string_view legend_drive = "Drive";
    static constexpr std::string_view legend_rest = "Rest";
    static constexpr std::string_view legend_entry_in_force = "Entry in force";
    static constexpr std::string_view legend_mark = "Infringement begins";

    // Spacing in pixels.
    static constexpr int margin = 8;          // around the plotting area
    static constexpr int axis_gap = 6;        // between the axis text and the plotting area
    static constexpr int label_gap = 4;       // between a label and the row, and above the longest label
    static constexpr int row_bottom_gap = 8;  // between the row and the bottom of the plotting area
    static constexpr int tick_length = 4;     // an hour's tick at the top of the axis band
    static constexpr int text_gap = 6;        // between two texts of the axis or the legend
    static constexpr int mark_height = 7;     // the infringement's triangle, standing on the row
    static constexpr int strip_height = 4;    // the entry in force's strip

    // The view never gets narrower than a minute, the journal's own resolution, nor absurdly wide.
    static constexpr double min_view_width = 1.0;
    static constexpr double max_view_width = 1e9;

    explicit TimelineChart(const TimelineSeries& series) : series_(series) {}
    TimelineChart(const TimelineSeries& series, const ChartOverlay& overlay) : series_(series), overlay_(&overlay) {}

    void set_size(int width, int height);
    void set_text_metrics(ChartTextMetrics metrics);

    // The visible minutes: the whole series until the user zooms or pans, and again after every
    // change of the series.
    ViewRange view() const;

    // Zooms about the centre of the view. 100 + k percent magnifies by (100 + k) / 100 and
    // 100 - k percent undoes exactly that, so that one notch in and one out cancel (110 and 90).
    // Does nothing on an empty series or for a percentage of 0 or below.
    void zoom_percent(double percent);

    // Drags the view horizontally by dx pixels (positive: the content follows the mouse to the
    // right, showing earlier minutes). The drag stops where the first or last point of the data
    // would pass the edge of the plotting area; a view wider than the data cannot be dragged.
    void pan_by_pixels(int dx);

    ChartLayout layout();

    // Before the series is refilled from a newer copy of the same journal (which grows at its
    // newest end), and after: the zoomed or panned view stays where it was, moved on by the growth
    // when it showed the newest minute, so that the newest entry stays in view; a view the user
    // never changed shows the whole series again.
    KeptView keep_view() const;
    void restore_view(const KeptView& kept);

private:
    ViewRange data_range() const { return {0, series_.total()}; }
    PixelRect plot_rect() const;
    int label_band() const;
    void measure_labels();
    void measure_overlay_texts();
    void set_view(ViewRange view);
    void lay_out_bars(ChartLayout& out, ViewRange view_range);
    void lay_out_overlay(ChartLayout& out, ViewRange view_range);
    void lay_out_axis(ChartLayout& out, ViewRange view_range, double scale);
    void lay_out_marks(ChartLayout& out, ViewRange view_range, double scale);
    void lay_out_legend(ChartLayout& out);
    void lay_out_hint(ChartLayout& out);

    const TimelineSeries& series_;
    const ChartOverlay* overlay_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    ChartTextMetrics metrics_;
    ViewRange view_;                   // meaningful only while manual_ is set
    bool manual_ = false;              // the user has zoomed or panned since the last change
    std::uint64_t view_revision_ = 0;  // the series' revision when the view was set
    std::vector<int> label_widths_;    // measured once per change of the series or the fonts
    std::uint64_t measured_revision_ = 0;
    bool measured_ = false;
    int longest_label_ = 0;
    // The overlay's texts, measured once per change of the fonts.
    bool overlay_measured_ = false;
    int weekday_widths_[7] = {};
    int hour_widths_[24] = {};
    int legend_widths_[4] = {};
};

}  // namespace orvane
