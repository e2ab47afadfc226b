// The open journal followed on disk: what reloads the chart and what does not, the view kept over a
// reload, and the entry in force drawn while the status file beside the journal is fresh.
#include "journal_follower.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "example_journal.h"

namespace orvane {

namespace {

namespace fs = std::filesystem;

class JournalFollowerTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Writes a file of the folder, last changed age ago.
    fs::path write(const char* name, const std::string& text, std::chrono::seconds age = {})
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        fs::last_write_time(path, fs::file_time_type::clock::now() - age);
        return path;
    }

    // The example journal with a newer entry in force from minute 10600: the one before it, from
    // 10565, becomes a fourth bar.
    static constexpr const char* grown_journal = "[settings]\r\nprofile_name=noname\r\n"
                                                 "[info0]\r\nstart_time=10600\r\ntype=1\r\n"
                                                 "[info1]\r\nstart_time=10565\r\ntype=0\r\n"
                                                 "[info2]\r\nstart_time=10300\r\ntype=1\r\n"
                                                 "[info3]\r\nstart_time=10100\r\ntype=0\r\n"
                                                 "[info4]\r\nstart_time=9000\r\ntype=1\r\n";

    // One folder per test: the tests of a run may run at once.
    const fs::path folder_ =
        fs::path(testing::TempDir()) /
        ("journal_follower_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    TimelineSeries series_;
    ChartOverlay overlay_;
    TimelineChart chart_{series_, overlay_};
    JournalFollower follower_;
};

TEST_F(JournalFollowerTest, AReplacedJournalReloadsKeepingTheViewAndNothingElseDoes)
{
    const fs::path journal = write("hourwatch.ini", example_journal);
    follower_.open(journal, series_, overlay_);
    ASSERT_EQ(series_.count(), 3u);
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));  // unchanged

    chart_.zoom_percent(200);
    const ViewRange zoomed = chart_.view();
    write("hourwatch.ini", grown_journal);
    EXPECT_TRUE(follower_.follow(series_, overlay_, chart_));
    EXPECT_EQ(series_.count(), 4u);
    EXPECT_EQ(chart_.view(), zoomed);  // a view in the middle stays where it was
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));

    // Another file of the folder, also a status file that is not valid, and the journal gone: the
    // last chart stays.
    write("other.ini", example_journal);
    write("hourwatch_status.json", "{}");
    fs::remove(journal);
    const std::uint64_t revision = series_.revision();
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));
    EXPECT_EQ(series_.revision(), revision);
    EXPECT_EQ(follower_.journal_file(), journal);
}

TEST_F(JournalFollowerTest, ANameThatIsNotThereGivesAnEmptyChartUntilTheFileComes)
{
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));  // nothing opened
    EXPECT_EQ(follower_.journal_file(), std::nullopt);

    series_.Add(100, "from before", colour_black);
    follower_.open(folder_ / "hourwatch.ini", series_, overlay_);
    EXPECT_EQ(series_.count(), 0u);
    EXPECT_TRUE(overlay_.journal_open);  // the empty chart says the file holds nothing yet
    EXPECT_EQ(overlay_.first_minute, std::nullopt);
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));

    write("hourwatch.ini", example_journal);
    EXPECT_TRUE(follower_.follow(series_, overlay_, chart_));
    EXPECT_EQ(series_.count(), 3u);
    EXPECT_DOUBLE_EQ(series_.total(), example_total);
}

TEST_F(JournalFollowerTest, TheEntryInForceIsDrawnToTheMinuteOfAFreshStatusFile)
{
    std::ifstream status_example(STATUS_EXAMPLE, std::ios::binary);
    const std::string status{std::istreambuf_iterator<char>(status_example), std::istreambuf_iterator<char>()};
    const fs::path status_file = write("hourwatch_status.json", status);  // its minute: 10886
    follower_.open(write("hourwatch.ini", example_journal), series_, overlay_);
    ASSERT_EQ(series_.count(), 4u);
    EXPECT_EQ(series_.points().back().label, "mo 08:05 (05:21)");
    EXPECT_TRUE(overlay_.entry_in_force);
    EXPECT_EQ(overlay_.first_minute, 9000);  // the oldest bar's start: the time axis begins there
    EXPECT_DOUBLE_EQ(series_.total(), example_total + 10886 - 10565);
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));

    // Not rewritten for longer than the game takes: the chart from the journal alone.
    fs::last_write_time(status_file, fs::file_time_type::clock::now() - std::chrono::minutes{1});
    EXPECT_TRUE(follower_.follow(series_, overlay_, chart_));
    EXPECT_EQ(series_.count(), 3u);
    EXPECT_DOUBLE_EQ(series_.total(), example_total);
    EXPECT_FALSE(overlay_.entry_in_force);
    EXPECT_FALSE(follower_.follow(series_, overlay_, chart_));
}

}  // namespace

}  // namespace orvane
