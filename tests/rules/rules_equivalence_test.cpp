// The rules look up duty periods by bisection over the running minimum of the starts (JournalIndex)
// instead of scanning from the head of the journal. Here, on many generated journals, the lookups
// are checked against their contracts in journal.h, and the reduced-rest count and the daily rest
// before a duty period against their definitions in daily_rules.h, worked out afresh from the
// journal's duty periods listed oldest first, after the journal's beginning. The journals are
// ordered ones as the plugin writes them (full ones among them), the same with slots emptied as a
// hand edit that removed sections would, and hand-edited ones that break every ordering.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"

using namespace hourwatch;

namespace {

// ---- The lookups, from their contracts ----

// The journal's beginning: the first empty slot, or journal_size.
int32_t contract_beginning(const Journal& journal)
{
    for (int32_t i = 0; i < journal_size; ++i) {
        if (journal[i].start_time == 0) return i;
    }
    return journal_size;
}

// The first entry before the beginning that starts at or before t, or the beginning.
int32_t contract_index_at(const Journal& journal, int32_t t)
{
    const int32_t beginning = contract_beginning(journal);
    for (int32_t i = 0; i < beginning; ++i) {
        if (journal[i].start_time <= t) return i;
    }
    return beginning;
}

// Entry i is a Drive right after the beginning, after the oldest entry when that is a Rest, or
// after a Rest of at least 540 minutes.
bool opens_duty_period(const Journal& journal, int32_t i)
{
    const int32_t beginning = contract_beginning(journal);
    if (journal[i].type != activity_drive) return false;
    if (i + 1 == beginning) return true;
    const JournalEntry& before = journal[i + 1];
    return before.type == activity_rest &&
           (i + 2 == beginning || minutes_between(journal[i].start_time, before.start_time) >= 540);
}

// The newest Drive that opens a duty period, at or before the entry in force at t; or the
// beginning: the first of those places at or past the entry in force.
int32_t contract_period_start(const Journal& journal, int32_t t)
{
    const int32_t beginning = contract_beginning(journal);
    std::vector<int32_t> places;
    for (int32_t i = 0; i < beginning; ++i) {
        if (opens_duty_period(journal, i)) places.push_back(i);
    }
    places.push_back(beginning);
    return *std::lower_bound(places.begin(), places.end(), contract_index_at(journal, t));
}

// ---- The rules, from their definitions, over the journal's duty periods ----

constexpr int64_t period_ending_rest = 540;  // a Drive after a Rest this long opens a duty period
constexpr int64_t regular_daily_rest = 660;
constexpr int64_t split_rest_first_part = 180;
constexpr int64_t count_restarting_rest = 1440;  // reduced rests are counted since the last one
constexpr int32_t rest_before_first_period = 2880;

// A journal whose starts fall in order up to its first empty slot, as the rules read it: its
// activities oldest first, the first of them the beginning (a Rest without limit, which the oldest
// entry joins when it is a Rest), and the Drives among them that open a duty period.
class DutyPeriods {
public:
    explicit DutyPeriods(const Journal& journal)
    {
        const int32_t beginning = contract_beginning(journal);
        activities_.push_back({INT64_MIN, activity_rest});
        for (int32_t i = beginning - 1; i >= 0; --i) {
            const bool joins_beginning = i == beginning - 1 && journal[i].type == activity_rest;
            if (!joins_beginning) activities_.push_back({journal[i].start_time, journal[i].type});
        }
        for (std::size_t k = 1; k < activities_.size(); ++k) {
            if (is_drive(k) && is_rest(k - 1) && length(k - 1) >= period_ending_rest) openers_.push_back(k);
        }
    }

    // The opening Rest of the duty period in force, and the first part of a split rest when that
    // Rest was shorter than 660 minutes; 2880 when no earlier duty period is on record.
    int32_t daily_rest_before(int32_t t) const
    {
        const std::optional<std::size_t> period = period_at(t);
        return period ? credited_rest(*period) : rest_before_first_period;
    }

    // Duty periods since the last Rest of at least 1440 minutes whose daily rest before them was
    // shorter than 660 minutes; none while such a Rest is in force.
    int32_t reduced_rest_count(int32_t t) const
    {
        const std::size_t in_force = activity_at(t);
        // The last such Rest, done or in force and lasted that long by t: the newest of them. The
        // beginning is one.
        std::size_t weekly_rest = 0;
        for (std::size_t k = 0; k <= in_force; ++k) {
            const int64_t lasted = k == in_force && k > 0 ? t - activities_[k].start : length(k);
            if (is_rest(k) && lasted >= count_restarting_rest) weekly_rest = k;
        }
        if (weekly_rest == in_force) return 0;
        int32_t count = 0;
        for (std::size_t p = 0; p < openers_.size(); ++p) {
            if (openers_[p] > in_force || openers_[p] < weekly_rest) continue;
            if (credited_rest(p) < regular_daily_rest) ++count;
        }
        return count;
    }

private:
    struct Activity {
        int64_t start;
        int32_t type;
    };

    bool is_drive(std::size_t k) const { return activities_[k].type == activity_drive; }
    bool is_rest(std::size_t k) const { return activities_[k].type == activity_rest; }
    // How long a finished activity lasted: until the next one began; the beginning without limit.
    int64_t length(std::size_t k) const { return k == 0 ? INT64_MAX : activities_[k + 1].start - activities_[k].start; }

    // The newest activity begun by t: the beginning before the oldest entry.
    std::size_t activity_at(int32_t t) const
    {
        std::size_t found = 0;
        for (std::size_t k = 1; k < activities_.size() && activities_[k].start <= t; ++k) found = k;
        return found;
    }

    // A period runs from its opening Drive to the next opening Drive; the Rest in force stays in it.
    // None in the beginning.
    std::optional<std::size_t> period_at(int32_t t) const
    {
        const std::size_t in_force = activity_at(t);
        std::optional<std::size_t> period;
        for (std::size_t p = 0; p < openers_.size() && openers_[p] <= in_force; ++p) period = p;
        return period;
    }

    // The daily rest credited to the period openers_[p]: its opening Rest, the last activity of the
    // period before; when that is shorter than 660, every Rest of 180 or more earlier in that period
    // is a first part and adds to it. The first period follows the beginning.
    int32_t credited_rest(std::size_t p) const
    {
        if (p == 0) return rest_before_first_period;
        const std::size_t opening = openers_[p] - 1;
        int64_t rest = length(opening);
        if (rest < regular_daily_rest) {
            for (std::size_t k = openers_[p - 1] + 1; k < opening; ++k) {
                if (is_rest(k) && length(k) >= split_rest_first_part) rest += length(k);
            }
        }
        return static_cast<int32_t>(rest);
    }

    std::vector<Activity> activities_;
    std::vector<std::size_t> openers_;  // indices into activities_, oldest first
};

// ---- Generated journals ----

class JournalMaker {
public:
    explicit JournalMaker(uint32_t seed) : random_(seed) {}

    int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }

    // The journal made last.
    Journal& journal() { return journal_; }

    // An ordered journal of count entries: lengths of a driver's day, or short ones around the
    // thresholds, oldest first from a start that may lie anywhere in the week.
    void ordered(int count, bool short_lengths)
    {
        journal_ = Journal{};
        std::vector<JournalEntry> oldest_first;
        int32_t start = pick(1, 300 * minutes_per_week);
        int32_t type = pick(0, 1);
        for (int i = 0; i < count; ++i) {
            oldest_first.push_back({start, type});
            start += short_lengths ? pick(1, 40) : length_of(type);
            type = 1 - type;
        }
        for (int i = 0; i < count; ++i) journal_[i] = oldest_first[static_cast<std::size_t>(count - 1 - i)];
        now_ = start;
    }

    // Any starts and codes, with extremes and empty slots here and there.
    void hand_edited(int count)
    {
        journal_ = Journal{};
        for (int i = 0; i < count; ++i) {
            const int kind = pick(0, 9);
            int32_t start = kind == 0 ? INT_MIN : kind == 1 ? INT_MAX : kind == 2 ? 0 : pick(-5000, 60000);
            journal_[i] = {start, pick(-1, 2)};
        }
        now_ = pick(-5000, 60000);
    }

    // Minutes to ask about: now, around each entry's start and around week boundaries, the ends.
    std::vector<int32_t> minutes()
    {
        std::vector<int32_t> ts = {now_, INT_MIN, INT_MAX, 0, -1, week_start(now_), week_start(now_) - 1};
        for (int k = 0; k < 6; ++k) {
            const int32_t start = journal_[pick(0, journal_size - 1)].start_time;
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
    Journal journal_{};
    int32_t now_ = 0;
};

enum class JournalKind { ordered, with_empty_slots, hand_edited };

// Calls check(kind, journal, minutes) with each of the generated journals in turn, until a check
// fails.
template <typename Check>
void for_each_journal(Check check)
{
    JournalMaker maker(20261212);
    for (int round = 0; round < 1500 && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(round);
        const int count = round % 3 == 0 ? journal_size : maker.pick(0, journal_size);
        maker.ordered(count, round % 4 == 1);
        check(JournalKind::ordered, maker.journal(), maker.minutes());
        if (round % 2 == 0) {
            // Empty a few slots in the middle, as a hand edit that removed sections would.
            for (int k = 0; k < 3; ++k) maker.journal()[maker.pick(0, journal_size - 1)] = {0, 0};
            check(JournalKind::with_empty_slots, maker.journal(), maker.minutes());
        }
        maker.hand_edited(maker.pick(0, journal_size));
        check(JournalKind::hand_edited, maker.journal(), maker.minutes());
    }
}

TEST(RulesEquivalenceTest, BisectionLookupsKeepTheirContractsOnAnyJournal)
{
    for_each_journal([](JournalKind, const Journal& journal, const std::vector<int32_t>& minutes) {
        JournalIndex index;
        build_journal_index(journal, index);
        ASSERT_EQ(index.beginning, contract_beginning(journal));
        int32_t earliest = INT_MAX;
        for (int32_t i = 0; i < index.beginning; ++i) {
            earliest = std::min(earliest, journal[i].start_time);
            ASSERT_EQ(index.earliest_start[i], earliest) << i;
        }
        for (int32_t t : minutes) {
            SCOPED_TRACE(t);
            const int32_t index_at = contract_index_at(journal, t);
            ASSERT_EQ(journal_index_at(index, t), index_at);
            ASSERT_EQ(journal_index_at(journal, t), index_at);
            const int32_t period_start = contract_period_start(journal, t);
            ASSERT_EQ(period_start_index(journal, index, t), period_start);
            ASSERT_EQ(period_start_index(journal, t), period_start);
        }
    });
}

TEST(RulesEquivalenceTest, ReducedRestsAndDailyRestFollowTheirDefinitions)
{
    int compared = 0;
    for_each_journal([&](JournalKind kind, const Journal& journal, const std::vector<int32_t>& minutes) {
        if (kind == JournalKind::hand_edited) {
            // No definition to hold them to: each period counted is an entry of the journal.
            for (int32_t t : minutes) {
                const int32_t count = reduced_rest_count(journal, t);
                ASSERT_GE(count, 0) << t;
                ASSERT_LE(count, journal_size) << t;
                daily_rest_before(journal, t);
            }
            return;
        }
        const DutyPeriods periods(journal);
        for (int32_t t : minutes) {
            SCOPED_TRACE(t);
            ASSERT_EQ(daily_rest_before(journal, t), periods.daily_rest_before(t));
            ASSERT_EQ(reduced_rest_count(journal, t), periods.reduced_rest_count(t));
            compared += 2;
        }
    });
    EXPECT_GT(compared, 10000);
}

}  // namespace
