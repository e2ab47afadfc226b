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

namespace hourwatch {

namespace settings_file_test {

namespace fs = std::filesystem;

inline constexpr int32_t R = activity_rest;
inline constexpr int32_t D = activity_drive;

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
