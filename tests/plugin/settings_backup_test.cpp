// Backups of the settings file: each into its own dated file in the backup folder, under a name
// made from the profile that stays inside that folder and fits.
#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform.h"
#include "plugin_state.h"
#include "settings_file.h"
#include "settings_file_fixture.h"

using namespace hourwatch;

namespace {

using namespace settings_file_test;

TEST_F(SettingsFileTest, BackupGoesIntoItsOwnDatedFileOnly)
{
    write_file("plugins/hourwatch.ini", "[settings]\nprofile_name=noname\n");
    load_settings();
    state.journal[0] = {700, D};
    save_settings(true);
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), "[settings]\nprofile_name=noname\n");
    ASSERT_EQ(backups(), std::vector<std::string>{"hourwatch_noname_2013-05-07-21-04-09.bak"});
    const std::string backup = directory.read("plugins/hourwatch_backup/hourwatch_noname_2013-05-07-21-04-09.bak");
    EXPECT_TRUE(backup.starts_with("[settings]\r\nprofile_name=noname\r\n")) << backup;
    EXPECT_TRUE(backup.ends_with("[info0]\r\nstart_time=700\r\ntype=1\r\n")) << backup;

    // A second backup in the same second writes into the same file.
    state.journal[0] = {800, R};
    save_settings(true);
    EXPECT_EQ(backups().size(), 1u);
    EXPECT_TRUE(directory.read("plugins/hourwatch_backup/hourwatch_noname_2013-05-07-21-04-09.bak")
                    .ends_with("[info0]\r\nstart_time=800\r\ntype=0\r\n"));
}

TEST(BackupPathTest, NamesStayInsideTheBackupFolderAndFit)
{
    const LocalTime time = {2013, 5, 7, 21, 4, 9};
    struct Case {
        std::string profile;
        std::string expected;
    };
    const std::string prefix = "plugins/hourwatch_backup/hourwatch_";
    const std::string suffix = "_2013-05-07-21-04-09.bak";
    const Case cases[] = {
        {"noname", prefix + "noname" + suffix},
        {"", prefix + suffix},
        {"../../x", prefix + "_._.._x" + suffix},
        {"..\\..\\Windows\\x", prefix + "_._.._Windows_x" + suffix},
        {"a:b*c?d\"e<f>g|h", prefix + "a_b_c_d_e_f_g_h" + suffix},
        {"tab\there\x7f", prefix + "tab_here_" + suffix},
        {"Jürgen", prefix + "Jürgen" + suffix},
        // 127 characters at most: the name is cut, and not inside a character of several bytes.
        {std::string(200, 'a'), prefix + std::string(68, 'a') + suffix},
        {std::string(67, 'a') + "ü", prefix + std::string(67, 'a') + suffix},
        {std::string(66, 'a') + "ü", prefix + std::string(66, 'a') + "ü" + suffix},
        // Bytes that are not UTF-8 are characters of their own (code page 1252: a degree sign).
        {std::string(100, '\xB0'), prefix + std::string(68, '\xB0') + suffix},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        char path[path_size];
        make_backup_path(path, c.profile.c_str(), time);
        EXPECT_EQ(std::string(path), c.expected);
        EXPECT_LE(std::strlen(path), 127u);
    }

    // Clock values no real clock gives still fit.
    char path[path_size];
    make_backup_path(path, std::string(300, 'b').c_str(), {INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    EXPECT_TRUE(std::string(path).starts_with(prefix + "bbb"));
    EXPECT_TRUE(std::string(path).ends_with(".bak"));
}

TEST_F(SettingsFileTest, HostileProfileNameWritesOnlyIntoTheBackupFolder)
{
    write_file("plugins/hourwatch.ini", "[settings]\nprofile_name=../../escaped\n");
    load_settings();
    save_settings(true);
    EXPECT_EQ(backups(), std::vector<std::string>{"hourwatch__._.._escaped_2013-05-07-21-04-09.bak"});
    std::vector<std::string> everything;
    for (const auto& entry : fs::recursive_directory_iterator(directory.path())) {
        everything.push_back(fs::relative(entry.path(), directory.path()).generic_string());
    }
    std::sort(everything.begin(), everything.end());
    EXPECT_EQ(everything,
              (std::vector<std::string>{"plugins", "plugins/hourwatch.ini", "plugins/hourwatch_backup",
                                        "plugins/hourwatch_backup/hourwatch__._.._escaped_2013-05-07-21-04-09.bak"}));
}

}  // namespace
