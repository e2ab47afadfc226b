// hourwatch-report --infringements against the game itself: hourwatch-sim plays a generated trip
// minute by minute from an empty journal, the minute of every violation message is read from the
// game's log, and the report on the settings file the session saved must list exactly those
// minutes, rule by rule, under the EU rules and under the US rules.
//
// The session's templates print "MINUTE" and the clock in every processed minute that shows its
// status lines (rates of 1), so each minute ends with that line or with a daily or break
// violation, which replace the status lines (under the US rules: with the violations of the
// clocks, in their fixed order); the minutes are counted from the first one played and checked
// against the clock the lines show.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "rules/minute_math.h"
#include "random_driver.h"
#include "scratch_directory.h"
#include "value_text.h"

namespace hourwatch {

namespace {

// The rule's name as the report's CSV gives it, and the minute of a message.
using Violation = std::pair<std::string, int32_t>;

const char settings[] = "[settings]\n"
                        "make_backup_on_startup=0\n"
                        "warning_rate=1\nwarning_rate1=1\nwarning_rate2=1\n"
                        "drive_mask0=\ndrive_mask1=\ndrive_mask2=\ndrive_mask3=\n"
                        "drive_mask4=MINUTE #CURRENT_TIME#\n"
                        "rest_mask0=\nrest_mask1=\nrest_mask2=\nrest_mask3=\n"
                        "rest_mask4=MINUTE #CURRENT_TIME#\n";

// The US rules, chosen in the file, so that the report takes them from it as well.
const char us_settings[] = "[settings]\n"
                           "make_backup_on_startup=0\n"
                           "rules=us\n"
                           "warning_rate=1\nwarning_rate1=1\nwarning_rate2=1\n"
                           "us_drive_mask0=\nus_drive_mask1=\nus_drive_mask2=\nus_drive_mask3=\n"
                           "us_drive_mask4=MINUTE #CURRENT_TIME#\n"
                           "us_rest_mask0=\nus_rest_mask1=\nus_rest_mask2=\nus_rest_mask3=\n"
                           "us_rest_mask4=MINUTE #CURRENT_TIME#\n";

std::string run(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, got);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return out;
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The violations of the game's log under the US rules. A minute with any takes no status lines, and
// logs its violations in a fixed order: one that does not come later in that order than the one
// before it begins the next minute.
std::set<Violation> us_violations_in_log(const std::string& log, int32_t first, int32_t& after_last)
{
    const std::map<std::string, std::pair<int, std::string>> rules = {
        {"[error] TACHOGRAPH INFO: Violation of 70-hour cycle!!!", {0, "us_cycle"}},
        {"[error] TACHOGRAPH INFO: Violation of 60-hour cycle!!!", {0, "us_cycle"}},
        {"[error] TACHOGRAPH INFO: Violation of 14-hour shift!!!", {1, "us_shift"}},
        {"[error] TACHOGRAPH INFO: Violation of 11-hour driving limit!!!", {2, "us_driving"}},
        {"[error] TACHOGRAPH INFO: Violation of 30-minute break!!!", {3, "us_break"}},
    };
    std::set<Violation> found;
    int32_t minute = first;
    int last_order = -1;  // of the current minute's last violation; -1 before any
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (const auto rule = rules.find(line); rule != rules.end()) {
            if (last_order >= rule->second.first) {
                ++minute;
            }
            found.insert({rule->second.second, minute});
            last_order = rule->second.first;
        } else if (const std::size_t at = line.find("] MINUTE "); at != std::string::npos) {
            if (last_order >= 0) {
                ++minute;
                last_order = -1;
            }
            EXPECT_EQ(line.substr(at + 9), format_day_clock(minute).text) << "counting minutes went wrong";
            ++minute;
        }
    }
    after_last = last_order >= 0 ? minute + 1 : minute;
    return found;
}

// The violations of the game's log: the first minute played is first. Counting is checked against
// the clock of each status line.
std::set<Violation> violations_in_log(const std::string& log, int32_t first, int32_t& after_last)
{
    const std::map<std::string, std::string> rules = {
        {"[error] TACHOGRAPH INFO: Violation of weekly rest stop!!!", "weekly_rest"},
        {"[error] TACHOGRAPH INFO: Violation of daily rest stop!!!", "daily_rest"},
        {"[error] TACHOGRAPH INFO: Violation of short rest stop!!!", "break"},
    };
    std::set<Violation> found;
    int32_t minute = first;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (const auto rule = rules.find(line); rule != rules.end()) {
            found.insert({rule->second, minute});
            if (rule->second != "weekly_rest") {
                ++minute;  // a daily or break violation ends the minute
            }
        } else if (const std::size_t at = line.find("] MINUTE "); at != std::string::npos) {
            EXPECT_EQ(line.substr(at + 9), format_day_clock(minute).text) << "counting minutes went wrong";
            ++minute;
        }
    }
    after_last = minute;
    return found;
}

// The minutes of the report's CSV rows: rule, first minute, ..., last minute (the sixth field).
std::set<Violation> violations_in_report(const std::string& csv)
{
    std::set<Violation> found;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
        if (fields.size() < 10) {
            ADD_FAILURE() << "a short row: " << line;
            continue;
        }
        const int32_t first = std::stoi(fields[1]);
        const int32_t last = std::stoi(fields[5]);
        EXPECT_EQ(std::stoi(fields[9]), last - first + 1) << line;
        for (int32_t m = first; m <= last; ++m) found.insert({fields[0], m});
    }
    return found;
}

// Plays a generated trip from an empty journal, under the US rules when us is true (with weekly rests
// now and then as random_driver says); returns the violations the game's log shows and sets last to
// the last minute played.
std::set<Violation> play(uint32_t seed, int32_t start, int32_t minutes, int32_t& last, bool us = false,
                         int32_t weekly_rest_percent = 6)
{
    write_file("plugins/hourwatch.ini", us ? us_settings : settings);
    std::string trip = "init\ntime " + std::to_string(start) + "\nstarted\n";
    int32_t played = 0;
    for (const Activity& a : random_driver(seed, minutes, weekly_rest_percent)) {
        trip += (a.type == activity_drive ? "drive " : "rest ") + std::to_string(a.minutes) + "\n";
        played += a.minutes;
    }
    trip += "shutdown\n";
    write_file("session.trip", trip);

    const std::string log = run("'" HOURWATCH_SIM_PATH "' --dir . session.trip");
    int32_t after_last = 0;
    const std::set<Violation> logged =
        us ? us_violations_in_log(log, start + 1, after_last) : violations_in_log(log, start + 1, after_last);
    EXPECT_EQ(after_last, start + 1 + played);
    last = start + played;
    return logged;
}

std::string report(const std::string& arguments)
{
    return run("'" HOURWATCH_REPORT_PATH "' plugins/hourwatch.ini " + arguments);
}

TEST(RecordSessionTest, InfringementsOfTheSavedFileAreTheViolationsTheGameLogged)
{
    std::size_t total_violations = 0;
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        ScratchDirectory dir;
        // Any minute of a day in week 2 or 3.
        const int32_t start = 2 * minutes_per_week + static_cast<int32_t>(seed * 1999 % minutes_per_week);
        int32_t last = 0;
        const std::set<Violation> logged = play(seed, start, 10 * minutes_per_day, last);
        EXPECT_EQ(violations_in_report(report("--infringements --csv --at " + std::to_string(last))), logged);
        total_violations += logged.size();
    }
    EXPECT_GT(total_violations, 100u);  // the trips do break the rules
}

// A session long enough to fill the journal: the saved file has lost its oldest entries, and from
// the minute the report calls the record complete its infringements are the ones the game logged.
TEST(RecordSessionTest, FullJournalAgreesWithTheGameFromTheMinuteItIsComplete)
{
    ScratchDirectory dir;
    const int32_t start = 3 * minutes_per_week + 600;
    int32_t last = 0;
    const std::set<Violation> logged = play(77, start, 14 * minutes_per_week, last);

    const std::string json = report("--infringements --json --at " + std::to_string(last));
    ASSERT_NE(json.find("\"whole_history\": false"), std::string::npos);
    const std::string key = "\"complete_from_minute\": ";
    const std::size_t at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    const int32_t from = std::stoi(json.substr(at + key.size()));
    ASSERT_LT(from, last - minutes_per_week);

    std::set<Violation> logged_since;
    for (const Violation& v : logged) {
        if (v.second >= from) logged_since.insert(v);
    }
    ASSERT_FALSE(logged_since.empty());
    EXPECT_EQ(violations_in_report(report("--infringements --csv --at " + std::to_string(last))), logged_since);
}

TEST(RecordSessionTest, UsInfringementsOfTheSavedFileAreTheViolationsTheGameLogged)
{
    std::set<std::string> rules_broken;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        ScratchDirectory dir;
        const int32_t start = 2 * minutes_per_week + static_cast<int32_t>(seed * 1999 % minutes_per_week);
        int32_t last = 0;
        // Every other trip without a weekly rest, so that the cycle runs out too.
        const std::set<Violation> logged = play(seed, start, 10 * minutes_per_day, last, true, seed % 2 == 0 ? 0 : 6);
        EXPECT_EQ(violations_in_report(report("--infringements --csv --at " + std::to_string(last))), logged);
        for (const Violation& v : logged) rules_broken.insert(v.first);
    }
    // Every clock runs out somewhere in these trips.
    EXPECT_EQ(rules_broken, (std::set<std::string>{"us_cycle", "us_shift", "us_driving", "us_break"}));
}

TEST(RecordSessionTest, UsFullJournalAgreesWithTheGameFromTheMinuteItIsComplete)
{
    ScratchDirectory dir;
    const int32_t start = 3 * minutes_per_week + 600;
    int32_t last = 0;
    const std::set<Violation> logged = play(77, start, 14 * minutes_per_week, last, true);

    const std::string json = report("--infringements --json --at " + std::to_string(last));
    ASSERT_NE(json.find("\"rules\": \"us\""), std::string::npos);
    ASSERT_NE(json.find("\"whole_history\": false"), std::string::npos);
    const std::string key = "\"complete_from_minute\": ";
    const std::size_t at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    const int32_t from = std::stoi(json.substr(at + key.size()));
    ASSERT_LT(from, last - minutes_per_week);

    std::set<Violation> logged_since;
    for (const Violation& v : logged) {
        if (v.second >= from) logged_since.insert(v);
    }
    ASSERT_FALSE(logged_since.empty());
    EXPECT_EQ(violations_in_report(report("--infringements --csv --at " + std::to_string(last))), logged_since);
}

}  // namespace

}  // namespace hourwatch
