// Everything a record report shows, worked out from the journal of a settings file, and the form
// the command line asks for.
#include "record_report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace hourwatch::report {

// last_minute is capped at record::last_record_minute, and only the tables asked for are worked
// out.
RecordReport make_record_report(const record::JournalSections& journal, std::string path, std::string profile,
                                int32_t minute, const bool (&tables)[3], RuleChoice rules)
{
    RecordReport r{};
    r.path = std::move(path);
    r.profile = std::move(profile);
    r.record = record::make_driver_record(journal);
    r.asked_minute = minute;
    r.as_of = AsOf::asked;
    r.last_minute = std::min(minute, record::last_record_minute);
    std::copy(std::begin(tables), std::end(tables), r.tables);
    r.rules = rules;
    // The EU figure is kept apart from r.complete_from because the EU day summaries take it
    // whichever rules are chosen.
    const std::optional<int32_t> eu_complete_from = record::complete_from(r.record, r.last_minute);
    r.complete_from = rules.rules == RuleSet::us
                          ? record::us_complete_from(r.record, r.last_minute, rules.us_cycle_hours)
                          : eu_complete_from;
    // When the record is never complete no infringements are searched for and the list stays
    // empty; otherwise the search starts at the first complete minute.
    if (r.tables[static_cast<int>(RecordTable::infringements)] && r.complete_from) {
        r.infringements = record::find_infringements(r.record, *r.complete_from, r.last_minute, rules);
    }
    const bool us = rules.rules == RuleSet::us;
    if (r.tables[static_cast<int>(RecordTable::days)]) {
        r.days = us ? us_day_summaries(r.record, r.last_minute, r.complete_from, rules.us_cycle_hours)
                    : day_summaries(r.record, r.last_minute, eu_complete_from);
    }
    if (r.tables[static_cast<int>(RecordTable::weeks)]) {
        r.weeks =
            us ? us_week_summaries(r.record, r.last_minute, r.complete_from) : week_summaries(r.record, r.last_minute);
    }
    return r;
}

// The as_of set by make_record_report is overwritten with how the caller came to the minute.
std::string record_output(const record::JournalSections& journal, const std::string& path, const std::string& profile,
                          const ReportMinute& at, const RecordOptions& options, RuleChoice rules)
{
    RecordReport report = make_record_report(journal, path, profile, at.minute, options.tables, rules);
    report.as_of = at.as_of;
    report.as_of_text = at.as_of_text;
    if (options.csv) {
        std::fputs(record_notes(report).c_str(), stderr);
        // This relies on exactly one table being set, which record_options_mistake requires with
        // --csv; the pointer difference gives that table's index.
        const auto* const table = std::find(std::begin(options.tables), std::end(options.tables), true);
        return record_csv(report, static_cast<RecordTable>(table - options.tables));
    }
    // --json takes precedence over the printout whenever --csv is not given.
    return options.json ? record_json(report) : record_text(report);
}

}  // namespace hourwatch::report
