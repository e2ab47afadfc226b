// The driver's record's entries: which entries of a hand-edited journal it uses, oldest first, and
// why not the others; whether it holds the whole history.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "record/driver_record.h"

namespace hourwatch::record {

namespace {

// D and R are the activity codes the cases use; the 7 in "unknown_activity" is neither.
constexpr int32_t D = activity_drive;
constexpr int32_t R = activity_rest;

// One hand-laid journal and what make_driver_record should make of it: how many of the newest
// slots it uses, whether those hold the whole history, and each slot left out with its reason.
struct SlotsCase {
    const char* name;
    std::vector<JournalEntry> slots;  // newest first; the rest of the journal is empty
    std::size_t used;
    bool whole_history;
    std::vector<std::pair<int32_t, record::UnusedReason>> unused;  // slot, why
};

TEST(RecordEntriesTest, UsesTheNewestEntriesUpToTheFirstItCannotUse)
{
    using enum record::UnusedReason;
    // A slot that fails makes every older slot older_than_unused and the history partial; an equal
    // start counts as out of order. A start of 0 ends the journal but keeps whole_history true;
    // slots past it are after_empty_slot, and it is not listed itself.
    const SlotsCase cases[] = {
        {"clean", {{900, D}, {500, R}, {100, D}}, 3, true, {}},
        {"out_of_order",
         {{900, D}, {500, R}, {700, D}, {100, R}},
         2,
         false,
         {{2, out_of_order}, {3, older_than_unused}}},
        {"same_start", {{900, D}, {900, R}, {100, D}}, 1, false, {{1, out_of_order}, {2, older_than_unused}}},
        {"unknown_activity", {{900, D}, {500, 7}, {100, D}}, 1, false, {{1, unknown_activity}, {2, older_than_unused}}},
        {"before_minute_1", {{900, D}, {-5, R}}, 1, false, {{1, minute_out_of_range}}},
        {"beyond_the_range",
         {{record::last_record_minute + 1, D}, {500, R}},
         0,
         false,
         {{0, minute_out_of_range}, {1, older_than_unused}}},
        {"after_an_empty_slot",
         {{900, D}, {500, R}, {0, R}, {300, D}, {100, R}},
         2,
         true,
         {{3, after_empty_slot}, {4, after_empty_slot}}},
        {"nothing", {}, 0, true, {}},
    };
    for (const SlotsCase& c : cases) {
        SCOPED_TRACE(c.name);
        record::JournalSections journal{};
        // Slots past the case's own keep their value-initialised contents.
        for (std::size_t i = 0; i < c.slots.size(); ++i) journal.slots[i] = c.slots[i];
        // Slot i maps to section i, so each reported section equals the slot's index in the case.
        for (int32_t i = 0; i < journal_size; ++i) journal.slot_sections[i] = i;
        const record::DriverRecord record = record::make_driver_record(journal);
        ASSERT_EQ(record.activities.size(), c.used);
        for (std::size_t i = 0; i < c.used; ++i) {
            // For "clean", used is 3, so activities[0] must be slot 2, {100, D}.
            EXPECT_EQ(record.activities[i], c.slots[c.used - 1 - i]);  // oldest first
        }
        EXPECT_EQ(record.whole_history, c.whole_history);
        ASSERT_EQ(record.unused.size(), c.unused.size());
        for (std::size_t i = 0; i < c.unused.size(); ++i) {
            EXPECT_EQ(record.unused[i].section, c.unused[i].first);
            EXPECT_EQ(record.unused[i].reason, c.unused[i].second);
        }
    }
}

}  // namespace

}  // namespace hourwatch::record
