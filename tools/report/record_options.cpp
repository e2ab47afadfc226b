// The command line of the driver's record.
#include "record_options.h"

#include <algorithm>

namespace hourwatch::report {

const char record_usage[] = "\n"
                            "usage: hourwatch-report FILE [--at WHEN] [--infringements] [--days] [--weeks]\n"
                            "                        [--json | --csv]\n"
                            "Looks back over the journal up to that minute, as the plugin saw it minute by\n"
                            "minute while playing:\n"
                            "  --infringements  every violation the plugin reported, as runs of minutes\n"
                            "  --days           each game day: driving, resting, the longest rest, breaks,\n"
                            "                   whether it was an extended day\n"
                            "  --weeks          each week: driving, the weekly rest, the compensation owed\n"
                            "With --json, the tables as one JSON object; with --csv, the one table asked for\n"
                            "as CSV with a header row, for a spreadsheet.\n";

// Any other argument returns false with options and error untouched. A flag given twice sets error
// but still returns true and leaves the flag set, so the caller has to check error as well as the
// result.
bool take_record_flag(std::string_view arg, RecordOptions& options, std::string& error)
{
    bool* flag = nullptr;
    if (arg == "--infringements") {
        flag = &options.tables[static_cast<int>(RecordTable::infringements)];
    } else if (arg == "--days") {
        flag = &options.tables[static_cast<int>(RecordTable::days)];
    } else if (arg == "--weeks") {
        flag = &options.tables[static_cast<int>(RecordTable::weeks)];
    } else if (arg == "--csv") {
        flag = &options.csv;
    } else if (arg == "--json") {
        flag = &options.json;
    } else {
        return false;
    }
    if (*flag) {
        error = std::string(arg) + " given twice";
    }
    *flag = true;
    return true;
}

// With --csv, zero tables and two or three tables are both refused by the count check; --json or
// the printout accept any number of tables. An empty string means no mistake.
std::string record_options_mistake(const RecordOptions& options)
{
    if (options.csv && options.json) {
        return "--csv and --json: choose one";
    }
    if (options.csv && std::count(std::begin(options.tables), std::end(options.tables), true) != 1) {
        return "--csv writes one table: give one of --infringements, --days and --weeks";
    }
    return "";
}

}  // namespace hourwatch::report
