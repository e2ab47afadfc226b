// The viewer's integer reading: a whole number or the default, nothing in between.
#include "viewer_ini.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string_view>

namespace orvane {

namespace {

TEST(ViewerIniTest, WholeNumbers)
{
    const struct {
        std::string_view text;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"12", 12},
        {"+5", 5},
        {"-7", -7},
        {"010", 10},
        {"-0", 0},
        {" 12\t", 12},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        // Outside 32 bits: not wrapped, not read.
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999", std::nullopt},
        // Not whole numbers, though the Windows integer read would take their first digits.
        {"12abc", std::nullopt},
        {"12.9", std::nullopt},
        {"7 8", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_whole_number(c.text), c.number);
    }
}

TEST(ViewerIniTest, ReadsThroughTheProfileLookup)
{
    const ViewerIni file = ViewerIni::from_text(
        "[Info1]\r\nSTART_TIME = \"42\" \r\ntype='-3'\r\nempty=\r\nword=abc\r\nstart_time=7\r\n[info1]\r\nextra=5\r\n");
    EXPECT_EQ(file.read_integer("info1", "start_time", 0), 42);  // case, blanks, quotes; the first key wins
    EXPECT_EQ(file.read_integer("info1", "type", 0), -3);
    EXPECT_EQ(file.read_integer("info1", "empty", 9), 9);
    EXPECT_EQ(file.read_integer("info1", "word", 9), 9);
    EXPECT_EQ(file.read_integer("info1", "extra", 9), 9);  // only the first of two sections is searched
    EXPECT_EQ(file.read_integer("info2", "start_time", 0), 0);
}

}  // namespace

}  // namespace orvane
