// The main window at start, headless: the file the command line names, else the journal opened
// last (remembered in the viewer's own settings, never in the plugin's file), else an empty chart
// that says what to open and where the file lives.
#include "uMain.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include "chart_overlay.h"
#include "example_journal.h"
#include "viewer_settings.h"
#include "viewer_window_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace orvane {

namespace {

std::string read_bytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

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

TEST_F(ViewerWindowTest, TheCommandLinesFileOpensAtStart)
{
    const QString named = write_file("named.ini", example_journal);
    Form1->open_at_start({to_path(named)});
    EXPECT_EQ(Form1->session().journal_file(), to_path(named));
    EXPECT_EQ(labels().size(), 3u);
    EXPECT_EQ(Form1->Chart1->Overlay1.first_minute, 9000);

    // A name that is not there yet opens as File/Open opens it: empty, followed.
    destroy_forms();
    create_forms();
    Form1->open_at_start({to_path(folder_.filePath("later.ini"))});
    EXPECT_EQ(Form1->session().journal_file(), to_path(folder_.filePath("later.ini")));
    EXPECT_TRUE(labels().empty());
}

TEST_F(ViewerWindowTest, TheLastJournalReopensAtStartWhileItIsThere)
{
    const QString journal = write_file("hourwatch.ini", example_journal);
    const std::string bytes = read_bytes(to_path(journal));
    open(journal);

    // The next start, with nothing on the command line.
    destroy_forms();
    create_forms();
    EXPECT_EQ(Form1->session().journal_file(), std::nullopt);
    Form1->open_at_start({});
    EXPECT_EQ(Form1->session().journal_file(), to_path(journal));
    EXPECT_EQ(labels().size(), 3u);

    // Remembered in the viewer's own file; the plugin's is read only.
    EXPECT_EQ(remembered_journal(settings_file()), to_path(journal));
    EXPECT_EQ(read_bytes(to_path(journal)), bytes);
    EXPECT_NE(read_bytes(settings_file()).find("hourwatch.ini"), std::string::npos);

    // The command line's file wins over it, and becomes the one remembered.
    const QString other = write_file("other.ini", "[info0]\r\nstart_time=500\r\n[info1]\r\nstart_time=100\r\n");
    destroy_forms();
    create_forms();
    Form1->open_at_start({to_path(other)});
    EXPECT_EQ(labels(), (std::vector<std::string>{"mo 01:40 (06:40)"}));
    EXPECT_EQ(remembered_journal(settings_file()), to_path(other));

    // Gone by the next start: an empty chart that says what to open.
    QFile::remove(other);
    destroy_forms();
    create_forms();
    Form1->open_at_start({});
    EXPECT_EQ(Form1->session().journal_file(), std::nullopt);
    show_active();
    EXPECT_FALSE(Form1->Chart1->chart().layout().hint.empty());
}

TEST_F(ViewerWindowTest, AnEmptyWindowSaysWhatToOpenAndWhereItLives)
{
    show_active();
    const ChartLayout layout = Form1->Chart1->chart().layout();
    std::vector<std::string> lines;
    for (const ChartText& line : layout.hint) lines.push_back(line.text);
    std::string all;
    for (const std::string& line : lines) all += line + " ";
    EXPECT_NE(all.find("File/Open"), std::string::npos) << all;
    EXPECT_NE(all.find("hourwatch.ini"), std::string::npos) << all;
    EXPECT_NE(all.find("plugins"), std::string::npos) << all;

    // Painted, each line whole in the chart's font inside the plotting area.
    QImage image(Form1->Chart1->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    Form1->Chart1->paint_chart(painter);
    painter.end();
    const QFontMetrics metrics(Form1->Chart1->font());
    for (const ChartText& line : layout.hint) {
        SCOPED_TRACE(line.text);
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(line.text)), line.box.width());
        EXPECT_GE(line.box.left, layout.plot.left);
        EXPECT_LE(line.box.right, layout.plot.right);
        EXPECT_GT(dark_pixels(image, QRect(line.box.left, line.box.top, line.box.width(), line.box.height())), 10);
    }

    // A journal open that holds nothing yet says so instead.
    open(write_file("hourwatch.ini", "[settings]\r\nprofile_name=noname\r\n"));
    const std::vector<ChartText> open_hint = Form1->Chart1->chart().layout().hint;
    ASSERT_FALSE(open_hint.empty());
    EXPECT_EQ(open_hint.front().text, empty_chart_hint(true).front());
}

}  // namespace

}  // namespace orvane
