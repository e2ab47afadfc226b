// The US hours-of-service rules' figures beyond the four clocks: the rest left, the minute's
// evaluation and its violations, and every figure against a minute-by-minute count of random
// journals. The clocks one by one are in us_rules_test.cpp.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "journal_builder.h"
#include "rules/minute_evaluation.h"
#include "rules/minute_math.h"
#include "random_driver.h"
#include "rules_printers.h"
#include "rules/us_rules.h"
#include "us_rules_fixture.h"

using namespace hourwatch;

namespace {

using namespace us_rules_test;

TEST(UsRulesTest, RestLeft)
{
    const struct {
        const char* what;
        JournalBuilder journal;
        UsRestLeft expected;
    } cases[] = {
        {"driving", day().drive(100), {30, 600, 2040}},
        {"20 minutes off duty", day().drive(100).rest(20), {10, 580, 2020}},
        {"29 minutes", day().drive(100).rest(29), {1, 571, 2011}},
        {"30 minutes", day().drive(100).rest(30), {0, 570, 2010}},
        {"10 hours", day().drive(100).rest(600), {0, 0, 1440}},
        {"34 hours", day().drive(100).rest(2040), {0, 0, 0}},
        {"off-duty entries in a row", day().drive(100).rest(20).then(other_type, 20), {0, 560, 2000}},
        {"off duty since the journal's beginning", day().rest(20), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const UsRestLeft rest = us_rest_left(c.journal.journal(), c.journal.now());
        EXPECT_EQ(rest.break_rest, c.expected.break_rest);
        EXPECT_EQ(rest.reset, c.expected.reset);
        EXPECT_EQ(rest.restart, c.expected.restart);
    }
}

TEST(UsRulesTest, TheEvaluationCarriesEveryFigureOnceAndItsNextStop)
{
    const JournalBuilder built = day().drive(300).rest(40).drive(200);
    const Journal journal = built.journal();
    const int32_t t = built.now();
    const MinuteEvaluation e = evaluate_minute(journal, t, {RuleSet::us, 60});
    EXPECT_EQ(e.rules, RuleSet::us);
    EXPECT_EQ(e.us_cycle_hours, 60);
    EXPECT_EQ(e.us, us_figures(journal, t, 60));
    EXPECT_EQ(e.us.driving_left, 160);
    EXPECT_EQ(e.us.shift_left, 300);
    EXPECT_EQ(e.us.break_left, 280);
    EXPECT_EQ(e.us.cycle_left, 3100);
    EXPECT_EQ(e.next_stop, t + 160);  // the driving limit runs out first
    // The EU figures are there as well, and the EU rules' next stop is theirs.
    EXPECT_EQ(e.break_time_left, evaluate_minute(journal, t).break_time_left);
    EXPECT_EQ(evaluate_minute(journal, t).next_stop,
              t + std::min({e.break_time_left, e.daily_rest_time_left, e.weekly_rest_time_left}));
    // Any cycle but 60 hours is the 70-hour one.
    EXPECT_EQ(evaluate_minute(journal, t, {RuleSet::us, 0}).us_cycle_hours, 70);
}

TEST(UsRulesTest, EachClockAtZeroOrBelowIsAViolationOfItsOwnWhileDriving)
{
    MinuteEvaluation e{};
    e.rules = RuleSet::us;
    e.us = {1, 1, 1, 1, 0, 0, 0};
    const auto listed = [&](bool driving) {
        const MinuteViolations v = violations_of(e, driving);
        EXPECT_FALSE(v[Limit::weekly_rest] || v[Limit::daily_rest] || v[Limit::break_time]);
        return std::string(v[Limit::us_cycle] ? "c" : "") + (v[Limit::us_shift] ? "s" : "") +
               (v[Limit::us_driving] ? "d" : "") + (v[Limit::us_break] ? "b" : "");
    };
    EXPECT_EQ(listed(true), "");
    e.us.break_left = 0;
    EXPECT_EQ(listed(true), "b");
    e.us.cycle_left = -5;
    e.us.shift_left = 0;
    EXPECT_EQ(listed(true), "csb");
    e.us.driving_left = INT_MIN;
    EXPECT_EQ(listed(true), "csdb");
    EXPECT_EQ(listed(false), "");
    // The EU limits at 0 report nothing under the US rules.
    e.us = {1, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(listed(true), "");
}

// ---- Every figure against a minute-by-minute count ----

// The journal's minutes one by one, from the first entry's start: driving or not. The rules' figures
// worked out by counting minutes, as the definitions read, with no walk over entries. Counts before
// each minute make it quick: the minutes driven before it, and how many off-duty and driving
// minutes come right before it.
class MinuteCount {
public:
    explicit MinuteCount(const std::vector<JournalEntry>& entries)
        : first_(entries.front().start_time), entries_(entries)
    {
        const int32_t end = entries.back().start_time + 5 * minutes_per_day;
        std::vector<bool> driving(static_cast<std::size_t>(end - first_), false);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int32_t until = i + 1 < entries.size() ? entries[i + 1].start_time : end;
            for (int32_t m = entries[i].start_time; m < until; ++m) {
                driving[index(m)] = entries[i].type == activity_drive;
            }
        }
        driven_before_.assign(driving.size() + 1, 0);
        off_before_.assign(driving.size() + 1, 0);
        driving_before_.assign(driving.size() + 1, 0);
        for (std::size_t m = 0; m < driving.size(); ++m) {
            driven_before_[m + 1] = driven_before_[m] + (driving[m] ? 1 : 0);
            off_before_[m + 1] = driving[m] ? 0 : off_before_[m] + 1;
            driving_before_[m + 1] = driving[m] ? driving_before_[m] + 1 : 0;
        }
    }

    // R(rest): back from t, over each run of off-duty minutes and each run of driving ones.
    int32_t reset(int32_t t, int32_t rest) const
    {
        int32_t at = t;  // where the off-duty run looked at ends
        for (;;) {
            const int32_t off = off_before_[index(at)];
            if (at - off == first_ || off >= rest) {
                return at;  // long enough, or joined to the time before the first entry
            }
            at -= off;
            at -= driving_before_[index(at)];
            if (at == first_) {
                return at;  // the time before the first entry, a Drive, ends at its start
            }
        }
    }

    int32_t driving(int32_t from, int32_t t) const
    {
        from = std::max(from, first_);
        return from >= t ? 0 : driven_before_[index(t)] - driven_before_[index(from)];
    }

    UsFigures figures(int32_t t, int32_t cycle_hours) const
    {
        UsFigures f{};
        const int32_t r600 = reset(t, 600);
        f.driving_left = 660 - driving(r600, t);
        f.shift_left = 840 - (t - r600);
        f.break_left = 480 - driving(reset(t, 30), t);
        const int32_t days = cycle_hours == 60 ? 7 : 8;
        const int32_t window = t - (t % minutes_per_day) - (days - 1) * minutes_per_day;
        f.cycle_left = (cycle_hours == 60 ? 3600 : 4200) - driving(std::max(window, reset(t, 2040)), t);
        // Rest left: the entry in force decides whether the driver drives.
        const auto in_force =
            std::find_if(entries_.rbegin(), entries_.rend(), [t](const JournalEntry& e) { return e.start_time <= t; });
        if (in_force->type == activity_drive) {
            f.break_rest_left = 30;
            f.reset_rest_left = 600;
            f.restart_rest_left = 2040;
            return f;
        }
        const int32_t rested = off_before_[index(t)];
        const bool without_end = t - rested == first_;
        const auto left = [&](int32_t limit) { return without_end ? 0 : std::max(0, limit - rested); };
        f.break_rest_left = left(30);
        f.reset_rest_left = left(600);
        f.restart_rest_left = left(2040);
        return f;
    }

private:
    std::size_t index(int32_t minute) const { return static_cast<std::size_t>(minute - first_); }

    int32_t first_;
    std::vector<JournalEntry> entries_;
    std::vector<int32_t> driven_before_;
    std::vector<int32_t> off_before_;
    std::vector<int32_t> driving_before_;
};

TEST(UsRulesTest, EveryFigureIsTheMinuteByMinuteCount)
{
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        // Weekly rests now and then, or none, so that the cycle runs on for long.
        const std::vector<Activity> activities = random_driver(seed, 3 * minutes_per_week, seed % 2 == 0 ? 8 : 0);
        const int32_t start = 5 * minutes_per_week + static_cast<int32_t>(seed * 811 % minutes_per_day);
        JournalBuilder builder(start);
        std::vector<JournalEntry> entries;
        for (const Activity& a : activities) {
            entries.push_back({builder.now(), a.type});
            builder.then(a.type, a.minutes);
        }
        ASSERT_LE(builder.size(), journal_size);
        const Journal journal = builder.journal();
        const MinuteCount count(entries);
        for (int32_t t = start; t < builder.now() + 3 * minutes_per_day; t += 37) {
            const int32_t cycle_hours = t % 2 == 0 ? 60 : 70;
            const UsFigures expected = count.figures(t, cycle_hours);
            ASSERT_EQ(us_figures(journal, t, cycle_hours), expected) << "minute " << t;
        }
    }
}

}  // namespace
