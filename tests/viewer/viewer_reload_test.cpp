// The chart follows its file: the plugin replaces the open journal while the viewer runs, and the
// chart reloads by itself, keeping its zoom and the newest entry in view.
#include "uMain.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTest>

#include "viewer_window_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace orvane {

namespace {

// A journal of the given entries, the one in force first, as the plugin writes it.
QByteArray journal(const std::vector<std::pair<int, int>>& entries)
{
    std::string text = "[settings]\r\nprofile_name=noname\r\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        text += "[info" + std::to_string(i) + "]\r\nstart_time=" + std::to_string(entries[i].first) +
                "\r\ntype=" + std::to_string(entries[i].second) + "\r\n";
    }
    return QByteArray::fromStdString(text);
}

class ViewerReloadTest : public ViewerWindowTest {
protected:
    // The plugin's save: a new file renamed over the old one.
    void replace(const QByteArray& text)
    {
        const QString temporary = write_file("hourwatch.ini.tmp", text);
        std::filesystem::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path_).constData());
    }

    bool reloads_to(std::size_t bars)
    {
        return QTest::qWaitFor([bars] { return Form1->Chart1->Series1.count() == bars; }, 1000);
    }

    QString path_;
};

TEST_F(ViewerReloadTest, AReplacedJournalReloadsWithinASecondKeepingTheZoom)
{
    std::vector<std::pair<int, int>> entries = {{10565, 0}, {10300, 1}, {10100, 0}, {9000, 1}};
    path_ = write_file("hourwatch.ini", journal(entries));
    open(path_);
    show_active();
    ASSERT_EQ(Form1->Chart1->Series1.count(), 3u);

    // Zoomed in about the middle: the same minutes stay in view.
    wheel(120);
    wheel(120);
    const ViewRange middle = view();
    entries.insert(entries.begin(), {10600, 1});
    replace(journal(entries));
    ASSERT_TRUE(reloads_to(4));
    EXPECT_DOUBLE_EQ(view().minimum, middle.minimum);
    EXPECT_DOUBLE_EQ(view().maximum, middle.maximum);

    // Dragged to the newest entry: it stays in view as the journal grows, the zoom the same.
    mouse(QEvent::MouseButtonPress, 600, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, 0, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, 0, Qt::LeftButton, Qt::NoButton);
    const double total = Form1->Chart1->Series1.total();
    ASSERT_DOUBLE_EQ(view().maximum, total);
    const double width = view().width();
    entries.insert(entries.begin(), {10700, 0});
    replace(journal(entries));
    ASSERT_TRUE(reloads_to(5));
    EXPECT_DOUBLE_EQ(view().width(), width);
    EXPECT_DOUBLE_EQ(view().maximum, Form1->Chart1->Series1.total());
    EXPECT_DOUBLE_EQ(Form1->Chart1->Series1.total(), total + 100);

    // The watch survives each replace: a third one is seen too.
    entries.insert(entries.begin(), {10750, 1});
    replace(journal(entries));
    EXPECT_TRUE(reloads_to(6));
}

TEST_F(ViewerReloadTest, AJournalThatDisappearsKeepsTheLastChartAndOtherFilesReloadNothing)
{
    path_ = write_file("hourwatch.ini", journal({{10565, 0}, {10300, 1}, {10100, 0}, {9000, 1}}));
    open(path_);
    const std::uint64_t revision = Form1->Chart1->Series1.revision();

    // The status file beside it changes every game minute: the chart is not refilled.
    write_file("hourwatch_status.json", "{}");
    QTest::qWait(2 * TForm1::reload_delay_milliseconds + 300);
    EXPECT_EQ(Form1->Chart1->Series1.revision(), revision);

    QFile::remove(path_);
    QTest::qWait(2 * TForm1::reload_delay_milliseconds + 300);
    EXPECT_EQ(Form1->Chart1->Series1.revision(), revision);
    EXPECT_EQ(Form1->Chart1->Series1.count(), 3u);

    // And it is back: the chart follows again.
    write_file("hourwatch.ini", journal({{10600, 1}, {10565, 0}, {10300, 1}, {10100, 0}, {9000, 1}}));
    EXPECT_TRUE(reloads_to(4));

    // Another file opened: the first one's changes no longer count.
    const QString other = write_file("other.ini", journal({{10565, 0}, {10300, 1}}));
    open(other);
    ASSERT_EQ(Form1->Chart1->Series1.count(), 1u);
    replace(journal({{10700, 1}, {10600, 1}, {10565, 0}, {10300, 1}, {10100, 0}, {9000, 1}}));
    QTest::qWait(2 * TForm1::reload_delay_milliseconds + 300);
    EXPECT_EQ(Form1->Chart1->Series1.count(), 1u);
}

TEST_F(ViewerReloadTest, TheEntryInForceGrowsWithAFreshStatusFile)
{
    // The status file of a minute 20 minutes into the entry in force (10565), then 21.
    auto status = [](int minute) {
        const int start = 10565;
        const char* days[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
        char clock[16];
        std::snprintf(clock, sizeof clock, "%s %02d:%02d", days[(minute / 1440) % 7], (minute / 60) % 24, minute % 60);
        std::string text = R"({"format_version": 1, "paused": false, "minute": )" + std::to_string(minute) +
                           R"(, "clock": ")" + clock + R"(", "activity": "rest", "activity_start_minute": )" +
                           std::to_string(start) + R"(, "activity_minutes": )" + std::to_string(minute - start) +
                           R"(, "warning_stage": "none", "violations": [], "figures": {)";
        for (const char* name :
             {"break_time_left_minutes", "driving_since_break_minutes", "daily_rest_time_left_minutes",
              "daily_drive_time_minutes", "weekly_rest_time_left_minutes", "week_drive_time_minutes",
              "two_week_drive_time_minutes", "extended_days_left", "reduced_daily_rests_left",
              "reduced_weekly_rest_allowed", "pause_rest_left_minutes", "daily_rest_left_minutes",
              "weekly_rest_left_minutes"}) {
            text += std::string("\"") + name + "\": 0, ";
        }
        text += R"("pause_rest_end_clock": "mo 00:00", "daily_rest_end_clock": "mo 00:00", )"
                R"("weekly_rest_end_clock": "mo 00:00"}})";
        return QByteArray::fromStdString(text);
    };
    write_file("hourwatch_status.json", status(10585));
    path_ = write_file("hourwatch.ini", journal({{10565, 0}, {10300, 1}, {10100, 0}, {9000, 1}}));
    open(path_);
    ASSERT_EQ(Form1->Chart1->Series1.count(), 4u);
    EXPECT_EQ(Form1->Chart1->Series1.points().back().label, "mo 08:05 (00:20)");
    EXPECT_DOUBLE_EQ(Form1->Chart1->Series1.total(), 1565 + 20);

    write_file("hourwatch_status.json", status(10586));
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->Chart1->Series1.total() == 1565 + 21; }, 2500));

    // Not rewritten for longer than the game takes: the chart is drawn as from the journal alone.
    std::filesystem::last_write_time(QFile::encodeName(folder_.filePath("hourwatch_status.json")).constData(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes{1});
    EXPECT_TRUE(reloads_to(3) || QTest::qWaitFor([] { return Form1->Chart1->Series1.count() == 3; }, 1500));
    EXPECT_DOUBLE_EQ(Form1->Chart1->Series1.total(), 1565);
}

}  // namespace

}  // namespace orvane
