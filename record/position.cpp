// The position at one minute: each limit of the rule set in force, nearest first.
#include "record/position.h"

#include <algorithm>
#include <utility>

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

// The first minute after t at which the rules' figures of journal are worked out afresh: a day after
// an entry's start (or after minute 0, where the empty slots begin), or the next week's first minute.
int64_t next_cut(const Journal& journal, int32_t t)
{
    int64_t next = (int64_t{week_number(t)} + 1) * minutes_per_week;
    if (minutes_per_day > t) {
        next = std::min<int64_t>(next, minutes_per_day);
    }
    const int32_t beginning = journal_beginning(journal);
    for (int32_t i = 0; i < beginning; ++i) {
        const int64_t cut = int64_t{journal[i].start_time} + minutes_per_day;
        if (cut > t) next = std::min(next, cut);
    }
    return next;
}

// Whether what memo holds still holds at minute t of journal: the same newest entries, and no minute
// since memo's at which the rules' figures are worked out afresh.
bool memo_holds(const PositionMemo& memo, const Journal& journal, int32_t t)
{
    return memo.newest[0] == journal[0] && memo.newest[1] == journal[1] && t >= memo.minute && t < memo.next_cut;
}

LimitPosition eu_limit(const MinuteEvaluation& e, const Journal& journal, Limit limit, PositionMemo* memo)
{
    const int32_t t = e.minute;
    const int32_t left = limit_left(e, limit);
    const auto k = static_cast<std::size_t>(limit);
    if (left > 0) {
        if (memo != nullptr) memo->known[k] = false;
        return {limit, left, minutes_plus(t, left), 0, false};
    }
    int32_t reached = 0;
    if (memo != nullptr && memo->known[k]) {
        reached = memo->reached[k];
    } else {
        reached = limit_reached(journal, t, limit);
        if (memo != nullptr) {
            memo->known[k] = true;
            memo->reached[k] = reached;
        }
    }
    const int32_t overdue = clamp_minutes(std::max<int64_t>(driving_end(journal, t) - reached, 0));
    return {limit, clamp_minutes(-int64_t{overdue}), reached, overdue, false};
}

LimitPosition us_limit(const MinuteEvaluation& e, Limit limit)
{
    const int32_t left = limit_left(e, limit);
    const int32_t overdue = left < 0 ? clamp_minutes(-int64_t{left}) : 0;
    return {limit, left, minutes_plus(e.minute, left), overdue, false};
}

Position position_of(const MinuteEvaluation& e, const Journal& journal, PositionMemo* memo);

}  // namespace

Position position_of(const MinuteEvaluation& e, const Journal& journal)
{
    return position_of(e, journal, nullptr);
}

Position position_of(const MinuteEvaluation& e, const Journal& journal, PositionMemo& memo)
{
    if (!memo_holds(memo, journal, e.minute)) {
        memo = PositionMemo{{journal[0], journal[1]}, e.minute, next_cut(journal, e.minute), {}, {}};
    }
    return position_of(e, journal, &memo);
}

namespace {

Position position_of(const MinuteEvaluation& e, const Journal& journal, PositionMemo* memo)
{
    Position p{};
    const RuleSetLimits set = limits_of(e.rules);
    const int count = std::clamp(set.count, 1, position_limits_most);
    for (int k = 0; k < count; ++k) {
        const Limit limit = static_cast<Limit>(static_cast<int>(set.first) + k);
        p.limits[k] = e.rules == RuleSet::us ? us_limit(e, limit) : eu_limit(e, journal, limit, memo);
    }
    p.count = count;
    // Nearest first; of two as near, the one a list shows first. At most four: by insertion.
    const auto nearer = [](const LimitPosition& a, const LimitPosition& b) {
        return a.left_minutes != b.left_minutes ? a.left_minutes < b.left_minutes
                                                : limit_words(a.limit).shown < limit_words(b.limit).shown;
    };
    for (int k = 1; k < count; ++k) {
        for (int j = k; j > 0 && nearer(p.limits[j], p.limits[j - 1]); --j) {
            std::swap(p.limits[j], p.limits[j - 1]);
        }
    }
    p.limits[0].nearest = true;
    if (e.rules == RuleSet::us) {
        p.driving_since_break = clamp_minutes(int64_t{us_driving_before_break} - e.us.break_left);
    } else {
        int64_t since = e.driving_since_break;
        for (int k = 0; k < count; ++k) {
            if (p.limits[k].limit == Limit::break_time) since += p.limits[k].overdue_minutes;
        }
        p.driving_since_break = clamp_minutes(since);
    }
    return p;
}

}  // namespace

}  // namespace hourwatch::record
