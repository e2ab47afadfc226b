// The journal's changes and lookups.
#include "journal.h"

#include <algorithm>
#include <cstring>

#include "minute_math.h"
#include "rule_limits.h"

namespace hourwatch {

// The lookups examine entries 0 to 497 only; 498 means "none of them".
constexpr int32_t lookup_end = journal_size - 2;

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
    // Emptied rather than left as copies of the oldest entries: empty slots read as the journal's end.
    std::memset(&journal[journal_size - k], 0, static_cast<std::size_t>(k) * sizeof(JournalEntry));
}

int32_t journal_index_at(const Journal& journal, int32_t t)
{
    for (int32_t i = 0; i < lookup_end; ++i) {
        if (journal[i].start_time <= t) {
            return i;
        }
    }
    return lookup_end;
}

int32_t walk_to_period_start(const Journal& journal, int32_t first, int32_t min_rest)
{
    for (int32_t i = first; i < lookup_end; ++i) {
        const JournalEntry& entry = journal[i];
        const JournalEntry& before = journal[i + 1];
        if (entry.start_time == 0) {
            return i;
        }
        if (entry.type == activity_drive && before.type == activity_rest &&
            minutes_between(entry.start_time, before.start_time) >= min_rest) {
            return i;
        }
    }
    return lookup_end;
}

int32_t period_start_index(const Journal& journal, int32_t t)
{
    return walk_to_period_start(journal, journal_index_at(journal, t), reduced_daily_rest);
}

int32_t period_entry_count(const Journal& journal, int32_t t, int32_t min_rest)
{
    const JournalEntry& now = journal[0];
    if (now.start_time == 0) {
        return 0;
    }
    if (now.type == activity_rest && minutes_between(t, now.start_time) >= min_rest) {
        return 0;
    }
    const int32_t index = walk_to_period_start(journal, journal_index_at(journal, t), min_rest);
    return index == lookup_end ? lookup_end + 1 : index + 1;
}

void build_journal_index(const Journal& journal, JournalIndex& index)
{
    int32_t earliest = journal[0].start_time;
    for (int32_t i = 0; i < lookup_end; ++i) {
        earliest = std::min(earliest, journal[i].start_time);
        index.earliest_start[i] = earliest;
    }
}

// The first entry that starts at or before t is the first place where the running minimum is at or
// before t; the running minimum never grows, so bisection finds it.
int32_t journal_index_at(const JournalIndex& index, int32_t t)
{
    const int32_t* const begin = index.earliest_start;
    const int32_t* const end = begin + lookup_end;
    return static_cast<int32_t>(std::partition_point(begin, end, [t](int32_t start) { return start > t; }) - begin);
}

int32_t period_start_index(const Journal& journal, const JournalIndex& index, int32_t t)
{
    return walk_to_period_start(journal, journal_index_at(index, t), reduced_daily_rest);
}

}  // namespace hourwatch
