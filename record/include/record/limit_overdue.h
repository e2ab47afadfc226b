// When a limit of the EU rules ran out, and how long it has been passed while the driver drives on.
// The EU figures stop at 0, so the minute a limit reached 0 is worked out from the journal: the
// status file's, the report's and the windows' "overdue by" all come from this one walk.
#pragma once

#include <cstdint>
#include <optional>

#include "rules/activity_journal.h"
#include "rules/limits.h"

namespace hourwatch::record {

struct DriverRecord;

// The minute at which limit (one of the EU rules'), at 0 at minute t of journal (the journal as held
// at t), reached 0. Over a stretch of driving (Drives, and the stops the rules count as driving)
// every limit falls by one a minute between the minutes where the rules' figures are worked out
// afresh (an entry begins, the entry the break rule looks back to changes, a week begins), as the
// record's walk relies on: one evaluation at the newest of those minutes up to t where the limit was
// not yet at 0 tells when it reached 0. The stretch is the one in force at t, else the last one
// before it; a limit already at 0 when the stretch began reached 0 then. t itself when the journal
// holds no Drive at or before t.
int32_t limit_reached(const Journal& journal, int32_t t, Limit limit);

// Minutes since each limit ran out, at a minute of driving; nothing for a limit not passed.
struct LimitsPassed {
    std::optional<std::int32_t> break_time;
    std::optional<std::int32_t> daily_rest;
    std::optional<std::int32_t> weekly_rest;

    friend bool operator==(const LimitsPassed&, const LimitsPassed&) = default;
};

// At minute t of the record, while the driver drives: for each EU limit at 0, the minutes since it
// reached 0 (limit_reached on the journal as the plugin held it at t). Nothing while resting.
LimitsPassed limits_passed(const DriverRecord& record, std::int32_t t);

}  // namespace hourwatch::record
