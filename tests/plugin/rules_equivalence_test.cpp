// The reduced-rest count looks up duty periods by bisection over the running minimum of the starts
// (JournalIndex) instead of scanning from the head of the journal. Here it is compared with the
// straightforward form, written out below, on many generated journals: ordered ones as the plugin
// writes them and hand-edited ones that break every ordering.
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "daily_rules.h"
#include "journal.h"
#include "minute_math.h"
#include "plugin_state.h"

namespace {

// ---- The straightforward form: every lookup scans from the head of the journal. ----

int32_t plain_duration(int32_t i)
{
    return minutes_between(state.journal[i - 1].start_time, state.journal[i].start_time);
}

int32_t plain_daily_rest_before(int32_t t)
{
    const int32_t a = period_start_index(t);
    const int32_t b = period_start_index(minutes_between(state.journal[a].start_time, 1));
    if (state.journal[b].start_time == 0 || t == 0) return 2880;
    if (a >= b) return 0;
    int32_t sum = 0;
    int32_t long_parts = 0;
    for (int32_t i = a + 1; i < b; ++i) {
        if (state.journal[i].type != activity_rest) continue;
        const int32_t d = plain_duration(i);
        if (d >= 660) {
            sum = minutes_plus(sum, d);
        } else if (d >= 540) {
            sum = minutes_plus(sum, d);
            ++long_parts;
        } else if (d >= 180 && long_parts == 1) {
            sum = minutes_plus(sum, d);
        }
    }
    return sum;
}

int32_t plain_reduced_rest_count(int32_t t)
{
    int32_t p = period_start_index(t);
    const int32_t bound = period_entry_count(t, 1440);
    if (p >= bound) return 0;
    int32_t count = 0;
    for (;;) {
        const int32_t s = state.journal[p].start_time;
        if (plain_daily_rest_before(s) < 660) ++count;
        const int32_t previous = period_start_index(minutes_between(s, 1));
        if (previous >= bound || previous <= p) break;
        p = previous;
    }
    return count;
}

// ---- Generated journals. ----

class JournalMaker {
public:
    explicit JournalMaker(uint32_t seed) : random_(seed) {}

    int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }

    // An ordered journal of count entries: lengths of a driver's day, or short ones around the
    // thresholds, oldest first from a start that may lie anywhere in the week.
    void ordered(int count, bool short_lengths)
    {
        reset_state_to_loaded();
        std::vector<JournalEntry> oldest_first;
        int32_t start = pick(1, 300 * minutes_per_week);
        int32_t type = pick(0, 1);
        for (int i = 0; i < count; ++i) {
            oldest_first.push_back({start, type});
            start += short_lengths ? pick(1, 40) : length_of(type);
            type = 1 - type;
        }
        for (int i = 0; i < count; ++i) state.journal[i] = oldest_first[count - 1 - i];
        now_ = start;
    }

    // Any starts and codes, with extremes and empty slots here and there.
    void hand_edited(int count)
    {
        reset_state_to_loaded();
        for (int i = 0; i < count; ++i) {
            const int kind = pick(0, 9);
            int32_t start = kind == 0 ? INT_MIN : kind == 1 ? INT_MAX : kind == 2 ? 0 : pick(-5000, 60000);
            state.journal[i] = {start, pick(-1, 2)};
        }
        now_ = pick(-5000, 60000);
    }

    // Minutes to ask about: now, around each entry's start and around week boundaries, the ends.
    std::vector<int32_t> minutes()
    {
        std::vector<int32_t> ts = {now_, INT_MIN, INT_MAX, 0, -1, week_start(now_), week_start(now_) - 1};
        for (int k = 0; k < 6; ++k) {
            const int32_t start = state.journal[pick(0, journal_size - 1)].start_time;
            for (int32_t delta : {-1, 0, 1, 600}) ts.push_back(minutes_plus(start, delta));
        }
        return ts;
    }

private:
    int32_t length_of(int32_t type)
    {
        if (type == activity_drive) return pick(1, 300);
        switch (pick(0, 5)) {
        case 0: return pick(1, 20);
        case 1: return pick(15, 60);
        case 2: return pick(170, 700);
        case 3: return pick(530, 670);
        case 4: return pick(1430, 3000);
        default: return pick(650, 900);
        }
    }

    std::mt19937 random_;
    int32_t now_ = 0;
};

void expect_same_answers(JournalMaker& maker)
{
    JournalIndex index;
    build_journal_index(index);
    for (int32_t t : maker.minutes()) {
        ASSERT_EQ(journal_index_at(index, t), journal_index_at(t)) << t;
        ASSERT_EQ(period_start_index(index, t), period_start_index(t)) << t;
        ASSERT_EQ(daily_rest_before(t), plain_daily_rest_before(t)) << t;
        ASSERT_EQ(reduced_rest_count(t), plain_reduced_rest_count(t)) << t;
    }
}

TEST(RulesEquivalenceTest, ReducedRestCountAgreesWithTheStraightforwardForm)
{
    JournalMaker maker(20261212);
    for (int round = 0; round < 1500; ++round) {
        SCOPED_TRACE(round);
        const int count = round % 3 == 0 ? journal_size : maker.pick(0, journal_size);
        maker.ordered(count, round % 4 == 1);
        expect_same_answers(maker);
        if (round % 2 == 0) {
            // Empty a few slots in the middle, as a hand edit that removed sections would.
            for (int k = 0; k < 3; ++k) state.journal[maker.pick(0, journal_size - 1)] = {0, 0};
            expect_same_answers(maker);
        }
        maker.hand_edited(maker.pick(0, journal_size));
        expect_same_answers(maker);
    }
}

}  // namespace
