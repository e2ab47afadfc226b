// Records for the report's tests and benchmark: a list of activities laid out from a first minute,
// saved as the plugin saves its journal (the newest 500 entries, newest first) and read back as
// the report reads a file.
#pragma once

#include <cstdint>
#include <vector>

#include "minute_math.h"
#include "random_driver.h"
#include "report_record.h"

namespace hourwatch {

// The entries of the activities laid out from minute start, oldest first.
inline std::vector<JournalEntry> entries_from(int32_t start, const std::vector<Activity>& activities)
{
    std::vector<JournalEntry> entries;
    int32_t minute = start;
    for (const Activity& activity : activities) {
        entries.push_back({minute, activity.type});
        minute = minutes_plus(minute, activity.minutes);
    }
    return entries;
}

// The minute at which the last of the activities laid out from start ends.
inline int32_t end_of(int32_t start, const std::vector<Activity>& activities)
{
    int32_t minute = start;
    for (const Activity& activity : activities) minute = minutes_plus(minute, activity.minutes);
    return minute;
}

// The journal the plugin holds after recording the entries (oldest first) one by one, as the
// report's load reads it: the newest 500, section N in slot N.
inline JournalSections saved_journal(const std::vector<JournalEntry>& entries)
{
    JournalSections journal{};
    int32_t slot = 0;
    for (auto it = entries.rbegin(); it != entries.rend() && slot < journal_size; ++it, ++slot) {
        journal.slots[slot] = *it;
    }
    for (int32_t i = 0; i < journal_size; ++i) {
        journal.slot_sections[i] = i;
    }
    return journal;
}

inline DriverRecord record_of(const std::vector<JournalEntry>& entries)
{
    return make_driver_record(saved_journal(entries));
}

}  // namespace hourwatch
