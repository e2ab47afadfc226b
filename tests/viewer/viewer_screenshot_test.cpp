// The real main window on an X server: opens journals, takes a screenshot into the build folder
// and looks at its pixels.
#include "timeline_widget.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "example_journal.h"
#include "missing_tool.h"
#include "status_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// Counts the pixels whose red, green and blue are each below 100, so (90, 90, 90) counts and (90,
// 90, 120) does not. The area is first clipped to the image, so a box partly off the grab is
// counted only over its visible part, and a box wholly outside gives 0.
int dark_pixels(const QImage& image, const QRect& area)
{
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.red() < 100 && pixel.green() < 100 && pixel.blue() < 100;
        }
    }
    return count;
}

// Each test gets a fresh, shown main window. The file chooser is replaced by a lambda that returns
// choice_, so File/Open opens whatever path the test stored and no dialog appears.
class ViewerScreenshotTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Grabbing real window pixels needs the xcb platform. Under any other platform the test is
        // skipped with a message naming the platform in use.
        if (QGuiApplication::platformName() != "xcb") {
            HOURWATCH_SKIP_WITHOUT_TOOL("needs an X server (run under xvfb-run); platform is " +
                                        QGuiApplication::platformName().toStdString());
        }
        Form1 = new TForm1();
        // Form2 and Form3 are handed Form1. TearDown deletes only Form1 and merely clears the
        // other two pointers.
        Form2 = new TForm2(Form1);
        Form3 = new TForm3(Form1);
        // The lambda reads choice_ when it is called, not when it is installed, so a test must set
        // choice_ before each Open1Click.
        Form1->SetFileChooser([this](QFileDialog&) { return choice_; });
        Form1->show();
        // ASSERT here ends the test before any grab if the window is not exposed in time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void TearDown() override
    {
        delete Form1;
        // The globals are cleared so that no later test sees a dangling window.
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    // Opens the file through File/Open, lets the window paint, and takes the screen's pixels.
    QImage open_and_grab(const QString& path, const QString& screenshot)
    {
        // This must come before Open1Click, because the chooser lambda returns this value.
        choice_ = path;
        Form1->Open1Click();
        // The 300 ms wait gives the window time to repaint the new journal before its pixels are
        // taken.
        QTest::qWait(300);
        QImage image = QGuiApplication::primaryScreen()->grabWindow(Form1->winId()).toImage();
        EXPECT_FALSE(image.isNull());
        // EXPECT rather than ASSERT, so a failed save still returns the image for the pixel
        // checks.
        EXPECT_TRUE(image.save(QString(SCREENSHOT_DIR) + "/" + screenshot));
        return image;
    }

    // The chart's boxes, moved into the window's pixels.
    QRect in_window(const PixelRect& box) const
    {
        // Layout boxes are in the chart widget's own coordinates, so they are shifted by the
        // chart's offset inside Form1. With the chart at (8, 30), a box at left 10 and top 5 lands
        // at (18, 35), and its size is unchanged.
        const QPoint origin = Form1->Chart1->mapTo(Form1, QPoint(0, 0));
        return QRect(box.left, box.top, box.width(), box.height()).translated(origin);
    }

    void expect_journal_drawn(const QImage& image)
    {
        // The first silver segment stands for Drive and the first black one for Rest. The journal
        // must contain at least one of each, or the asserts below end the test.
        const ChartLayout layout = Form1->Chart1->chart().layout();
        const ChartSegment* drive = nullptr;
        const ChartSegment* rest = nullptr;
        for (const ChartSegment& segment : layout.segments) {
            if (segment.colour == colour_silver && drive == nullptr) drive = &segment;
            if (segment.colour == colour_black && rest == nullptr) rest = &segment;
        }
        ASSERT_NE(drive, nullptr);
        ASSERT_NE(rest, nullptr);
        // Exact colours are expected at the segment centres: silver 192,192,192 for Drive and pure
        // black for Rest.
        EXPECT_EQ(image.pixelColor(in_window(drive->box).center()), QColor(192, 192, 192));
        EXPECT_EQ(image.pixelColor(in_window(rest->box).center()), QColor(0, 0, 0));

        // "Drive" at the left, beside the row, on the silver panel.
        const QRect axis = in_window(layout.axis_label);
        // The axis label must sit in the left tenth of the grab (right edge under 80 on an
        // 800-pixel-wide window). More than 15 dark pixels show that its text was painted.
        EXPECT_LT(axis.right(), image.width() / 10);
        EXPECT_GT(dark_pixels(image, axis), 15);
        // The pixel is taken 2 pixels inside the panel's corner, which keeps it off the panel's
        // edge.
        EXPECT_EQ(image.pixelColor(in_window(layout.panel).topLeft() + QPoint(2, 2)), QColor(192, 192, 192));

        // The first label stands upright above its segment.
        ASSERT_FALSE(layout.labels.empty());
        // The label box is clipped to the plot area. Being taller than wide shows that the text
        // runs vertically, and more than 40 dark pixels show that it was painted there.
        const QRect label = in_window(layout.labels.front().box).intersected(in_window(layout.plot));
        EXPECT_GT(label.height(), label.width());
        EXPECT_GT(dark_pixels(image, label), 40);
    }

    // The path the replaced file chooser hands to File/Open; it is empty until a test sets it.
    std::optional<QString> choice_;
};

TEST_F(ViewerScreenshotTest, ShortJournal)
{
    // The temporary folder and the journal written into it are deleted when folder goes out of
    // scope at the end of the test.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("example.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(example_journal);
    file.close();
    const QImage image = open_and_grab(file.fileName(), "viewer-screenshot-short.png");
    // The short example journal gives 3 entries in Series1; the week-long journal below gives 27.
    EXPECT_EQ(Form1->Chart1->Series1.count(), 3u);
    expect_journal_drawn(image);
}

TEST_F(ViewerScreenshotTest, WeekJournal)
{
    const QImage image = open_and_grab(QString(EXAMPLES_DIR) + "/week-journal.ini", "viewer-screenshot.png");
    EXPECT_EQ(Form1->Chart1->Series1.count(), 27u);
    expect_journal_drawn(image);
}

// The status file of an example edited: each pair of texts replaced in turn.
std::string status_with(std::initializer_list<std::pair<const char*, const char*>> edits,
                        const char* example_file = STATUS_EXAMPLE)
{
    // Reads the whole example, passes it through without_limits, then applies the edits in order.
    // Only the first occurrence of each text is replaced, and a later edit sees the text left by
    // the earlier ones.
    std::ifstream example(example_file, std::ios::binary);
    std::string text = without_limits({std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()});
    for (const auto& [from, to] : edits) {
        const std::size_t at = text.find(from);
        // An edit whose text is not found fails the test, names that text and is skipped, so the
        // remaining edits still run.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, std::string_view(from).size(), to);
    }
    return text;
}

// A journal whose Drive in force began at minute 10599 after a long rest: at the status file's
// minute, 10886, it has lasted 4:47, 17 minutes past the break's limit.
constexpr const char* overdue_journal = "[settings]\r\nprofile_name=noname\r\n"
                                        "[info0]\r\nstart_time=10599\r\ntype=1\r\n"
                                        "[info1]\r\nstart_time=9000\r\ntype=0\r\n";

std::string overdue_status()
{
    // The start minute and the elapsed minutes change together (10882 + 4 = 10599 + 287 = 10886),
    // so the status file's current minute stays the same. The break budget goes to -17 because 287
    // - 270 = 17.
    return status_with({{"\"activity_start_minute\": 10882", "\"activity_start_minute\": 10599"},
                        {"\"activity_minutes\": 4", "\"activity_minutes\": 287"},
                        {"\"violations\": []", "\"violations\": [\"break\"]"},
                        {"\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": -17"},
                        {"\"driving_since_break_minutes\": 4", "\"driving_since_break_minutes\": 287"}});
}

bool near_colour(const QColor& pixel, ChartColour colour)
{
    // Each channel must lie within 39 of the colour's. A pixel of (200, 180, 190) is near (192,
    // 192, 192), with differences of 8, 12 and 2.
    return std::abs(pixel.red() - red_of(colour)) < 40 && std::abs(pixel.green() - green_of(colour)) < 40 &&
           std::abs(pixel.blue() - blue_of(colour)) < 40;
}

int pixels_of(const QImage& image, const QRect& area, ChartColour colour)
{
    // Uses the same clipping as dark_pixels, so parts of the area off the image are not counted.
    int count = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) count += near_colour(image.pixelColor(x, y), colour);
    }
    return count;
}

QRect to_qrect(const PixelRect& box)
{
    // Used for the tachograph window, whose layout boxes are compared with Form3's own rectangle
    // and grab without any offset, unlike the chart boxes that go through in_window.
    return QRect(box.left, box.top, box.width(), box.height());
}

// The tachograph window at its default size in four states and two of the US rules, each saved as a
// screenshot: every text whole, as wide as its font measures it within the space it is drawn in,
// inside the window.
TEST_F(ViewerScreenshotTest, TachographTextsAreNeverCut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The status file lies in the same folder as the journal, where the opened session looks for
    // it. It is rewritten for each state below.
    const std::filesystem::path status =
        std::filesystem::path(QFile::encodeName(folder.path()).constData()) / "hourwatch_status.json";
    QFile journal(folder.filePath("hourwatch.ini"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(overdue_journal);
    journal.close();
    choice_ = journal.fileName();
    // The journal is opened once, before the loop; only the status file changes from state to
    // state.
    Form1->Open1Click();

    // Each state pairs a status text with the light and alert the view must reach before the grab.
    // The last two start from the US example file instead of the default one.
    const struct {
        std::string text;
        TachographLight light;
        const char* alert;
        const char* screenshot;
    } states[] = {
        {status_with({}), TachographLight::green, "", "tachograph-normal.png"},
        {status_with({{"\"warning_stage\": \"none\"", "\"warning_stage\": \"first\""},
                      {"\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": 25"}}),
         TachographLight::amber, "Break in 0:25", "tachograph-amber.png"},
        {overdue_status(), TachographLight::red, "Break overdue by 0:17", "tachograph-red.png"},
        {status_with({{"\"activity\": \"drive\"", "\"activity\": \"rest\""}}), TachographLight::green, "",
         "tachograph-resting.png"},
        // The US rules' clocks, one of them passed, and while resting the rests to take.
        {status_with({{"\"violations\": []", "\"violations\": [\"us_shift\"]"},
                      {"\"shift_left_minutes\": 831", "\"shift_left_minutes\": -17"}},
                     US_STATUS_EXAMPLE),
         TachographLight::red, "14-hour shift overdue by 0:17", "tachograph-us-red.png"},
        {status_with({{"\"activity\": \"drive\"", "\"activity\": \"rest\""},
                      {"\"break_rest_left_minutes\": 30", "\"break_rest_left_minutes\": 21"}},
                     US_STATUS_EXAMPLE),
         TachographLight::green, "", "tachograph-us-resting.png"},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.screenshot);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the window is shown.
        std::ofstream(status, std::ios::binary) << state.text;
        Form1->Tachograph1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
        // Waits up to 3000 ms for the view to reflect the new status file, then 300 ms more so
        // that it is painted before the grab.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Form3->view().light == state.light && Form3->view().alert == state.alert; }, 3000));
        QTest::qWait(300);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(Form3->winId()).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QString(SCREENSHOT_DIR) + "/" + state.screenshot));

        EXPECT_EQ(Form3->width(), 520);  // the default width; the height only ever grows to fit
        EXPECT_GE(Form3->height(), 560);
        const TachographLayout layout = Form3->layout();
        // The layout's own height must fit inside the window, which may have grown beyond 560.
        EXPECT_LE(layout.height, Form3->height());
        for (const TachographText& text : layout.texts) {
            SCOPED_TRACE(text.text);
            // Each text is measured in the font it is drawn with, and must fit its box. The box
            // must also lie inside the window.
            const int measured =
                QFontMetrics(Form3->font_of(text.font)).horizontalAdvance(QString::fromStdString(text.text));
            EXPECT_LE(measured, text.box.width());
            EXPECT_TRUE(Form3->rect().contains(to_qrect(text.box))) << text.box.left << "," << text.box.top;
            // Dark, red, amber and grey pixels are added together, so coloured texts also count as
            // painted; more than 3 are needed.
            EXPECT_GT(dark_pixels(image, to_qrect(text.box)) +
                          pixels_of(image, to_qrect(text.box), light_colour(TachographLight::red)) +
                          pixels_of(image, to_qrect(text.box), light_colour(TachographLight::amber)) +
                          pixels_of(image, to_qrect(text.box), colour_grey),
                      3);  // painted
        }
        // Every figure of the view is on screen.
        std::string shown;
        // All texts are joined with spaces. For each line of the view, the label's first word must
        // appear among them. A label with no space is searched whole, because substr up to npos
        // takes the rest of the string.
        for (const TachographText& text : layout.texts) shown += text.text + " ";
        for (const TachographLine& line : Form3->view().lines) {
            EXPECT_NE(shown.find(line.label.substr(0, line.label.find(' '))), std::string::npos) << line.label;
        }
        const ChartColour expected = light_colour(state.light);
        // The pixel at the centre of the light box must be within 39 per channel of the state's
        // light colour.
        EXPECT_TRUE(near_colour(image.pixelColor(Form3->light_box().center()), expected));
        // Both red states are 17 minutes past their limit (break -17 and shift -17), so one prefix
        // serves both.
        if (state.light == TachographLight::red) {
            // The limit passed says by how much, in red.
            const auto overdue = std::find_if(layout.texts.begin(), layout.texts.end(), [](const TachographText& t) {
                return t.text.starts_with("overdue by 0:17");
            });
            ASSERT_NE(overdue, layout.texts.end());
            EXPECT_EQ(overdue->tone, TachographTone::passed);
            EXPECT_GT(pixels_of(image, to_qrect(overdue->box), light_colour(TachographLight::red)), 20);
        }
    }
    EXPECT_TRUE(Form1->isVisible());  // the chart's window stays up beside it
}

// The chart of a journal whose Drive in force, drawn to the game's minute, broke the break's limit:
// the day's line, the time axis, the legend, the entry in force and the mark where the infringement
// begins, each where the layout puts it, and every text whole.
TEST_F(ViewerScreenshotTest, ChartAxisLegendAndMarks)
{
    // The status file is written and closed before the journal is opened, so the session finds it
    // beside the journal.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ofstream(std::filesystem::path(QFile::encodeName(folder.path()).constData()) / "hourwatch_status.json",
                  std::ios::binary)
        << overdue_status();
    QFile journal(folder.filePath("hourwatch.ini"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(overdue_journal);
    journal.close();
    const QImage image = open_and_grab(journal.fileName(), "viewer-axis-marks.png");
    const ChartOverlay& overlay = Form1->Chart1->Overlay1;
    // The mark falls 270 minutes into the Drive that began at 10599, that is at minute 10869, and
    // is named Break.
    EXPECT_EQ(overlay.marks, (std::vector<InfringementMark>{{10599 + 270, "Break"}}));
    EXPECT_TRUE(overlay.entry_in_force);

    const ChartLayout layout = Form1->Chart1->chart().layout();
    ASSERT_EQ(layout.day_lines.size(), 1u);  // monday 00:00 of week 1, minute 10080
    EXPECT_TRUE(
        near_colour(image.pixelColor(in_window(layout.day_lines[0].box).center()), TimelineChart::day_line_colour));
    ASSERT_TRUE(layout.entry_in_force);
    EXPECT_TRUE(near_colour(image.pixelColor(in_window(layout.entry_in_force->box).center()),
                            TimelineChart::entry_in_force_colour));
    // Among the marks, the one whose top matches the bar row's top is taken as the line through
    // the bar.
    const auto mark_line = std::find_if(layout.marks.begin(), layout.marks.end(),
                                        [&](const ChartFill& f) { return f.box.top == layout.bar_row.top; });
    ASSERT_NE(mark_line, layout.marks.end());
    EXPECT_TRUE(near_colour(image.pixelColor(in_window(mark_line->box).center()), TimelineChart::mark_colour));
    // The triangle is looked for in a small region just above the bar row, around the mark line's
    // left edge.
    EXPECT_GT(pixels_of(image,
                        in_window({mark_line->box.left - 6, layout.bar_row.top - 7, mark_line->box.left + 7,
                                   layout.bar_row.top}),
                        TimelineChart::mark_colour),
              20);  // its triangle

    // Axis and legend texts are measured in the chart's font. Each must fit its box, lie
    // horizontally within the plot, and show more than 3 dark pixels.
    const QFontMetrics metrics(Form1->Chart1->font());
    ASSERT_EQ(layout.legend.names.size(), 4u);
    ASSERT_FALSE(layout.axis_texts.empty());
    for (const std::vector<ChartText>* texts : {&layout.axis_texts, &layout.legend.names}) {
        for (const ChartText& text : *texts) {
            SCOPED_TRACE(text.text);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text.text)), text.box.width());
            EXPECT_GE(text.box.left, layout.plot.left);
            EXPECT_LE(text.box.right, layout.plot.right);
            EXPECT_GT(dark_pixels(image, in_window(text.box)), 3);
        }
    }
}

}  // namespace

}  // namespace orvane
