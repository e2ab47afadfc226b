// The plugin library's start and end as the game makes them, printed as figures: the library
// loaded (LoadLibraryA, dlopen), scs_telemetry_init, scs_telemetry_shutdown and the unload, on a
// settings file holding a full journal of 500 entries. A second case ends a session: the game pauses
// (the writer's thread starts and saves), plays on for 100 ms, and shuts the plugin down.
// Each figure is the best of the rounds, in milliseconds, after one round that is not counted (it
// rewrites the hand-made file in the plugin's own form). Google Benchmark is not built for Windows
// here, and a round loads the library afresh, so the program times itself.
//
//   plugin_library_benchmark [--rounds N] [--library PATH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "library_loading.h"
#include "telemetry_abi.h"

namespace {

using hourwatch::find_function;
using hourwatch::LibraryHandle;
using hourwatch::load_library;
using hourwatch::unload_library;

using Clock = std::chrono::steady_clock;
using InitFn = int32_t (*)(uint32_t, const telemetry::InitParams*);
using ShutdownFn = void (*)();

telemetry::EventCallback pause_callback = nullptr;

void ignore_log(int32_t, const char*) {}

int32_t accept_event(uint32_t event, telemetry::EventCallback callback, void*)
{
    if (event == telemetry::event_paused) {
        pause_callback = callback;
    }
    return telemetry::result_ok;
}

int32_t accept_channel(const char*, uint32_t, uint32_t, uint32_t, telemetry::ChannelCallback, void*)
{
    return telemetry::result_ok;
}

// A full journal, newest first: Drive 200 and Rest 600 minutes by turns. No backup at start, so that
// the initialisation writes no file.
void write_full_journal(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "[settings]\nmake_backup_on_startup=0\n";
    int32_t start = 2000000;
    for (int slot = 0; slot < 500; ++slot) {
        const bool drive = slot % 2 == 0;
        out << "[info" << slot << "]\nstart_time=" << start << "\ntype=" << (drive ? 1 : 0) << "\n";
        start -= drive ? 600 : 200;
    }
}

double milliseconds_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Round {
    double load, init, shutdown, unload;
};

// One round: load, init, (pause and play,) shutdown, unload; false when the library or an entry point
// is missing.
bool run_round(const std::filesystem::path& library_path, bool pause, Round& round)
{
    telemetry::InitParams params{};
    params.game_name = "Euro Truck Simulator 2";
    params.game_id = "eut2";
    params.game_version = 0x00010000;
    params.log = ignore_log;
    params.register_for_event = accept_event;
    params.register_for_channel = accept_channel;

    Clock::time_point start = Clock::now();
    const LibraryHandle library = load_library(library_path);
    round.load = milliseconds_since(start);
    if (library == nullptr) {
        return false;
    }
    auto init = reinterpret_cast<InitFn>(find_function(library, "scs_telemetry_init"));
    auto shutdown = reinterpret_cast<ShutdownFn>(find_function(library, "scs_telemetry_shutdown"));
    if (init == nullptr || shutdown == nullptr) {
        return false;
    }
    start = Clock::now();
    const int32_t result = init(telemetry::api_version_1_00, &params);
    round.init = milliseconds_since(start);
    if (result != telemetry::result_ok) {
        return false;
    }
    if (pause && pause_callback != nullptr) {
        pause_callback(telemetry::event_paused, nullptr, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    start = Clock::now();
    shutdown();
    round.shutdown = milliseconds_since(start);
    start = Clock::now();
    unload_library(library);
    round.unload = milliseconds_since(start);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 5;
    std::filesystem::path library_path = HOURWATCH_LIBRARY_PATH;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, std::atoi(argv[i + 1]));
        } else if (std::strcmp(argv[i], "--library") == 0) {
            library_path = argv[i + 1];
        }
    }
    library_path = std::filesystem::absolute(library_path);

    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hourwatch-bench-" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder / "plugins");
    std::filesystem::current_path(folder);

    std::printf("%s, best of %d (ms)\n", library_path.string().c_str(), rounds);
    std::printf("%-22s %8s %8s %8s %8s\n", "case", "load", "init", "shutdown", "unload");
    bool failed = false;
    for (const bool pause : {false, true}) {
        write_full_journal("plugins/hourwatch.ini");
        Round best{1e9, 1e9, 1e9, 1e9};
        for (int i = 0; i <= rounds && !failed; ++i) {
            Round round{};
            failed = !run_round(library_path, pause, round);
            if (i == 0) {
                continue;
            }
            best = {std::min(best.load, round.load), std::min(best.init, round.init),
                    std::min(best.shutdown, round.shutdown), std::min(best.unload, round.unload)};
        }
        if (!failed) {
            std::printf("%-22s %8.3f %8.3f %8.3f %8.3f\n", pause ? "init, pause, shutdown" : "init, shutdown",
                        best.load, best.init, best.shutdown, best.unload);
        }
    }

    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (failed) {
        std::fprintf(stderr, "the library %s did not load or initialise\n", library_path.string().c_str());
        return 1;
    }
    return 0;
}
