// The built plugin library, loaded as the game loads it: with dlopen on Linux, with LoadLibraryA
// on Windows.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <elf.h>
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library_loading.h"
#include "telemetry_abi.h"

namespace {

using hourwatch::find_function;
using hourwatch::LibraryHandle;
using hourwatch::load_error;
using hourwatch::load_library;
using hourwatch::unload_library;

#if !defined(_WIN32)
// Names of the symbols the file defines and exports: every defined symbol of the dynamic table that
// is not local and not hidden.
std::vector<std::string> exported_symbols(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    if (image.size() < sizeof(Elf64_Ehdr)) {
        return names;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), image.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM) {
            continue;
        }
        const char* strings = image.data() + sections[section.sh_link].sh_offset;
        for (size_t i = 0; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym symbol;
            std::memcpy(&symbol, image.data() + section.sh_offset + i * sizeof symbol, sizeof symbol);
            const int visibility = ELF64_ST_VISIBILITY(symbol.st_other);
            if (symbol.st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol.st_info) != STB_LOCAL &&
                visibility != STV_HIDDEN && visibility != STV_INTERNAL) {
                names.emplace_back(strings + symbol.st_name);
            }
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}
#endif

// Made absolute before any test changes the working directory.
const std::filesystem::path library_path = std::filesystem::absolute(HOURWATCH_LIBRARY_PATH);

std::vector<std::string> game_log_lines;

void record_log(int32_t type, const char* text)
{
    game_log_lines.push_back(std::to_string(type) + " " + text);
}

uint32_t failing_event = 0;
telemetry::EventCallback pause_callback = nullptr;  // the plugin's callback of the paused event

int32_t accept_event(uint32_t event, telemetry::EventCallback callback, void*)
{
    if (event == telemetry::event_paused) {
        pause_callback = callback;
    }
    return event == failing_event ? telemetry::result_generic_error : telemetry::result_ok;
}

int32_t accept_channel(const char*, uint32_t, uint32_t, uint32_t, telemetry::ChannelCallback, void*)
{
    return telemetry::result_ok;
}

class PluginLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous = std::filesystem::current_path();
        folder =
            std::filesystem::temp_directory_path() / ("hourwatch-library-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder / "plugins");
        std::filesystem::current_path(folder);
        game_log_lines.clear();
        failing_event = 0;
        pause_callback = nullptr;
    }

    void TearDown() override
    {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    std::string plugin_log() const
    {
        // Read as text: on Windows the log's lines end in CR LF.
        std::ifstream in(folder / "plugins/hourwatch.log");
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    static telemetry::InitParams params()
    {
        telemetry::InitParams p{};
        p.game_name = "Euro Truck Simulator 2";
        p.game_id = "eut2";
        p.game_version = 0x00010000;
        p.log = record_log;
        p.register_for_event = accept_event;
        p.register_for_channel = accept_channel;
        return p;
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
};

using InitFn = int32_t (*)(uint32_t, const telemetry::InitParams*);
using ShutdownFn = void (*)();

#if !defined(_WIN32)  // the DLL's export table is checked from its file by check_dll_tables.cmake
TEST_F(PluginLibraryTest, ExportsExactlyTheTwoEntryPoints)
{
    EXPECT_EQ(exported_symbols(HOURWATCH_LIBRARY_PATH),
              (std::vector<std::string>{"scs_telemetry_init", "scs_telemetry_shutdown"}));
}
#endif

TEST_F(PluginLibraryTest, RunsInitAndShutdownThroughTheLoadedLibrary)
{
    const LibraryHandle library = load_library(library_path);
    ASSERT_NE(library, nullptr) << load_error();
    auto init = reinterpret_cast<InitFn>(find_function(library, "scs_telemetry_init"));
    auto shutdown = reinterpret_cast<ShutdownFn>(find_function(library, "scs_telemetry_shutdown"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(shutdown, nullptr);

    EXPECT_EQ(init(0x00010001, nullptr), -1);
    const telemetry::InitParams p = params();
    EXPECT_EQ(init(0x00010000, &p), 0);
    ASSERT_EQ(game_log_lines.size(), 1u);
    EXPECT_TRUE(game_log_lines[0].starts_with("0 Hourwatch 1.0"));
    shutdown();
    unload_library(library);

    const std::string log = plugin_log();
    EXPECT_TRUE(log.starts_with("Log opened\nGame 'eut2' 1.0\nread from ini, settings/profile_name=noname\n"));
    EXPECT_TRUE(log.ends_with("Log ended\n"));
    // The settings file is saved at shutdown, beside the log in the working directory's plugins folder.
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "plugins/hourwatch.ini"));
}

TEST_F(PluginLibraryTest, UnloadAfterAFailedInitialisationEndsTheLog)
{
    const LibraryHandle library = load_library(library_path);
    ASSERT_NE(library, nullptr) << load_error();
    auto init = reinterpret_cast<InitFn>(find_function(library, "scs_telemetry_init"));
    failing_event = 2;
    const telemetry::InitParams p = params();
    EXPECT_EQ(init(0x00010000, &p), -7);
    EXPECT_EQ(game_log_lines, (std::vector<std::string>{"2 Unable to register event callbacks"}));
    unload_library(library);  // the game never calls shutdown after a failed init

    EXPECT_EQ(plugin_log(), "Log opened\nGame 'eut2' 1.0\nLog ended\n");
}

// A game that unloads the plugin without a shutdown: nothing crashes or hangs, and the save that
// the pause asked for reaches the file. On Linux the unload waits for the writer and ends the log;
// on Windows it may not wait (the loader lock is held), so the writer keeps the library loaded and
// finishes on its own.
TEST_F(PluginLibraryTest, UnloadWithoutShutdownKeepsTheSaveOfThePause)
{
    const LibraryHandle library = load_library(library_path);
    ASSERT_NE(library, nullptr) << load_error();
    auto init = reinterpret_cast<InitFn>(find_function(library, "scs_telemetry_init"));
    const telemetry::InitParams p = params();
    ASSERT_EQ(init(0x00010000, &p), 0);
    ASSERT_NE(pause_callback, nullptr);
    pause_callback(telemetry::event_paused, nullptr, nullptr);
    unload_library(library);

    const std::filesystem::path saved = folder / "plugins/hourwatch.ini";
#if defined(_WIN32)
    for (int i = 0; i < 500 && !std::filesystem::exists(saved); ++i) Sleep(10);
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    // Still loaded: load it once more, shut it down, and let it go for good.
    const LibraryHandle again = load_library(library_path);
    ASSERT_NE(again, nullptr);
    reinterpret_cast<ShutdownFn>(find_function(again, "scs_telemetry_shutdown"))();
    unload_library(again);
#else
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_TRUE(plugin_log().ends_with("Hourwatch paused\nLog ended\n"));
#endif
}

}  // namespace
