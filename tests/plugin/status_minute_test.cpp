// The minute read back out of a status file, as the plugin does after a crash and the report for
// its default minute: the plugin's own text gives its figures back, and a text or a file short of
// what the plugin writes gives none, with the reason.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "journal_builder.h"
#include "rules/minute_evaluation.h"
#include "scratch_directory.h"
#include "status_file.h"
#include "status_minute.h"

using namespace hourwatch;

namespace {

// For both values of the paused flag, the status text is formatted as the plugin writes it and
// parsed back. The journal starts at 10560 with 30 minutes of driving, 20 of rest and 10 of
// driving, so the current activity begins at 10560 + 30 + 20 = 10610.
TEST(StatusMinuteTest, ThePluginsOwnStatusTextGivesItsFiguresBack)
{
    for (const bool paused : {false, true}) {
        const JournalBuilder journal = JournalBuilder(10560).drive(30).rest(20).drive(10);
        const int32_t t = journal.now();
        const MinuteEvaluation e = evaluate_minute(journal.journal(), t);
        StatusText text{};
        format_status(StatusRecord{e, WarningStage::none, violations_of(e, true),
                                   record::position_of(e, journal.journal()), paused},
                      text);
        // Only the formatted length of the buffer is parsed, so the bytes after the text do not
        // reach the parser.
        const StatusMinuteReading reading = parse_status_minute({text.text, text.length});
        ASSERT_TRUE(reading.status);
        EXPECT_EQ(reading.status->minute, t);
        EXPECT_EQ(reading.status->activity_start_minute, 10560 + 50);
        EXPECT_EQ(reading.why_not, StatusRefusal::none);
        // No rule set was chosen here, and a file written under the EU rules reads back with
        // us_rules false.
        EXPECT_FALSE(reading.status->us_rules);
    }
    // Under the US rules the file names them and their cycle.
    for (const int32_t cycle : {60, 70}) {
        const Journal journal = JournalBuilder(10560).drive(30).journal();
        // Minute 10590 is the end of the single 30-minute drive, evaluated under the US rules with
        // the cycle of this round.
        const MinuteEvaluation e = evaluate_minute(journal, 10590, RuleChoice{RuleSet::us, cycle});
        StatusText text{};
        format_status(
            StatusRecord{e, WarningStage::none, violations_of(e, true), record::position_of(e, journal), false}, text);
        const StatusMinuteReading reading = parse_status_minute({text.text, text.length});
        ASSERT_TRUE(reading.status);
        EXPECT_TRUE(reading.status->us_rules);
        // The cycle read back is the one chosen, so both 60 and 70 survive the round trip.
        EXPECT_EQ(reading.status->us_cycle_hours, cycle);
    }
}

// "rules" and "us_cycle_hours": the EU rules' file names neither; anything but what the plugin
// writes refuses the file.
TEST(StatusMinuteTest, TheRulesAreTheEuOnesOrTheUsOnesWithTheirCycle)
{
    // The three members every accepted file needs; each case appends its own members after them
    // and closes the object.
    const std::string head = R"({"format_version": 1, "minute": 500, "activity_start_minute": 400)";
    using enum StatusRefusal;
    // The us and cycle columns are only checked when the file is accepted, so refused rows carry
    // false and 0 as filler. An EU file reads back a cycle of 70. A cycle must be the number 60 or
    // 70, "rules" must be exactly the lowercase text "eu" or "us", the order of the two members
    // does not matter, and a repeated member is reported as named_twice rather than other_rules.
    const struct {
        std::string members;
        StatusRefusal why_not;
        bool us;
        int32_t cycle;
    } cases[] = {
        {"", none, false, 70},
        {R"(, "rules": "eu")", none, false, 70},
        {R"(, "rules": "us", "us_cycle_hours": 60)", none, true, 60},
        {R"(, "us_cycle_hours": 70, "rules": "us")", none, true, 70},
        {R"(, "rules": "us")", other_rules, false, 0},
        {R"(, "rules": "us", "us_cycle_hours": 65)", other_rules, false, 0},
        {R"(, "rules": "us", "us_cycle_hours": "60")", other_rules, false, 0},
        {R"(, "rules": "US", "us_cycle_hours": 60)", other_rules, false, 0},
        {R"(, "rules": 1)", other_rules, false, 0},
        {R"(, "rules": "us", "us_cycle_hours": 60, "rules": "us")", named_twice, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // For example, the second row parses {"format_version": 1, "minute": 500,
        // "activity_start_minute": 400, "rules": "eu"}.
        const StatusMinuteReading reading = parse_status_minute(head + c.members + "}");
        EXPECT_EQ(reading.why_not, c.why_not);
        // A reading holds figures exactly when it has no refusal. The assert stops the round
        // before a missing status would be dereferenced below.
        ASSERT_EQ(reading.status.has_value(), c.why_not == none);
        if (reading.status) {
            EXPECT_EQ(reading.status->us_rules, c.us);
            EXPECT_EQ(reading.status->us_cycle_hours, c.cycle);
        }
    }
}

// The text must be exactly one strict JSON object. Anything else is not_one_object, even when the
// three members are there. Only top-level members count, and a name is matched after its escapes
// are resolved.
TEST(StatusMinuteTest, TakesOnlyAWholeJsonObjectOfTheKnownFormat)
{
    const std::string good = R"({"format_version": 1, "minute": 500, "activity_start_minute": 400})";
    // good with another member before its last, and lists in lists 32 and 33 levels below the object.
    const auto with = [&](const std::string& member) { return good.substr(0, good.size() - 1) + ", " + member + "}"; };
    // The value of "x" is 32 arrays nested in one another. It is still accepted, while 33 levels
    // in too_deep are refused, so the nesting the parser takes is bounded.
    const std::string deep = "\"x\": " + std::string(32, '[') + std::string(32, ']');
    const std::string too_deep = "\"x\": " + std::string(33, '[') + std::string(33, ']');
    using enum StatusRefusal;
    const struct {
        const char* name;
        std::string text;
        // Rows with a minute must be accepted with that minute; rows without one must be refused.
        std::optional<int32_t> minute;  // nullopt: the file is not used
        // Accepted rows leave this at none.
        StatusRefusal why_not = none;
    } cases[] = {
        {"plain", good, 500},
        {"blanks_and_other_members",
         "\r\n\t{ \"a\": [1, -2.5e+3, {\"b\": [true, false, null]}, \"x\\\"\\u00e9\"],"
         " \"minute\" : -7, \"format_version\":1, \"activity_start_minute\": 0, \"figures\": {\"minute\": 9}} \n",
         -7},
        {"escaped_name", R"({"format_version": 1, "\u006dinute": 500, "activity_start_minute": 400})", 500},
        {"long_name_like_a_member", with(R"("activity_start_minute_and_more": 3)"), 500},
        {"largest_minute", R"({"format_version": 1, "minute": 2147483647, "activity_start_minute": 1})", 2147483647},
        {"nested_32_levels_down", with(deep), 500},
        {"surrogate_pair", with(R"("x": "\ud83d\ude9a")"), 500},
        {"empty", "", std::nullopt, not_one_object},
        {"array", "[1]", std::nullopt, not_one_object},
        {"cut_short", good.substr(0, good.size() - 1), std::nullopt, not_one_object},
        {"text_after", good + " {}", std::nullopt, not_one_object},
        {"byte_order_mark", "\xEF\xBB\xBF" + good, std::nullopt, not_one_object},
        {"trailing_comma", R"({"format_version": 1, "minute": 5, "activity_start_minute": 4,})", std::nullopt,
         not_one_object},
        {"leading_zero", R"({"format_version": 1, "minute": 05, "activity_start_minute": 4})", std::nullopt,
         not_one_object},
        {"control_character_in_text", "{\"a\": \"x\ty\", \"format_version\": 1, \"minute\": 5}", std::nullopt,
         not_one_object},
        {"bad_escape", R"({"a": "\x", "format_version": 1, "minute": 5, "activity_start_minute": 4})", std::nullopt,
         not_one_object},
        {"lone_high_surrogate", with(R"("x": "\ud800")"), std::nullopt, not_one_object},
        {"lone_low_surrogate", with(R"("x": "\udc00")"), std::nullopt, not_one_object},
        {"nested_33_levels_down", with(too_deep), std::nullopt, not_one_object},
        {"too_deep", "{\"a\": " + std::string(40, '[') + std::string(40, ']') + "}", std::nullopt, not_one_object},
        {"other_version", R"({"format_version": 2, "minute": 500, "activity_start_minute": 400})", std::nullopt,
         other_format},
        {"version_as_text", R"({"format_version": "1", "minute": 500, "activity_start_minute": 400})", std::nullopt,
         other_format},
        {"version_with_fraction", R"({"format_version": 1.0, "minute": 500, "activity_start_minute": 400})",
         std::nullopt, other_format},
        {"no_version", R"({"minute": 500, "activity_start_minute": 400})", std::nullopt, other_format},
        {"minute_as_text", R"({"format_version": 1, "minute": "500", "activity_start_minute": 400})", std::nullopt,
         no_minute},
        {"minute_with_fraction", R"({"format_version": 1, "minute": 500.0, "activity_start_minute": 400})",
         std::nullopt, no_minute},
        {"minute_with_exponent", R"({"format_version": 1, "minute": 5e2, "activity_start_minute": 400})", std::nullopt,
         no_minute},
        {"minute_beyond_range", R"({"format_version": 1, "minute": 2147483648, "activity_start_minute": 400})",
         std::nullopt, no_minute},
        {"no_minute", R"({"format_version": 1, "activity_start_minute": 400})", std::nullopt, no_minute},
        {"no_activity_start", R"({"format_version": 1, "minute": 500})", std::nullopt, no_activity_start},
        {"minute_twice", R"({"format_version": 1, "minute": 500, "minute": 600, "activity_start_minute": 400})",
         std::nullopt, named_twice},
    };
    // Each row is parsed on its own. A negative minute, an activity start of 0 and INT32_MAX are
    // all accepted, while 2147483648, 500.0 and 5e2 are refused as no_minute because the minute
    // must be a whole number in int32 range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusMinuteReading reading = parse_status_minute(c.text);
        EXPECT_EQ(reading.why_not, c.why_not);
        // Accepted rows also check that the nested "minute": 9 of the blanks row did not override
        // the top-level -7.
        if (c.minute) {
            ASSERT_TRUE(reading.status);
            EXPECT_EQ(reading.status->minute, *c.minute);
        } else {
            // A refused reading never carries partial figures.
            EXPECT_FALSE(reading.status);
        }
    }
}

// read_status_minute adds the file checks to the text checks: a missing path, a file over
// max_status_file_size bytes and a path that is not a regular file each give their own refusal.
TEST(StatusMinuteTest, TheFileIsReadUpTo64KiB)
{
    ScratchDirectory directory;
    const std::string text = R"({"format_version": 1, "minute": 10620, "activity_start_minute": 10600})";
    // Binary mode writes the bytes unchanged. A failed ASSERT inside this lambda returns only from
    // the lambda, not from the test.
    const auto write = [&](const std::string& content) {
        std::FILE* file = std::fopen("status.json", "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    };
    // Nothing has been written yet, so the path does not exist.
    EXPECT_EQ(read_status_minute("status.json").why_not, StatusRefusal::missing);
    // Spaces pad the file to exactly max_status_file_size bytes. Whitespace after the object is
    // allowed, so a file of the limit size is read and accepted.
    write(text + std::string(max_status_file_size - text.size(), ' '));
    const StatusMinuteReading largest = read_status_minute("status.json");
    ASSERT_TRUE(largest.status);
    EXPECT_EQ(largest.status->minute, 10620);
    // One more byte of padding gives too_large, even though the text would still parse.
    write(text + std::string(max_status_file_size - text.size() + 1, ' '));
    EXPECT_EQ(read_status_minute("status.json").why_not, StatusRefusal::too_large);
    // A directory whose name looks like a status file is refused as not_a_file rather than
    // missing.
    std::filesystem::create_directory("folder.json");
    EXPECT_EQ(read_status_minute("folder.json").why_not, StatusRefusal::not_a_file);
}

}  // namespace
