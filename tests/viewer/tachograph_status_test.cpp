// The status file as the tachograph window reads it: the JSON reader, the checks of the fields,
// one look at the file on disk, and the window's colour and texts.
#include "status_json.h"
#include "tachograph_status.h"
#include "tachograph_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvane {

namespace {

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The status file of a trip, as the plugin wrote it.
const std::string example = read_text(STATUS_EXAMPLE);

// The example with one piece of text replaced by another.
std::string edited(const std::string& from, const std::string& to)
{
    std::string text = example;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(StatusJsonTest, ReadsValuesAndRefusesWhatIsNotJson)
{
    const std::optional<JsonValue> value =
        parse_json(" {\"a\": [1, -2.5e1, true, false, null], \"s\": \"x\\\"\\u00e9\\ud83d\\ude00\\n\", \"a\": {}}\r\n");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->find("s")->text, "x\"\xC3\xA9\xF0\x9F\x98\x80\n");
    // The object keeps both members named "a" in order in items, but find returns the last of
    // them. That is why items[0] is still the first "a", the list, whose second item -2.5e1 reads
    // as -25.
    EXPECT_EQ(value->find("a")->kind, JsonValue::Kind::object);  // a repeated name: the last one
    EXPECT_EQ(value->items[0].items[1].number, -25);
    EXPECT_EQ(value->find("missing"), nullptr);

    // Each text breaks one rule of JSON: a trailing comma, a missing colon, an unquoted name, a
    // leading zero, a bare point or sign or exponent, a lone surrogate, a raw tab inside a string,
    // text after the value, a number too large for a double, or single quotes.
    const char* const not_json[] = {
        "",    "{",   "{\"a\":1,}", "[1,]",        "{\"a\" 1}",   "{a:1}",    "01",  "1.",   "-",     "1e",  "+1",
        "nul", "\"a", "\"\\x\"",    "\"\\ud800\"", "\"\\udc00\"", "\"a\tb\"", "1 2", "{} x", "1e999", "'a'",
    };
    for (const char* text : not_json) {
        EXPECT_FALSE(parse_json(text)) << text;
    }
    // Nesting: to the limit and one past it.
    const std::string deep(json_max_depth + 1, '[');
    // json_max_depth + 1 nested lists is still accepted as the reader counts depth. Wrapping them
    // in one more list is refused, so the check sits exactly at the limit.
    EXPECT_TRUE(parse_json(deep + std::string(json_max_depth + 1, ']')));
    EXPECT_FALSE(parse_json("[" + deep + "]" + std::string(json_max_depth + 1, ']')));
}

TEST(StatusFileTest, ReadsThePluginsFile)
{
    // parse_status gives either a status or an error text saying which field failed.
    const StatusParse parse = parse_status(example);
    ASSERT_TRUE(parse.status) << parse.error;
    const TachographStatus& s = *parse.status;
    EXPECT_FALSE(s.paused);
    EXPECT_EQ(s.minute, 10886);
    // The clock has to agree with the minute: 10886 is 7 whole days of 1440 minutes plus 806, and
    // 806 minutes is 13:26.
    EXPECT_EQ(s.clock, "mo 13:26");
    EXPECT_EQ(s.activity, StatusActivity::drive);
    EXPECT_EQ(s.activity_start_minute, 10882);
    // The activity's minutes are the minute less its start: 10886 - 10882 = 4. The checks below
    // refuse any other pair.
    EXPECT_EQ(s.activity_minutes, 4);
    EXPECT_EQ(s.warning, StatusWarning::none);
    EXPECT_TRUE(s.violations.empty());
    EXPECT_EQ(s.break_time_left, 266);
    EXPECT_EQ(s.daily_rest_time_left, 321);
    EXPECT_EQ(s.weekly_rest_time_left, 3081);
    EXPECT_EQ(s.two_week_drive_time, 879);
    EXPECT_EQ(s.reduced_weekly_rest_allowed, 1);
    EXPECT_EQ(s.break_rest_left, 45);
    EXPECT_EQ(s.daily_rest_end_clock, "mo 22:26");
    EXPECT_EQ(s.weekly_rest_end_clock, "tu 13:26");
}

TEST(StatusFileTest, ReadsEveryTripsFile)
{
    // Every status file the trips make the plugin write: driving, resting, paused, violations,
    // a rewound clock, an empty journal.
    int count = 0;
    // Every file in the folder of STATUS_EXAMPLE is read. The length test skips a file named only
    // ".status.json".
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(STATUS_EXAMPLE).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 12 && name.ends_with(".status.json")) {
            const StatusParse parse = parse_status(read_text(entry.path()));
            EXPECT_TRUE(parse.status) << name << ": " << parse.error;
            ++count;
        }
    }
    // Requiring at least ten files keeps a wrong folder, or a name filter that matches nothing,
    // from passing with no checks run.
    EXPECT_GE(count, 10);
}

TEST(StatusFileTest, ChecksEveryField)
{
    // Each case changes the first match of from into to and expects exactly this error text. The
    // error texts show that a value beyond int32, such as 2147483648, or a renamed field both
    // count as "not a whole number". They also show that 1.0886e4 is accepted because it equals
    // 10886, and that an unknown activity, a later violation name, a negative time left or a
    // dropped "week" all stay valid.
    const struct {
        std::string from, to;
        std::string error;  // empty: still valid
    } cases[] = {
        {"\"format_version\": 1", "\"format_version\": 2", "format 2, not 1"},
        {"\"format_version\": 1", "\"format_version\": \"1\"", "format_version is not a whole number"},
        {"\"paused\": false", "\"paused\": 0", "paused is not true or false"},
        {"\"paused\": false", "\"paused\": true", ""},
        {"\"minute\": 10886", "\"minute\": 10886.5", "minute is not a whole number"},
        {"\"minute\": 10886", "\"minute\": 2147483648", "minute is not a whole number"},
        {"\"minute\": 10886", "\"minute\": -2147483648", "minute is before the first"},
        {"\"minute\": 10886", "\"minute\": 1.0886e4", ""},
        {"\"minute\": 10886", "\"minuteX\": 10886", "minute is not a whole number"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": null", "clock is not a text"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": \"mo 13:27\"", "clock is not the minute's"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": \"xx 13:26\"", "clock is not a day clock"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": \"mo 24:00\"", "clock is not a day clock"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": \"mo 13:60\"", "clock is not a day clock"},
        {"\"clock\": \"mo 13:26\"", "\"clock\": \"mo 13:26 \"", "clock is not a day clock"},
        {"\"minute\": 10886", "\"minute\": -1", "minute is before the first"},
        {"\"activity_minutes\": 4", "\"activity_minutes\": 5",
         "activity_minutes does not run from activity_start_minute to minute"},
        {"\"activity_start_minute\": 10882", "\"activity_start_minute\": 10890",
         "activity_minutes does not run from activity_start_minute to minute"},
        {"\"pause_rest_end_clock\": \"mo 14:11\"", "\"pause_rest_end_clock\": \"soon\"",
         "figures.break_rest_end_clock is not a day clock"},
        {"\"reduced_weekly_rest_allowed\": 1", "\"reduced_weekly_rest_allowed\": 2",
         "figures.reduced_weekly_rest_allowed is neither 0 nor 1"},
        {"\"activity\": \"drive\"", "\"activity\": \"walk\"", "activity is not one of its names"},
        {"\"activity\": \"drive\"", "\"activity\": \"unknown\"", ""},
        {"\"warning_stage\": \"none\"", "\"warning_stage\": \"third\"", "warning_stage is not one of its names"},
        {"\"violations\": []", "\"violations\": \"break\"", "violations is not a list"},
        {"\"violations\": []", "\"violations\": [1]", "violations holds something other than a text"},
        {"\"violations\": []", "\"violations\": [\"break\", \"a_later_one\"]", ""},
        {"\"figures\": {", "\"figures\": [], \"more\": {", "figures is not an object"},
        {"\"break_time_left_minutes\": 266", "\"break_time_left_minutes\": -266", ""},
        {"\"extended_days_left\": 2", "\"extended_days_left\": true",
         "figures.extended_days_left is not a whole number"},
        {"\"weekly_rest_end_clock\": \"tu 13:26\"", "\"weekly_rest_end_clock\": 1",
         "figures.weekly_rest_end_clock is not a text"},
        // Fields are only ever added: a later plugin's new ones are passed over.
        {"\"day\": 7", "\"day\": 7, \"fuel\": {\"litres\": [1]}", ""},
        {"\"week\": 1,", "", ""},
    };
    for (const auto& c : cases) {
        const StatusParse parse = parse_status(edited(c.from, c.to));
        // Both that a status exists and the exact error text are checked, so a case that fails for
        // some other field does not pass by chance.
        EXPECT_EQ(parse.status.has_value(), c.error.empty()) << c.to;
        EXPECT_EQ(parse.error, c.error) << c.to;
    }
    // Half of the file, as a write cut short would leave it, fails as JSON before any field is
    // checked.
    EXPECT_EQ(parse_status(example.substr(0, example.size() / 2)).error, "not JSON");  // a torn file
    // Valid JSON that is not an object gets an error of its own.
    EXPECT_EQ(parse_status("[1]").error, "not a JSON object");
}

// A status file of the US rules: its cycle and clocks read, and checked like the rest.
TEST(StatusFileTest, ReadsAndChecksTheUsRules)
{
    const std::string us = read_text(US_STATUS_EXAMPLE);
    const StatusParse parse = parse_status(us);
    ASSERT_TRUE(parse.status) << parse.error;
    const TachographStatus& s = *parse.status;
    EXPECT_TRUE(s.us_rules);
    EXPECT_EQ(s.us_cycle_hours, 70);
    EXPECT_EQ(s.us_driving_left, 651);
    EXPECT_EQ(s.us_shift_left, 831);
    EXPECT_EQ(s.us_break_left, 471);
    EXPECT_EQ(s.us_cycle_left, 3468);
    EXPECT_EQ(s.us_break_rest_left, 30);
    EXPECT_EQ(s.us_reset_rest_left, 600);
    EXPECT_EQ(s.us_restart_rest_left, 2040);
    // The EU example has no "rules" field, and a missing field means the EU rules.
    EXPECT_FALSE(parse_status(example).status->us_rules);  // no "rules": the EU rules

    // This works like edited above, but on the US example, which the file-level helper cannot
    // reach.
    const auto edited_us = [&us](const std::string& from, const std::string& to) {
        std::string text = us;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The same kind of table: only 60 and 70 are cycles, "eu" is accepted in a US file, and a
    // renamed US field is reported as not a whole number.
    const struct {
        std::string from, to;
        std::string error;
    } cases[] = {
        {"\"rules\": \"us\"", "\"rules\": \"ca\"", "rules is not one of its names"},
        {"\"rules\": \"us\"", "\"rules\": \"eu\"", ""},
        {"\"us_cycle_hours\": 70", "\"us_cycle_hours\": 60", ""},
        {"\"us_cycle_hours\": 70", "\"us_cycle_hours\": 65", "us_cycle_hours is neither 60 nor 70"},
        {"\"us_cycle_hours\": 70", "\"us_cycle\": 70", "us_cycle_hours is not a whole number"},
        {"\"us\": {", "\"us\": [], \"more\": {", "us is not an object"},
        {"\"shift_left_minutes\": 831", "\"shift_left_minutes\": -831", ""},
        {"\"cycle_left_minutes\": 3468", "\"cycle_left_minutes\": \"57:48\"",
         "us.cycle_left_minutes is not a whole number"},
        {"\"restart_rest_left_minutes\": 2040", "\"restart_rest_left\": 2040",
         "us.restart_rest_left_minutes is not a whole number"},
    };
    for (const auto& c : cases) {
        const StatusParse edited_parse = parse_status(edited_us(c.from, c.to));
        EXPECT_EQ(edited_parse.status.has_value(), c.error.empty()) << c.to;
        EXPECT_EQ(edited_parse.error, c.error) << c.to;
    }
}

TEST(StatusFileTest, LooksAtTheFileAndItsAge)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "status_file_test";
    // The folder has a fixed name, so anything left by an earlier run is removed first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / status_file_name;

    // Before anything is written, the look reports the file as missing and does not throw.
    EXPECT_EQ(look_at_status_file(path).found, StatusFileLook::Found::missing);

    std::ofstream(path, std::ios::binary) << example;
    StatusFileLook look = look_at_status_file(path);
    EXPECT_EQ(look.found, StatusFileLook::Found::present);
    EXPECT_EQ(look.text, example);
    // A file just written is younger than 5 seconds, which leaves room for a slow machine.
    EXPECT_LT(look.age, std::chrono::seconds{5});
    EXPECT_FALSE(status_is_stale(look.age));

    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(path, now - std::chrono::minutes{3});
    look = look_at_status_file(path);
    // A write time moved 3 minutes back must read as about 180 seconds. The range of 179 to 185
    // allows for rounding and for time passing during the test.
    EXPECT_GE(look.age, std::chrono::seconds{179});
    EXPECT_LE(look.age, std::chrono::seconds{185});
    EXPECT_TRUE(status_is_stale(look.age));

    std::filesystem::last_write_time(path, now + std::chrono::hours{1});  // a clock set wrong
    // A write time in the future gives an age of 0 rather than a negative one.
    EXPECT_EQ(look_at_status_file(path).age, std::chrono::seconds{0});

    // Larger than any status file: not read at all.
    std::ofstream(path, std::ios::binary) << std::string(status_file_max_size, ' ');
    // A file of exactly status_file_max_size bytes is still read. One byte more is refused without
    // being read: its size is reported and its text is left empty.
    EXPECT_EQ(look_at_status_file(path).found, StatusFileLook::Found::present);
    std::ofstream(path, std::ios::binary) << std::string(status_file_max_size + 1, ' ');
    look = look_at_status_file(path);
    EXPECT_EQ(look.found, StatusFileLook::Found::too_large);
    EXPECT_EQ(look.size, status_file_max_size + 1);
    EXPECT_TRUE(look.text.empty());

    // A folder where the file should be.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    // A folder at the file's path must never count as present. Whether it reads as missing or
    // something else is left open.
    EXPECT_NE(look_at_status_file(path).found, StatusFileLook::Found::present);
    std::filesystem::remove_all(folder);
}

TEST(StatusFileTest, StaleAfterTenSecondsUnchanged)
{
    // The line between fresh and stale lies between 10 and 11 seconds: 10 is still fresh.
    EXPECT_FALSE(status_is_stale(std::chrono::seconds{0}));
    EXPECT_FALSE(status_is_stale(std::chrono::seconds{10}));
    EXPECT_TRUE(status_is_stale(std::chrono::seconds{11}));
}

TEST(StatusFileTest, LiveMinuteOnlyFromAFreshValidFile)
{
    // The test builds looks directly and leaves size at its default, so only found, text and age
    // drive live_minute.
    const auto look = [](StatusFileLook::Found found, std::string text, std::chrono::seconds age) {
        StatusFileLook l;
        l.found = found;
        l.text = std::move(text);
        l.age = age;
        return l;
    };
    using std::chrono::seconds;
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::present, example, seconds{3})), 10886);
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::present, example, seconds{10})), 10886);
    // A minute is given only for a file that is present, parses, and is at most 10 seconds old. At
    // 11 seconds the same text gives nothing.
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::present, example, seconds{11})), std::nullopt);
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::present, "{}", seconds{0})), std::nullopt);
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::missing, "", seconds{0})), std::nullopt);
    // found decides, not text: a too_large look that carries a valid text still gives no minute.
    EXPECT_EQ(live_minute(look(StatusFileLook::Found::too_large, example, seconds{0})), std::nullopt);
}

TEST(StatusFileTest, FoundBesideTheJournal)
{
    namespace fs = std::filesystem;
    EXPECT_EQ(status_file_for_journal(fs::path("game") / "plugins" / "hourwatch.ini"),
              fs::path("game") / "plugins" / "hourwatch_status.json");
    // A journal inside hourwatch_backup maps one folder up, to the same status file as the journal
    // in plugins.
    EXPECT_EQ(status_file_for_journal(fs::path("game") / "plugins" / "hourwatch_backup" / "x.ini"),
              fs::path("game") / "plugins" / "hourwatch_status.json");
    // A journal given by bare name gives a bare status file name, without a folder.
    EXPECT_EQ(status_file_for_journal(fs::path("journal.ini")), fs::path("hourwatch_status.json"));

    // The tachograph window's: the journal's, or with none open the chosen plugins folder's.
    EXPECT_EQ(tachograph_status_file(fs::path("journal.ini"), fs::path("plugins")), fs::path("hourwatch_status.json"));
    // With no journal open, the status file is taken from the chosen plugins folder. With neither,
    // the path is empty.
    EXPECT_EQ(tachograph_status_file(std::nullopt, fs::path("plugins")), fs::path("plugins") / "hourwatch_status.json");
    EXPECT_EQ(tachograph_status_file(std::nullopt, std::nullopt), fs::path());
}

}  // namespace

}  // namespace orvane
