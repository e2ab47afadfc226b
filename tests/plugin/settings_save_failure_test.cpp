// Saves of the settings file that fail: a failed write or rename, no place to write, read-only
// files, and links; each leaves the previous file, and the state in memory, as they were.
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ini_document.h"
#include "platform.h"
#include "plugin_state.h"
#include "settings_file.h"
#include "settings_file_fixture.h"

using namespace hourwatch;

namespace {

using namespace settings_file_test;

// File steps that fail where a test says, after doing part of the work as a real failure would.
enum class Failure { none, write_half, rename };
Failure failure = Failure::none;

bool failing_write(const char* path, const char* data, std::size_t size, bool& created)
{
    if (failure == Failure::write_half) {
        system_file_steps().write_new_file(path, data, size / 2, created);  // the disk filled up half way
        return false;
    }
    return system_file_steps().write_new_file(path, data, size, created);
}

bool failing_rename(const char* from, const char* to)
{
    return failure != Failure::rename && system_file_steps().rename_over(from, to);
}

void remove_through_system(const char* path)
{
    system_file_steps().remove_file(path);
}

const FileSteps failing_steps = {failing_write, failing_rename, remove_through_system};

TEST_F(SettingsFileTest, FailedSaveLeavesThePreviousFileAsItWas)
{
    const std::string previous = "; keep\n[settings]\nprofile_name=before\n[info0]\nstart_time=10\ntype=1\n";
    for (Failure f : {Failure::write_half, Failure::rename}) {
        for (bool backup : {false, true}) {
            SCOPED_TRACE(testing::Message() << "failure " << static_cast<int>(f) << ", backup " << backup);
            fs::remove_all("plugins");
            fs::create_directories("plugins/hourwatch_backup");
            write_file("plugins/hourwatch.ini", previous);
            write_file("plugins/hourwatch_backup/hourwatch_before_2013-05-07-21-04-09.bak", previous);
            reset_state_to_loaded();
            load_settings();
            state.journal[0] = {20, R};
            std::vector<unsigned char> in_memory(sizeof state);
            std::memcpy(in_memory.data(), &state, sizeof state);

            failure = f;
            set_file_steps(&failing_steps);
            save_settings(backup);
            set_file_steps(nullptr);

            EXPECT_EQ(directory.read("plugins/hourwatch.ini"), previous);
            EXPECT_EQ(directory.read("plugins/hourwatch_backup/hourwatch_before_2013-05-07-21-04-09.bak"), previous);
            EXPECT_FALSE(directory.exists("plugins/hourwatch.ini.tmp"));
            EXPECT_FALSE(directory.exists("plugins/hourwatch_backup/hourwatch_before_2013-05-07-21-04-09.bak.tmp"));
            EXPECT_EQ(std::memcmp(in_memory.data(), &state, sizeof state), 0);
        }
    }
}

TEST_F(SettingsFileTest, SaveWithoutAPlaceToWriteChangesNothing)
{
    load_settings();
    state.journal[0] = {20, D};

    // No plugins folder: nothing is created, not even the folder.
    fs::remove_all("plugins");
    save_settings(false);
    save_settings(true);
    EXPECT_FALSE(fs::exists("plugins"));

    // The main file's place is taken by a folder.
    fs::create_directories("plugins/hourwatch.ini");
    write_file("plugins/hourwatch.ini/inside", "x");
    save_settings(false);
    EXPECT_TRUE(fs::is_directory("plugins/hourwatch.ini"));
    EXPECT_EQ(directory.read("plugins/hourwatch.ini/inside"), "x");
    EXPECT_FALSE(directory.exists("plugins/hourwatch.ini.tmp"));

    // A file too large to have been written by the plugin is not read, so it is not replaced.
    fs::remove_all("plugins/hourwatch.ini");
    const std::string huge(ini::max_file_size + 1, ';');
    write_file("plugins/hourwatch.ini", huge);
    save_settings(false);
    EXPECT_EQ(fs::file_size("plugins/hourwatch.ini"), huge.size());
}

TEST_F(SettingsFileTest, ReplacedFileKeepsItsPermissionsAndReadOnlyFilesStay)
{
    write_file("plugins/hourwatch.ini", "[settings]\n");
#if !defined(_WIN32)  // Windows files have no such permission bits: only the read-only mark below
    fs::permissions("plugins/hourwatch.ini", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    load_settings();
    save_settings(false);
    EXPECT_EQ(fs::status("plugins/hourwatch.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#else
    load_settings();
    save_settings(false);
#endif

    // Read-only for everyone: left alone, whoever runs the game (root included).
    fs::permissions("plugins/hourwatch.ini", fs::perms::owner_read | fs::perms::group_read);
    const std::string before = directory.read("plugins/hourwatch.ini");
    state.journal[0] = {20, D};
    save_settings(false);
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), before);
    EXPECT_FALSE(directory.exists("plugins/hourwatch.ini.tmp"));
}

TEST_F(SettingsFileTest, LinksAreWrittenThroughAndNeverFollowedForTheTemporaryFile)
{
#if defined(_WIN32)
    GTEST_SKIP() << "symbolic links need a privilege on Windows that a player's game does not have";
#endif
    fs::create_directory("elsewhere");
    load_settings();
    state.journal[0] = {20, D};

    // The main file is a link to a file kept elsewhere: that file is replaced, the link stays.
    write_file("elsewhere/synced.ini", "[settings]\n");
    fs::create_symlink("../elsewhere/synced.ini", "plugins/hourwatch.ini");
    save_settings(false);
    EXPECT_TRUE(fs::is_symlink("plugins/hourwatch.ini"));
    EXPECT_TRUE(directory.read("elsewhere/synced.ini").ends_with("[info0]\r\nstart_time=20\r\ntype=1\r\n"));
    EXPECT_FALSE(directory.exists("elsewhere/synced.ini.tmp"));
    fs::remove("plugins/hourwatch.ini");

    // A link where the temporary file goes is not followed: the save fails and leaves both alone.
    write_file("elsewhere/victim", "precious");
    fs::create_symlink("../elsewhere/victim", "plugins/hourwatch.ini.tmp");
    save_settings(false);
    EXPECT_EQ(directory.read("elsewhere/victim"), "precious");
    EXPECT_TRUE(fs::is_symlink("plugins/hourwatch.ini.tmp"));
    EXPECT_FALSE(directory.exists("plugins/hourwatch.ini"));
    fs::remove("plugins/hourwatch.ini.tmp");

    // A temporary file left by a save that a crash cut short is simply reused.
    write_file("plugins/hourwatch.ini.tmp", "half a fi");
    save_settings(false);
    EXPECT_TRUE(directory.read("plugins/hourwatch.ini").starts_with("[settings]\r\n"));
    EXPECT_FALSE(directory.exists("plugins/hourwatch.ini.tmp"));
}

}  // namespace
