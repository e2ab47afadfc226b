// The viewer's own settings file: where it lives, the journal opened last in [viewer] and the
// phone dashboard's choices in [dashboard], each part keeping what the others wrote.
#include "viewer_settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace orvane {

namespace {

namespace fs = std::filesystem;

class ViewerSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path write(const char* name, const std::string& text)
    {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static std::string read(const fs::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // One folder per test: the tests of a run may run at once.
    const fs::path folder_ =
        fs::path(testing::TempDir()) /
        ("viewer_settings_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    const fs::path settings_ = folder_ / "config" / "hourwatch" / "OrvaneViewer.ini";
};

TEST_F(ViewerSettingsTest, RemembersTheLastJournalAndKeepsTheRestOfTheFile)
{
    EXPECT_EQ(remembered_journal(settings_), std::nullopt);  // no file yet

    const fs::path first = write("first.ini", "[info0]\r\nstart_time=100\r\n");
    ASSERT_TRUE(remember_journal(settings_, first));  // its folder made
    EXPECT_EQ(remembered_journal(settings_), first);

    // Another part of the viewer keeps its own section in the same file; both stay.
    ASSERT_TRUE(write_viewer_setting(settings_, "dashboard", "port", "8080"));
    const fs::path second = write("sécond.ini", "[info0]\r\nstart_time=100\r\n");  // a name outside ASCII
    ASSERT_TRUE(remember_journal(settings_, second));
    EXPECT_EQ(remembered_journal(settings_), second);
    EXPECT_EQ(read_viewer_setting(settings_, "dashboard", "port"), "8080");
    EXPECT_EQ(read(settings_).find("first.ini"), std::string::npos);
    EXPECT_FALSE(fs::exists(settings_.string() + ".new"));

    // A file gone is not opened again.
    fs::remove(second);
    EXPECT_EQ(remembered_journal(settings_), std::nullopt);

    // Nowhere to keep it: nothing is remembered.
    EXPECT_FALSE(remember_journal(fs::path(), first));
    EXPECT_EQ(remembered_journal(fs::path()), std::nullopt);
}

TEST_F(ViewerSettingsTest, RemembersServingAndThePortBesideWhatElseTheFileHolds)
{
    EXPECT_EQ(load_dashboard_settings(settings_).serving, false);
    EXPECT_EQ(load_dashboard_settings(settings_).port, dashboard_default_port);

    ASSERT_TRUE(save_dashboard_settings(settings_, {true, 9000}));  // its folder made
    EXPECT_TRUE(load_dashboard_settings(settings_).serving);
    EXPECT_EQ(load_dashboard_settings(settings_).port, 9000);

    {
        std::ofstream(settings_, std::ios::app | std::ios::binary) << "[window]\nleft=10\n";
    }
    ASSERT_TRUE(save_dashboard_settings(settings_, {false, 8800}));
    // Lines written as the Windows profile functions write them; the others as they were.
    EXPECT_EQ(read(settings_), "[dashboard]\r\nserving=0\r\nport=8800\r\n[window]\nleft=10\n");

    // The journal remembered and the dashboard's choices share the file, each kept by the other's writes.
    const fs::path journal = write("hourwatch.ini", "[info0]\r\nstart_time=100\r\n");
    ASSERT_TRUE(remember_journal(settings_, journal));
    ASSERT_TRUE(save_dashboard_settings(settings_, {true, 8801}));
    EXPECT_EQ(remembered_journal(settings_), journal);
    EXPECT_EQ(load_dashboard_settings(settings_).port, 8801);
    EXPECT_FALSE(fs::exists(settings_.string() + ".new"));

    // A port that is none is passed over.
    std::ofstream(settings_, std::ios::trunc) << "[dashboard]\nserving=1\nport=70000\n";
    EXPECT_EQ(load_dashboard_settings(settings_).port, dashboard_default_port);
    EXPECT_TRUE(load_dashboard_settings(settings_).serving);

    // Nowhere to keep them: the defaults, and nothing written.
    EXPECT_FALSE(save_dashboard_settings(fs::path(), {true, 9000}));
    EXPECT_FALSE(load_dashboard_settings(fs::path()).serving);
}

#ifndef _WIN32
TEST(ViewerSettingsFileTest, InTheUsersConfigurationFolder)
{
    const char* old_config = std::getenv("XDG_CONFIG_HOME");
    const char* old_home = std::getenv("HOME");
    const std::string saved_config = old_config != nullptr ? old_config : "";
    const std::string saved_home = old_home != nullptr ? old_home : "";

    setenv("XDG_CONFIG_HOME", "/config", 1);
    setenv("HOME", "/home/driver", 1);
    EXPECT_EQ(viewer_settings_file(), fs::path("/config/hourwatch/OrvaneViewer.ini"));
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(viewer_settings_file(), fs::path("/home/driver/.config/hourwatch/OrvaneViewer.ini"));
    unsetenv("HOME");
    EXPECT_EQ(viewer_settings_file(), fs::path());

    if (old_config != nullptr) setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
    if (old_home != nullptr) setenv("HOME", saved_home.c_str(), 1);
}
#endif

}  // namespace

}  // namespace orvane
