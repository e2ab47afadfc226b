// hourwatch-report: prints where the journal of a saved settings file stands against the
// drivers'-hours rules at one game minute, as a tachograph's daily printout or as JSON
// (position_report.h), or the driver's record up to that minute (record_report.h).
//
//   hourwatch-report FILE [--at WHEN] [--rules eu|us] [--us-cycle 60|70] [--json]
//   hourwatch-report FILE [--at WHEN] [--rules eu|us] [--us-cycle 60|70] [--infringements] [--days]
//                    [--weeks] [--json | --csv]
//
// The rules are those of the file's keys "rules" and "us_cycle", else those the status file beside
// it names ("rules": "us" and "us_cycle_hours"), else the EU rules, unless the command line chooses;
// --us-cycle under the EU rules is refused.
//
// The minute is the last one the game ran when the status file beside FILE says so, else the
// start of the newest entry, or WHEN (report_minute.h). The file is read once: its journal by the
// record's reader (the plugin's load, drop rule and all), its settings by the plugin's own code. A file that cannot be read gives a message and exit status 1; a bad
// command line gives the usage and exit status 2.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "command_line.h"
#include "hourwatch_version.h"
#include "ini_document.h"
#include "record/driver_record.h"
#include "rules/minute_evaluation.h"
#include "position_report.h"
#include "record_options.h"
#include "record_report.h"
#include "report_minute.h"
#include "settings_file.h"
#include "status_file_beside.h"
#include "rules/us_rule_limits.h"

namespace hourwatch::report {

namespace {

constexpr int exit_unreadable = 1;
constexpr int exit_bad_input = 2;

const char usage[] = "usage: hourwatch-report FILE [--at WHEN] [--json]\n"
                     "Shows where the journal of an hourwatch settings file (plugins/hourwatch.ini\n"
                     "or a backup) stands against the drivers'-hours rules at one game minute: the\n"
                     "activities of the duty period and of the week, the driving totals, the rests,\n"
                     "and the time left before a break, the daily rest and the weekly rest.\n"
                     "The minute is the last one the game ran, when hourwatch_status.json beside\n"
                     "the file names one after the newest journal entry; else the start of that\n"
                     "entry. --at WHEN asks for another:\n"
                     "  36985         a game minute, a whole number (minute 0 is mo 00:00 of week 0)\n"
                     "  3:fr:16:25    a game clock WEEK:WEEKDAY:HH:MM, the week numbered as printed\n"
                     "  \"fr 16:25\"    a day clock WEEKDAY HH:MM, in quotes: the latest such minute\n"
                     "                up to the one the report would take by default\n"
                     "Weekdays are mo, tu, we, th, fr, sa and su.\n"
                     "With --json, the same figures as one JSON object.\n";

// The options of the rules, printed after the record's usage: the EU output stays as it was.
const char rules_usage[] = "\n"
                           "Either form takes the rules of the file's keys rules and us_cycle, else those\n"
                           "that hourwatch_status.json beside it names, else the EU rules; or:\n"
                           "  --rules eu|us     the EU drivers' hours, or the US hours of service (the\n"
                           "                    drive, shift, break and cycle clocks)\n"
                           "  --us-cycle 60|70  the US cycle: 60 hours in 7 days, or 70 in 8; under the\n"
                           "                    US rules only\n";

int usage_error(const std::string& message)
{
    std::fprintf(stderr, "hourwatch-report: %s\n%s%s%s", message.c_str(), usage, record_usage, rules_usage);
    return exit_bad_input;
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

// The value of --rules or --us-cycle into choice, or what is wrong with it.
std::string take_rules(std::string_view option, const std::string& value, std::optional<RuleSet>& rules,
                       std::optional<int32_t>& cycle)
{
    if (option == "--rules") {
        if (rules) return "--rules given twice";
        if (value == "eu" && cycle) return "--us-cycle chooses the cycle of the US rules: not with --rules eu";
        if (value == "eu") {
            rules = RuleSet::eu;
        } else if (value == "us") {
            rules = RuleSet::us;
        } else {
            return "--rules needs eu or us, not '" + value + "'";
        }
        return "";
    }
    if (cycle) return "--us-cycle given twice";
    if (rules == RuleSet::eu) return "--us-cycle chooses the cycle of the US rules: not with --rules eu";
    if (value != "60" && value != "70") return "--us-cycle needs 60 or 70, not '" + value + "'";
    cycle = value == "60" ? us_cycle_hours_short : us_cycle_hours_default;
    return "";
}

// Why a file is judged by the EU rules, in words.
std::string eu_rules_reason(const ini::Document& file)
{
    if (file.find_value("settings", "rules")) {
        return "its key rules chooses them";
    }
    return "neither its keys nor a status file beside it name the US rules";
}

int run(int argc, char** argv)
{
    tools::use_binary_standard_streams();
    std::vector<std::string> paths;
    std::optional<AtArgument> at;
    RecordOptions options{};  // --json and the record's flags
    std::optional<RuleSet> rules;
    std::optional<int32_t> cycle;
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
            std::printf("%s%s%s", usage, record_usage, rules_usage);
            return 0;
        } else if (arg == "--version") {
            std::printf("hourwatch-report %s\n", hourwatch::release_version);
            return 0;
        } else if (take_record_flag(arg, options, value)) {
            if (!value.empty()) return usage_error(value);  // given twice
        } else if (tools::take_option("--at", argc, argv, i, value)) {
            if (at) {
                return usage_error("--at given twice");
            }
            if (value.empty()) {
                return usage_error("--at needs a game minute");
            }
            std::string mistake;
            at = parse_at_argument(value, mistake);
            if (!at) {
                return usage_error(mistake);
            }
        } else if (tools::take_option("--rules", argc, argv, i, value)) {
            if (const std::string mistake = take_rules("--rules", value, rules, cycle); !mistake.empty()) {
                return usage_error(mistake);
            }
        } else if (tools::take_option("--us-cycle", argc, argv, i, value)) {
            if (const std::string mistake = take_rules("--us-cycle", value, rules, cycle); !mistake.empty()) {
                return usage_error(mistake);
            }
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
    // The file is read once: its journal by the record's reader, its settings as the plugin's value.
    const ini::Document document = ini::Document::parse(bytes);
    const record::JournalSections journal = record::read_journal_sections(document);
    const StatusMinuteReading status = read_status_minute_beside(path);
    std::optional<RuleChoice> status_rules;
    if (status.status) {
        status_rules = RuleChoice{status.status->us_rules ? RuleSet::us : RuleSet::eu, status.status->us_cycle_hours};
    }
    RuleChoice choice = record::journal_rule_choice(document, status_rules);
    choice.rules = rules.value_or(choice.rules);
    choice.us_cycle_hours = cycle.value_or(choice.us_cycle_hours);
    if (cycle && choice.rules == RuleSet::eu) {
        std::fprintf(stderr,
                     "hourwatch-report: --us-cycle chooses the cycle of the US rules, but '%s' is judged by the EU "
                     "rules: %s (--rules us chooses the US rules)\n",
                     path, eu_rules_reason(document).c_str());
        return exit_bad_input;
    }
    const auto settings = std::make_unique<SavedState>();  // its profile name
    read_settings(document, choice, false, *settings);
    ReportMinute minute = default_report_minute(journal.slots[0].start_time, status);
    if (at) {
        std::string mistake;
        const std::optional<int32_t> asked = at_minute(*at, minute.minute, mistake);
        if (!asked) {
            std::fprintf(stderr, "hourwatch-report: %s\n", mistake.c_str());
            return exit_bad_input;
        }
        minute = {*asked, AsOf::asked, ""};
    }

    // With --infringements, --days or --weeks: the driver's record up to minute (record_report.h).
    const MinuteEvaluation position = evaluate_minute(journal.slots, minute.minute, choice);
    const char* const profile = settings->settings.profile_name;
    const std::string out = options.any_table() ? record_output(journal, path, profile, minute, options, choice)
                            : options.json      ? position_json(journal.slots, position, minute)
                                                : position_text(path, profile, journal.slots, position, minute);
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
