// The journal's changes and lookups.
#include "journal.h"

#include <algorithm>
#include <cstring>

#include "minute_math.h"
#include "rule_limits.h"

namespace hourwatch {

int32_t journal_beginning(const Journal& journal)
{
    int32_t i = 0;
    while (!is_beginning(journal, i)) {
        ++i;
    }
    return i;
}

bool follows_rest_of(const Journal& journal, int32_t i, int32_t min_rest)
{
    if (is_beginning(journal, i + 1)) {
        return true;
    }
    return is_rest_entry(journal, i + 1) &&
           (is_beginning(journal, i + 2) || entry_duration(journal, i + 1) >= min_rest);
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
    int32_t i = 0;
    while (!is_beginning(journal, i) && journal[i].start_time > t) {
        ++i;
    }
    return i;
}

int32_t walk_to_period_start(const Journal& journal, int32_t first, int32_t min_rest)
{
    int32_t i = first;
    while (!is_beginning(journal, i) && !(is_drive_entry(journal, i) && follows_rest_of(journal, i, min_rest))) {
        ++i;
    }
    return i;
}

int32_t period_start_index(const Journal& journal, int32_t t)
{
    return walk_to_period_start(journal, journal_index_at(journal, t), reduced_daily_rest);
}

void build_journal_index(const Journal& journal, JournalIndex& index)
{
    index.beginning = journal_beginning(journal);
    int32_t earliest = journal[0].start_time;
    for (int32_t i = 0; i < index.beginning; ++i) {
        earliest = std::min(earliest, journal[i].start_time);
        index.earliest_start[i] = earliest;
    }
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
    return walk_to_period_start(journal, journal_index_at(index, t), reduced_daily_rest);
}

}  // namespace hourwatch
