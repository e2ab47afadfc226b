// The journal's changes and lookups.
#include "rules/journal.h"

#include <algorithm>
#include <cstring>

#include "rules/minute_math.h"
#include "rules/rule_limits.h"

namespace hourwatch {

int32_t journal_beginning(const Journal& journal)
{
    int32_t i = 0;
    while (!is_beginning(journal, i)) {
        ++i;
    }
    return i;
}

bool rest_has_lasted(const Journal& journal, int32_t c, int32_t t, int32_t min_rest)
{
    if (rests_without_limit(journal, c)) {
        return true;
    }
    return is_rest_entry(journal, c) && minutes_between(t, journal[c].start_time) >= min_rest;
}

void record_activity(Journal& journal, int32_t minute, int32_t type)
{
    std::memmove(&journal[1], &journal[0], (journal_size - 1) * sizeof(JournalEntry));
    journal[0] = {minute, type};
}

void rewind_journal(Journal& journal, int32_t minute)
{
    int k = 0;
    while (k < journal_size && journal[k].start_time > minute) {
        ++k;
    }
    if (k == 0) {
        return;
    }
    const auto kept = static_cast<std::size_t>(journal_size - k);
    std::memmove(&journal[0], &journal[k], kept * sizeof(JournalEntry));
    // Emptied rather than left as copies of the oldest entries: an empty slot is the beginning.
    std::memset(&journal[journal_size - k], 0, static_cast<std::size_t>(k) * sizeof(JournalEntry));
}

int32_t journal_index_at(const Journal& journal, int32_t t)
{
    // From minute 0 on, the first empty slot starts at or before t like any entry: one test a step.
    if (t >= 0) {
        int32_t i = 0;
        while (i < journal_size && journal[i].start_time > t) {
            ++i;
        }
        return i;
    }
    int32_t i = 0;
    while (!is_beginning(journal, i) && journal[i].start_time > t) {
        ++i;
    }
    return i;
}

namespace {

// Each step asks only whether the entry is a Drive after a long enough Rest; whether the oldest
// Drive follows the beginning (or the oldest entry, a Rest that joins it) is asked once, where the
// walk meets the beginning. The walks pass hundreds of entries in a full journal, and the
// reduced-rest count takes hundreds of short ones: the walk is compiled into each lookup.
inline int32_t walk(const Journal& journal, int32_t first, int32_t min_rest)
{
    for (int32_t i = first;; ++i) {
        if (is_beginning(journal, i)) {
            if (i - 1 >= first && is_drive_entry(journal, i - 1)) {
                return i - 1;
            }
            if (i - 2 >= first && is_rest_entry(journal, i - 1) && is_drive_entry(journal, i - 2)) {
                return i - 2;
            }
            return i;
        }
        // The slot after the last is the beginning, met in the next step.
        if (is_drive_entry(journal, i) && i + 1 < journal_size && is_rest_entry(journal, i + 1) &&
            entry_duration(journal, i + 1) >= min_rest) {
            return i;
        }
    }
}

}  // namespace

int32_t walk_to_period_start(const Journal& journal, int32_t first, int32_t min_rest)
{
    return walk(journal, first, min_rest);
}

int32_t period_start_index(const Journal& journal, int32_t t)
{
    return walk(journal, journal_index_at(journal, t), reduced_daily_rest);
}

void build_journal_index(const Journal& journal, JournalIndex& index)
{
    int32_t earliest = journal[0].start_time;
    int32_t i = 0;
    for (; !is_beginning(journal, i); ++i) {
        earliest = std::min(earliest, journal[i].start_time);
        index.earliest_start[i] = earliest;
    }
    index.beginning = i;
}

// The first entry that starts at or before t is the first place where the running minimum is at or
// before t; the running minimum never grows, so bisection finds it.
int32_t journal_index_at(const JournalIndex& index, int32_t t)
{
    const int32_t* const begin = index.earliest_start;
    const int32_t* const end = begin + index.beginning;
    return static_cast<int32_t>(std::partition_point(begin, end, [t](int32_t start) { return start > t; }) - begin);
}

int32_t period_start_index(const Journal& journal, const JournalIndex& index, int32_t t)
{
    return walk(journal, journal_index_at(index, t), reduced_daily_rest);
}

}  // namespace hourwatch
