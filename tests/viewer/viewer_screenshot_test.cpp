// The real main window on an X server: opens journals, takes a screenshot into the build folder
// and looks at its pixels.
#include "timeline_widget.h"
#include "uAbout.h"
#include "uMain.h"
#include "uTachograph.h"

#include <QApplication>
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

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace orvane {

namespace {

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

class ViewerScreenshotTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb") {
            HOURWATCH_SKIP_WITHOUT_TOOL("needs an X server (run under xvfb-run); platform is " +
                                        QGuiApplication::platformName().toStdString());
        }
        Form1 = new TForm1();
        Form2 = new TForm2(Form1);
        Form3 = new TForm3(Form1);
        Form1->SetFileChooser([this](QFileDialog&) { return choice_; });
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    }

    void TearDown() override
    {
        delete Form1;
        Form1 = nullptr;
        Form2 = nullptr;
        Form3 = nullptr;
    }

    // Opens the file through File/Open, lets the window paint, and takes the screen's pixels.
    QImage open_and_grab(const QString& path, const QString& screenshot)
    {
        choice_ = path;
        Form1->Open1Click();
        QTest::qWait(300);
        QImage image = QGuiApplication::primaryScreen()->grabWindow(Form1->winId()).toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(QString(SCREENSHOT_DIR) + "/" + screenshot));
        return image;
    }

    // The chart's boxes, moved into the window's pixels.
    QRect in_window(const PixelRect& box) const
    {
        const QPoint origin = Form1->Chart1->mapTo(Form1, QPoint(0, 0));
        return QRect(box.left, box.top, box.width(), box.height()).translated(origin);
    }

    void expect_journal_drawn(const QImage& image)
    {
        const ChartLayout layout = Form1->Chart1->chart().layout();
        const ChartSegment* drive = nullptr;
        const ChartSegment* rest = nullptr;
        for (const ChartSegment& segment : layout.segments) {
            if (segment.colour == colour_silver && drive == nullptr) drive = &segment;
            if (segment.colour == colour_black && rest == nullptr) rest = &segment;
        }
        ASSERT_NE(drive, nullptr);
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(image.pixelColor(in_window(drive->box).center()), QColor(192, 192, 192));
        EXPECT_EQ(image.pixelColor(in_window(rest->box).center()), QColor(0, 0, 0));

        // "Drive" at the left, beside the row, on the silver panel.
        const QRect axis = in_window(layout.axis_label);
        EXPECT_LT(axis.right(), image.width() / 10);
        EXPECT_GT(dark_pixels(image, axis), 15);
        EXPECT_EQ(image.pixelColor(in_window(layout.panel).topLeft() + QPoint(2, 2)), QColor(192, 192, 192));

        // The first label stands upright above its segment.
        ASSERT_FALSE(layout.labels.empty());
        const QRect label = in_window(layout.labels.front().box).intersected(in_window(layout.plot));
        EXPECT_GT(label.height(), label.width());
        EXPECT_GT(dark_pixels(image, label), 40);
    }

    std::optional<QString> choice_;
};

TEST_F(ViewerScreenshotTest, ShortJournal)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath("example.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(example_journal);
    file.close();
    const QImage image = open_and_grab(file.fileName(), "viewer-screenshot-short.png");
    EXPECT_EQ(Form1->Chart1->Series1.count(), 3u);
    expect_journal_drawn(image);
}

TEST_F(ViewerScreenshotTest, WeekJournal)
{
    const QImage image = open_and_grab(QString(EXAMPLES_DIR) + "/week-journal.ini", "viewer-screenshot.png");
    EXPECT_EQ(Form1->Chart1->Series1.count(), 27u);
    expect_journal_drawn(image);
}

// The tachograph window beside the chart, within every limit and then past one.
TEST_F(ViewerScreenshotTest, TachographNormalAndRed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    std::ifstream example(STATUS_EXAMPLE, std::ios::binary);
    const std::string normal{std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()};
    std::string red = normal;
    const std::string none = "\"violations\": []";
    red.replace(red.find(none), none.size(), "\"violations\": [\"break\"]");
    const std::filesystem::path status =
        std::filesystem::path(QFile::encodeName(folder.path()).constData()) / "hourwatch_status.json";

    QFile journal(folder.filePath("hourwatch.ini"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(example_journal);
    journal.close();
    choice_ = journal.fileName();
    Form1->Open1Click();

    const struct {
        const std::string& text;
        TachographLight light;
        const char* screenshot;
    } states[] = {
        {normal, TachographLight::green, "tachograph-normal.png"},
        {red, TachographLight::red, "tachograph-red.png"},
    };
    for (const auto& state : states) {
        std::ofstream(status, std::ios::binary) << state.text;
        Form1->Tachograph1Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Form3->view().light == state.light; }, 3000));
        QTest::qWait(300);
        const QImage image = QGuiApplication::primaryScreen()->grabWindow(Form3->winId()).toImage();
        EXPECT_TRUE(image.save(QString(SCREENSHOT_DIR) + "/" + state.screenshot));
        const ChartColour expected = light_colour(state.light);
        EXPECT_EQ(image.pixelColor(Form3->light_box().center()),
                  QColor(red_of(expected), green_of(expected), blue_of(expected)))
            << state.screenshot;
        EXPECT_GT(dark_pixels(image, QRect(0, image.height() / 4, image.width(), image.height() / 2)), 500);
    }
    EXPECT_TRUE(Form1->isVisible());  // the chart's window stays up beside it
}

}  // namespace

}  // namespace orvane
