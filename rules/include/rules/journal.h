// The activity journal's changes and lookups: the last journal_size changes of activity, newest
// first. Entry 0 is the activity in force; entry i lasted from its start until the start of entry
// i - 1.
//
// The journal's beginning is its first empty slot (a start of 0), or the place after entry
// journal_size - 1 when every slot is used. What happened before the oldest entry on record is not
// known, and the rules take the reading that never invents a violation: the beginning is one Rest
// long enough to complete every rest the rules ask for. Nothing at or behind the beginning is read
// (entries behind an empty slot that a hand edit left stay in the file, unread). The oldest entry,
// when it is a Rest, joins the beginning: it too lasted without limit.
//
// Every lookup reads the journal it is given. Start times are compared as signed 32-bit minutes.
// The plugin writes only the codes activity_rest and activity_drive, but a hand-edited file may give
// others: the lookups take any code other than activity_drive as not Drive and any other than
// activity_rest as not Rest.
#pragma once

#include <cstdint>

#include "rules/minute_math.h"
#include "rules/activity_journal.h"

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

// Whether index i is the journal's beginning, for an i from 0 up to the beginning: the walks from
// the newest entry ask it of each index before they read the entry there.
inline bool is_beginning(const Journal& journal, int32_t i)
{
    return i >= journal_size || journal[i].start_time == 0;
}

// The index of the journal's beginning: its first empty slot, or journal_size.
int32_t journal_beginning(const Journal& journal);

// Whether entry i (before the beginning) is the oldest entry and a Rest: it joins the beginning.
inline bool joins_beginning(const Journal& journal, int32_t i)
{
    return is_rest_entry(journal, i) && is_beginning(journal, i + 1);
}

// Whether index i (up to the beginning) is a Rest without limit: the beginning, or a Rest that
// joins it.
inline bool rests_without_limit(const Journal& journal, int32_t i)
{
    return is_beginning(journal, i) || joins_beginning(journal, i);
}

// Whether index c, the entry in force at t (up to the beginning), is a Rest that has lasted at least
// min_rest minutes by t; the beginning and a Rest that joins it have.
bool rest_has_lasted(const Journal& journal, int32_t c, int32_t t, int32_t min_rest);

// Adds {minute, type} at the head; the oldest entry falls off the end.
void record_activity(Journal& journal, int32_t minute, int32_t type);

// Removes the leading entries that start after minute, moving the rest to the head and emptying the
// places they leave at the end. When every entry starts after minute, the journal becomes empty.
void rewind_journal(Journal& journal, int32_t minute);

// Index of the entry in force at minute t: the first entry before the beginning that starts at or
// before t, or the beginning when none does.
int32_t journal_index_at(const Journal& journal, int32_t t);

// The walk to a period's start, which every period lookup takes: from index first (up to the
// beginning) towards older entries, until a Drive that follows a Rest of at least min_rest minutes,
// the beginning, or the oldest entry when that is a Rest (which joins the beginning). Returns that
// index, or the beginning when the walk reaches it: no Drive opens a period there.
int32_t walk_to_period_start(const Journal& journal, int32_t first, int32_t min_rest);

// Index of the Drive entry that opened the duty period in force at t: the newest Drive, at or
// before the entry in force at t, right after a Rest of at least 540 minutes or the beginning; the
// beginning when there is none.
int32_t period_start_index(const Journal& journal, int32_t t);

// For many lookups in a journal that does not change between them: the beginning, and the running
// minimum of the starts of the entries before it, so that the entry in force at any minute is found
// by bisection. The answers are those of journal_index_at and period_start_index, for any journal.
struct JournalIndex {
    int32_t beginning;
    int32_t earliest_start[journal_size];  // earliest_start[i]: the smallest start of entries 0 to i
};

void build_journal_index(const Journal& journal, JournalIndex& index);
int32_t journal_index_at(const JournalIndex& index, int32_t t);
int32_t period_start_index(const Journal& journal, const JournalIndex& index, int32_t t);

}  // namespace hourwatch
