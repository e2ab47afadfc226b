// What the chart draws over the journal's bars: where the days begin and their weekdays as the view
// zooms and pans, the hours between, the legend, the entry in force, the marks of the record's
// infringements (those hourwatch-report finds) and the empty chart's hint.
#include "chart_overlay.h"
#include "timeline_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "record/driver_record.h"
#include "ini_document.h"
#include "record/record_infringements.h"
#include "record_journals.h"

namespace orvane {

namespace {

// The metrics of the chart's tests: text 6 pixels a character and 10 high, "Drive" 30 wide, so that
// at 1054 by 300 pixels the plotting area runs from 45 to 1045.
ChartTextMetrics test_metrics()
{
    ChartTextMetrics metrics;
    metrics.label_line_height = 10;
    metrics.label_width = [](std::string_view text) { return static_cast<int>(6 * text.size()); };
    metrics.axis_text_width = 30;
    metrics.axis_text_height = 10;
    metrics.text_width = [](std::string_view text) { return static_cast<int>(6 * text.size()); };
    return metrics;
}

constexpr int plot_left = 45;

class ChartOverlayTest : public testing::Test {
protected:
    ChartOverlayTest()
    {
        chart.set_size(1054, 300);
        chart.set_text_metrics(test_metrics());
    }

    // 2000 minutes from sunday 17:20 of week 0 (minute 9680), Drive and Rest by turns: at the whole
    // view half a pixel a minute, and monday 00:00 (10080) and tuesday 00:00 (11520) in view.
    void fill()
    {
        for (int i = 0; i < 10; ++i) series.Add(200, "x", i % 2 == 0 ? colour_silver : colour_black);
        overlay.journal_open = true;
        overlay.first_minute = 9680;
    }

    std::vector<int> day_line_xs(const ChartLayout& layout) const
    {
        std::vector<int> xs;
        for (const ChartFill& line : layout.day_lines) xs.push_back(line.box.left);
        return xs;
    }

    const ChartText* text(const ChartLayout& layout, const std::string& what) const
    {
        for (const ChartText& t : layout.axis_texts) {
            if (t.text == what) return &t;
        }
        return nullptr;
    }

    TimelineSeries series;
    ChartOverlay overlay;
    TimelineChart chart{series, overlay};
};

// The axis's texts lie whole in the band, right of the legend, and apart from each other.
void expect_axis_texts_apart(const ChartLayout& layout)
{
    for (std::size_t i = 0; i < layout.axis_texts.size(); ++i) {
        const PixelRect& box = layout.axis_texts[i].box;
        EXPECT_GE(box.top, layout.axis_band.top);
        EXPECT_LE(box.bottom, layout.axis_band.bottom);
        EXPECT_GT(box.left, layout.legend.box.right) << layout.axis_texts[i].text;
        EXPECT_LE(box.right, layout.axis_band.right) << layout.axis_texts[i].text;
        if (i > 0) {
            EXPECT_GT(box.left, layout.axis_texts[i - 1].box.right) << layout.axis_texts[i].text;
        }
    }
}

TEST_F(ChartOverlayTest, DaysBeginWhereTheirMinutesAreAndFollowZoomAndPan)
{
    fill();
    ChartLayout layout = chart.layout();
    // The band over the bottom of the plotting area: the ticks and one line of text.
    EXPECT_EQ(layout.axis_band, (PixelRect{plot_left, 291 - 16, 1045, 291}));
    // Position 400 and 1840 at half a pixel a minute; the lines run down the row to the band.
    EXPECT_EQ(day_line_xs(layout), (std::vector<int>{plot_left + 200, plot_left + 920}));
    EXPECT_EQ(layout.day_lines[0].box.top, layout.bar_row.top);
    EXPECT_EQ(layout.day_lines[0].box.bottom, layout.axis_band.top);
    // Monday's line lies under the legend: its weekday stands where the axis begins; tuesday's after
    // its line. Sunday has no room before monday's line.
    ASSERT_NE(text(layout, "mo"), nullptr);
    EXPECT_EQ(text(layout, "mo")->box.left, layout.legend.box.right + 2 + 3);
    ASSERT_NE(text(layout, "tu"), nullptr);
    EXPECT_EQ(text(layout, "tu")->box.left, plot_left + 920 + 3);
    EXPECT_EQ(text(layout, "su"), nullptr);
    // 30 pixels an hour: a tick every second hour, its label ("02:00", 30 wide) centred on it; the
    // first in view after tuesday's start (monday's lies under the legend).
    const ChartText* two = text(layout, "02:00");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->box.left, plot_left + 920 + 60 - 15);
    EXPECT_EQ(text(layout, "01:00"), nullptr);
    expect_axis_texts_apart(layout);

    // Zoomed to twice, then dragged to the oldest end: [0, 1000], a pixel a minute.
    chart.zoom_percent(200);
    chart.pan_by_pixels(10000);
    layout = chart.layout();
    EXPECT_EQ(day_line_xs(layout), (std::vector<int>{plot_left + 400}));
    ASSERT_NE(text(layout, "01:00"), nullptr);  // an hour is 60 pixels now
    EXPECT_EQ(text(layout, "01:00")->box.left, plot_left + 460 - 15);
    ASSERT_NE(text(layout, "mo"), nullptr);
    EXPECT_EQ(text(layout, "mo")->box.left, plot_left + 403);
    EXPECT_NE(text(layout, "su"), nullptr);  // at the axis's left, for the day in view there
    expect_axis_texts_apart(layout);

    // Dragged 100 pixels to the left (later minutes): the line moves with its minute, under the
    // legend now, and monday's weekday stands where the axis begins.
    chart.pan_by_pixels(-100);
    layout = chart.layout();
    EXPECT_EQ(day_line_xs(layout), (std::vector<int>{plot_left + 300}));
    ASSERT_NE(text(layout, "mo"), nullptr);
    EXPECT_EQ(text(layout, "mo")->box.left, layout.legend.box.right + 2 + 3);

    // Zoomed far out: the days are too close to tell apart, and no line is drawn.
    for (int i = 0; i < 40; ++i) chart.zoom_percent(10);
    EXPECT_TRUE(chart.layout().day_lines.empty());
}

TEST_F(ChartOverlayTest, LegendNamesDriveRestTheEntryInForceAndTheMarks)
{
    fill();
    const ChartLayout layout = chart.layout();
    std::vector<std::string> names;
    for (const ChartText& name : layout.legend.names) names.push_back(name.text);
    EXPECT_EQ(names, (std::vector<std::string>{"Drive", "Rest", "Entry in force", "Infringement begins"}));
    for (const ChartText& name : layout.legend.names) {
        EXPECT_EQ(name.box.width(), 6 * static_cast<int>(name.text.size()));
        EXPECT_LE(name.box.right, layout.legend.box.right);
        EXPECT_GE(name.box.top, layout.axis_band.top);
    }
    for (const ChartFill& swatch : layout.legend.swatches) {
        EXPECT_GE(swatch.box.left, layout.legend.box.left);
        EXPECT_LE(swatch.box.right, layout.legend.box.right);
    }
    // The swatches take the chart's own colours.
    const auto has = [&](ChartColour colour) {
        return std::any_of(layout.legend.swatches.begin(), layout.legend.swatches.end(),
                           [&](const ChartFill& f) { return f.colour == colour; });
    };
    EXPECT_TRUE(has(colour_silver));
    EXPECT_TRUE(has(colour_black));
    EXPECT_TRUE(has(TimelineChart::entry_in_force_colour));
    EXPECT_TRUE(has(TimelineChart::mark_colour));

    // A narrow chart keeps most of its band for the axis: the legend shortens.
    chart.set_size(400, 300);
    EXPECT_LT(chart.layout().legend.names.size(), 4u);
}

TEST_F(ChartOverlayTest, MarksStandWhereTheInfringementsBeginAndTheEntryInForceIsMarked)
{
    fill();
    overlay.marks = {{9700, "Break"}, {10180, "Daily rest"}, {20000, "Weekly rest"}};
    overlay.entry_in_force = true;
    ChartLayout layout = chart.layout();
    // Minute 10180 is position 500: x 295. Its triangle's point touches the row, its line runs down
    // to the band; minute 9700 (x 55) likewise; 20000 is out of view.
    std::vector<int> lines;
    for (const ChartFill& mark : layout.marks) {
        EXPECT_EQ(mark.colour, TimelineChart::mark_colour);
        if (mark.box.top == layout.bar_row.top) {
            lines.push_back(mark.box.left);
            EXPECT_EQ(mark.box.width(), 1);
            EXPECT_EQ(mark.box.bottom, layout.axis_band.top);
        }
    }
    EXPECT_EQ(lines, (std::vector<int>{plot_left + 10, plot_left + 250}));
    const auto point = std::find_if(layout.marks.begin(), layout.marks.end(), [&](const ChartFill& f) {
        return f.box.bottom == layout.bar_row.top && f.box.left == plot_left + 250;
    });
    ASSERT_NE(point, layout.marks.end());
    EXPECT_EQ(point->box.width(), 1);

    // The entry in force: a strip along the top of the last segment.
    ASSERT_TRUE(layout.entry_in_force);
    EXPECT_EQ(layout.entry_in_force->box,
              (PixelRect{plot_left + 900, layout.bar_row.top, 1045, layout.bar_row.top + TimelineChart::strip_height}));

    // Zoomed in on the middle: the mark moves with its minute, and the strip is out of view.
    chart.zoom_percent(400);  // [750, 1250]: two pixels a minute
    layout = chart.layout();
    EXPECT_FALSE(layout.entry_in_force);
    EXPECT_TRUE(std::none_of(layout.marks.begin(), layout.marks.end(),
                             [](const ChartFill& f) { return f.box.left < plot_left; }));
}

TEST_F(ChartOverlayTest, AnEmptyChartSaysWhatToOpen)
{
    for (const bool open : {false, true}) {
        overlay.journal_open = open;
        const ChartLayout layout = chart.layout();
        const std::vector<std::string> hint = empty_chart_hint(open);
        ASSERT_FALSE(layout.hint.empty());
        EXPECT_EQ(layout.hint.front().text, hint.front());
        for (const ChartText& line : layout.hint) {
            EXPECT_GE(line.box.left, layout.plot.left);
            EXPECT_LE(line.box.right, layout.plot.right) << line.text;
            EXPECT_EQ(line.box.width(), 6 * static_cast<int>(line.text.size()));
        }
        EXPECT_TRUE(layout.axis_band.empty());
        EXPECT_TRUE(layout.legend.names.empty());
    }
    const std::vector<std::string> closed = empty_chart_hint(false);
    const auto names_the_file = [](const std::string& line) { return line.find("hourwatch.ini") != std::string::npos; };
    EXPECT_TRUE(std::any_of(closed.begin(), closed.end(), names_the_file));
    const auto names_the_folder = [](const std::string& line) { return line.find("plugins") != std::string::npos; };
    EXPECT_TRUE(std::any_of(closed.begin(), closed.end(), names_the_folder));

    // Narrower than its longest line: the hint wraps, and still nothing is cut.
    overlay.journal_open = false;
    chart.set_size(300, 300);
    const ChartLayout narrow = chart.layout();
    EXPECT_GT(narrow.hint.size(), closed.size());
    for (const ChartText& line : narrow.hint) EXPECT_LE(line.box.right, narrow.plot.right) << line.text;
}

// The journal of a settings file as the plugin saves it, from its entries oldest first.
std::string journal_text(const std::vector<hourwatch::JournalEntry>& entries)
{
    std::string text = "[settings]\r\nprofile_name=noname\r\n";
    int slot = 0;
    for (auto it = entries.rbegin(); it != entries.rend() && slot < hourwatch::journal_size; ++it, ++slot) {
        text += "[info" + std::to_string(slot) + "]\r\nstart_time=" + std::to_string(it->start_time) +
                "\r\ntype=" + std::to_string(it->type) + "\r\n";
    }
    return text;
}

TEST(InfringementMarksTest, TheReportsInfringementsWhereTheyBegin)
{
    namespace report = hourwatch::report;
    const std::vector<hourwatch::JournalEntry> busy = report::busy_three_weeks();
    const ini::Document file = ini::Document::parse(journal_text(busy));
    const hourwatch::record::DriverRecord record =
        hourwatch::record::make_driver_record(hourwatch::record::read_journal_sections(file));
    const std::int32_t last = record.activities.back().start_time;
    const std::vector<hourwatch::record::Infringement> infringements =
        hourwatch::record::find_infringements(record, *hourwatch::record::complete_from(record, last), last);
    const std::vector<InfringementMark> marks = infringement_marks(file, std::nullopt);
    ASSERT_EQ(marks.size(), infringements.size());
    ASSERT_FALSE(marks.empty());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].minute, infringements[i].first_minute);
        EXPECT_EQ(marks[i].rule, infringements[i].rule == hourwatch::Limit::break_time   ? "Break"
                                 : infringements[i].rule == hourwatch::Limit::daily_rest ? "Daily rest"
                                                                                         : "Weekly rest");
    }
    EXPECT_TRUE(std::is_sorted(marks.begin(), marks.end(), [](const InfringementMark& a, const InfringementMark& b) {
        return a.minute < b.minute;
    }));

    // The rules are those the file's keys choose, as the report takes them: a 12-hour drive after a
    // long rest passes the EU break's and daily rest's limits, and under the US rules the 30-minute
    // break's and the 11-hour driving limit's.
    const std::string long_drive = "[info0]\r\nstart_time=9720\r\ntype=0\r\n[info1]\r\nstart_time=9000\r\ntype=1\r\n"
                                   "[info2]\r\nstart_time=1000\r\ntype=0\r\n";
    EXPECT_EQ(infringement_marks(ini::Document::parse(long_drive), std::nullopt),
              (std::vector<InfringementMark>{{9000 + 270, "Break"}, {9000 + 600, "Daily rest"}}));
    EXPECT_EQ(infringement_marks(ini::Document::parse("[settings]\r\nrules=us\r\n" + long_drive), std::nullopt),
              (std::vector<InfringementMark>{{9000 + 480, "30-minute break"}, {9000 + 660, "11-hour driving limit"}}));
    // A file without the key takes the rules the status file beside it names; its key wins.
    const hourwatch::RuleChoice us{hourwatch::RuleSet::us, 70};
    EXPECT_EQ(infringement_marks(ini::Document::parse(long_drive), std::nullopt, us),
              (std::vector<InfringementMark>{{9000 + 480, "30-minute break"}, {9000 + 660, "11-hour driving limit"}}));
    EXPECT_EQ(infringement_marks(ini::Document::parse("[settings]\r\nrules=eu\r\n" + long_drive), std::nullopt, us),
              (std::vector<InfringementMark>{{9000 + 270, "Break"}, {9000 + 600, "Daily rest"}}));

    // The Drive in force, drawn to the game's minute, shows the infringement it holds by then.
    const ini::Document driving =
        ini::Document::parse("[info0]\r\nstart_time=10560\r\ntype=1\r\n[info1]\r\nstart_time=9000\r\ntype=0\r\n");
    EXPECT_TRUE(infringement_marks(driving, std::nullopt).empty());
    EXPECT_TRUE(infringement_marks(driving, 10560 + 269).empty());
    EXPECT_EQ(infringement_marks(driving, 10560 + 300), (std::vector<InfringementMark>{{10560 + 270, "Break"}}));
    EXPECT_TRUE(infringement_marks(ini::Document::parse(""), 20000).empty());
}

TEST(WeekdayTest, DaysOfTheWeekAlsoBeforeMinuteZero)
{
    EXPECT_EQ(weekday_code(0), "mo");
    EXPECT_EQ(weekday_code(6), "su");
    EXPECT_EQ(weekday_code(7), "mo");
    EXPECT_EQ(weekday_code(-1), "su");
    EXPECT_EQ(weekday_code(-7), "mo");
}

}  // namespace

}  // namespace orvane
