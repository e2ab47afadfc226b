// Records for the report's tests and benchmark: a list of activities laid out from a first minute,
// saved as the plugin saves its journal (the newest 500 entries, newest first) and read back as
// the report reads a file.
#pragma once

#include <cstdint>
#include <vector>

#include "record/driver_record.h"
#include "rules/minute_math.h"
#include "random_driver.h"

namespace hourwatch::report {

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
inline record::JournalSections saved_journal(const std::vector<JournalEntry>& entries)
{
    record::JournalSections journal{};
    int32_t slot = 0;
    for (auto it = entries.rbegin(); it != entries.rend() && slot < journal_size; ++it, ++slot) {
        journal.slots[slot] = *it;
    }
    for (int32_t i = 0; i < journal_size; ++i) {
        journal.slot_sections[i] = i;
    }
    return journal;
}

// Three weeks and a day of a driver with many short drives: each day drives of 35 minutes between
// stops of 8, with a break of 45 in the middle that comes late (4:30 are driven before it), every
// third day two drives more (past 10 hours), a reduced weekly rest after the first week and a
// regular one after the second. Some 550 entries from a monday 06:00, so that the journal the plugin
// keeps, the newest 500, is full and spans three weeks.
inline std::vector<JournalEntry> busy_three_weeks()
{
    std::vector<Activity> activities;
    int day = 0;
    while (activities.size() < 530) {
        const int pairs = day % 3 == 2 ? 16 : 14;
        int32_t active = 0;
        for (int k = 0; k < pairs - 1; ++k) {
            const int32_t stop = k == 7 ? 45 : 8;
            activities.insert(activities.end(), {{activity_drive, 35}, {activity_rest, stop}});
            active += 35 + stop;
        }
        activities.push_back({activity_drive, 35});
        active += 35;
        ++day;
        const bool week_ends = day % 6 == 0;
        const int32_t weekly_rest = day == 6 ? 1500 : 2700 + 1440;
        activities.push_back({activity_rest, week_ends ? weekly_rest : minutes_per_day - active});
    }
    return entries_from(10 * minutes_per_week + 360, activities);
}

inline record::DriverRecord record_of(const std::vector<JournalEntry>& entries)
{
    return record::make_driver_record(saved_journal(entries));
}

}  // namespace hourwatch::report
