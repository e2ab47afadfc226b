// The driver's record as hourwatch-report shows it: what the report holds, worked out from a
// settings file (record_report.cpp), and its three forms, a tachograph-like printout
// (record_text.cpp), one JSON object (record_json.cpp) or one CSV table (record_csv.cpp).
//
// JSON: an object with "format_version" (1), the file, the record's first and last minute, the
// minute from which it is complete (null when it never is), the entries not used, and an array for
// each table asked for: "infringements", "days", "weeks". Fields have names, minutes and durations
// carry "minute" or "minutes" in theirs. Under the US rules it also names them ("rules": "us",
// "us_cycle_hours"), the infringements are those of the US clocks, and the minute from which the
// record is complete is theirs; the days hold the driving, the time off duty, the 10-hour resets, the
// 34-hour restarts and the cycle's driving, the weeks the driving and the restarts (us_day_summaries).
//
// CSV (RFC 4180): a header row, then one row per line of the table, each ended by CR LF; a field
// holding a comma, a quote, CR or LF is quoted, its quotes doubled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "record/driver_record.h"
#include "record/record_infringements.h"
#include "record_options.h"
#include "record_summaries.h"
#include "report_minute.h"

namespace hourwatch::report {

// Everything a record report shows.
struct RecordReport {
    std::string path;
    std::string profile;
    record::DriverRecord record;
    int32_t asked_minute;                  // the minute the report was asked for
    int32_t last_minute;                   // the last minute replayed: the asked one, within the record's range
    AsOf as_of;                            // how the report came to asked_minute
    std::string as_of_text;                // what the printout says of it; empty when asked for
    RuleChoice rules;                      // the rules whose infringements are listed
    std::optional<int32_t> complete_from;  // see complete_from and us_complete_from in driver_record.h
    bool tables[3];                        // which tables were asked for, by RecordTable
    std::vector<record::Infringement> infringements;
    std::vector<DaySummary> days;
    std::vector<WeekSummary> weeks;
};

// The report of the journal a settings file loads into (see read_journal_sections) up to minute,
// with the tables asked for.
RecordReport make_record_report(const record::JournalSections& journal, std::string path, std::string profile,
                                int32_t minute, const bool (&tables)[3], RuleChoice rules = eu_rule_choice);

// The record of the journal a settings file loads, up to the minute at, as the options ask. What a
// CSV table cannot say (entries not used, a record not complete) goes to standard error.
std::string record_output(const record::JournalSections& journal, const std::string& path, const std::string& profile,
                          const ReportMinute& at, const RecordOptions& options, RuleChoice rules);

std::string record_text(const RecordReport& report);
std::string record_json(const RecordReport& report);
std::string record_csv(const RecordReport& report, RecordTable table);

// What the CSV table cannot say: the entries not used and a record that is not complete, one line
// each; empty when there is nothing to say.
std::string record_notes(const RecordReport& report);

// Quoted as RFC 4180 asks when the field needs it.
std::string csv_field(const std::string& text);

}  // namespace hourwatch::report
