// The break rule and the daily rules: where the driver stands at game minute t, from the activity
// journal alone. Each is a pure function of the journal it is given and t; nothing is kept between
// calls.
//
// A duty period runs from the newest Drive that follows a Rest of at least reduced_daily_rest
// minutes up to the activity in force; the Rest in force stays part of it until a new Drive begins.
// A Rest shorter than break_first_part counts as driving.
//
// The forms that take a JournalIndex or earlier results give the same answers as those that look
// everything up again; the minute's evaluation uses them so that nothing is worked out twice.
#pragma once

#include <cstdint>

#include "journal.h"
#include "rule_limits.h"

namespace hourwatch {

// Whether entry i, which lasted length minutes, counts toward driving: a Drive, or a Rest shorter
// than break_first_part (a stop too short to be any part of a break or a rest).
// Inline: every driving total asks it of each entry it adds up.
inline bool counts_as_driving(const Journal& journal, int32_t i, int32_t length)
{
    return is_drive_entry(journal, i) || (is_rest_entry(journal, i) && length < break_first_part);
}

// Minutes of driving in the duty period in force at t.
int32_t daily_drive_time(const Journal& journal, int32_t t);

// Minutes of daily rest credited to the duty period in force at t: its opening Rest, together with
// the first part of a split rest when that Rest was shorter than 660 minutes; 2880 when no earlier
// duty period is on record.
int32_t daily_rest_before(const Journal& journal, int32_t t);
int32_t daily_rest_before(const Journal& journal, const JournalIndex& index, int32_t t);

// Closed duty periods of the week of t whose driving reached 540 minutes.
int32_t extended_day_count(const Journal& journal, int32_t t);

// Duty periods since the last Rest of at least 1440 minutes whose daily rest before them was shorter
// than 660 minutes.
int32_t reduced_rest_count(const Journal& journal, int32_t t);
int32_t reduced_rest_count(const Journal& journal, const JournalIndex& index, int32_t t);

// Minutes of driving left before a break of 45 minutes (or 15 then 30) is due; 0 or more.
int32_t break_time_left(const Journal& journal, int32_t t);

// Minutes left before the daily rest must begin, or the full daily driving limit when the Rest in
// progress already completes the daily rest; 0 or more.
int32_t daily_rest_time_left(const Journal& journal, int32_t t);
// The same, given extended_day_count(t) and reduced_rest_count(t).
int32_t daily_rest_time_left(const Journal& journal, int32_t t, int32_t extended_days, int32_t reduced_rests);

// The daily driving limit of a duty period after extended_days extended days this week.
int32_t daily_driving_limit_in_force(int32_t extended_days);

}  // namespace hourwatch
