// Journals for the rule tests and benchmarks, written as a driver's day reads: activities oldest first, each with
// its length. The last one is the activity in force, and its length is how long it has lasted at the
// minute the test asks about. What it gives is a Journal value, as the rules take it: it needs the
// rules alone (a test of the plugin puts it into the plugin's state with plugin_journal.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "rules/activity_journal.h"
#include "rules/minute_math.h"

namespace hourwatch {

class JournalBuilder {
public:
    // The first activity begins at start; before it lies the journal's beginning, a Rest without
    // limit.
    explicit JournalBuilder(int32_t start) : end_(start) {}

    JournalBuilder& drive(int32_t minutes) { return then(activity_drive, minutes); }
    JournalBuilder& rest(int32_t minutes) { return then(activity_rest, minutes); }
    JournalBuilder& then(int32_t type, int32_t minutes)
    {
        entries_.push_back({end_, type});
        end_ = minutes_plus(end_, minutes);
        return *this;
    }
    // Ordinary working days: 10 hours of driving, then 14 hours of rest (no weekly rest).
    JournalBuilder& working_days(int count)
    {
        for (int i = 0; i < count; ++i) drive(600).rest(840);
        return *this;
    }

    // The minute at which the last activity has lasted its length.
    int32_t now() const { return end_; }
    int size() const { return static_cast<int>(entries_.size()); }

    // The journal, newest first, the places after its oldest entry empty. Only the newest entries
    // are kept when there are more than the journal holds.
    Journal journal() const
    {
        Journal journal{};
        int slot = 0;
        for (auto it = entries_.rbegin(); it != entries_.rend() && slot < journal_size; ++it) {
            journal[slot++] = *it;
        }
        return journal;
    }

private:
    std::vector<JournalEntry> entries_;
    int32_t end_;
};

// A journal of the entries written out, newest first, the rest empty: for hand-edited journals that
// no driver's day gives (starts out of order, empty slots, codes other than Drive and Rest).
inline Journal journal_of(std::initializer_list<JournalEntry> newest_first)
{
    Journal journal{};
    int slot = 0;
    for (const JournalEntry& entry : newest_first) journal[slot++] = entry;
    return journal;
}

}  // namespace hourwatch
