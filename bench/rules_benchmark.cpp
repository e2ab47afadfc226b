// The drivers'-hours rules as the game evaluates them once per game minute: every figure of the
// violations and the status lines, of both rule sets. Goals: under 10 us for a realistic journal and
// under 167 us (1% of a 60 Hz frame) for the slowest full journal we could build.
//
// The adversarial journals are shaped to make the nested lookups work hardest: the reduced-rest and
// extended-day counts look up the start of every duty period again.
#include <cstdint>

#include <benchmark/benchmark.h>

#include "benchmark_journals.h"
#include "rules/daily_rules.h"
#include "rules/minute_evaluation.h"
#include "plugin_journal.h"
#include "plugin_state.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

using Builder = JournalBuilder;

// The whole evaluation of one game minute.
void BM_MinuteRules(benchmark::State& bench, Builder (*make)())
{
    const int32_t t = install_journal(make());
    for (auto _ : bench) {
        benchmark::DoNotOptimize(evaluate_minute(state.journal, t));
    }
    reset_state_to_loaded();
}
BENCHMARK_CAPTURE(BM_MinuteRules, RealisticThreeWeeks, realistic_three_weeks)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, ShortDutyPeriods, short_duty_periods)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, ShortExtendedDays, short_extended_days)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, WeekOfExtendedDays, week_of_extended_days)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, LongPeriodAfterShortOnes, long_period_after_short_ones)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, StopsWithoutABreak, stops_without_a_break)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MinuteRules, StopsWithoutAUsBreak, stops_without_a_us_break)->Unit(benchmark::kMicrosecond);

// The US rules' share of the evaluation: the four clocks and rest-left, worked out in every minute
// under either rule set.
void BM_UsFigures(benchmark::State& bench, Builder (*make)())
{
    const int32_t t = install_journal(make());
    for (auto _ : bench) {
        benchmark::DoNotOptimize(us_figures(state.journal, t, 70));
    }
    reset_state_to_loaded();
}
BENCHMARK_CAPTURE(BM_UsFigures, RealisticThreeWeeks, realistic_three_weeks)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UsFigures, ShortDutyPeriods, short_duty_periods)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UsFigures, StopsWithoutABreak, stops_without_a_break)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UsFigures, StopsWithoutAUsBreak, stops_without_a_us_break)->Unit(benchmark::kMicrosecond);

// Each rule alone, on the slowest journal; within a minute's evaluation some of them take the
// figures of others instead of working them out again.
int32_t week_rest_summaries_once(const Journal& journal, int32_t t)
{
    WeekRestSummary weeks[week_rest_weeks];
    week_rest_summaries(journal, t, weeks);
    return weeks[0].compensation_due;
}
int32_t week_drive_time_this_week(const Journal& journal, int32_t t)
{
    return week_drive_time(journal, t, 0);
}
int32_t week_drive_time_two_weeks(const Journal& journal, int32_t t)
{
    return week_drive_time(journal, t, 1);
}

void BM_OneRuleOnShortDutyPeriods(benchmark::State& bench, int32_t (*rule)(const Journal&, int32_t))
{
    const int32_t t = install_journal(short_duty_periods());
    for (auto _ : bench) {
        benchmark::DoNotOptimize(rule(state.journal, t));
    }
    reset_state_to_loaded();
}
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, BreakTimeLeft, break_time_left);
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, DailyRestTimeLeft,
                  static_cast<int32_t (*)(const Journal&, int32_t)>(daily_rest_time_left));
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, WeekRestSummaries, week_rest_summaries_once);
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, WeeklyRestTimeLeft,
                  static_cast<int32_t (*)(const Journal&, int32_t)>(weekly_rest_time_left));
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, DailyDriveTime, daily_drive_time);
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, ExtendedDayCount, extended_day_count);
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, ReducedRestCount,
                  static_cast<int32_t (*)(const Journal&, int32_t)>(reduced_rest_count));
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, WeekDriveTimeThisWeek, week_drive_time_this_week);
BENCHMARK_CAPTURE(BM_OneRuleOnShortDutyPeriods, WeekDriveTimeTwoWeeks, week_drive_time_two_weeks);

}  // namespace

BENCHMARK_MAIN();
