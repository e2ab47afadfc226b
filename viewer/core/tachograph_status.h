// The plugin's status file (plugins/hourwatch_status.json) as the viewer reads it: the file looked
// at once (its text and how long ago it last changed), its text checked and turned into figures.
// Knows no toolkit; both front-ends' tachograph windows take it as it is.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The file's name, in the plugins folder beside the plugin's journal.
constexpr std::string_view status_file_name = "hourwatch_status.json";
constexpr std::string_view journal_file_name = "hourwatch.ini";

enum class StatusActivity { none, drive, rest, unknown };
enum class StatusWarning { none, first, second };

// A limit of the rule set in force as the file's "limits" give it: its name, its words, the time
// left (below 0 once passed), the minute it runs out or ran out, and how long it has been driven past.
struct StatusLimit {
    std::string key;        // "break", "daily_rest", "weekly_rest", "us_driving", "us_shift", "us_break", "us_cycle"
    std::string label;      // "Break", "14-hour shift"
    std::string due_label;  // "Break in", "14-hour shift ends in"
    std::int32_t left_minutes = 0;
    std::int32_t due_minute = 0;
    std::string due_clock;
    std::int32_t overdue_minutes = 0;
    bool nearest = false;
    friend bool operator==(const StatusLimit&, const StatusLimit&) = default;
};

// One status file's contents; times are game minutes, durations minutes, clocks day clocks.
struct TachographStatus {
    bool paused = false;
    std::int32_t minute = 0;
    std::string clock;
    StatusActivity activity = StatusActivity::none;
    std::int32_t activity_start_minute = 0;
    std::int32_t activity_minutes = 0;
    StatusWarning warning = StatusWarning::none;
    std::vector<std::string> violations;          // as written: "weekly_rest", "daily_rest", "break", "us_cycle", ...
    std::vector<StatusLimit> limits;              // nearest first; a file of an older plugin: from the figures below
    std::int32_t driving_since_break_driven = 0;  // as driven, past the break's limit too

    std::int32_t break_time_left = 0;
    std::int32_t driving_since_break = 0;
    std::int32_t daily_rest_time_left = 0;
    std::int32_t daily_drive_time = 0;
    std::int32_t weekly_rest_time_left = 0;
    std::int32_t week_drive_time = 0;
    std::int32_t two_week_drive_time = 0;
    std::int32_t extended_days_left = 0;
    std::int32_t reduced_daily_rests_left = 0;
    std::int32_t reduced_weekly_rest_allowed = 0;
    // The rest still to take until each rest is complete; the file names the break's two
    // pause_rest_left_minutes and pause_rest_end_clock.
    std::int32_t break_rest_left = 0;
    std::int32_t daily_rest_left = 0;
    std::int32_t weekly_rest_left = 0;
    std::string break_rest_end_clock;
    std::string daily_rest_end_clock;
    std::string weekly_rest_end_clock;

    // The US hours of service, when the file says "rules": "us" (a file without "rules" is of the
    // EU rules): the cycle, the four clocks and the rest still to take, from its object "us".
    bool us_rules = false;
    std::int32_t us_cycle_hours = 70;
    std::int32_t us_driving_left = 0;
    std::int32_t us_shift_left = 0;
    std::int32_t us_break_left = 0;
    std::int32_t us_cycle_left = 0;
    std::int32_t us_break_rest_left = 0;
    std::int32_t us_reset_rest_left = 0;
    std::int32_t us_restart_rest_left = 0;
    std::string us_break_rest_end_clock;  // a file of an older plugin: worked out from the minute
    std::string us_reset_rest_end_clock;
    std::string us_restart_rest_end_clock;
};

// The checked text: the status, or why there is none (a short English phrase for the window).
struct StatusParse {
    std::optional<TachographStatus> status;
    std::string error;
};

// Checks the whole text: one JSON object of format_version 1 holding every field the window shows,
// each of its kind (numbers whole and within 32 bits, the names of activity and warning_stage
// among those written, clocks that are day clocks), and agreeing with itself (the clock is the
// minute's, the activity's minutes run from its start to the minute, a yes or no is 0 or 1).
// Under the US rules the cycle is 60 or 70 hours and the object "us" holds every clock. The list
// "limits" holds the rule set's limits, each with its figures, its due clock the due minute's; a file
// without it (an older plugin's) gets them from its figures and the rules' table of limits. Fields
// this viewer does not know are passed over.
StatusParse parse_status(std::string_view text);

// A status file is a few hundred bytes; anything larger than this is not read.
constexpr std::uintmax_t status_file_max_size = 64 * 1024;

// What one look at the file found.
struct StatusFileLook {
    enum class Found { missing, unreadable, too_large, present };
    Found found = Found::missing;
    std::string text;             // the whole file, when present
    std::chrono::seconds age{0};  // since it last changed; 0 for a time in the future
    std::uintmax_t size = 0;      // in bytes, when present or too large
};

StatusFileLook look_at_status_file(const std::filesystem::path& path);

// A file unchanged for longer than this, and not written as the game was paused, means that the
// game is not running or is paused: the plugin rewrites it every game minute, a few real seconds.
constexpr std::chrono::seconds status_stale_after{10};

bool status_is_stale(std::chrono::seconds age);

// "mo 13:26": the weekday and time of a game minute (minute 0 is a Monday 00:00), the plugin's text
// of it (value_text.h): the status file's clocks are checked against it.
std::string tachograph_day_clock(std::int32_t minute);

// The game's minute now, when the file says it: present, valid and not stale; nothing otherwise.
// The chart draws the entry in force up to it.
std::optional<std::int32_t> live_minute(const StatusFileLook& look);

// The status file that goes with a journal: beside it in the plugins folder, or one folder up for
// a backup in plugins/hourwatch_backup.
std::filesystem::path status_file_for_journal(const std::filesystem::path& journal);

// The status file the tachograph window follows: the one that goes with the open journal, or with
// none open the one in the plugins folder the user chose; empty with neither.
std::filesystem::path tachograph_status_file(const std::optional<std::filesystem::path>& journal,
                                             const std::optional<std::filesystem::path>& plugins_folder);

}  // namespace orvane
