// The minute a report is made at: the status file read strictly, the default it gives (the last
// minute the game ran, or the newest entry's start), and --at's minutes, game clocks and day clocks.
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "rules/minute_evaluation.h"
#include "report_minute.h"
#include "scratch_directory.h"
#include "status_file.h"
#include "status_file_beside.h"

namespace hourwatch::report {

namespace {

// ---- The status file ----

// The text the plugin writes for minute t of a journal that drives from minute 10882.
std::string plugin_status_text(int32_t t)
{
    Journal journal{};
    journal[0] = {10882, activity_drive};
    journal[1] = {10000, activity_rest};
    StatusText text{};
    const MinuteEvaluation e = evaluate_minute(journal, t);
    format_status(StatusRecord{e, WarningStage::none, MinuteViolations{}, record::position_of(e, journal), false},
                  text);
    return {text.text, text.length};
}

TEST(ReportStatusFileTest, ReadsTheFileBesideTheSettingsFileUpTo64KiB)
{
    ScratchDirectory scratch(false);
    const std::string settings = (scratch.path() / "hourwatch.ini").string();
    const auto status_file = scratch.path() / "hourwatch_status.json";
    // Binary mode keeps the bytes written exactly as counted, so the padded sizes below land on
    // the limit and one byte past it.
    const auto write = [&](const std::string& text) { std::ofstream(status_file, std::ios::binary) << text; };
    const std::string text = plugin_status_text(10886);

    EXPECT_EQ(refusal_text(read_status_minute_beside(settings).why_not), "no hourwatch_status.json beside the file");

    // Trailing spaces after the JSON object bring the file to exactly max_status_file_size bytes,
    // and a file of that size is still read and parsed.
    write(text + std::string(max_status_file_size - text.size(), ' '));
    const StatusMinuteReading largest = read_status_minute_beside(settings);
    ASSERT_TRUE(largest.status) << refusal_text(largest.why_not);
    EXPECT_EQ(largest.status->minute, 10886);
    EXPECT_EQ(largest.status->activity_start_minute, 10882);

    // One byte more than the limit is refused on size alone, though the JSON inside is the same.
    write(text + std::string(max_status_file_size - text.size() + 1, ' '));
    EXPECT_EQ(refusal_text(read_status_minute_beside(settings).why_not), "hourwatch_status.json is larger than 64 KiB");

    std::filesystem::remove(status_file);
    // A directory of the same name is found but cannot be read as a file, which gives a refusal
    // other than the missing one.
    std::filesystem::create_directory(status_file);
    EXPECT_EQ(refusal_text(read_status_minute_beside(settings).why_not),
              "hourwatch_status.json is not a file that can be read");
}

// Every text begins with the file's name, so a refusal quoted later in a report's as_of_text names
// its source.
TEST(ReportStatusFileTest, EachRefusalNamesTheFileAndWhy)
{
    using enum StatusRefusal;
    const struct {
        StatusRefusal why_not;
        const char* text;
    } cases[] = {
        {unreadable, "hourwatch_status.json cannot be read"},
        {not_one_object, "hourwatch_status.json is not one JSON object"},
        {named_twice, "hourwatch_status.json names a figure twice"},
        {other_format, "hourwatch_status.json is not of format_version 1"},
        {no_minute, "hourwatch_status.json has no whole game minute in \"minute\""},
        {no_activity_start, "hourwatch_status.json has no whole game minute in \"activity_start_minute\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_text(c.why_not), c.text);
    }
}

// ---- The default minute ----

TEST(ReportMinuteTest, DefaultsToTheLastMinutePlayedWhenTheStatusFileSpeaksOfTheNewestEntry)
{
    const int32_t newest = 33000;  // the newest entry's start: tu 22:00 of week 3
    // Builds a reading that succeeded, with refusal none, so the cases below differ only in the
    // two minutes it holds.
    const auto status = [](int32_t minute, int32_t activity_start) {
        return StatusMinuteReading{StatusMinute{minute, activity_start}, StatusRefusal::none};
    };
    // The status minute is taken only when it is later than the newest entry's start and its
    // activity began at that same start; otherwise the default falls back to newest with a reason.
    // For example, 33135 is 135 minutes after tu 22:00, giving we 00:15. The stale minute 32700 is
    // 300 minutes before tu 22:00, giving tu 17:00.
    const struct {
        const char* name;
        StatusMinuteReading status;
        int32_t minute;
        AsOf as_of;
        const char* text;
    } cases[] = {
        {"later", status(33135, newest), 33135, AsOf::last_minute_played,
         "the last minute the game ran, we 00:15 (from hourwatch_status.json)"},
        {"no_file",
         {std::nullopt, StatusRefusal::missing},
         newest,
         AsOf::newest_entry,
         "the start of the newest entry: no hourwatch_status.json beside the file"},
        {"invalid", parse_status_minute("{"), newest, AsOf::newest_entry,
         "the start of the newest entry: hourwatch_status.json is not one JSON object"},
        {"same_minute", status(newest, newest), newest, AsOf::newest_entry,
         "the start of the newest entry: hourwatch_status.json names no later minute (tu 22:00)"},
        {"stale", status(newest - 300, newest - 400), newest, AsOf::newest_entry,
         "the start of the newest entry: hourwatch_status.json names no later minute (tu 17:00)"},
        {"another_entry_in_force", status(33135, 33100), newest, AsOf::newest_entry,
         "the start of the newest entry: hourwatch_status.json has another activity in force (since minute "
         "33100)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal text, or the clock of the status minute, is carried into as_of_text, as the
        // expected texts show.
        const ReportMinute minute = default_report_minute(newest, c.status);
        EXPECT_EQ(minute.minute, c.minute);
        EXPECT_EQ(minute.as_of, c.as_of);
        EXPECT_EQ(minute.as_of_text, c.text);
    }
}

// ---- --at ----

TEST(AtArgumentTest, TakesMinutesGameClocksAndDayClocks)
{
    constexpr int32_t week = 10080;
    constexpr int32_t day = 1440;
    const struct {
        const char* text;
        bool day_clock;
        // Weekdays count from mo as day 0, so fr 16:25 is 4 * 1440 + 985.
        int32_t minute;  // the game minute, or of a day clock the minute of the week
    } cases[] = {
        {"36985", false, 36985},
        {"+12", false, 12},
        {"-2147483648", false, std::numeric_limits<int32_t>::min()},
        {"3:we:01:46", false, 3 * week + 2 * day + 106},
        {"0:mo:00:00", false, 0},
        {"3:WE:1:46", false, 3 * week + 2 * day + 106},
        {"213044:mo:02:07", false, 2147483647},
        {"fr 16:25", true, 4 * day + 985},
        {"su  23:59", true, 6 * day + 1439},
        {"Tu 0:00", true, day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const std::optional<AtArgument> at = parse_at_argument(c.text, error);
        ASSERT_TRUE(at) << error;
        EXPECT_EQ(at->day_clock, c.day_clock);
        // A day clock carries only its minute of the week, which is resolved later by at_minute,
        // so only that field is compared.
        EXPECT_EQ(c.day_clock ? at->minute_of_week : at->minute, c.minute);
    }
}

// Each message is matched as a substring, so the cases pin down only the part that tells the kinds
// of fault apart.
TEST(AtArgumentTest, RefusesMalformedClocksSayingWhy)
{
    const struct {
        const char* text;
        const char* error;  // a part of the message
    } cases[] = {
        {"12x", "needs a game minute from -2147483648 to 2147483647, a game clock WEEK:WEEKDAY:HH:MM or a day "
                "clock 'WEEKDAY HH:MM', not '12x'"},
        {"2147483648", "not '2147483648'"},
        {"now", "not 'now'"},
        {"3:xx:01:46", "'xx' is no weekday: mo, tu, we, th, fr, sa or su"},
        {"3:we:24:00", "the time of day runs from 00:00 to 23:59"},
        {"3:we:01:60", "the time of day runs from 00:00 to 23:59"},
        {"3:we:0146", "a game clock is WEEK:WEEKDAY:HH:MM, as 3:we:01:46"},
        {"3:we:01:46:00", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"3:we:01:4", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"3:we:001:46", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"-3:we:01:46", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"3x:we:01:46", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"213044:mo:02:08", "lies after the last game minute, 2147483647"},
        {"9999999999:mo:00:00", "a game clock is WEEK:WEEKDAY:HH:MM"},
        {"we", "a day clock takes its time in the same argument, in quotes: --at \"we HH:MM\""},
        {"we:01:46", "a day clock is 'WEEKDAY HH:MM', as 'we 01:46'"},
        {"wed 01:46", "'wed' is no weekday"},
        {"we 1:46pm", "a day clock is 'WEEKDAY HH:MM'"},
        {"we 25:00", "the time of day runs from 00:00 to 23:59"},
        {" we 01:46", "a day clock is 'WEEKDAY HH:MM'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        // A refusal is an empty optional, with its reason left in error.
        EXPECT_FALSE(parse_at_argument(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// A day clock resolves to the latest minute no later than newest whose minute of the week matches.
// If no such minute is at or after minute 0, the result is empty and an error is set. For example,
// a newest one minute before we 01:46 of week 3 gives we 01:46 of week 2.
TEST(AtArgumentTest, ADayClockIsTheLatestSuchMinuteUpToTheNewest)
{
    constexpr int32_t week = 10080;
    // We is day 2 and 01:46 is 106 minutes, so this is minute 2986 of the week.
    constexpr int32_t we_0146 = 2 * 1440 + 106;
    const struct {
        const char* name;
        int32_t newest;
        std::optional<int32_t> minute;
    } cases[] = {
        {"that_very_minute", 3 * week + we_0146, 3 * week + we_0146},
        {"later_that_week", 3 * week + we_0146 + 1, 3 * week + we_0146},
        {"end_of_the_week", 4 * week - 1, 3 * week + we_0146},
        {"earlier_that_week", 3 * week + we_0146 - 1, 2 * week + we_0146},
        {"first_week", we_0146 + 5, we_0146},
        {"not_yet_reached", we_0146 - 1, std::nullopt},
        {"before_minute_0", -5, std::nullopt},
        {"last_minute", 2147483647, 213043 * week + we_0146},
    };
    std::string error;
    const std::optional<AtArgument> at = parse_at_argument("we 01:46", error);
    ASSERT_TRUE(at) << error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        error.clear();
        // For last_minute, 2147483647 falls at mo 02:07 of week 213044, before we 01:46 of that
        // week, so the answer is in week 213043.
        EXPECT_EQ(at_minute(*at, c.newest, error), c.minute);
        // An error is written exactly when no minute is found.
        EXPECT_EQ(error.empty(), c.minute.has_value()) << error;
    }
    const std::optional<AtArgument> clock = parse_at_argument("3:we:01:46", error);
    ASSERT_TRUE(clock);
    EXPECT_EQ(at_minute(*clock, 0, error), 3 * week + we_0146);  // a game clock does not depend on the file
}

}  // namespace
}  // namespace hourwatch::report
