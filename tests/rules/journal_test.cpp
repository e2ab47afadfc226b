// The activity journal: its two changes and its lookups, which end at the journal's beginning, on
// small journals written out in full, on a full journal, and on hand-edited journals that break the
// plugin's own ordering.
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "rules/journal.h"
#include "journal_builder.h"
#include "rules_printers.h"

using namespace hourwatch;

namespace {

constexpr int32_t R = activity_rest;
constexpr int32_t D = activity_drive;

// A full journal of alternating activities, entry i starting at 100000 - 10 * i; entry 0 drives.
Journal full_journal()
{
    Journal journal{};
    for (int i = 0; i < journal_size; ++i) journal[i] = {100000 - 10 * i, i % 2 == 0 ? D : R};
    return journal;
}

std::vector<JournalEntry> journal_prefix(const Journal& journal, int count)
{
    return {journal.begin(), journal.begin() + count};
}

void expect_empty_from(const Journal& journal, int first)
{
    for (int i = first; i < journal_size; ++i) {
        ASSERT_EQ(journal[i].start_time, 0) << "slot " << i;
        ASSERT_EQ(journal[i].type, 0) << "slot " << i;
    }
}

// The example day: drove from 100, rested from 900, drove from 1500, rests since 2000.
Journal example_day()
{
    return journal_of({{2000, R}, {1500, D}, {900, R}, {100, D}});
}

TEST(JournalLookupTest, EmptyJournal)
{
    const Journal empty{};
    EXPECT_EQ(journal_beginning(empty), 0);
    for (int32_t t : {INT_MIN, 0, 1, 540, INT_MAX}) {
        EXPECT_EQ(journal_index_at(empty, t), 0) << t;
        EXPECT_EQ(period_start_index(empty, t), 0) << t;
        EXPECT_TRUE(rest_has_lasted(empty, 0, t, INT_MAX)) << t;
    }
}

// The beginning: the first empty slot. A Drive right after it, or after the oldest entry when that
// is a Rest (which joins the beginning), opens a duty period whatever the minutes on record.
TEST(JournalLookupTest, SmallJournals)
{
    struct Case {
        const char* what;
        std::initializer_list<JournalEntry> journal;
        int32_t t;
        int32_t index_at;
        int32_t period_start;
        bool rested_540;  // the entry in force at t is a Rest that has lasted 540 minutes
    };
    const Case cases[] = {
        {"one Drive, at its start", {{1000, D}}, 1000, 0, 0, false},
        {"one Drive, a minute before it: the beginning", {{1000, D}}, 999, 1, 1, true},
        {"example day, in the second Drive", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2100, 0, 1, false},
        {"example day, rest of 539 in force", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2539, 0, 1, false},
        {"example day, rest of 540 in force", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 2540, 0, 1, true},
        {"example day, during the first rest", {{2000, R}, {1500, D}, {900, R}, {100, D}}, 1400, 2, 3, false},
        {"rest of exactly 540 opens a period", {{2000, R}, {1540, D}, {1000, R}, {10, D}}, 2000, 0, 1, false},
        {"rest of 539 does not", {{2000, R}, {1539, D}, {1000, R}, {10, D}}, 2000, 0, 3, false},
        {"the oldest entry, a Rest of 10, joins the beginning", {{1000, D}, {990, R}}, 1000, 0, 0, false},
        {"a Rest that joins the beginning has lasted any length", {{1000, D}, {990, R}}, 995, 1, 2, true},
        {"a Rest of 10 that does not", {{1000, D}, {990, R}, {900, D}}, 1000, 0, 2, false},
        {"an empty slot left by a hand edit is the beginning",
         {{2000, R}, {1500, D}, {0, 0}, {900, R}, {100, D}},
         1400,
         2,
         2,
         true},
        {"negative minute: before the oldest entry", {{2000, R}, {1500, D}}, -1, 2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Journal journal = journal_of(c.journal);
        EXPECT_EQ(journal_index_at(journal, c.t), c.index_at);
        EXPECT_EQ(period_start_index(journal, c.t), c.period_start);
        EXPECT_EQ(rest_has_lasted(journal, c.index_at, c.t, 540), c.rested_540);
        JournalIndex index;
        build_journal_index(journal, index);
        EXPECT_EQ(journal_index_at(index, c.t), c.index_at);
        EXPECT_EQ(period_start_index(journal, index, c.t), c.period_start);
    }
}

// All 500 entries are read, and the beginning lies after entry 499: nothing reads a slot 500.
TEST(JournalLookupTest, FullJournalReachesItsBeginningAfterEntry499)
{
    const Journal journal = full_journal();  // rests of 10 minutes; entry 499 is a Rest, entry 498 the oldest Drive
    EXPECT_EQ(journal_beginning(journal), journal_size);
    const int32_t oldest_start = 100000 - 4990;
    EXPECT_EQ(journal_index_at(journal, oldest_start), 499);
    EXPECT_EQ(journal_index_at(journal, oldest_start - 1), 500);
    EXPECT_EQ(period_start_index(journal, oldest_start - 1), 500);
    // No Rest in it lasts 540 minutes: the walk ends at the oldest Drive, after the Rest that joins
    // the beginning.
    EXPECT_EQ(period_start_index(journal, 100000), 498);
    EXPECT_EQ(walk_to_period_start(journal, 0, 10), 0);
    EXPECT_EQ(walk_to_period_start(journal, 0, 11), 498);
    JournalIndex index;
    build_journal_index(journal, index);
    EXPECT_EQ(journal_index_at(index, oldest_start - 1), 500);
    EXPECT_EQ(period_start_index(journal, index, 100000), 498);
}

TEST(JournalChangeTest, RecordActivity)
{
    Journal day = example_day();
    record_activity(day, 2600, D);
    EXPECT_EQ(journal_prefix(day, 6),
              (std::vector<JournalEntry>{{2600, D}, {2000, R}, {1500, D}, {900, R}, {100, D}, {0, 0}}));

    Journal full = full_journal();
    const JournalEntry oldest_kept = full[498];
    record_activity(full, 200000, R);
    EXPECT_TRUE(full[0] == (JournalEntry{200000, R}));
    EXPECT_TRUE(full[1] == (JournalEntry{100000, D}));
    EXPECT_TRUE(full[499] == oldest_kept);  // the old entry 499 is gone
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
        Journal journal = example_day();
        rewind_journal(journal, c.minute);
        EXPECT_EQ(journal_prefix(journal, 5), c.expected);
        expect_empty_from(journal, 5);
    }
}

TEST(JournalChangeTest, RewindOfAFullJournalEmptiesThePlacesItLeaves)
{
    Journal journal = full_journal();
    rewind_journal(journal, 100000 - 25);  // entries 0, 1 and 2 start after it
    EXPECT_TRUE(journal[0] == (JournalEntry{100000 - 30, R}));
    EXPECT_TRUE(journal[496] == (JournalEntry{100000 - 4990, R}));
    expect_empty_from(journal, 497);

    journal = full_journal();
    rewind_journal(journal, 0);  // every entry starts after it
    expect_empty_from(journal, 0);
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
    for (const auto& entries : journals) {
        const Journal journal = journal_of(entries);
        for (int32_t t : {INT_MIN, -1, 0, 1, 5000, INT_MAX}) {
            for (int32_t min_rest : {INT_MIN, 0, 540, INT_MAX}) {
                const int32_t beginning = journal_beginning(journal);
                const int32_t index = journal_index_at(journal, t);
                const int32_t start = period_start_index(journal, t);
                const int32_t walk = walk_to_period_start(journal, index, min_rest);
                EXPECT_TRUE(index >= 0 && index <= beginning);
                EXPECT_TRUE(start >= index && start <= beginning);
                EXPECT_TRUE(walk >= index && walk <= beginning);
                rest_has_lasted(journal, index, t, min_rest);
            }
        }
        Journal changed = journal;
        rewind_journal(changed, 0);
        record_activity(changed, INT_MIN, 9);
        EXPECT_EQ(changed[0].start_time, INT_MIN);
    }
}

}  // namespace
