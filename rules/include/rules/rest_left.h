// How much longer to rest: for minute t, the fewest further minutes of rest after which the break,
// the daily rest and the weekly rest are complete. They are worked out over the Rest in force at t
// (while driving, over a Rest that would begin at t), in the journal as it stood at t.
#pragma once

#include <cstdint>

#include "rules/minute_evaluation.h"

namespace hourwatch {

struct RestLeft {
    int32_t break_rest;  // until break_time_left gives driving_before_break
    int32_t daily;       // until daily_rest_time_left gives the daily driving limit in force
    int32_t weekly;      // until the Rest reaches a reduced weekly rest (while this week may still
                         // take one) or a regular one
};

// The figures of minute evaluation.minute in journal, given the evaluation's other figures; 0 for a
// rest that is complete already.
RestLeft rest_left(const Journal& journal, const MinuteEvaluation& evaluation);

}  // namespace hourwatch
