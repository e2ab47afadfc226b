// The fixture of the settings file tests: a scratch game folder with its plugins folder, the local
// clock stopped at 2013-05-07 21:04:09, and the plugin's state as at load around each test.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "platform.h"
#include "plugin_state.h"
#include "scratch_directory.h"
#include "settings_file.h"

namespace hourwatch {

namespace settings_file_test {

namespace fs = std::filesystem;

inline constexpr int32_t R = activity_rest;
inline constexpr int32_t D = activity_drive;

inline constexpr char default_drive_template[] =
    "TACHOGRAPH: (o):(#PAUSE_DRIVE#); tm:(#CURRENT_TIME#); st:(#NEXT_STOP_TIME#); ps:(#PAUSE_STOP#); "
    "dl:(#DAILY_STOP#), ex:(#DAILY_EXTENDED#); wk:(#WEEKLY_STOP#)";
inline constexpr char default_rest_template[] =
    "TACHOGRAPH: (h):(#CURRENT_REST_TIME#); tm:(#CURRENT_TIME#); ps:(#PAUSE_STOP#); dl:(#DAILY_STOP#), "
    "ex:(#DAILY_EXTENDED#), rd:(#DAILY_REDUCED#); wk:(#WEEKLY_STOP#), rd:(#WEEKLY_REDUCED#); "
    "wk1:(#1_WEEK_DRIVE#), wk2:(#2_WEEK_DRIVE#), wk1cmp:(#WEEK_1_COMPENSATION#), "
    "wk2cmp:(#WEEK_2_COMPENSATION#)";

// The settings section a save writes for the default settings, as it appears in the file.
inline std::string default_settings_section()
{
    return std::string("[settings]\r\n"
                       "profile_name=noname\r\n"
                       "make_backup_on_startup=1\r\n"
                       "warning_time1=60\r\n"
                       "warning_time2=30\r\n"
                       "warning_rate=10\r\n"
                       "warning_rate1=5\r\n"
                       "warning_rate2=1\r\n"
                       "drive_mask0=_\r\nrest_mask0=_\r\n"
                       "drive_mask1=_\r\nrest_mask1=_\r\n"
                       "drive_mask2=_\r\nrest_mask2=_\r\n"
                       "drive_mask3=_\r\nrest_mask3=_\r\n"
                       "drive_mask4=") +
           default_drive_template + "\r\nrest_mask4=" + default_rest_template + "\r\n";
}

// Loads settings from a file's text, without touching the disk.
inline void load_text(const std::string& text)
{
    load_settings_from(ini::Document::parse(text));
}

inline void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

inline LocalTime fixed_time()
{
    return {2013, 5, 7, 21, 4, 9};
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        set_local_clock(fixed_time);
    }
    void TearDown() override
    {
        set_local_clock(nullptr);
        set_file_steps(nullptr);
        reset_state_to_loaded();
    }

    // Files of the backup folder, by name.
    std::vector<std::string> backups() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(directory.path() / "plugins/hourwatch_backup", error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchDirectory directory;
};

}  // namespace settings_file_test

}  // namespace hourwatch
