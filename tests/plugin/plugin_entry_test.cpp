// Initialisation, shutdown and unload of the plugin, played by the simulated game. What the game
// calls between them, the events and the channels, is in plugin_callbacks_test.cpp.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_host.h"
#include "plugin_entry.h"
#include "plugin_entry_fixture.h"
#include "plugin_state.h"
#include "scratch_directory.h"

namespace hourwatch {

namespace {

using namespace plugin_entry_test;

// Each successful init writes these lines to the plugin log after the game check, one per setting
// read with its default value. The expected logs below append them, so adding, reordering or
// changing a default setting changes every expectation that uses them.
const char settings_lines[] =
    "read from ini, settings/profile_name=noname\n"
    "read from ini, settings/make_backup=1\n"
    "read from ini, settings/warning_time1=60\n"
    "read from ini, settings/warning_time2=30\n"
    "read from ini, settings/warning_rate=10\n"
    "read from ini, settings/warning_rate1=5\n"
    "read from ini, settings/warning_rate2=1\n"
    "read from ini, settings/drive_mask0= \n"
    "read from ini, settings/rest_mask0= \n"
    "read from ini, settings/drive_mask1= \n"
    "read from ini, settings/rest_mask1= \n"
    "read from ini, settings/drive_mask2= \n"
    "read from ini, settings/rest_mask2= \n"
    "read from ini, settings/drive_mask3= \n"
    "read from ini, settings/rest_mask3= \n"
    "read from ini, settings/drive_mask4=TACHOGRAPH: (o):(#PAUSE_DRIVE#); tm:(#CURRENT_TIME#); "
    "st:(#NEXT_STOP_TIME#); ps:(#PAUSE_STOP#); dl:(#DAILY_STOP#), ex:(#DAILY_EXTENDED#); wk:(#WEEKLY_STOP#)\n"
    "read from ini, settings/rest_mask4=TACHOGRAPH: (h):(#CURRENT_REST_TIME#); tm:(#CURRENT_TIME#); "
    "ps:(#PAUSE_STOP#); dl:(#DAILY_STOP#), ex:(#DAILY_EXTENDED#), rd:(#DAILY_REDUCED#); wk:(#WEEKLY_STOP#), "
    "rd:(#WEEKLY_REDUCED#); wk1:(#1_WEEK_DRIVE#), wk2:(#2_WEEK_DRIVE#), wk1cmp:(#WEEK_1_COMPENSATION#), "
    "wk2cmp:(#WEEK_2_COMPENSATION#)\n";

// Each of these interface versions is refused with -1 before anything else: no plugin log file, no
// registrations, no game log pointer, and only the host's [init] line.
TEST_F(PluginEntryTest, UnsupportedInterfaceVersionTouchesNothing)
{
    for (uint32_t version : {0x00010001u, 0x00000000u, 0x00020000u}) {
        SCOPED_TRACE(version);
        InitOptions options;
        options.version = version;
        EXPECT_EQ(init(options), -1);
        EXPECT_FALSE(directory->exists("plugins/hourwatch.log"));
        EXPECT_EQ(lines, (Lines{"[init] -1"}));
        EXPECT_TRUE(host.events().empty());
        EXPECT_TRUE(host.channels().empty());
        EXPECT_EQ(state.game_log, nullptr);
        lines.clear();
    }
}

// The version is printed as the high and low 16 bits, e.g. 0x00010012 is 1.18 and 0xFFFFFFFF is
// 65535.65535. A major below 1 warns of an old game and above 1 of a new one. An id other than
// exactly lower-case eut2 gets the unsupported warning alone, as in the 2.0 case whose id is ats.
TEST_F(PluginEntryTest, GameCheckWritesItsLinesToThePluginLogOnly)
{
    const struct {
        const char* game_id;
        uint32_t version;
        const char* expected;
    } cases[] = {
        {"eut2", 0x00010000, "Game 'eut2' 1.0\n"},
        {"eut2", 0x00010012, "Game 'eut2' 1.18\n"},
        {"eut2", 0x00000005,
         "Game 'eut2' 0.5\nWARNING: Too old version of the game, some features might behave incorrectly\n"},
        {"eut2", 0x00020000,
         "Game 'eut2' 2.0\nWARNING: Too new major version of the game, some features might behave incorrectly\n"},
        {"ats", 0x00020000,
         "Game 'ats' 2.0\nWARNING: Unsupported game, some features or values might behave incorrectly\n"},
        {"eut2x", 0x00000001,
         "Game 'eut2x' 0.1\nWARNING: Unsupported game, some features or values might behave incorrectly\n"},
        {"EUT2", 0x00010000,
         "Game 'EUT2' 1.0\nWARNING: Unsupported game, some features or values might behave incorrectly\n"},
        {"eut2", 0xFFFFFFFF,
         "Game 'eut2' 65535.65535\nWARNING: Too new major version of the game, some features might behave "
         "incorrectly\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game_id) + " " + std::to_string(c.version));
        // Reloading before each case makes the log open afresh, so it starts with Log opened.
        reload();
        InitOptions options;
        options.game = c.game_id;
        options.game_version = c.version;
        ASSERT_EQ(init(options), 0);
        EXPECT_EQ(plugin_log(), std::string("Log opened\n") + c.expected + settings_lines);
        // The game's log shows the banner alone: one line naming the plugin and its version.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(lines[0].starts_with("[message] Hourwatch 1.0")) << lines[0];
        EXPECT_EQ(lines[0].find('\n'), std::string::npos);
        EXPECT_EQ(lines[1], "[init] 0");
    }
}

// Refusing any of the event ids 1 to 4, unlike the optional event 5, fails init with -7 and an
// error in the game's log. The plugin log stays open with the game check only, without the
// settings lines, and gets Log ended only when the library is unloaded.
TEST_F(PluginEntryTest, RefusedEventRegistrationFailsAndUnloadEndsTheLog)
{
    for (uint32_t failing = 1; failing <= 4; ++failing) {
        SCOPED_TRACE(failing);
        reload();
        InitOptions options;
        options.fail_event = failing;
        EXPECT_EQ(init(options), -7);
        EXPECT_EQ(lines, (Lines{"[error] Unable to register event callbacks", "[init] -7"}));
        ASSERT_NE(state.plugin_log, nullptr);  // open until the library is unloaded

        host.unload();
        EXPECT_EQ(state.plugin_log, nullptr);
        EXPECT_EQ(directory->read_text("plugins/hourwatch.log"), "Log opened\nGame 'eut2' 1.0\nLog ended\n");
    }
}

// Each case starts a game folder without a plugins folder, which its prepare step may block
// further. Init must then fail with -7 before any registration and leave plugin_log null.
TEST_F(PluginEntryTest, UnwritableLogFailsWithAnError)
{
    // Root may write anywhere, so unwritable is shown by paths that cannot hold the file.
    const struct {
        const char* name;
        void (*prepare)();
    } cases[] = {
        {"no plugins folder", [] {}},
        {"plugins is a file", [] { std::ofstream("plugins") << "x"; }},
        {"the log is a folder", [] { std::filesystem::create_directories("plugins/hourwatch.log"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDirectory without_plugins(false);
        c.prepare();
        lines.clear();
        EXPECT_EQ(init(), -7);
        EXPECT_EQ(lines, (Lines{"[error] Unable to initialize the log file", "[init] -7"}));
        EXPECT_TRUE(host.events().empty());
        EXPECT_TRUE(host.channels().empty());
        EXPECT_EQ(state.plugin_log, nullptr);
    }
}

// The second init appends to the log already open instead of opening it again, so Log opened
// appears once while the game check and the settings lines repeat.
TEST_F(PluginEntryTest, SecondInitialisationReusesTheOpenLog)
{
    ASSERT_EQ(init(), 0);
    ASSERT_EQ(init(), 0);
    EXPECT_EQ(plugin_log(),
              std::string("Log opened\nGame 'eut2' 1.0\n") + settings_lines + "Game 'eut2' 1.0\n" + settings_lines);
}

// The second init returns the values set through events and channels, and the processed minute, to
// their load values, and the settings are read again.
TEST_F(PluginEntryTest, InitialisationResetsTheSession)
{
    ASSERT_EQ(init(), 0);
    host.event(telemetry::event_started);
    host.time(500);
    host.engine(true);
    host.brake(true);
    host.speed(22.5f);
    state.last_processed_minute = 500;

    // A second initialisation without shutdown between, as after a failed one.
    ASSERT_EQ(init(), 0);
    EXPECT_TRUE(state.paused);
    EXPECT_EQ(state.game_time, 0);
    EXPECT_FALSE(state.engine_enabled);
    EXPECT_FALSE(state.parking_brake);
    EXPECT_EQ(state.truck_speed, 0.0f);
    EXPECT_EQ(state.last_processed_minute, 0);
    EXPECT_STREQ(state.settings.profile_name, "noname");
}

// Shutdown adds Log ended after the pause lines, closes the plugin log and clears the game log
// pointer. The later shutdown and unload find the log closed and add nothing.
TEST_F(PluginEntryTest, ShutdownEndsTheLogAndDropsTheGameLog)
{
    ASSERT_EQ(init(), 0);
    host.event(telemetry::event_started);
    host.event(telemetry::event_paused);
    host.shutdown();

    EXPECT_EQ(state.game_log, nullptr);
    EXPECT_EQ(state.plugin_log, nullptr);
    EXPECT_EQ(directory->read_text("plugins/hourwatch.log"), std::string("Log opened\nGame 'eut2' 1.0\n") +
                                                                 settings_lines +
                                                                 "Hourwatch unpaused\nHourwatch paused\nLog ended\n");

    // A shutdown with the log already closed writes nothing more.
    host.shutdown();
    host.unload();
    EXPECT_TRUE(directory->read_text("plugins/hourwatch.log").ends_with("Hourwatch paused\nLog ended\n"));
}

// After a crash the journal ends with the Drive in force when it came; the status file beside it
// names the last minute played. The next initialisation ends the Drive there.
TEST_F(PluginEntryTest, InitialisationAfterACrashEndsTheDriveAtTheStatusFilesMinute)
{
    // The journal ends with a Drive from 11611, and the status file names 11861 as the last minute
    // played. Init adds a Rest at the status minute. If that minute is the Drive's own start, the
    // Drive is removed instead. A minute before the Drive, no status file, a later format or a cut
    // file leaves the journal as it was. A journal that ends in Rest, or is empty, is also left as
    // it was.
    const std::string status_of_05_41 =
        R"({"format_version": 1, "minute": 11861, "activity_start_minute": 11611, "clock": "tu 05:41"})";
    const std::string drive_since_01_31 =
        "[info0]\nstart_time=11611\ntype=1\n[info1]\nstart_time=10000\ntype=0\n[info2]\nstart_time=9000\ntype=1\n";
    const struct {
        const char* what;
        std::string journal;  // the sections of the settings file
        std::string status;   // the status file; none when empty
        std::vector<JournalEntry> after;
    } cases[] = {
        {"Rest from the status file's minute",
         drive_since_01_31,
         status_of_05_41,
         {{11861, 0}, {11611, 1}, {10000, 0}, {9000, 1}}},
        {"a Drive of that very minute goes",
         drive_since_01_31,
         R"({"format_version": 1, "minute": 11611, "activity_start_minute": 11611, "clock": "tu 01:31"})",
         {{10000, 0}, {9000, 1}}},
        {"a minute before the Drive",
         drive_since_01_31,
         R"({"format_version": 1, "minute": 11610, "activity_start_minute": 10000, "clock": "tu 01:30"})",
         {{11611, 1}, {10000, 0}, {9000, 1}}},
        {"no status file", drive_since_01_31, "", {{11611, 1}, {10000, 0}, {9000, 1}}},
        {"a status file of a later format",
         drive_since_01_31,
         R"({"format_version": 2, "minute": 11861, "activity_start_minute": 11611, "clock": "tu 05:41"})",
         {{11611, 1}, {10000, 0}, {9000, 1}}},
        {"a status file cut short",
         drive_since_01_31,
         status_of_05_41.substr(0, 40),
         {{11611, 1}, {10000, 0}, {9000, 1}}},
        {"the journal ends with a Rest", "[info0]\nstart_time=11611\ntype=0\n", status_of_05_41, {{11611, 0}}},
        {"an empty journal", "", status_of_05_41, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reload();
        // The previous case's status file goes first, since an empty status string means no file
        // should exist.
        std::filesystem::remove("plugins/hourwatch_status.json");
        // Startup backups are turned off in the settings section, and the case's journal sections
        // follow it.
        std::ofstream("plugins/hourwatch.ini", std::ios::binary) << "[settings]\nmake_backup_on_startup=0\n"
                                                                 << c.journal;
        if (!c.status.empty()) {
            std::ofstream("plugins/hourwatch_status.json", std::ios::binary) << c.status;
        }
        ASSERT_EQ(init(), 0);
        EXPECT_EQ(std::vector<JournalEntry>(state.journal.begin(), state.journal.begin() + c.after.size()), c.after);
        EXPECT_EQ(state.journal[c.after.size()], (JournalEntry{0, 0}));
        host.shutdown();
        // Only the first case grows the journal to four entries, and only then does the saved file
        // hold the added Rest at 11861, so shutdown writes the change back to disk.
        const std::string saved = directory->read("plugins/hourwatch.ini");
        EXPECT_EQ(saved.find("start_time=11861") != std::string::npos, c.after.size() == 4);
    }
}

// A null parameter pointer fails init with -7 before the log file is created.
TEST_F(PluginEntryTest, NullParametersAreRefused)
{
    EXPECT_EQ(scs_telemetry_init(telemetry::api_version_1_00, nullptr), -7);
    EXPECT_FALSE(directory->exists("plugins/hourwatch.log"));
}

}  // namespace
}  // namespace hourwatch
