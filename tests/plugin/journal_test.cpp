// The activity journal: its two changes and its three lookups, on small journals written out in
// full, on a full journal, and on hand-edited journals that break the plugin's own ordering.
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "journal.h"
#include "plugin_state.h"
#include "printers.h"

using namespace hourwatch;

namespace {

constexpr int32_t R = activity_rest;
constexpr int32_t D = activity_drive;

// Fills the journal with entries, newest first; the rest stays empty.
void set_journal(std::initializer_list<JournalEntry> entries)
{
    reset_state_to_loaded();
    int i = 0;
    for (const JournalEntry& e : entries) state.journal[i++] = e;
}

// A full journal of alternating activities, entry i starting at 100000 - 10 * i; entry 0 drives.
void set_full_journal()
{
    reset_state_to_loaded();
    for (int i = 0; i < journal_size; ++i) state.journal[i] = {100000 - 10 * i, i % 2 == 0 ? D : R};
}

std::vector<JournalEntry> journal_prefix(int count)
{
    return {state.journal.begin(), state.journal.begin() + count};
}

void expect_empty_from(int first)
{
    for (int i = first; i < journal_size; ++i) {
        ASSERT_EQ(state.journal[i].start_time, 0) << "slot " << i;
        ASSERT_EQ(state.journal[i].type, 0) << "slot " << i;
    }
}

// The example day: drove from 100, rested from 900, drove from 1500, rests since 2000.
void set_example_day()
{
    set_journal({{2000, R}, {1500, D}, {900, R}, {100, D}});
}

TEST(JournalLookupTest, EmptyJournal)
{
    reset_state_to_loaded();
    for (int32_t t : {0, 1, 540, INT_MAX}) {
        EXPECT_EQ(journal_index_at(state.journal, t), 0) << t;
        EXPECT_EQ(period_start_index(state.journal, t), 0) << t;
        EXPECT_EQ(period_entry_count(state.journal, t, 540), 0) << t;
    }
}

TEST(JournalLookupTest, SmallJournals)
{
    struct Case {
        const char* what;
        std::initializer_list<JournalEntry> journal;
        int32_t t;
        int32_t min_rest;
        int32_t index_at;
        int32_t period_start;
        int32_t entry_count;
    };
    const Case cases[] = {
        {"one Drive, at its start", {{1000, D}}, 1000, 540, 0, 0, 1},
        {"one Drive, a minute before it", {{1000, D}}, 999, 540, 1, 1, 2},
        {"example day, in the second Drive", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2100, 540, 0, 1, 2},
        {"example day, rest of 600 in force", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2600, 540, 0, 1, 0},
        {"example day, no rest of 700", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2100, 700, 0, 1, 5},
        {"example day, during the first rest", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 1400, 540, 2, 4, 5},
        {"rest of exactly 540 opens a period", {{2000, R}, {1540, D}, {1000, R}, {10, D}}, 2000, 540, 0, 1, 2},
        {"rest of 539 does not", {{2000, R}, {1539, D}, {1000, R}, {10, D}}, 2000, 540, 0, 4, 5},
        {"negative minute: even empty slots start after it", {{2000, R}, {1500, D}}, -1, 540, 498, 498, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_journal(c.journal);
        EXPECT_EQ(journal_index_at(state.journal, c.t), c.index_at);
        EXPECT_EQ(period_start_index(state.journal, c.t), c.period_start);
        EXPECT_EQ(period_entry_count(state.journal, c.t, c.min_rest), c.entry_count);
    }
}

TEST(JournalLookupTest, FullJournalBeforeItsOldestEntries)
{
    set_full_journal();
    // Entry 497 starts at 100000 - 4970; entries 498 and 499 are never examined.
    const int32_t before_497 = 100000 - 4970 - 1;
    EXPECT_EQ(journal_index_at(state.journal, before_497), 498);
    EXPECT_EQ(period_start_index(state.journal, before_497), 498);
    EXPECT_EQ(period_entry_count(state.journal, before_497, 540), 499);
    // No rest in it is long enough: the walk runs out from the newest entry as well.
    EXPECT_EQ(journal_index_at(state.journal, 100000), 0);
    EXPECT_EQ(period_start_index(state.journal, 100000), 498);
    EXPECT_EQ(period_entry_count(state.journal, 100000, 540), 499);
    EXPECT_EQ(period_entry_count(state.journal, 100000, 10), 1);
}

TEST(JournalChangeTest, RecordActivity)
{
    set_example_day();
    record_activity(state.journal, 2600, D);
    EXPECT_EQ(journal_prefix(6),
              (std::vector<JournalEntry>{{2600, D}, {2000, R}, {1500, D}, {900, R}, {100, D}, {0, 0}}));

    set_full_journal();
    const JournalEntry oldest_kept = state.journal[498];
    record_activity(state.journal, 200000, R);
    EXPECT_TRUE(state.journal[0] == (JournalEntry{200000, R}));
    EXPECT_TRUE(state.journal[1] == (JournalEntry{100000, D}));
    EXPECT_TRUE(state.journal[499] == oldest_kept);  // the old entry 499 is gone
}

TEST(JournalChangeTest, RewindJournal)
{
    struct Case {
        const char* what;
        int32_t minute;
        std::vector<JournalEntry> expected;
    };
    const Case cases[] = {
        {"entry 0 already at or before the minute", 2000, {{2000, R}, {1500, D}, {900, R}, {100, D}, {0, 0}}},
        {"three entries after the minute", 899, {{100, D}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"back before the first entry", 5, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {"negative minute: even empty slots start after it", -1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_example_day();
        rewind_journal(state.journal, c.minute);
        EXPECT_EQ(journal_prefix(5), c.expected);
        expect_empty_from(5);
    }
}

TEST(JournalChangeTest, RewindOfAFullJournalEmptiesThePlacesItLeaves)
{
    set_full_journal();
    rewind_journal(state.journal, 100000 - 25);  // entries 0, 1 and 2 start after it
    EXPECT_TRUE(state.journal[0] == (JournalEntry{100000 - 30, R}));
    EXPECT_TRUE(state.journal[496] == (JournalEntry{100000 - 4990, R}));
    expect_empty_from(497);

    set_full_journal();
    rewind_journal(state.journal, 0);  // every entry starts after it
    expect_empty_from(0);
}

// Hand-edited journals: starts out of order, at the ends of the range, codes other than 0 and 1.
// Any answer is acceptable as long as it is within the journal and computed without overflow (the
// sanitizer build checks the latter).
TEST(JournalLookupTest, HandEditedJournalsGiveAnswersWithinTheJournal)
{
    const std::initializer_list<JournalEntry> journals[] = {
        {{INT_MIN, D}, {INT_MAX, R}, {INT_MIN, D}, {INT_MAX, R}},
        {{INT_MAX, D}, {INT_MIN, R}, {1, D}, {-1, R}},
        {{100, 7}, {5000, -3}, {100, D}, {5000, R}, {-5000, D}},
        {{-100, R}, {-200, D}, {-300, R}},
    };
    for (const auto& journal : journals) {
        for (int32_t t : {INT_MIN, -1, 0, 1, 5000, INT_MAX}) {
            for (int32_t min_rest : {INT_MIN, 0, 540, INT_MAX}) {
                set_journal(journal);
                const int32_t index = journal_index_at(state.journal, t);
                const int32_t start = period_start_index(state.journal, t);
                const int32_t count = period_entry_count(state.journal, t, min_rest);
                EXPECT_TRUE(index >= 0 && index <= 498);
                EXPECT_TRUE(start >= index && start <= 498);
                EXPECT_TRUE(count >= 0 && count <= 499);
            }
        }
        set_journal(journal);
        rewind_journal(state.journal, 0);
        record_activity(state.journal, INT_MIN, 9);
        EXPECT_EQ(state.journal[0].start_time, INT_MIN);
    }
}

}  // namespace
