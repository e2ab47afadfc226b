// hourwatch-sim: plays the game for the hourwatch plugin. It runs trip scripts against the plugin
// core linked into it and prints what the game's log would show.
//
//   hourwatch-sim [--dir DIR] [--local-time YYYY-MM-DDTHH:MM:SS] TRIP...
//
// Every script is read and checked before anything runs: a malformed line stops the program with
// "FILE:LINE: message" on standard error and exit status 2, and the plugin is never called. Then
// the host changes to DIR and plays the scripts in order as one session (the plugin's state carries
// over from one script to the next) and, after the last one, unloads the plugin.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "game_host.h"
#include "hourwatch_version.h"
#include "platform.h"
#include "plugin_entry.h"
#include "trip_script.h"

namespace hourwatch::sim {

namespace {

constexpr int exit_bad_input = 2;

const char usage[] = "usage: hourwatch-sim [--dir DIR] [--local-time YYYY-MM-DDTHH:MM:SS] TRIP...\n"
                     "Plays the game for the hourwatch plugin: runs the trip scripts in order as one session\n"
                     "(- reads standard input), with DIR (default: the current directory) as the game's working\n"
                     "directory, and prints each line the game's log would show.\n"
                     "With --local-time, the local clock that names backup files starts at that time and moves\n"
                     "one second on at each reading, so that a run always writes the same files.\n"
                     "A step of advance, drive or rest is at most 1000000 minutes, a frame count at most 1000.\n";

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "hourwatch-sim: %s\n%s", message.c_str(), usage);
    return exit_bad_input;
}

int input_error(const std::string& message)
{
    std::fprintf(stderr, "hourwatch-sim: %s\n", message.c_str());
    return exit_bad_input;
}

// Reads a whole stream. Returns false on a read error.
bool read_all(std::FILE* file, std::string& text)
{
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, count);
    }
    return std::ferror(file) == 0;
}

struct Trip {
    std::string name;  // as messages show it
    std::vector<TripCommand> commands;
};

// Reads and parses one script; on failure prints the reason and returns false.
bool load_trip(const std::string& path, Trip& trip)
{
    std::string text;
    if (path == "-") {
        trip.name = "<stdin>";
        if (!read_all(stdin, text)) {
            input_error("cannot read standard input");
            return false;
        }
    } else {
        trip.name = path;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            input_error("cannot open trip '" + path + "': " + std::strerror(errno));
            return false;
        }
        const bool read = read_all(file, text);
        std::fclose(file);
        if (!read) {
            input_error("cannot read trip '" + path + "'");
            return false;
        }
    }
    TripParseResult parsed = parse_trip(trip.name, text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return false;
    }
    trip.commands = std::move(parsed.commands);
    return true;
}

// Each line goes out at once, so the output keeps its order with anything else on the terminal.
void print_line(std::string_view line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

GameHost* sound_host = nullptr;

void record_sound(const char* path)
{
    if (sound_host != nullptr) {
        sound_host->report_sound(path);
    }
}

// A crash: the process ends at once, with no shutdown, no unload and no destructor. The output
// so far is already out (print_line flushes each line); the plugin's own files hold what the
// plugin itself wrote to the system.
[[noreturn]] void end_process_now()
{
    std::_Exit(0);
}

// The steps of the plugin's next save: half the file's bytes reach the temporary file, then the
// process ends.
bool write_half_then_crash(const char* path, const char* data, std::size_t size, bool& created)
{
    system_file_steps().write_new_file(path, data, size / 2, created);
    end_process_now();
}

void crash(bool during_save)
{
    if (!during_save) {
        end_process_now();
    }
    static const FileSteps crashing_steps = {write_half_then_crash, system_file_steps().rename_over,
                                             system_file_steps().remove_file};
    set_file_steps(&crashing_steps);
}

// The clock of --local-time: the first reading, and the readings so far (one second apart).
std::chrono::sys_seconds fixed_clock_start{};
std::chrono::seconds fixed_clock_readings{0};

LocalTime read_fixed_clock()
{
    using namespace std::chrono;
    const sys_seconds now = fixed_clock_start + fixed_clock_readings++;
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

// Takes "YYYY-MM-DDTHH:MM:SS" (a real date and time, years 1970 to 9999) as the clock's start.
bool set_fixed_clock(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char end = 0;
    if (text.size() != 19 || std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                                         &second, &end) != 6) {
        return false;
    }
    // An impossible date (the 31st of April) or time of day (24:00:00, a leap second) is refused.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return false;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return false;
    }
    fixed_clock_start = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return true;
}

int run(int argc, char** argv)
{
    tools::use_binary_standard_streams();
    std::string dir;
    bool dir_given = false;
    bool clock_given = false;
    std::vector<std::string> paths;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        const bool option = !options_ended && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            paths.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "-h" || arg == "--help") {
            std::fputs(usage, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("hourwatch-sim %s\n", hourwatch::release_version);
            return 0;
        } else if (tools::take_option("--dir", argc, argv, i, value)) {
            if (dir_given) {
                return usage_error("--dir given twice");
            }
            if (value.empty()) {
                return usage_error("--dir needs a directory");
            }
            dir = value;
            dir_given = true;
        } else if (tools::take_option("--local-time", argc, argv, i, value)) {
            if (clock_given) {
                return usage_error("--local-time given twice");
            }
            if (value.empty()) {
                return usage_error("--local-time needs a time YYYY-MM-DDTHH:MM:SS");
            }
            if (!set_fixed_clock(value)) {
                return usage_error("--local-time needs a time YYYY-MM-DDTHH:MM:SS, not '" + value + "'");
            }
            clock_given = true;
        } else {
            return usage_error("unknown option '" + arg + "'");
        }
    }
    if (paths.empty()) {
        return usage_error("no trip script given");
    }

    // All scripts are read before the host moves to DIR, so relative paths name what the user meant.
    std::vector<Trip> trips(paths.size());
    bool stdin_used = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (paths[i] == "-") {
            if (stdin_used) {
                return usage_error("- (standard input) given twice");
            }
            stdin_used = true;
        }
        if (!load_trip(paths[i], trips[i])) {
            return exit_bad_input;
        }
    }

    if (dir_given) {
        std::error_code error;
        std::filesystem::current_path(dir, error);
        if (error) {
            return input_error("cannot change to directory '" + dir + "': " + error.message());
        }
    }

    const PluginEntryPoints plugin{scs_telemetry_init, scs_telemetry_shutdown, on_process_detach};
    GameHost host(plugin, print_line);
    host.set_crash_handler(crash);
    sound_host = &host;
    set_sound_player(record_sound);
    if (clock_given) {
        set_local_clock(read_fixed_clock);
    }

    for (const Trip& trip : trips) {
        for (const TripCommand& command : trip.commands) {
            host.run(command);
        }
    }
    host.unload();

    set_sound_player(nullptr);
    set_local_clock(nullptr);
    sound_host = nullptr;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "hourwatch-sim: cannot write the output\n");
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace hourwatch::sim

int main(int argc, char** argv)
{
    return hourwatch::sim::run(argc, argv);
}
