// The timeline chart's arithmetic: zoom, pan and its stops, and where segments and labels go.
#include "timeline_chart.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace orvane {

namespace {

// Metrics that make the numbers easy: labels 10 pixels high and 6 per character, "Drive" 30 by
// 10. At 1054 by 300 pixels the plotting area runs from 45 to 1045, so that at the whole view of a
// 1000-minute series one pixel is one minute.
constexpr int chart_width = 1054;
constexpr int chart_height = 300;
constexpr int plot_left = TimelineChart::margin + 30 + TimelineChart::axis_gap + 1;

ChartTextMetrics test_metrics()
{
    ChartTextMetrics metrics;
    metrics.label_line_height = 10;
    metrics.label_width = [](std::string_view text) { return static_cast<int>(6 * text.size()); };
    metrics.axis_text_width = 30;
    metrics.axis_text_height = 10;
    return metrics;
}

class TimelineChartTest : public testing::Test {
protected:
    TimelineChartTest()
    {
        chart.set_size(chart_width, chart_height);
        chart.set_text_metrics(test_metrics());
    }

    // Ten segments of 100 minutes, Drive and Rest by turns.
    void add_ten_segments()
    {
        for (int i = 0; i < 10; ++i) {
            series.Add(100, "label " + std::to_string(i), i % 2 == 0 ? colour_silver : colour_black);
        }
    }

    TimelineSeries series;
    TimelineChart chart{series};
};

void expect_view(const ViewRange& view, double minimum, double maximum)
{
    EXPECT_NEAR(view.minimum, minimum, 1e-9);
    EXPECT_NEAR(view.maximum, maximum, 1e-9);
}

TEST_F(TimelineChartTest, WholeSeriesInViewUntilZoomedAndAfterEveryChange)
{
    add_ten_segments();
    expect_view(chart.view(), 0, 1000);
    chart.zoom_percent(200);
    expect_view(chart.view(), 250, 750);
    series.Add(500, "more", colour_black);
    expect_view(chart.view(), 0, 1500);
    chart.zoom_percent(200);
    series.Clear();
    expect_view(chart.view(), 0, 0);
}

TEST_F(TimelineChartTest, AReloadKeepsTheZoomAndTheNewestEntryInView)
{
    // Refills the series as a reload of a journal that grew by the given minutes does.
    auto reload = [this](double growth) {
        const KeptView kept = chart.keep_view();
        series.Clear();
        add_ten_segments();
        if (growth > 0) series.Add(growth, "newer", colour_silver);
        chart.restore_view(kept);
    };
    const struct {
        const char* name;
        double zoom;  // percent; 0: not zoomed
        int pan;      // pixels, after the zoom
        double growth;
        double minimum, maximum;  // the view after the reload
    } cases[] = {
        {"never zoomed: the whole series", 0, 0, 50, 0, 1050},
        {"zoomed in the middle: stays", 200, 0, 50, 250, 750},
        {"zoomed at the newest end: moves on with it", 200, -1000, 50, 550, 1050},
        {"zoomed at the oldest end: stays", 200, 1000, 50, 0, 500},
        {"zoomed at the end, nothing new: stays", 200, -1000, 0, 500, 1000},
        {"zoomed out past both ends: moves on", 50, 0, 50, -200, 1300},
    };
    for (const auto& c : cases) {
        series.Clear();
        add_ten_segments();
        if (c.zoom > 0) chart.zoom_percent(c.zoom);
        chart.pan_by_pixels(c.pan);
        reload(c.growth);
        SCOPED_TRACE(c.name);
        expect_view(chart.view(), c.minimum, c.maximum);
    }

    // A reload that leaves nothing to show, then one with data again: the whole series.
    chart.zoom_percent(200);
    const KeptView kept = chart.keep_view();
    series.Clear();
    chart.restore_view(kept);
    expect_view(chart.view(), 0, 0);
}

TEST_F(TimelineChartTest, ZoomInThenOutRestoresTheRange)
{
    add_ten_segments();
    chart.zoom_percent(110);
    expect_view(chart.view(), 500 - 500 / 1.1, 500 + 500 / 1.1);
    chart.zoom_percent(90);
    expect_view(chart.view(), 0, 1000);
    chart.zoom_percent(90);  // out first: wider than the data, about the same centre
    expect_view(chart.view(), 500 - 550, 500 + 550);
    chart.zoom_percent(110);
    expect_view(chart.view(), 0, 1000);
}

TEST_F(TimelineChartTest, ZoomStopsAtItsLimitsAndComesBackFromThem)
{
    add_ten_segments();
    // Far in: the view stops at a minute's width about the same centre, and as many notches out
    // bring the whole series back into view.
    for (int i = 0; i < 1000; ++i) chart.zoom_percent(110);
    expect_view(chart.view(), 499.5, 500.5);
    for (int i = 0; i < 1000; ++i) chart.zoom_percent(90);
    EXPECT_LE(chart.view().minimum, 0);
    EXPECT_GE(chart.view().maximum, 1000);

    // Far out: the view stops at its widest, and zooming in works from there.
    EXPECT_NEAR(chart.view().width(), TimelineChart::max_view_width, 1e-3);
    chart.zoom_percent(110);
    EXPECT_NEAR(chart.view().width(), TimelineChart::max_view_width / 1.1, 1e-3);
    EXPECT_NEAR((chart.view().minimum + chart.view().maximum) / 2, 500, 1e-3);
}

TEST_F(TimelineChartTest, ZoomIsAboutTheCentreOfTheView)
{
    add_ten_segments();
    chart.zoom_percent(400);    // [375, 625]
    chart.pan_by_pixels(2000);  // two plot widths: 500 minutes earlier, stopped at 0
    expect_view(chart.view(), 0, 250);
    chart.zoom_percent(250);
    expect_view(chart.view(), 125 - 50, 125 + 50);
    chart.zoom_percent(0);  // ignored
    chart.zoom_percent(-90);
    expect_view(chart.view(), 75, 175);
}

TEST_F(TimelineChartTest, PanMovesAndStopsAtTheEndsOfTheData)
{
    add_ten_segments();
    chart.pan_by_pixels(100);  // the whole series in view: nowhere to go
    expect_view(chart.view(), 0, 1000);

    chart.zoom_percent(200);  // [250, 750]: half a minute per pixel
    chart.pan_by_pixels(100);
    expect_view(chart.view(), 200, 700);
    chart.pan_by_pixels(-40);
    expect_view(chart.view(), 220, 720);
    chart.pan_by_pixels(10000);
    expect_view(chart.view(), 0, 500);
    chart.pan_by_pixels(1);
    expect_view(chart.view(), 0, 500);
    chart.pan_by_pixels(-10000);
    expect_view(chart.view(), 500, 1000);
    // The farthest drags an int can tell, each way.
    chart.pan_by_pixels(std::numeric_limits<int>::max());
    expect_view(chart.view(), 0, 500);
    chart.pan_by_pixels(std::numeric_limits<int>::min());
    expect_view(chart.view(), 500, 1000);

    for (int i = 0; i < 3; ++i) chart.zoom_percent(10);  // wider than the data on both sides: no drag moves it
    const ViewRange wide = chart.view();
    chart.pan_by_pixels(300);
    chart.pan_by_pixels(-300);
    expect_view(chart.view(), wide.minimum, wide.maximum);
}

TEST_F(TimelineChartTest, SegmentsFillTheRowAndAreClippedToThePlottingArea)
{
    add_ten_segments();
    ChartLayout layout = chart.layout();
    EXPECT_EQ(layout.plot, (PixelRect{plot_left, 9, 1045, 291}));
    EXPECT_EQ(layout.frame, (PixelRect{plot_left - 1, 8, 1046, 292}));
    // The band above the row holds the longest label ("we 00:00 (00:00)", 96 pixels) and its gaps.
    EXPECT_EQ(layout.bar_row, (PixelRect{plot_left, 9 + 104, 1045, 291 - TimelineChart::row_bottom_gap}));
    EXPECT_EQ(layout.axis_label.left, TimelineChart::margin);
    EXPECT_EQ((layout.axis_label.top + layout.axis_label.bottom) / 2, (layout.bar_row.top + layout.bar_row.bottom) / 2);
    ASSERT_EQ(layout.segments.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const ChartSegment& segment = layout.segments[static_cast<std::size_t>(i)];
        EXPECT_EQ(segment.box, (PixelRect{plot_left + 100 * i, layout.bar_row.top, plot_left + 100 * (i + 1),
                                          layout.bar_row.bottom}));
        EXPECT_EQ(segment.colour, i % 2 == 0 ? colour_silver : colour_black);
    }

    chart.zoom_percent(400);  // [375, 625]: four pixels a minute; segments 3 to 6 show
    layout = chart.layout();
    ASSERT_EQ(layout.segments.size(), 4u);
    EXPECT_EQ(layout.segments.front().box.left, plot_left);
    EXPECT_EQ(layout.segments.front().box.right, plot_left + 100);
    EXPECT_EQ(layout.segments.back().box.left, plot_left + 900);
    EXPECT_EQ(layout.segments.back().box.right, 1045);
}

TEST_F(TimelineChartTest, LabelsStandAtTheirSegmentsStartAndSkipOverlaps)
{
    // Starts at 0, 3, 10, 25, 30 minutes (pixels); labels are 10 pixels wide.
    for (const double length : {3.0, 7.0, 15.0, 5.0, 970.0}) {
        series.Add(length, "abc", colour_black);
    }
    ChartLayout layout = chart.layout();
    std::vector<std::size_t> drawn;
    for (const ChartLabel& label : layout.labels) drawn.push_back(label.point);
    EXPECT_EQ(drawn, (std::vector<std::size_t>{0, 2, 3}));  // 1 overlaps 0; 4 overlaps 3
    const ChartLabel& third = layout.labels[1];
    EXPECT_EQ(third.box, (PixelRect{plot_left + 10, layout.bar_row.top - TimelineChart::label_gap - 18, plot_left + 20,
                                    layout.bar_row.top - TimelineChart::label_gap}));

    // Panned so that the first label sticks out left of the plotting area: still drawn (clipped),
    // and it still pushes its neighbour out; one wholly outside is not drawn.
    chart.zoom_percent(200);     // [250, 750], two pixels a minute
    chart.pan_by_pixels(10000);  // [0, 500]
    chart.pan_by_pixels(-8);     // [4, 504]: label 0 starts 8 pixels left of the edge
    layout = chart.layout();
    drawn.clear();
    for (const ChartLabel& label : layout.labels) drawn.push_back(label.point);
    EXPECT_EQ(drawn, (std::vector<std::size_t>{0, 2, 3, 4}));
    EXPECT_EQ(layout.labels.front().box.left, plot_left - 8);
    chart.pan_by_pixels(-4);  // [6, 506]: label 0 wholly left, label 1 partly
    layout = chart.layout();
    drawn.clear();
    for (const ChartLabel& label : layout.labels) drawn.push_back(label.point);
    EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 2, 3, 4}));
    EXPECT_EQ(layout.labels.front().box.left, plot_left - 6);
}

TEST_F(TimelineChartTest, EmptyChartHasFrameAndAxisButNothingToDraw)
{
    ChartLayout layout = chart.layout();
    EXPECT_TRUE(layout.segments.empty());
    EXPECT_TRUE(layout.labels.empty());
    EXPECT_FALSE(layout.plot.empty());
    EXPECT_FALSE(layout.axis_label.empty());
    chart.zoom_percent(110);
    chart.pan_by_pixels(50);
    expect_view(chart.view(), 0, 0);

    chart.set_size(20, 10);  // smaller than the margins
    layout = chart.layout();
    EXPECT_TRUE(layout.plot.empty());
    EXPECT_TRUE(layout.segments.empty());
}

}  // namespace

namespace {

// The wheel: each row is a sequence of deltas and the notches each one completes.
TEST(WheelNotchesTest, PartsAddUpAndATurnTheOtherWayStartsAfresh)
{
    struct Case {
        const char* what;
        std::vector<int> deltas;
        std::vector<std::int64_t> notches;
    };
    constexpr int int_max = std::numeric_limits<int>::max();
    constexpr int int_min = std::numeric_limits<int>::min();
    const std::vector<Case> cases = {
        {"whole notches", {120, -120, 240}, {1, -1, 2}},
        {"halves add up", {60, 60, 60, 60}, {0, 1, 0, 1}},
        {"down in thirds", {-40, -40, -40}, {0, 0, -1}},
        {"a reversal drops the part", {100, -100, 100, 20}, {0, 0, 0, 1}},
        {"the rest is kept past a notch", {200, 40}, {1, 1}},
        {"absurd deltas do not overflow",
         {int_max, int_max, int_min, int_min},
         {int_max / 120, (int_max % 120 + std::int64_t{int_max}) / 120, int_min / 120,
          (int_min % 120 + std::int64_t{int_min}) / 120}},
    };
    for (const Case& c : cases) {
        WheelNotches wheel;
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            EXPECT_EQ(wheel.add(c.deltas[i]), c.notches[i]) << c.what << ", delta " << i;
        }
    }
}

}  // namespace

}  // namespace orvane
