// The tachograph window's texts while a limit is passed, with the journal beside the status file and
// without it: how long ago the limit ran out, which the record tells from the journal (its walk is
// held to its definition in tests/record/limit_overdue_test.cpp).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tachograph_view.h"

namespace orvane {

namespace {

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string edited(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string value_of(const TachographView& view, const std::string& label)
{
    for (const TachographLine& line : view.lines) {
        if (line.label == label) return line.value;
    }
    return "(no line " + label + ")";
}

// The status file of minute 10886 (mo 13:26) 4:47 into a Drive, the break's limit passed: the file
// stops its figures at 4:30; the journal beside it tells the rest.
TEST(LimitOverdueTest, TheWindowSaysHowLongAgoFromTheJournal)
{
    std::string status = read_text(STATUS_EXAMPLE);
    status = edited(status, "\"activity_start_minute\": 10882", "\"activity_start_minute\": 10599");
    status = edited(status, "\"activity_minutes\": 4", "\"activity_minutes\": 287");
    status = edited(status, "\"violations\": []", "\"violations\": [\"break\"]");
    status = edited(status, "\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": 0");
    status = edited(status, "\"driving_since_break_minutes\": 4", "\"driving_since_break_minutes\": 270");
    const StatusFileLook look{StatusFileLook::Found::present, status, std::chrono::seconds{1}, status.size()};

    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "limit_overdue_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path journal = folder / "hourwatch.ini";
    std::ofstream(journal, std::ios::binary) << "[info0]\r\nstart_time=10599\r\ntype=1\r\n"
                                                "[info1]\r\nstart_time=9000\r\ntype=0\r\n";

    const TachographView view = make_tachograph_view(look, journal);
    EXPECT_EQ(view.headline, "Driving since mo 08:39 (4:47)");
    EXPECT_EQ(view.alert, "Break overdue by 0:17");
    EXPECT_EQ(value_of(view, "Driving since break"), "4:47");  // as the headline's Drive says
    EXPECT_EQ(value_of(view, "Break"), "overdue by 0:17");
    EXPECT_EQ(value_of(view, "Daily rest must begin in"), "5:21 (mo 18:47)");

    // A journal that is not the one the status was written from (here: its Drive began later), or
    // none: the limit is overdue, by an unknown time; the Drive in force counts whole.
    std::ofstream(journal, std::ios::binary) << "[info0]\r\nstart_time=10700\r\ntype=1\r\n"
                                                "[info1]\r\nstart_time=9000\r\ntype=0\r\n";
    for (const std::filesystem::path& other : {journal, folder / "missing.ini", std::filesystem::path()}) {
        const TachographView unknown = make_tachograph_view(look, other);
        EXPECT_EQ(unknown.alert, "Break overdue") << other;
        EXPECT_EQ(value_of(unknown, "Break"), "overdue") << other;
        EXPECT_EQ(value_of(unknown, "Driving since break"), "4:47") << other;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

}  // namespace orvane
