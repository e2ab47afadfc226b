// The settings file with a full journal: a load at start-up, and a save (main file or backup), each
// with a goal of under 2 ms. The save is measured whole (read, edit, write, flush to the disk,
// rename) and without its file operations, to show what the disk costs.
#include <cstdint>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "ini_document.h"
#include "plugin_state.h"
#include "settings_file.h"

using namespace hourwatch;

namespace {

namespace fs = std::filesystem;

// A journal of 500 entries, Drive and Rest by turns, with durations a driver might have.
void fill_full_journal()
{
    uint32_t random = 12345;
    int32_t start = 600000;
    for (int slot = 0; slot < journal_size; ++slot) {
        const int32_t type = slot % 2 == 0 ? activity_rest : activity_drive;
        state.journal[slot] = {start, type};
        random = random * 1103515245u + 12345u;
        const auto spread = static_cast<int32_t>((random >> 16) % 240);
        start -= type == activity_drive ? 15 + spread * 3 : 30 + spread;
    }
}

// A game folder in the temporary folder holding plugins/hourwatch.ini with a full journal, made
// the current directory while the benchmark runs.
class GameFolder {
public:
    GameFolder()
    {
        previous_ = fs::current_path();
        path_ = fs::temp_directory_path() / "hourwatch-settings-benchmark";
        fs::remove_all(path_);
        fs::create_directories(path_ / "plugins");
        fs::current_path(path_);
        reset_state_to_loaded();
        load_settings();
        fill_full_journal();
        save_settings(false);
    }
    ~GameFolder()
    {
        fs::current_path(previous_);
        fs::remove_all(path_);
        reset_state_to_loaded();
    }

private:
    fs::path previous_;
    fs::path path_;
};

void BM_LoadFullJournal(benchmark::State& bench)
{
    GameFolder folder;
    for (auto _ : bench) {
        load_settings();
        benchmark::DoNotOptimize(state.journal[499]);
    }
}
BENCHMARK(BM_LoadFullJournal)->Unit(benchmark::kMicrosecond);

// Each save has one new activity, so that the file really changes.
void BM_SaveFullJournal(benchmark::State& bench)
{
    GameFolder folder;
    int32_t minute = 700000;
    for (auto _ : bench) {
        state.journal[0].start_time = ++minute;
        save_settings(false);
    }
}
BENCHMARK(BM_SaveFullJournal)->Unit(benchmark::kMicrosecond);

void BM_SaveFullJournalWithoutFileOperations(benchmark::State& bench)
{
    GameFolder folder;
    std::string before;
    ini::read_file("plugins/hourwatch.ini", before);
    int32_t minute = 700000;
    for (auto _ : bench) {
        state.journal[0].start_time = ++minute;
        ini::Document file = ini::Document::parse(before);
        save_settings_into(file);
        benchmark::DoNotOptimize(file.bytes());
    }
}
BENCHMARK(BM_SaveFullJournalWithoutFileOperations)->Unit(benchmark::kMicrosecond);

// A backup into a new file: the journal is written into an empty document.
void BM_SaveFullJournalIntoNewFileWithoutFileOperations(benchmark::State& bench)
{
    GameFolder folder;
    for (auto _ : bench) {
        ini::Document file;
        save_settings_into(file);
        benchmark::DoNotOptimize(file.bytes());
    }
}
BENCHMARK(BM_SaveFullJournalIntoNewFileWithoutFileOperations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
