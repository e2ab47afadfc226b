// Where the driver stands at one minute against each limit of the rule set in force: worked out once,
// from the minute's evaluation and the journal, and printed as it is by the status file, the report,
// the Tachograph window and the phone page.
#pragma once

#include <cstdint>

#include "rules/activity_journal.h"
#include "rules/limits.h"
#include "rules/minute_evaluation.h"

namespace hourwatch::record {

struct LimitPosition {
    Limit limit;
    int32_t left_minutes;     // time left before it runs out; once passed, minus overdue_minutes
    int32_t due_minute;       // the minute it runs out, or ran out once passed
    int32_t overdue_minutes;  // how long it has been driven past; 0 until passed
    bool nearest;             // the first of the list
};

constexpr int position_limits_most = 4;

struct Position {
    int32_t count;                               // 3 under the EU rules, 4 under the US rules
    LimitPosition limits[position_limits_most];  // nearest first (the most overdue first once passed)
    int32_t driving_since_break;                 // as driven: past the break's limit it goes on counting
};

// Whether the limit has been passed (its time left at 0 or below).
constexpr bool passed(const LimitPosition& limit)
{
    return limit.left_minutes <= 0;
}

// When the EU limits at 0 reached 0, as an earlier minute of the same journal found it: the minute
// step asks every minute, and a limit that stays at 0 reached it at the same minute until an entry
// begins or the rules' figures are worked out afresh (a day after an entry's start, a new week).
struct PositionMemo {
    JournalEntry newest[2];  // the journal's two newest entries when it was found
    int32_t minute;          // the minute it was found at
    int64_t next_cut;        // the first minute after it at which the rules' figures are worked out afresh
    bool known[3];           // by Limit: the weekly rest's, the daily rest's and the break's
    int32_t reached[3];
};

// The position at evaluation's minute, journal being the journal evaluated (as held at that minute).
// Under the EU rules a limit at 0 ran out at the minute limit_reached tells, and has been driven past
// up to the minute or to the end of the last stretch of driving; the US clocks go on below 0
// themselves.
Position position_of(const MinuteEvaluation& evaluation, const Journal& journal);

// The same, taking from memo what an earlier minute of the same journal found and keeping there what
// this one finds: the minute step's, which asks every minute.
Position position_of(const MinuteEvaluation& evaluation, const Journal& journal, PositionMemo& memo);

}  // namespace hourwatch::record
