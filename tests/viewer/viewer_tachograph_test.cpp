// The tachograph window, headless: opened from View/Tachograph or Ctrl+T beside the chart, the
// status file it follows, and what it paints as the file changes, goes stale or disappears.
#include "uMain.h"
#include "uTachograph.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "example_journal.h"
#include "viewer_window_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

namespace {

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::string example_status = read_text(STATUS_EXAMPLE);

std::string with_warning(const char* stage)
{
    std::string text = example_status;
    const std::string from = "\"warning_stage\": \"none\"";
    text.replace(text.find(from), from.size(), std::string("\"warning_stage\": \"") + stage + "\"");
    return text;
}

class TachographWindowTest : public ViewerWindowTest {
protected:
    std::filesystem::path status_path() const
    {
        return std::filesystem::path(QFile::encodeName(folder_.path()).constData()) / "hourwatch_status.json";
    }

    // The plugin's way: a new file renamed over the old one.
    void write_status(const std::string& text)
    {
        const std::filesystem::path temporary = status_path().string() + ".tmp";
        std::ofstream(temporary, std::ios::binary) << text;
        std::filesystem::rename(temporary, status_path());
    }

    // The colour at the middle of the light, as painted.
    QColor light_pixel() const
    {
        const QImage image = Form3->grab().toImage();
        return image.pixelColor(Form3->light_box().center());
    }

    bool light_becomes(TachographLight light)
    {
        return QTest::qWaitFor([light] { return Form3->view().light == light; }, 3 * TForm3::refresh_milliseconds);
    }
};

QColor qcolor(TachographLight light)
{
    const ChartColour c = light_colour(light);
    return QColor(red_of(c), green_of(c), blue_of(c));
}

TEST_F(TachographWindowTest, CtrlTOpensItBesideTheChart)
{
    std::vector<QString> asked;
    std::optional<QString> answer = folder_.path();
    Form1->SetFolderChooser([&](QWidget*, const QString& start) {
        asked.push_back(start);
        return answer;
    });
    write_status(example_status);
    show_active();
    EXPECT_FALSE(Form3->isVisible());
    QTest::keyClick(Form1->windowHandle(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->windowTitle(), "Tachograph");
    EXPECT_TRUE(Form3->isWindow());
    EXPECT_FALSE(Form3->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // With no journal open it asked for the plugins folder, starting beside the program.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QCoreApplication::applicationDirPath());
    EXPECT_EQ(Form3->status_file(), status_path());
    EXPECT_EQ(Form3->view().light, TachographLight::green);

    // Once: choosing it again keeps the answer and the one window.
    answer = std::nullopt;
    Form1->findChild<QAction*>("Tachograph1")->trigger();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Form3->status_file(), status_path());
    EXPECT_EQ(Form1->findChildren<TForm3*>().size(), 1);

    // The chart stays in use: an Open while the window is up moves it to the journal's folder.
    QTemporaryDir other;
    const QString journal = other.filePath("hourwatch.ini");
    QFile(journal).open(QIODevice::WriteOnly);
    open(journal);
    EXPECT_EQ(Form3->status_file(),
              std::filesystem::path(QFile::encodeName(other.path()).constData()) / "hourwatch_status.json");
    EXPECT_EQ(Form3->view().state, "No status file: the game is not running with the plugin");
}

TEST_F(TachographWindowTest, AFolderNotGivenShowsNoData)
{
    int asked = 0;
    Form1->SetFolderChooser([&](QWidget*, const QString&) {
        ++asked;
        return std::optional<QString>();
    });
    Form1->Tachograph1Click();
    Form1->Tachograph1Click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(Form3->status_file().empty());
    EXPECT_EQ(Form3->view().headline, "No data");
    EXPECT_EQ(Form3->view().state, "No status file: the game is not running with the plugin");
}

TEST_F(TachographWindowTest, PaintsTheStatusFileAsItChanges)
{
    write_status(example_status);
    open(write_file("hourwatch.ini", example_journal));
    show_active();
    Form1->Tachograph1Click();
    ASSERT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->view().light, TachographLight::green);
    EXPECT_EQ(Form3->view().headline, "Driving since mo 13:22 (0:04)");
    EXPECT_EQ(light_pixel(), qcolor(TachographLight::green));

    const struct {
        std::string text;
        TachographLight light;
    } steps[] = {
        {with_warning("first"), TachographLight::amber},
        {with_warning("second"), TachographLight::red},
        {"{\"format_version\": 1", TachographLight::off},  // cut short
        {example_status, TachographLight::green},
    };
    for (const auto& step : steps) {
        write_status(step.text);
        EXPECT_TRUE(light_becomes(step.light)) << step.text.substr(0, 40);
        EXPECT_EQ(light_pixel(), qcolor(step.light)) << step.text.substr(0, 40);
    }
    EXPECT_TRUE(Form3->grab().toImage().save(QString(SCREENSHOT_DIR) + "/tachograph.png"));

    // Unchanged for longer than a game minute takes: the game is not running.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(status_path(), now - std::chrono::seconds{65});
    EXPECT_TRUE(light_becomes(TachographLight::off));
    // The age goes on counting while the test waits: only its start is fixed.
    EXPECT_TRUE(Form3->view().state.starts_with("Not updated for 6")) << Form3->view().state;
    EXPECT_TRUE(Form3->view().state.ends_with(" s: the game is not running or is paused")) << Form3->view().state;
    EXPECT_EQ(light_pixel(), qcolor(TachographLight::off));
    EXPECT_TRUE(Form3->view().lines.empty());  // old figures are not shown as current

    std::filesystem::remove(status_path());
    EXPECT_TRUE(QTest::qWaitFor([] { return Form3->view().state.starts_with("No status file"); },
                                3 * TForm3::refresh_milliseconds));
    EXPECT_EQ(Form3->view().state, "No status file: the game is not running with the plugin");

    // Closed, it stops looking.
    Form3->close();
    EXPECT_FALSE(Form3->Timer1->isActive());
}

// A status file of the US rules: the four clocks painted, and while resting the rest to take.
TEST_F(TachographWindowTest, PaintsTheUsClocks)
{
    std::string resting = read_text(US_STATUS_EXAMPLE);
    const std::string drive = "\"activity\": \"drive\"";
    resting.replace(resting.find(drive), drive.size(), "\"activity\": \"rest\"");
    write_status(resting);
    open(write_file("hourwatch.ini", example_journal));
    show_active();
    Form1->Tachograph1Click();
    ASSERT_TRUE(Form3->isVisible());
    EXPECT_EQ(Form3->view().headline, "Resting since tu 08:12 (0:09)");
    std::vector<std::string> labels;
    for (const TachographLine& line : Form3->view().lines) labels.push_back(line.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Time now", "If you rest on:", "30-minute break complete in",
                                                "10-hour reset complete in", "34-hour restart complete in",
                                                "Left as of now:", "30-minute break", "11-hour driving limit",
                                                "14-hour shift", "70-hour cycle"}));
    EXPECT_EQ(light_pixel(), qcolor(TachographLight::green));
    EXPECT_TRUE(Form3->grab().toImage().save(QString(SCREENSHOT_DIR) + "/tachograph-us.png"));
}

}  // namespace

}  // namespace orvane
