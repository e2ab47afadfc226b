// libFuzzer target: any bytes as a trip script. The parser either refuses them with a message or
// gives commands, and short enough scripts are then played against the plugin core.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game_host.h"
#include "plugin_entry.h"
#include "plugin_state.h"
#include "trip_script.h"

namespace hourwatch::sim {
namespace {

// Frames a script would run; scripts above the budget are only parsed, so each input stays fast.
uint64_t frames_of(const TripCommand& command)
{
    switch (command.kind) {
    case CommandKind::frame: return command.frames;
    case CommandKind::advance: return uint64_t{command.number} * command.frames;
    case CommandKind::drive:
    case CommandKind::rest: return command.number;
    default: return 1;
    }
}

int test_one_input(const uint8_t* data, size_t size)
{
    const TripParseResult result = parse_trip("fuzz", std::string_view(reinterpret_cast<const char*>(data), size));
    if (!result.error.empty()) {
        if (!result.commands.empty()) {
            std::abort();  // a refused script gives no commands
        }
        return 0;
    }

    uint64_t frames = 0;
    for (const TripCommand& command : result.commands) {
        frames += frames_of(command);
    }
    if (frames > 20000) {
        return 0;
    }

    reset_state_to_loaded();
    {
        GameHost host({scs_telemetry_init, scs_telemetry_shutdown, on_process_detach}, [](std::string_view) {});
        for (const TripCommand& command : result.commands) {
            if (command.kind != CommandKind::wait) {  // real time passing finds nothing new here
                host.run(command);
            }
        }
        host.unload();
    }
    reset_state_to_loaded();
    return 0;
}

}  // namespace
}  // namespace hourwatch::sim

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The plugin writes its log under plugins/ of the working directory: give it a scratch one of
    // its own, so runs side by side do not share it.
    std::string folder = (std::filesystem::temp_directory_path() / "hourwatch-trip-fuzz-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(folder) / "plugins");
    std::filesystem::current_path(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return hourwatch::sim::test_one_input(data, size);
}
