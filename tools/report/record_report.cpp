// Everything a record report shows, worked out from the journal of a settings file.
#include <algorithm>
#include <utility>

#include "record_report.h"

RecordReport make_record_report(const JournalSections& journal, std::string path, std::string profile, int32_t minute,
                                const bool (&tables)[3])
{
    RecordReport r{};
    r.path = std::move(path);
    r.profile = std::move(profile);
    r.record = make_driver_record(journal);
    r.asked_minute = minute;
    r.last_minute = std::min(minute, last_record_minute);
    std::copy(std::begin(tables), std::end(tables), r.tables);
    r.complete_from = complete_from(r.record, r.last_minute);
    if (r.tables[static_cast<int>(RecordTable::infringements)] && r.complete_from) {
        r.infringements = find_infringements(r.record, *r.complete_from, r.last_minute);
    }
    if (r.tables[static_cast<int>(RecordTable::days)]) {
        r.days = day_summaries(r.record, r.last_minute, r.complete_from);
    }
    if (r.tables[static_cast<int>(RecordTable::weeks)]) {
        r.weeks = week_summaries(r.record, r.last_minute);
    }
    return r;
}
