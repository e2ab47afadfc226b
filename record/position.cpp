// The position at one minute: each limit of the rule set in force, nearest first.
#include "record/position.h"

#include <algorithm>

#include "record/limit_overdue.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "rules/us_rule_limits.h"

namespace hourwatch::record {

namespace {

// The end of the driving a limit at 0 has been driven past: t while a Drive is in force, else the
// start of the entry after the newest Drive.
int64_t driving_end(const Journal& journal, int32_t t)
{
    const int32_t c = journal_index_at(journal, t);
    if (is_beginning(journal, c) || is_drive_entry(journal, c)) {
        return t;
    }
    int32_t i = c;
    while (!is_beginning(journal, i + 1) && !is_drive_entry(journal, i + 1)) {
        ++i;
    }
    return journal[i].start_time;
}

int32_t clamp_minutes(int64_t minutes)
{
    return static_cast<int32_t>(std::clamp<int64_t>(minutes, INT32_MIN, INT32_MAX));
}

LimitPosition eu_limit(const MinuteEvaluation& e, const Journal& journal, Limit limit)
{
    const int32_t t = e.minute;
    const int32_t left = limit_left(e, limit);
    if (left > 0) {
        return {limit, left, minutes_plus(t, left), 0, false};
    }
    const int32_t reached = limit_reached(journal, t, limit);
    const int32_t overdue = clamp_minutes(std::max<int64_t>(driving_end(journal, t) - reached, 0));
    return {limit, clamp_minutes(-int64_t{overdue}), reached, overdue, false};
}

LimitPosition us_limit(const MinuteEvaluation& e, Limit limit)
{
    const int32_t left = limit_left(e, limit);
    const int32_t overdue = left < 0 ? clamp_minutes(-int64_t{left}) : 0;
    return {limit, left, minutes_plus(e.minute, left), overdue, false};
}

}  // namespace

Position position_of(const MinuteEvaluation& e, const Journal& journal)
{
    Position p{};
    const RuleSetLimits set = limits_of(e.rules);
    for (int k = 0; k < set.count; ++k) {
        const Limit limit = static_cast<Limit>(static_cast<int>(set.first) + k);
        p.limits[k] = e.rules == RuleSet::us ? us_limit(e, limit) : eu_limit(e, journal, limit);
    }
    p.count = set.count;
    // Nearest first; of two as near, the one a list shows first.
    std::sort(p.limits, p.limits + p.count, [](const LimitPosition& a, const LimitPosition& b) {
        return a.left_minutes != b.left_minutes ? a.left_minutes < b.left_minutes
                                                : limit_words(a.limit).shown < limit_words(b.limit).shown;
    });
    p.limits[0].nearest = true;
    if (e.rules == RuleSet::us) {
        p.driving_since_break = clamp_minutes(int64_t{us_driving_before_break} - e.us.break_left);
    } else {
        int64_t since = e.driving_since_break;
        for (int k = 0; k < p.count; ++k) {
            if (p.limits[k].limit == Limit::break_time) since += p.limits[k].overdue_minutes;
        }
        p.driving_since_break = clamp_minutes(since);
    }
    return p;
}

}  // namespace hourwatch::record
