// The fixture of the minute step tests: the plugin's state as at load with the default settings and
// the game running, the game's output recorded, and a local clock that moves one second on at every
// reading, so that every backup gets its own name.
#pragma once

#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include "game_output_recorder.h"
#include "ini_document.h"
#include "minute_step.h"
#include "platform.h"
#include "plugin_state.h"
#include "scratch_directory.h"
#include "settings_file.h"

namespace hourwatch {

namespace minute_step_test {

inline int clock_readings = 0;

inline LocalTime ticking_clock()
{
    const int s = clock_readings++;
    return {2026, 3, 2, 8, s / 60 % 60, s % 60};
}

class MinuteStepTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        record_game_output();
        state.paused = false;
        set_local_clock(ticking_clock);
    }
    void TearDown() override
    {
        set_sound_player(nullptr);
        set_local_clock(nullptr);
        reset_state_to_loaded();
    }

    static void driving() { set_controls(true, false, 80.0f); }
    static void resting() { set_controls(false, true, 0.0f); }
    static void set_controls(bool engine, bool brake, float speed)
    {
        state.engine_enabled = engine;
        state.parking_brake = brake;
        state.truck_speed = speed;
    }
    static void frame_at(int32_t minute)
    {
        state.game_time = minute;
        minute_step();
    }
    int backup_count() const
    {
        const std::filesystem::path folder = scratch_.path() / "plugins" / "hourwatch_backup";
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        int count = 0;
        for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(folder)) {
            ++count;
        }
        return count;
    }

    ScratchDirectory scratch_;
};

}  // namespace minute_step_test

}  // namespace hourwatch
