// The Windows main window at start and its chart's overlay, on a display: the command line's file,
// the journal opened last, the empty window's hint, and the time axis, legend, entry in force and
// infringement mark as painted, saved as a screenshot into the build folder.
#include "chart_overlay.h"
#include "viewer_settings.h"
#include "viewer_win32_fixture.h"
#include "wide_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace orvane {

namespace {

std::string read_bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The width of text in font, as GDI measures it.
int measured(HFONT font, const std::string& text)
{
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, font);
    const std::wstring wide = widen(text);
    SIZE extent{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    DeleteDC(dc);
    return extent.cx;
}

TEST_F(ViewerWin32Test, TheCommandLinesFileOrTheLastOneOpensAtStart)
{
    // Named on the command line: opened, and remembered in the viewer's own file.
    const std::string bytes = read_bytes(example_);
    Form1->open_at_start({fs::path(example_)});
    EXPECT_EQ(Form1->session().journal_file(), fs::path(example_));
    EXPECT_EQ(chart().Series1.count(), 3u);
    EXPECT_EQ(remembered_journal(settings_file()), fs::path(example_));
    EXPECT_EQ(read_bytes(example_), bytes);  // the plugin's file is only read

    // The next start without one: the journal opened last.
    make_windows();
    EXPECT_EQ(chart().Series1.count(), 0u);
    Form1->open_at_start({});
    EXPECT_EQ(Form1->session().journal_file(), fs::path(example_));
    EXPECT_EQ(chart().Series1.count(), 3u);

    // Gone by then: nothing opens, and the window says what to open.
    fs::remove(example_);
    make_windows();
    Form1->open_at_start({});
    EXPECT_EQ(Form1->session().journal_file(), std::nullopt);
    pump();
    const ChartLayout layout = chart().chart().layout();
    ASSERT_FALSE(layout.hint.empty());
    std::string all;
    for (const ChartText& line : layout.hint) all += line.text + " ";
    EXPECT_NE(all.find("hourwatch.ini"), std::string::npos) << all;
    EXPECT_NE(all.find("bin\\win_x64\\plugins"), std::string::npos) << all;
    const ClientShot shot = shoot_client(chart().Handle(), std::string(SCREENSHOT_DIR) + "/viewer-win32-empty.bmp");
    HFONT font = chart().axis_font();
    for (const ChartText& line : layout.hint) {
        SCOPED_TRACE(line.text);
        EXPECT_LE(measured(font, line.text), line.box.width());
        EXPECT_LE(line.box.right, layout.plot.right);
        EXPECT_GT(shot.count_near(line.box, RGB(0, 0, 0)), 10);
    }
}

// A Drive in force 4:47 long by the status file's minute, after a long rest: the break's limit
// passed 17 minutes ago.
TEST_F(ViewerWin32Test, TheChartShowsItsAxisLegendEntryInForceAndMarks)
{
    std::ifstream example(STATUS_EXAMPLE, std::ios::binary);
    std::string status{std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()};
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"activity_start_minute\": 10882", "\"activity_start_minute\": 10599"},
          {"\"activity_minutes\": 4", "\"activity_minutes\": 287"}}) {
        status.replace(status.find(from), from.size(), to);
    }
    write("hourwatch_status.json", status);
    open(write("hourwatch.ini", "[info0]\r\nstart_time=10599\r\ntype=1\r\n[info1]\r\nstart_time=9000\r\ntype=0\r\n"));
    UpdateWindow(chart().Handle());
    pump();
    EXPECT_EQ(chart().Overlay1.marks, (std::vector<InfringementMark>{{10599 + 270, "Break"}}));

    const ClientShot shot =
        shoot_client(chart().Handle(), std::string(SCREENSHOT_DIR) + "/viewer-win32-axis-marks.bmp");
    const ChartLayout layout = chart().chart().layout();
    const auto centre = [&](const PixelRect& box) {
        return shot.at((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    };
    ASSERT_EQ(layout.day_lines.size(), 1u);
    EXPECT_EQ(centre(layout.day_lines[0].box), TimelineChart::day_line_colour);
    ASSERT_TRUE(layout.entry_in_force);
    EXPECT_EQ(centre(layout.entry_in_force->box), TimelineChart::entry_in_force_colour);
    const auto line = std::find_if(layout.marks.begin(), layout.marks.end(),
                                   [&](const ChartFill& f) { return f.box.top == layout.bar_row.top; });
    ASSERT_NE(line, layout.marks.end());
    EXPECT_EQ(centre(line->box), TimelineChart::mark_colour);
    EXPECT_GT(shot.count_near({line->box.left - 6, layout.bar_row.top - 7, line->box.left + 7, layout.bar_row.top},
                              TimelineChart::mark_colour),
              20);

    HFONT font = chart().axis_font();
    ASSERT_EQ(layout.legend.names.size(), 4u);
    ASSERT_FALSE(layout.axis_texts.empty());
    for (const std::vector<ChartText>* texts : {&layout.axis_texts, &layout.legend.names}) {
        for (const ChartText& text : *texts) {
            SCOPED_TRACE(text.text);
            EXPECT_LE(measured(font, text.text), text.box.width());
            EXPECT_GE(text.box.left, layout.plot.left);
            EXPECT_LE(text.box.right, layout.plot.right);
            EXPECT_GT(shot.count_near(text.box, RGB(0, 0, 0)), 3);
        }
    }
}

}  // namespace

}  // namespace orvane
