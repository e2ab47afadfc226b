// The limits of both rule sets and their violations, in one table that every reader takes its words
// from: the status file's keys, the game's log lines, the record's titles, the windows' labels, and
// which violation takes the place of which.
#pragma once

#include <cstdint>

#include "rules/rule_set.h"
#include "rules/us_rule_limits.h"

namespace hourwatch {

// In the order the minute step checks and logs them: the EU rules', then the US rules'.
enum class Limit : int32_t {
    weekly_rest,
    daily_rest,
    break_time,  // the driving left before a break
    us_cycle,
    us_shift,
    us_driving,
    us_break,
};
constexpr int limit_count = 7;

struct LimitWords {
    Limit limit;
    RuleSet rules;              // the rule set whose limit it is
    const char* key;            // the status file's and the record's name: "break", "us_shift"
    const char* title;          // the record's printout: "Break", "US shift"
    const char* label;          // what a window calls it: "Break", "14-hour shift"
    const char* due_label;      // what it asks, before the time left: "Break in", "14-hour shift ends in"
    const char* message;        // the game's log line of its violation
    const char* message_short;  // the same on the 60-hour cycle (the cycle's only)
    bool replaced;              // not reported in a minute that reports the one below
    Limit replaced_by;
    bool takes_status_lines;  // its violation takes the place of the minute's status lines
    int32_t shown;            // where a list of the rule set's limits shows it, of two as near
};

constexpr LimitWords limit_table[limit_count] = {
    {Limit::weekly_rest, RuleSet::eu, "weekly_rest", "Weekly rest", "Weekly rest", "Weekly rest must begin in",
     "TACHOGRAPH INFO: Violation of weekly rest stop!!!", nullptr, false, Limit::weekly_rest, false, 2},
    {Limit::daily_rest, RuleSet::eu, "daily_rest", "Daily rest", "Daily rest", "Daily rest must begin in",
     "TACHOGRAPH INFO: Violation of daily rest stop!!!", nullptr, false, Limit::daily_rest, true, 1},
    {Limit::break_time, RuleSet::eu, "break", "Break", "Break", "Break in",
     "TACHOGRAPH INFO: Violation of short rest stop!!!", nullptr, true, Limit::daily_rest, true, 0},
    {Limit::us_cycle, RuleSet::us, "us_cycle", "US cycle", "70-hour cycle", "70-hour cycle ends in",
     "TACHOGRAPH INFO: Violation of 70-hour cycle!!!", "TACHOGRAPH INFO: Violation of 60-hour cycle!!!", false,
     Limit::us_cycle, true, 3},
    {Limit::us_shift, RuleSet::us, "us_shift", "US shift", "14-hour shift", "14-hour shift ends in",
     "TACHOGRAPH INFO: Violation of 14-hour shift!!!", nullptr, false, Limit::us_shift, true, 1},
    {Limit::us_driving, RuleSet::us, "us_driving", "US driving", "11-hour driving limit", "11-hour driving limit in",
     "TACHOGRAPH INFO: Violation of 11-hour driving limit!!!", nullptr, false, Limit::us_driving, true, 0},
    {Limit::us_break, RuleSet::us, "us_break", "US break", "30-minute break", "30-minute break in",
     "TACHOGRAPH INFO: Violation of 30-minute break!!!", nullptr, false, Limit::us_break, true, 2},
};

constexpr const LimitWords& limit_words(Limit limit)
{
    return limit_table[static_cast<int>(limit)];
}

// The cycle's label and due label name its hours: "60-hour cycle", "60-hour cycle ends in".
constexpr const char* limit_label(Limit limit, int32_t us_cycle_hours)
{
    return limit == Limit::us_cycle && us_cycle_hours == us_cycle_hours_short ? "60-hour cycle"
                                                                              : limit_words(limit).label;
}
constexpr const char* limit_due_label(Limit limit, int32_t us_cycle_hours)
{
    return limit == Limit::us_cycle && us_cycle_hours == us_cycle_hours_short ? "60-hour cycle ends in"
                                                                              : limit_words(limit).due_label;
}
constexpr const char* limit_message(Limit limit, int32_t us_cycle_hours)
{
    const LimitWords& words = limit_words(limit);
    return words.message_short != nullptr && us_cycle_hours == us_cycle_hours_short ? words.message_short
                                                                                    : words.message;
}

// The limits of a rule set, in the table's order.
struct RuleSetLimits {
    Limit first;
    int count;
};
constexpr RuleSetLimits limits_of(RuleSet rules)
{
    return rules == RuleSet::us ? RuleSetLimits{Limit::us_cycle, 4} : RuleSetLimits{Limit::weekly_rest, 3};
}

// The violations one minute reports, by limit.
struct MinuteViolations {
    bool reported[limit_count] = {};

    constexpr bool operator[](Limit limit) const { return reported[static_cast<int>(limit)]; }
    constexpr bool& operator[](Limit limit) { return reported[static_cast<int>(limit)]; }
    constexpr bool any() const
    {
        for (const bool r : reported) {
            if (r) return true;
        }
        return false;
    }
};

// The violations of the limits at 0 or below (at_limit) while driving: each limit of its own, but a
// limit the table marks as replaced is not reported in a minute that reports the one that replaces it.
constexpr MinuteViolations violations_at_limits(const bool (&at_limit)[limit_count], bool driving)
{
    MinuteViolations violations;
    for (const LimitWords& words : limit_table) {
        violations[words.limit] = driving && at_limit[static_cast<int>(words.limit)];
    }
    for (const LimitWords& words : limit_table) {
        if (words.replaced && violations[words.replaced_by]) {
            violations[words.limit] = false;
        }
    }
    return violations;
}

}  // namespace hourwatch
