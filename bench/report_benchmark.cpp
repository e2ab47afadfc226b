// hourwatch-report's look back over a journal. Goal: --infringements on a full journal of 500
// entries spanning three weeks in under 50 ms.
//
// The journal is busy_three_weeks(): drives of 35 minutes between stops of 8, with breaks, daily
// and weekly rests and infringements of every rule. The walk evaluates the rules only where a
// violation can begin or end; the minute-by-minute replay that defines it is measured beside it.
// The same under the US rules (--rules us), whose walk looks at each Drive's first minute and its
// midnights.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "record/record_infringements.h"
#include "record_journals.h"
#include "record_report.h"

namespace hourwatch::report {

namespace {

struct Busy {
    record::DriverRecord record = record_of(busy_three_weeks());
    int32_t first = record.activities.front().start_time;
    int32_t last = record.activities.back().start_time;
};

const Busy& busy()
{
    static const Busy journal;
    return journal;
}

// What the command does: from the minute the record is complete.
void BM_InfringementsFromCompleteMinute(benchmark::State& bench)
{
    const Busy& b = busy();
    const int32_t from = record::complete_from(b.record, b.last).value_or(b.first);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::find_infringements(b.record, from, b.last));
    }
}
BENCHMARK(BM_InfringementsFromCompleteMinute)->Unit(benchmark::kMillisecond);

// Every minute of the three weeks, as for a journal that holds the whole history.
void BM_InfringementsOverThreeWeeks(benchmark::State& bench)
{
    const Busy& b = busy();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::find_infringements(b.record, b.first, b.last));
    }
}
BENCHMARK(BM_InfringementsOverThreeWeeks)->Unit(benchmark::kMillisecond);

// The replay that evaluates every minute, over the same three weeks.
void BM_MinuteByMinuteReplayOverThreeWeeks(benchmark::State& bench)
{
    const Busy& b = busy();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::replay_every_minute(b.record, b.first, b.last));
    }
}
BENCHMARK(BM_MinuteByMinuteReplayOverThreeWeeks)->Unit(benchmark::kMillisecond);

// The US rules: from the minute the record is complete under them, and over the three weeks.
constexpr RuleChoice us_rules{RuleSet::us, 70};

void BM_UsInfringementsFromCompleteMinute(benchmark::State& bench)
{
    const Busy& b = busy();
    const int32_t from = record::us_complete_from(b.record, b.last, 70).value_or(b.first);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::find_infringements(b.record, from, b.last, us_rules));
    }
}
BENCHMARK(BM_UsInfringementsFromCompleteMinute)->Unit(benchmark::kMillisecond);

void BM_UsInfringementsOverThreeWeeks(benchmark::State& bench)
{
    const Busy& b = busy();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::find_infringements(b.record, b.first, b.last, us_rules));
    }
}
BENCHMARK(BM_UsInfringementsOverThreeWeeks)->Unit(benchmark::kMillisecond);

void BM_UsMinuteByMinuteReplayOverThreeWeeks(benchmark::State& bench)
{
    const Busy& b = busy();
    for (auto _ : bench) {
        benchmark::DoNotOptimize(record::replay_every_minute(b.record, b.first, b.last, us_rules));
    }
}
BENCHMARK(BM_UsMinuteByMinuteReplayOverThreeWeeks)->Unit(benchmark::kMillisecond);

// The whole record with all three tables, printed: the report's work after reading the file.
void BM_RecordWithAllTablesAsText(benchmark::State& bench)
{
    const record::JournalSections journal = saved_journal(busy_three_weeks());
    const bool all[3] = {true, true, true};
    for (auto _ : bench) {
        const RecordReport report = make_record_report(journal, "busy.ini", "busy", journal.slots[0].start_time, all);
        benchmark::DoNotOptimize(record_text(report));
    }
}
BENCHMARK(BM_RecordWithAllTablesAsText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hourwatch::report

BENCHMARK_MAIN();
