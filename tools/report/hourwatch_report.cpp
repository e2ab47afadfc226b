// hourwatch-report: prints where the journal of a saved settings file stands against the
// drivers'-hours rules at one game minute, as a tachograph's daily printout or as JSON
// (position_report.h), or the driver's record up to that minute (record_report.h).
//
//   hourwatch-report FILE [--at MINUTE] [--json]
//   hourwatch-report FILE [--at MINUTE] [--infringements] [--days] [--weeks] [--json | --csv]
//
// The file is loaded with the plugin's own code (drop rule and all). A file that cannot be read
// gives a message and exit status 1; a bad command line gives the usage and exit status 2.
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "hourwatch_version.h"
#include "ini_document.h"
#include "minute_evaluation.h"
#include "plugin_state.h"
#include "position_report.h"
#include "record_options.h"
#include "record_report.h"
#include "settings_file.h"

namespace hourwatch::report {

namespace {

constexpr int exit_unreadable = 1;
constexpr int exit_bad_input = 2;

const char usage[] = "usage: hourwatch-report FILE [--at MINUTE] [--json]\n"
                     "Shows where the journal of an hourwatch settings file (plugins/hourwatch.ini\n"
                     "or a backup) stands against the drivers'-hours rules at game minute MINUTE, a\n"
                     "whole number (default: the start of the newest journal entry): the activities\n"
                     "of the duty period and of the week, the driving totals, the rests, and the\n"
                     "time left before a break, the daily rest and the weekly rest.\n"
                     "With --json, the same figures as one JSON object.\n";

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "hourwatch-report: %s\n%s%s", message.c_str(), usage, record_usage);
    return exit_bad_input;
}

// A signed 32-bit decimal number, optionally with '+' or '-', and nothing else.
bool parse_minute(std::string_view text, int32_t& minute)
{
    if (text.size() >= 2 && text[0] == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, minute);
    return !text.empty() && error == std::errc() && stop == end;
}

// Why ini::read_file refused path, in words for the user.
std::string unreadable_reason(const char* path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return "no such file";
    }
    if (error) {
        return error.message();
    }
    if (status.type() == fs::file_type::directory) {
        return "it is a folder";
    }
    if (status.type() != fs::file_type::regular) {
        return "it is not a regular file";
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > ini::max_file_size) {
        return "it is larger than " + std::to_string(ini::max_file_size) + " bytes, too big for a settings file";
    }
    errno = 0;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return errno != 0 ? std::strerror(errno) : "it cannot be opened";
    }
    std::fclose(file);
    return "it cannot be read";
}

int run(int argc, char** argv)
{
    tools::use_binary_standard_streams();
    std::vector<std::string> paths;
    int32_t minute = 0;
    bool minute_given = false;
    RecordOptions options{};  // --json and the record's flags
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
            std::printf("%s%s", usage, record_usage);
            return 0;
        } else if (arg == "--version") {
            std::printf("hourwatch-report %s\n", hourwatch::release_version);
            return 0;
        } else if (take_record_flag(arg, options, value)) {
            if (!value.empty()) return usage_error(value);  // given twice
        } else if (tools::take_option("--at", argc, argv, i, value)) {
            if (minute_given) {
                return usage_error("--at given twice");
            }
            if (value.empty()) {
                return usage_error("--at needs a game minute");
            }
            if (!parse_minute(value, minute)) {
                return usage_error("--at needs a whole number from -2147483648 to 2147483647, not '" + value + "'");
            }
            minute_given = true;
        } else {
            return usage_error("unknown option '" + arg + "'");
        }
    }
    if (paths.empty()) {
        return usage_error("no settings file given");
    }
    if (paths.size() > 1) {
        return usage_error("one settings file only, not '" + paths[0] + "' and '" + paths[1] + "'");
    }
    if (const std::string mistake = record_options_mistake(options); !mistake.empty()) return usage_error(mistake);
    const char* const path = paths[0].c_str();

    std::string bytes;
    if (!ini::read_file(path, bytes)) {
        std::fprintf(stderr, "hourwatch-report: cannot read '%s': %s\n", path, unreadable_reason(path).c_str());
        return exit_unreadable;
    }
    reset_state_to_loaded();
    const ini::Document document = ini::Document::parse(bytes);
    load_settings_from(document);
    Journal journal;
    load_journal(document, journal);
    if (!minute_given) {
        minute = journal[0].start_time;
    }

    // With --infringements, --days or --weeks: the driver's record up to minute (record_report.h).
    const MinuteEvaluation position = evaluate_minute(journal, minute);
    const std::string out = options.any_table()
                                ? record_output(document, path, state.settings.profile_name, minute, options)
                                : (options.json ? position_json(position)
                                                : position_text(path, state.settings.profile_name, journal, position));
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "hourwatch-report: cannot write the report\n");
        return exit_unreadable;
    }
    return 0;
}

}  // namespace
}  // namespace hourwatch::report

int main(int argc, char** argv)
{
    return hourwatch::report::run(argc, argv);
}
