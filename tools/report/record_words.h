// The words and small texts that the record's printout, JSON and CSV share.
#pragma once

#include <cstdint>
#include <string>

#include "record/driver_record.h"
#include "record/record_infringements.h"
#include "rules/limits.h"
#include "record_summaries.h"

namespace hourwatch::report {

// The rule's name in JSON and CSV, and in the printout.
inline const char* rule_key(Limit rule)
{
    // rule_key is the machine name for JSON and CSV, and rule_title is the printed heading; both
    // come from limit_words.
    return limit_words(rule).key;
}
inline const char* rule_title(Limit rule)
{
    return limit_words(rule).title;
}

// true and false in JSON and CSV.
inline const char* bool_key(bool value)
{
    return value ? "true" : "false";
}

inline const char* weekly_rest_key(WeeklyRest rest)
{
    // The last case breaks to the return after the switch, so every path returns a string, even a
    // value outside the enumerators.
    switch (rest) {
    case WeeklyRest::regular: return "regular";
    case WeeklyRest::reduced: return "reduced";
    case WeeklyRest::none: break;
    }
    return "none";
}

inline const char* reason_key(record::UnusedReason reason)
{
    switch (reason) {
    case record::UnusedReason::same_activity: return "same_activity";
    case record::UnusedReason::unknown_activity: return "unknown_activity";
    case record::UnusedReason::minute_out_of_range: return "minute_out_of_range";
    case record::UnusedReason::out_of_order: return "out_of_order";
    case record::UnusedReason::after_empty_slot: return "after_empty_slot";
    case record::UnusedReason::older_than_unused: break;
    }
    return "older_than_unused";
}

// Why, in words.
inline std::string reason_text(record::UnusedReason reason)
{
    switch (reason) {
    case record::UnusedReason::same_activity: return "the same activity as the newer entry: the plugin drops it";
    case record::UnusedReason::unknown_activity: return "neither Rest (0) nor Drive (1)";
    case record::UnusedReason::minute_out_of_range:
        // The upper bound comes from record::last_record_minute, so the text follows that limit.
        return "starts outside minutes 1 to " + std::to_string(record::last_record_minute);
    case record::UnusedReason::out_of_order: return "starts at or after the newer entry";
    case record::UnusedReason::after_empty_slot: return "beyond an empty slot, where the journal ends";
    case record::UnusedReason::older_than_unused: break;
    }
    return "older than an entry not used";
}

inline const char* weekday_text(int32_t day)
{
    static const char* const names[] = {"mo", "tu", "we", "th", "fr", "sa", "su"};
    // The double modulo keeps negative days in 0 to 6: day -1 gives (-1 + 7) % 7 = 6, "su". Day 0
    // is "mo" because minute 0 is a Monday.
    return names[((day % 7) + 7) % 7];
}

}  // namespace hourwatch::report
