// The words and small texts that the record's printout, JSON and CSV share.
#pragma once

#include <cstdint>
#include <string>

#include "driver_record.h"
#include "record_infringements.h"
#include "record_summaries.h"

namespace hourwatch::report {

// The rule's name in JSON and CSV, and in the printout.
inline const char* rule_key(Rule rule)
{
    switch (rule) {
    case Rule::weekly_rest: return "weekly_rest";
    case Rule::daily_rest: return "daily_rest";
    case Rule::us_cycle: return "us_cycle";
    case Rule::us_shift: return "us_shift";
    case Rule::us_driving: return "us_driving";
    case Rule::us_break: return "us_break";
    case Rule::break_time: break;
    }
    return "break";
}
inline const char* rule_title(Rule rule)
{
    switch (rule) {
    case Rule::weekly_rest: return "Weekly rest";
    case Rule::daily_rest: return "Daily rest";
    case Rule::us_cycle: return "US cycle";
    case Rule::us_shift: return "US shift";
    case Rule::us_driving: return "US driving";
    case Rule::us_break: return "US break";
    case Rule::break_time: break;
    }
    return "Break";
}

// true and false in JSON and CSV.
inline const char* bool_key(bool value)
{
    return value ? "true" : "false";
}

inline const char* weekly_rest_key(WeeklyRest rest)
{
    switch (rest) {
    case WeeklyRest::regular: return "regular";
    case WeeklyRest::reduced: return "reduced";
    case WeeklyRest::none: break;
    }
    return "none";
}

inline const char* reason_key(UnusedReason reason)
{
    switch (reason) {
    case UnusedReason::same_activity: return "same_activity";
    case UnusedReason::unknown_activity: return "unknown_activity";
    case UnusedReason::minute_out_of_range: return "minute_out_of_range";
    case UnusedReason::out_of_order: return "out_of_order";
    case UnusedReason::after_empty_slot: return "after_empty_slot";
    case UnusedReason::older_than_unused: break;
    }
    return "older_than_unused";
}

// Why, in words.
inline std::string reason_text(UnusedReason reason)
{
    switch (reason) {
    case UnusedReason::same_activity: return "the same activity as the newer entry: the plugin drops it";
    case UnusedReason::unknown_activity: return "neither Rest (0) nor Drive (1)";
    case UnusedReason::minute_out_of_range: return "starts outside minutes 1 to " + std::to_string(last_record_minute);
    case UnusedReason::out_of_order: return "starts at or after the newer entry";
    case UnusedReason::after_empty_slot: return "beyond an empty slot, where the journal ends";
    case UnusedReason::older_than_unused: break;
    }
    return "older than an entry not used";
}

inline const char* weekday_text(int32_t day)
{
    static const char* const names[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    return names[((day % 7) + 7) % 7];
}

}  // namespace hourwatch::report
