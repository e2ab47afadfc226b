// When a limit ran out: the journal walked back over the stretch of driving.
#include "record/limit_overdue.h"

#include <algorithm>
#include <vector>

#include "record/driver_record.h"
#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/weekly_rules.h"

namespace hourwatch::record {

namespace {

int32_t eu_time_left(Limit limit, const Journal& journal, int32_t t)
{
    switch (limit) {
    case Limit::break_time: return break_time_left(journal, t);
    case Limit::daily_rest: return daily_rest_time_left(journal, t);
    default: break;
    }
    return weekly_rest_time_left(journal, t);
}

// The index of the oldest entry of the stretch of driving that entry newest (a Drive) belongs to.
int32_t stretch_first(const Journal& journal, int32_t newest)
{
    int32_t first = newest;
    while (!is_beginning(journal, first + 1) && !joins_beginning(journal, first + 1) &&
           counts_as_driving(journal, first + 1, entry_duration(journal, first + 1))) {
        ++first;
    }
    return first;
}

}  // namespace

int32_t limit_reached(const Journal& journal_given, int32_t t, Limit limit)
{
    Journal journal = journal_given;
    rewind_journal(journal, t);  // nothing after t counts
    int32_t newest_drive = journal_index_at(journal, t);
    while (!is_beginning(journal, newest_drive) && !is_drive_entry(journal, newest_drive)) {
        ++newest_drive;
    }
    if (is_beginning(journal, newest_drive)) {
        return t;
    }
    const int32_t first = stretch_first(journal, newest_drive);
    const int64_t stretch_start = journal[first].start_time;

    // Where the rules' figures are worked out afresh, from the stretch's start to t.
    std::vector<int64_t> cuts{stretch_start};
    const int32_t beginning = journal_beginning(journal);
    for (int32_t i = 0; i < beginning; ++i) {
        for (const int64_t cut : {int64_t{journal[i].start_time}, int64_t{journal[i].start_time} + minutes_per_day}) {
            if (cut > stretch_start && cut <= t) cuts.push_back(cut);
        }
    }
    if (minutes_per_day > stretch_start && minutes_per_day <= t) {
        cuts.push_back(minutes_per_day);  // the empty slots after the oldest entry start at minute 0
    }
    for (int64_t week = (stretch_start / minutes_per_week + 1) * minutes_per_week; week <= t;
         week += minutes_per_week) {
        cuts.push_back(week);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    Journal at_cut;
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
        const int32_t minute = static_cast<int32_t>(*cut);
        at_cut = journal;
        rewind_journal(at_cut, minute);  // the journal as it was held at that minute
        const int32_t left = eu_time_left(limit, at_cut, minute);
        if (left > 0) {
            return static_cast<int32_t>(std::min<int64_t>(*cut + left, t));
        }
    }
    return static_cast<int32_t>(stretch_start);
}

LimitsPassed limits_passed(const DriverRecord& record, std::int32_t t)
{
    JournalReplay replay(record);
    if (replay.install(t) == 0 || replay.journal()[0].type != activity_drive) {
        return {};
    }
    const Journal& journal = replay.journal();
    LimitsPassed passed;
    for (const auto& [limit, minutes] :
         {std::pair{Limit::break_time, &passed.break_time}, std::pair{Limit::daily_rest, &passed.daily_rest},
          std::pair{Limit::weekly_rest, &passed.weekly_rest}}) {
        if (eu_time_left(limit, journal, t) <= 0) {
            *minutes = static_cast<int32_t>(int64_t{t} - limit_reached(journal, t, limit));
        }
    }
    return passed;
}

}  // namespace hourwatch::record
