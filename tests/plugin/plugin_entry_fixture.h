// The fixture of the plugin entry tests: the plugin loaded into the simulated game, in a scratch game
// folder, with what the game's log shows and the plugin log as it stands.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game_host.h"
#include "plugin_entry.h"
#include "plugin_state.h"
#include "scratch_directory.h"

namespace hourwatch {

namespace plugin_entry_test {

// The simulated game the plugin is loaded into.
using sim::GameHost;
using sim::InitOptions;

using Lines = std::vector<std::string>;

class PluginEntryTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        directory = std::make_unique<ScratchDirectory>();
    }

    void TearDown() override
    {
        host.unload();
        reset_state_to_loaded();
        directory.reset();
    }

    // The library is unloaded and loaded again: a fresh process as far as the plugin can tell.
    void reload()
    {
        host.unload();
        reset_state_to_loaded();
        lines.clear();
    }

    int32_t init(const InitOptions& options = {}) { return host.init(options); }

    // The plugin log as it stands; the plugin itself never flushes it.
    std::string plugin_log()
    {
        if (state.plugin_log != nullptr) {
            std::fflush(state.plugin_log);
        }
        return directory->read_text("plugins/hourwatch.log");
    }

    Lines lines;  // what the game's log shows, as hourwatch-sim prints it
    GameHost host{{scs_telemetry_init, scs_telemetry_shutdown, on_process_detach},
                  [this](std::string_view line) { lines.emplace_back(line); }};
    std::unique_ptr<ScratchDirectory> directory;
};

}  // namespace plugin_entry_test

}  // namespace hourwatch
