// The activity journal's changes and lookups: the last journal_size changes of activity, newest
// first. Entry 0 is the activity in force; entry i lasted from its start until the start of entry
// i - 1. A start of 0 marks an empty slot, which reads as a Rest that began at minute 0.
//
// Every lookup reads the journal it is given. Start times are compared as signed 32-bit minutes.
// The plugin writes only the codes activity_rest and activity_drive, but a hand-edited file may give
// others: the lookups take any code other than activity_drive as not Drive and any other than
// activity_rest as not Rest.
#pragma once

#include <cstdint>

#include "minute_math.h"
#include "plugin_state.h"

namespace hourwatch {

// What entry i of the journal holds.
inline bool is_drive_entry(const Journal& journal, int32_t i)
{
    return journal[i].type == activity_drive;
}
inline bool is_rest_entry(const Journal& journal, int32_t i)
{
    return journal[i].type == activity_rest;
}
// How long entry i (1 to journal_size - 1) lasted: until the next newer entry began.
inline int32_t entry_duration(const Journal& journal, int32_t i)
{
    return minutes_between(journal[i - 1].start_time, journal[i].start_time);
}

// Adds {minute, type} at the head; the oldest entry falls off the end.
void record_activity(Journal& journal, int32_t minute, int32_t type);

// Removes the leading entries that start after minute, moving the rest to the head and emptying the
// places they leave at the end. When every entry starts after minute, the journal becomes empty.
void rewind_journal(Journal& journal, int32_t minute);

// Index of the entry in force at minute t: the first of entries 0 to 497 that starts at or before t,
// or 498 when none does.
int32_t journal_index_at(const Journal& journal, int32_t t);

// The walk to a period's start, which every period lookup takes: from entry first towards older
// entries, until a Drive that follows a Rest of at least min_rest minutes, or an empty slot. Returns
// that index, or 498 when the walk runs out.
int32_t walk_to_period_start(const Journal& journal, int32_t first, int32_t min_rest);

// Index of the Drive entry that opened the duty period in force at t: the newest Drive, at or
// before the entry in force at t, right after a Rest of at least 540 minutes; or the first empty
// slot met before one; or 498.
int32_t period_start_index(const Journal& journal, int32_t t);

// Like period_start_index with min_rest in place of 540, but one place further: the index of the
// Rest that opened the period (the empty slot's index + 1 when the walk stops at an empty slot; 499
// when it runs out). 0 when entry 0 is empty, or when entry 0 is a Rest that has lasted at least
// min_rest minutes by t: no period is in force.
int32_t period_entry_count(const Journal& journal, int32_t t, int32_t min_rest);

// For many lookups in a journal that does not change between them: the running minimum of the
// starts of entries 0 to 497, so that the entry in force at any minute is found by bisection.
// The answers are those of journal_index_at and period_start_index, for any journal.
struct JournalIndex {
    int32_t earliest_start[journal_size - 2];  // earliest_start[i]: the smallest start of entries 0 to i
};

void build_journal_index(const Journal& journal, JournalIndex& index);
int32_t journal_index_at(const JournalIndex& index, int32_t t);
int32_t period_start_index(const Journal& journal, const JournalIndex& index, int32_t t);

}  // namespace hourwatch
