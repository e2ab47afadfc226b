// The journal chart builder, fed settings-file text: every bar spans its own entry's time.
#include "journal_bars.h"
#include "viewer_ini.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {

namespace {

// One journal section as the plugin writes it (values given as text, so that a case can hold
// odd ones).
std::string entry(int slot, const std::string& start, const std::string& type)
{
    // Values are passed as raw text, so a case can feed quoted, padded, non-numeric or
    // out-of-range values.
    return "[info" + std::to_string(slot) + "]\r\nstart_time=" + start + "\r\ntype=" + type + "\r\n";
}

std::string settings()
{
    // Cases without this section give the same bars as with it, so the builder does not need it.
    return "[settings]\r\nprofile_name=noname\r\nwarning_time1=60\r\n";
}

// The expected bars are listed oldest first, the order in which build_journal_bars returns them.
struct BarCase {
    const char* what;
    std::string file;
    std::vector<JournalBar> bars;
};

// A bar's length is the next newer valid start minus its own start; its label gives the start's
// weekday and hh:mm, then the length in h:mm; type 1 paints silver and anything else black. For
// example, info3 starts at 9000: 9000 = 6·1440 + 360, so "su 06:00", and it reaches info2 at
// 10100, giving 1100 minutes = 18:20. Starts of 0, negative, non-integer or outside 32 bits are
// gaps, so the older entry reaches past them. Hours are not wrapped, so 8640 minutes reads 144:00.
TEST(JournalBarsTest, BarsOfJournals)
{
    const ChartColour silver = colour_silver;
    const ChartColour black = colour_black;
    const BarCase cases[] = {
        {"four entries: each bar from its own start to the next newer one; info0 gets none",
         settings() + entry(0, "10565", "0") + entry(1, "10300", "1") + entry(2, "10100", "0") + entry(3, "9000", "1"),
         {{1100, "su 06:00 (18:20)", silver}, {200, "mo 00:20 (03:20)", black}, {265, "mo 03:40 (04:25)", silver}}},
        {"info2 missing: info3 reaches to info1",
         settings() + entry(0, "10565", "0") + entry(1, "10300", "1") + entry(3, "9000", "1"),
         {{1300, "su 06:00 (21:40)", silver}, {265, "mo 03:40 (04:25)", silver}}},
        {"start 0 and negative starts are gaps",
         entry(0, "10565", "0") + entry(1, "10300", "1") + entry(2, "0", "0") + entry(3, "-20", "0") +
             entry(4, "9000", "1"),
         {{1300, "su 06:00 (21:40)", silver}, {265, "mo 03:40 (04:25)", silver}}},
        {"only info0", entry(0, "10565", "1"), {}},
        {"info0 missing: the newest entry has no end and is not drawn",
         entry(1, "10300", "1") + entry(2, "10100", "0"),
         {{200, "mo 00:20 (03:20)", black}}},
        {"weekday and hour wrap: 1430, 1440, 10080",
         entry(0, "10140", "0") + entry(1, "10080", "1") + entry(2, "1440", "0") + entry(3, "1430", "1"),
         {{10, "mo 23:50 (00:10)", silver}, {8640, "tu 00:00 (144:00)", black}, {60, "mo 00:00 (01:00)", silver}}},
        {"durations of 59 and 6000 minutes",
         entry(0, "7059", "0") + entry(1, "1059", "1") + entry(2, "1000", "0"),
         {{59, "mo 16:40 (00:59)", black}, {6000, "mo 17:39 (100:00)", silver}}},
        {"type 2, a missing type and a type that is not a whole number paint black",
         entry(0, "500", "0") + entry(1, "400", "2") + "[info2]\r\nstart_time=300\r\n" + entry(3, "200", "1.0") +
             entry(4, "100", "\"1\""),
         {{100, "mo 01:40 (01:40)", silver},
          {100, "mo 03:20 (01:40)", black},
          {100, "mo 05:00 (01:40)", black},
          {100, "mo 06:40 (01:40)", black}}},
        {"starts out of order: a span that is not positive is not drawn, older ones reach the nearest newer start",
         entry(0, "1000", "0") + entry(1, "2000", "1") + entry(2, "500", "0") + entry(3, "500", "1"),
         {{1500, "mo 08:20 (25:00)", black}}},
        {"quoted and padded values read; values that are not whole numbers are gaps",
         entry(0, "\"10565\"", "0") + entry(1, " '10300' ", "1") + entry(2, "10100abc", "0") + entry(3, "9000", "1") +
             entry(4, "0x10", "1") + entry(5, "8e3", "1"),
         {{1300, "su 06:00 (21:40)", silver}, {265, "mo 03:40 (04:25)", silver}}},
        {"whole numbers outside 32 bits are gaps",
         entry(0, "2147483647", "0") + entry(1, "2147483648", "1") + entry(2, "2147483000", "1"),
         {{647, "su 15:20 (10:47)", silver}}},
        {"sections past info499 are not read",
         entry(0, "200", "0") + entry(499, "100", "1") + entry(500, "50", "1"),
         {{100, "mo 01:40 (01:40)", silver}}},
        {"a file that is not a journal", "This is not an INI file.\r\n[settings]\r\nstart_time=100\r\ntype=1\r\n", {}},
        {"an empty file", "", {}},
    };
    // SCOPED_TRACE names the case in any failure inside this iteration, and the second trace adds
    // the bar index.
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<JournalBar> bars = build_journal_bars(ViewerIni::from_text(c.file));
        ASSERT_EQ(bars.size(), c.bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(bars[i].length, c.bars[i].length);
            EXPECT_EQ(bars[i].label, c.bars[i].label);
            EXPECT_EQ(bars[i].colour, c.bars[i].colour);
        }
    }
}

// All slots are filled, 30 minutes apart; info0 has no newer start, so it gets no bar and 499
// remain.
TEST(JournalBarsTest, FullJournalGivesOneBarPerOlderEntry)
{
    std::string file = settings();
    for (int slot = 0; slot < journal_section_count; ++slot) {
        file += entry(slot, std::to_string(100000 - 30 * slot), std::to_string(slot % 2));
    }
    const std::vector<JournalBar> bars = build_journal_bars(ViewerIni::from_text(file));
    ASSERT_EQ(bars.size(), 499u);
    // info499 starts at 100000 − 14970 = 85030; 85030 mod 10080 = 4390 = 3·1440 + 70, so "th
    // 01:10". Slot 499 is odd, so type 1 and silver.
    EXPECT_EQ(bars.front().label, "th 01:10 (00:30)");  // info499, the oldest, first
    EXPECT_EQ(bars.front().colour, colour_silver);
    // info1 starts at 99970; 99970 − 9·10080 = 9250 = 6·1440 + 610, so "su 10:10".
    EXPECT_EQ(bars.back().label, "su 10:10 (00:30)");  // info1
    EXPECT_EQ(bars.back().colour, colour_silver);
}

// A file that cannot be opened gives an empty list, not an error.
TEST(JournalBarsTest, MissingFileGivesNoBars)
{
    EXPECT_TRUE(build_journal_bars(ViewerIni::open("/nonexistent/folder/hourwatch.ini")).empty());
}

}  // namespace

namespace {

// entry_in_force_bar draws info0 from its start up to now. There is no bar when now is at or
// before the start, when the start is 0, or when info1's start is not older.
TEST(JournalBarsTest, EntryInForceReachesTheMinuteNow)
{
    // A length of 0 marks a case where no bar is expected; the label and colour are not checked
    // then.
    const struct {
        const char* name;
        const char* file;
        std::int32_t now;
        double length;  // 0: no bar
        const char* label;
        ChartColour colour;
    } cases[] = {
        {"driving", "[info0]\nstart_time=10565\ntype=1\n[info1]\nstart_time=10300\n", 10585, 20, "mo 08:05 (00:20)",
         colour_silver},
        {"resting", "[info0]\nstart_time=10565\ntype=0\n[info1]\nstart_time=10300\n", 10566, 1, "mo 08:05 (00:01)",
         colour_black},
        {"the only entry", "[info0]\nstart_time=10565\ntype=1\n", 10600, 35, "mo 08:05 (00:35)", colour_silver},
        {"now at its start", "[info0]\nstart_time=10565\ntype=1\n", 10565, 0, "", 0},
        {"now before it (a rewound clock)", "[info0]\nstart_time=10565\ntype=1\n", 10500, 0, "", 0},
        {"an empty journal", "[info0]\nstart_time=0\ntype=1\n", 10500, 0, "", 0},
        {"info1 after it", "[info0]\nstart_time=10565\ntype=1\n[info1]\nstart_time=10565\n", 10600, 0, "", 0},
        {"the longest span", "[info0]\nstart_time=1\ntype=1\n", 2147483647, 2147483646, "mo 00:01 (35791394:06)",
         colour_silver},
    };
    // In the last case, now − start is 2147483647 − 1 = 2147483646 minutes = 35791394 hours and 6
    // minutes, with no overflow and no wrapping of hours.
    for (const auto& c : cases) {
        const std::optional<JournalBar> bar = entry_in_force_bar(ViewerIni::from_text(c.file), c.now);
        ASSERT_EQ(bar.has_value(), c.length > 0) << c.name;
        if (bar) {
            EXPECT_EQ(bar->length, c.length) << c.name;
            EXPECT_EQ(bar->label, c.label) << c.name;
            EXPECT_EQ(bar->colour, c.colour) << c.name;
        }
    }
}

}  // namespace

}  // namespace orvane
