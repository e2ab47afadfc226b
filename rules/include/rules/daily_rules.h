// The break rule and the daily rules: where the driver stands at game minute t, from the activity
// journal alone. Each is a pure function of the journal it is given and t; nothing is kept between
// calls.
//
// A duty period runs from the newest Drive that follows a Rest of at least reduced_daily_rest
// minutes, or the journal's beginning, up to the activity in force; the Rest in force stays part of
// it until a new Drive begins. A Rest shorter than break_first_part counts as driving. The journal's
// beginning (journal.h) is a Rest without limit: it completes a break, a daily rest and a weekly
// rest, and is never driving.
//
// The forms that take a JournalIndex or earlier results give the same answers as those that look
// everything up again; the minute's evaluation uses them so that nothing is worked out twice.
#pragma once

#include <cstdint>

#include "rules/journal.h"
#include "rules/rule_limits.h"

namespace hourwatch {

// Whether entry i, which lasted length minutes, counts toward driving: a Drive, or a Rest shorter
// than break_first_part (a stop too short to be any part of a break or a rest). Asked of entries
// before the beginning only, and never of a Rest that joins it (which lasted without limit): the
// totals stop short of those. Inline: every driving total asks it of each entry it adds up.
inline bool counts_as_driving(const Journal& journal, int32_t i, int32_t length)
{
    return is_drive_entry(journal, i) || (is_rest_entry(journal, i) && length < break_first_part);
}

// Minutes of driving in the duty period in force at t.
int32_t daily_drive_time(const Journal& journal, int32_t t);

// Minutes of daily rest credited to the duty period in force at t: its opening Rest, together with
// the first part of a split rest when that Rest was shorter than 660 minutes; 2880 when no earlier
// duty period is on record (the period follows the beginning).
int32_t daily_rest_before(const Journal& journal, int32_t t);
int32_t daily_rest_before(const Journal& journal, const JournalIndex& index, int32_t t);

// Closed duty periods of the week of t that drove more than 540 minutes (nine hours a day are
// allowed; only a longer day is extended).
int32_t extended_day_count(const Journal& journal, int32_t t);

// Duty periods since the last Rest of at least 1440 minutes (or the beginning) whose daily rest
// before them was shorter than 660 minutes; 0 while a Rest in force at t has lasted 1440 minutes.
int32_t reduced_rest_count(const Journal& journal, int32_t t);
int32_t reduced_rest_count(const Journal& journal, const JournalIndex& index, int32_t t);

// The break rule reads the look-back of minute t, from the entry in force at t - 1440 (counted in
// full) to the activity in force, in time order, as a driver lives it: a Rest of 45 minutes or
// more completes a break; one of 30 or more completes it when a first part was taken since the last
// complete break; otherwise one of 15 or more is a first part. A shorter Rest counts as driving.
// So 15 then 30 completes a break at the 30, and the driving between the parts belongs to the
// driving period before; 30 then 15 does not, nor does a first part with a second of 15 to 29.
struct BreakReading {
    int32_t driving;  // since the last complete break; all driving in the look-back when there is none
    bool first_part;  // a first part has been taken since the last complete break
};

// The reading at minute t of the look-back up to entry newest (at or before the entry in force at
// t, up to the beginning), taken to have lasted newest_length minutes.
BreakReading read_break(const Journal& journal, int32_t t, int32_t newest, int32_t newest_length);

// Minutes of driving left before a break is due: 270 minus the driving since the last complete
// break; 0 or more.
int32_t break_time_left(const Journal& journal, int32_t t);

// Minutes left before the daily rest must begin, or the full daily driving limit when the Rest in
// progress already completes the daily rest; 0 or more.
int32_t daily_rest_time_left(const Journal& journal, int32_t t);
// The same, given extended_day_count(t) and reduced_rest_count(t).
int32_t daily_rest_time_left(const Journal& journal, int32_t t, int32_t extended_days, int32_t reduced_rests);

// The daily driving limit of a duty period after extended_days extended days this week.
int32_t daily_driving_limit_in_force(int32_t extended_days);

}  // namespace hourwatch
