// What the dashboard's two JSON texts say: the status file, or why there is none; the last day of
// the journal, cut to 24 game hours and ending at the game's minute.
#include "dashboard_json.h"
#include "viewer_ini.h"
#include "served_status.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace orvane {

namespace {

std::string read_text(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The example status file whose path the build passes in as STATUS_EXAMPLE, read once when the
// test program starts; the cases below use it as a current file's text.
const std::string example = read_text(STATUS_EXAMPLE);

// A look at a status file that was found: its text, its size taken from that text, and its age,
// which alone tells the current, paused and stale cases below apart.
StatusFileLook present(std::string text, std::chrono::seconds age)
{
    StatusFileLook look;
    look.found = StatusFileLook::Found::present;
    look.text = std::move(text);
    look.size = look.text.size();
    look.age = age;
    return look;
}

TEST(DashboardStatusTest, TheFileWhenCurrentOrPausedOtherwiseWhyNot)
{
    // The same file with its paused flag turned on; the 15 is the length of the text replaced.
    std::string paused = example;
    paused.replace(paused.find("\"paused\": false"), 15, "\"paused\": true");
    // Default-built, the look reads as no file found, as the missing case expects.
    StatusFileLook missing;
    StatusFileLook too_large;
    // Only the kind and the size are set: the message names the size, 100000 bytes, and needs no
    // text.
    too_large.found = StatusFileLook::Found::too_large;
    too_large.size = 100000;

    const struct {
        const char* what;
        StatusFileLook look;
        std::string json;
    } cases[] = {
        {"current", present(example, std::chrono::seconds(3)), example},
        {"paused long ago", present(paused, std::chrono::hours(5)), paused},
        {"stale", present(example, std::chrono::seconds(45)),
         R"({"no_data": "Not updated for 45 s: the game is not running or is paused"})"},
        {"missing", missing, R"({"no_data": "No status file: the game is not running with the plugin"})"},
        {"too large", too_large, R"json({"no_data": "The status file is too large to be one (100000 bytes)"})json"},
        {"not valid", present("{\"format_version\": 2}", std::chrono::seconds(1)),
         R"({"no_data": "The status file is not valid: format 2, not 1"})"},
        {"not JSON", present("\"\\\x01\xff", std::chrono::seconds(1)),
         R"({"no_data": "The status file is not valid: not JSON"})"},
    };
    // Each case compares only the file's part of the answer, taken by status_file_part: a file
    // shown comes back as its own text, while a file not shown gives just the no_data object. A
    // paused file is shown even at 5 hours, while an unpaused one at 45 s is stale.
    for (const auto& c : cases) {
        EXPECT_EQ(status_file_part(dashboard_status_json(c.look)), c.json) << c.what;
    }
    // The window's view of a file shown, as the page lays it out.
    EXPECT_NE(dashboard_status_json(cases[0].look)
                  .find(R"json("view": {"light": "green", "headline": "Driving since mo 13:22 (0:04)", "main": )json"
                        R"json({"label": "Break in", "value": "4:26", "note": "at mo 17:52"}, "lines": [)json"
                        R"json({"label": "Time now", "value": "mo 13:26", "kind": "figure"}, )json"),
              std::string::npos);
    // A paused file is still shown, with an empty alert and a state line telling that its figures
    // are as of the pause.
    EXPECT_NE(dashboard_status_json(cases[1].look)
                  .find(R"json("alert": "", "state": "Game paused at mo 13:26: the figures are as of then"})json"),
              std::string::npos);
    EXPECT_EQ(dashboard_no_data_json("a \"quoted\" \\ line\n\x01\xe9"),
              R"({"no_data": "a \"quoted\" \\ line\u000a\u0001\u00e9"})");
}

TEST(DashboardJournalTest, TheLastDayOfTheJournalToTheGamesMinute)
{
    // The day ends at the game's minute when one is known, otherwise at the start of the entry in
    // force, info0, and begins 1440 minutes (24 hours) earlier: 2000 gives 560, 1100 gives -340.
    // Each entry lasts until the start of the next newer one, and info0's until the end of the
    // day.
    const struct {
        const char* what;
        const char* ini;
        std::optional<std::int32_t> now;
        const char* json;
    } cases[] = {
        {"nothing recorded", "", std::nullopt, R"({"from": 0, "to": 0, "entries": []})"},
        {"nothing recorded, a minute known", "", 2000, R"({"from": 560, "to": 2000, "entries": []})"},
        {"the entry in force to the minute", "[info0]\nstart_time=1000\ntype=1\n", 1100,
         R"({"from": -340, "to": 1100, "entries": [{"start": 1000, "end": 1100, "activity": "drive"}]})"},
        {"no minute: the day ends where the entry in force begins",
         "[info0]\nstart_time=5000\ntype=0\n[info1]\nstart_time=4000\ntype=1\n", std::nullopt,
         R"({"from": 3560, "to": 5000, "entries": [{"start": 4000, "end": 5000, "activity": "drive"}]})"},
        {"cut to 24 hours; older entries left out",
         "[info0]\nstart_time=5000\ntype=1\n[info1]\nstart_time=3000\ntype=0\n[info2]\nstart_time=2000\ntype=1\n", 5100,
         R"({"from": 3660, "to": 5100, "entries": [{"start": 3660, "end": 5000, "activity": "rest"}, )"
         R"({"start": 5000, "end": 5100, "activity": "drive"}]})"},
        {"a type neither drive nor rest; a start out of order gives no span",
         "[info0]\nstart_time=5000\ntype=7\n[info1]\nstart_time=5050\ntype=1\n[info2]\nstart_time=4900\ntype=0\n", 5010,
         R"({"from": 3570, "to": 5010, "entries": [{"start": 4900, "end": 5000, "activity": "rest"}, )"
         R"({"start": 5000, "end": 5010, "activity": "unknown"}]})"},
        {"a minute before the entry in force (a stale status file and a newer journal)",
         "[info0]\nstart_time=5000\ntype=1\n[info1]\nstart_time=4000\ntype=0\n", 4500,
         R"({"from": 3060, "to": 4500, "entries": [{"start": 4000, "end": 4500, "activity": "rest"}]})"},
    };
    // Cut case traced: 5100 gives from 3660; info2, drive 2000 to 3000, ends before 3660 and is
    // left out; info1, rest 3000 to 5000, is clipped to start at 3660; info0 drives 5000 to 5100.
    // In the last case the minute 4500 falls before info0's 5000, so info0 gets no span and
    // info1's rest ends at 4500.
    for (const auto& c : cases) {
        // In the unknown-type case type 7 is written as unknown; info1 at 5050, later than info0's
        // 5000, gives nothing, and info2's rest runs from 4900 to info0's start.
        EXPECT_EQ(dashboard_journal_json(ViewerIni::from_text(c.ini), c.now), c.json) << c.what;
    }
}

}  // namespace

}  // namespace orvane
