// The driver's record day by day and week by week, up to a last minute: the time driven and rested
// as recorded, and the rules' view of each day and week (extended days, weekly rests and the
// compensation owed; under the US rules the resets, the restarts and the cycle) as the plugin worked
// it out while it played the journal.
//
// Game days and weeks are counted from minute 0, a Monday 00:00. Activities count up to the last
// minute, as the position report counts the one in force ("so far"); a minute is Drive or Rest as
// recorded (a stop shorter than 15 minutes is Rest here, though the rules count it as driving).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "record/driver_record.h"

namespace hourwatch::report {

struct DaySummary {
    int32_t day;                   // day 0 holds minute 0
    int32_t first_minute;          // its 00:00
    int32_t driving_minutes;       // minutes of the day on record as Drive
    int32_t resting_minutes;       // minutes of the day on record as Rest
    int32_t longest_rest_minutes;  // the longest Rest that began on the day, whole (0: none began)
    int32_t breaks;                // Rests that began on the day, 15 minutes long or more but shorter than 9 hours
    bool extended_day;             // a duty period that began on the day drove more than 9 hours, as the rules count it
    bool complete;                 // the rules saw a whole history on the day (see complete_from)
    // Under the US rules only (us_day_summaries), where a Rest is an off-duty period:
    int32_t us_resets;         // off-duty periods that began on the day and lasted 10 hours, but not 34
    int32_t us_restarts;       // off-duty periods that began on the day and lasted 34 hours
    int32_t us_cycle_minutes;  // the driving the cycle counted at the day's last minute (or at last)
};

enum class WeeklyRest {
    none,
    reduced,
    regular,
};

struct WeekSummary {
    int32_t week;                       // week 0 holds minute 0
    int32_t first_minute;               // its Monday 00:00
    int32_t driving_minutes;            // minutes of the week on record as Drive
    WeeklyRest weekly_rest;             // the weekly rest the rules credit to the week
    int32_t compensation_owed_minutes;  // still owed for a reduced weekly rest
    bool complete;                      // the rules saw the three weeks they weigh together
    int32_t us_restarts;                // under the US rules: off-duty periods of 34 hours that began in the week
};

// At most this many of the newest days and weeks (two years) are listed, so that a record that
// reaches centuries ahead (a hand-edited start, a far MINUTE) still prints in bounded time and space.
constexpr int32_t max_listed_days = 731;
constexpr int32_t max_listed_weeks = 105;

// From the day of the oldest activity (or of the oldest listed) to the day of last, in order.
// complete_from is the record's (see complete_from in driver_record.h).
std::vector<DaySummary> day_summaries(const record::DriverRecord& record, int32_t last,
                                      std::optional<int32_t> complete_from);

// The days under the US rules on a cycle of cycle_hours: the time driven and off duty as above, the
// 10-hour resets and 34-hour restarts, and the cycle's driving; complete_from is us_complete_from's.
// Nothing of the EU rules' extended days or breaks.
std::vector<DaySummary> us_day_summaries(const record::DriverRecord& record, int32_t last,
                                         std::optional<int32_t> complete_from, int32_t cycle_hours);

// The weeks under the US rules: the time driven and the 34-hour restarts; complete from
// complete_from (us_complete_from's). Nothing of the EU rules' weekly rests.
std::vector<WeekSummary> us_week_summaries(const record::DriverRecord& record, int32_t last,
                                           std::optional<int32_t> complete_from);

// From the week of the oldest activity (or of the oldest listed) to the week of last, in order. A
// week's weekly rest and the compensation owed are the plugin's figures at last, or, for a week
// more than two weeks back, at the end of the week after next, the last minute the plugin weighed it.
std::vector<WeekSummary> week_summaries(const record::DriverRecord& record, int32_t last);

}  // namespace hourwatch::report
