// The command line of the driver's record in hourwatch-report: which tables, in which form.
#pragma once

#include <string>
#include <string_view>

namespace hourwatch::report {

// The record's tables, in the order they are printed.
enum class RecordTable {
    infringements,
    days,
    weeks,
};

struct RecordOptions {
    bool tables[3];  // by RecordTable
    bool csv;
    bool json;  // also the position report's

    bool any_table() const { return tables[0] || tables[1] || tables[2]; }
};

// The lines of the usage that tell of the record.
extern const char record_usage[];

// When arg is one of the flags (--infringements, --days, --weeks, --csv, --json): true, with the
// flag set in options, or error saying so when it was given before.
bool take_record_flag(std::string_view arg, RecordOptions& options, std::string& error);

// What is wrong with the flags of a whole command line, or "".
std::string record_options_mistake(const RecordOptions& options);

}  // namespace hourwatch::report
