// The per-frame step as the game runs it at the end of every frame. Goals: under 50 ns for a frame
// that is no new minute, and under 167 us (1% of a 60 Hz frame) for a processed minute with its
// status lines on the slowest full journal we could build.
//
// A processed minute is the whole step with the default settings and templates: the activity
// decision, the rule evaluation and the status stage, whose lines go to a game's log that only
// takes them. Each iteration processes the same minute again (the step is made to forget it), so
// every iteration sees the same journal and the same values. The controls show the activity in
// force, so nothing is recorded, and the clock never goes back, so the step never takes the rewind,
// which would write a backup file.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "benchmark_journals.h"
#include "ini_document.h"
#include "rules/journal.h"
#include "rules/minute_evaluation.h"
#include "rules/minute_math.h"
#include "minute_step.h"
#include "plugin_journal.h"
#include "platform.h"
#include "plugin_state.h"
#include "save_writer.h"
#include "settings_file.h"
#include "status_file.h"
#include "status_stage.h"
#include "value_text.h"

using namespace hourwatch;

namespace {

// What the step sent out, counted so that each benchmark shows how many lines and sounds a minute
// gives.
int64_t lines_logged = 0;
int64_t sounds_played = 0;

void take_line(int32_t type, const char* text)
{
    ++lines_logged;
    benchmark::DoNotOptimize(type);
    benchmark::DoNotOptimize(text);
}

void take_sound(const char* path)
{
    ++sounds_played;
    benchmark::DoNotOptimize(path);
}

// The state of a running game of rule set rules with the default settings and templates and the
// given journal; the controls show the activity in force.
void install(const JournalBuilder& journal, RuleSet rules = RuleSet::eu)
{
    install_journal(journal);
    const Journal entries = state.journal;
    state.game_rules = rules;
    load_settings_from(ini::Document{});  // empties the journal
    state.journal = entries;

    state.game_log = take_line;
    set_sound_player(take_sound);
    state.paused = false;
    const bool driving = state.journal[0].type == activity_drive;
    state.engine_enabled = driving;
    state.parking_brake = !driving;
    state.truck_speed = 0.0f;
    lines_logged = 0;
    sounds_played = 0;
}

void uninstall()
{
    set_sound_player(nullptr);
    reset_state_to_loaded();
}

// Stops the program unless processing minute t after minute t - 1 is only that: the clock does not go
// back (no rewind, no backup file), t is past the start of the activity in force, and the controls
// show that activity (nothing recorded).
void check_minute(int32_t t)
{
    const JournalEntry& current = state.journal[0];
    const int32_t decided = decide_activity(state.engine_enabled, state.parking_brake, state.truck_speed);
    if (current.start_time == 0 || t <= current.start_time || decided != current.type) {
        std::fprintf(stderr, "minute %d of this journal is not one the step only processes\n", static_cast<int>(t));
        std::abort();
    }
}

// The journal with a stop of 10 minutes in force at its end.
JournalBuilder with_stop(JournalBuilder (*make)())
{
    JournalBuilder j = make();
    j.rest(10);
    return j;
}

// What minute t gives, in words: the violations that end it or come before its lines, and how its
// lines go out.
struct MinuteOutcome {
    bool ends_in_violation;  // of the break or the daily rest, or of a US clock, while driving: no status lines
    bool weekly_violation;   // while driving: a line and a sound before the status lines
    StatusOutput output;
};

MinuteOutcome outcome_of_minute(int32_t t)
{
    const MinuteEvaluation e = evaluate_minute(state.journal, t, state.settings.rule_choice);
    const MinuteViolations v = violations_of(e, state.journal[0].type == activity_drive);
    return {v[Limit::daily_rest] || v[Limit::break_time] || v[Limit::us_cycle] || v[Limit::us_shift] ||
                v[Limit::us_driving] || v[Limit::us_break],
            v[Limit::weekly_rest], choose_status_output(e, state.settings)};
}

bool in_warning_stage(const MinuteOutcome& outcome)
{
    return !outcome.ends_in_violation &&
           (outcome.output == StatusOutput::first_stage || outcome.output == StatusOutput::second_stage);
}

// The first minute from the journal's end, within a day and the same week, in which the Drive in
// force goes on into a warning stage; the journal's end when there is none.
int32_t first_warning_minute(int32_t end)
{
    const int32_t week_ends = week_first_minute(week_number(end) + 1);
    for (int32_t t = end; t < end + minutes_per_day && t < week_ends; ++t) {
        if (in_warning_stage(outcome_of_minute(t))) {
            return t;
        }
    }
    return end;
}

std::string describe(const MinuteOutcome& outcome)
{
    if (outcome.ends_in_violation) {
        return "violation, no status lines";
    }
    std::string text = outcome.weekly_violation ? "weekly violation, " : "";
    switch (outcome.output) {
    case StatusOutput::rest_message: return text + "rest lines";
    case StatusOutput::second_stage: return text + "second stage";
    case StatusOutput::first_stage: return text + "first stage";
    case StatusOutput::regular: return text + "regular lines";
    case StatusOutput::silent: return text + "silent";
    }
    return text;
}

// Processes minute t of the installed journal again and again; with afresh, each time as the first
// minute the step sees of that journal (it remembers nothing of when a limit reached 0).
void process_minute(benchmark::State& bench, int32_t t, bool afresh = false)
{
    check_minute(t);
    const JournalEntry current = state.journal[0];
    std::string label = describe(outcome_of_minute(t));
    label += "; " + std::string(format_duration(minutes_between(t, current.start_time)).text);
    label += current.type == activity_drive ? " into the drive" : " into the stop";
    const MinuteEvaluation e = evaluate_minute(state.journal, t, state.settings.rule_choice);
    if (e.rules == RuleSet::us) {
        label += ", drive " + std::string(format_duration(e.us.driving_left).text);
        label += ", shift " + std::string(format_duration(e.us.shift_left).text);
        label += ", break " + std::string(format_duration(e.us.break_left).text);
        label += ", cycle " + std::string(format_duration(e.us.cycle_left).text);
    } else {
        label += ", ps " + std::string(format_duration(e.break_time_left).text);
        label += ", dl " + std::string(format_duration(e.daily_rest_time_left).text);
        label += ", wk " + std::string(format_duration(e.weekly_rest_time_left).text);
    }
    bench.SetLabel(label);

    for (auto _ : bench) {
        state.last_processed_minute = t - 1;
        state.game_time = t;
        if (afresh) state.position_memo = {};
        minute_step();
    }

    if (!(state.journal[0] == current)) {
        bench.SkipWithError("the step recorded an activity");
    }
    bench.counters["lines"] = benchmark::Counter(static_cast<double>(lines_logged), benchmark::Counter::kAvgIterations);
    bench.counters["sounds"] =
        benchmark::Counter(static_cast<double>(sounds_played), benchmark::Counter::kAvgIterations);
    uninstall();
}

// A resting minute: the five rest lines, as every minute of a stop.
void BM_RestingMinute(benchmark::State& bench, JournalBuilder (*make)())
{
    const JournalBuilder journal = with_stop(make);
    install(journal);
    process_minute(bench, journal.now());
}

// The same under the US rules, as American Truck Simulator plays it: the US rest lines. The
// evaluation works out both rule sets' figures, so this is no slower than the EU minute.
void BM_RestingMinuteUs(benchmark::State& bench, JournalBuilder (*make)())
{
    const JournalBuilder journal = with_stop(make);
    install(journal, RuleSet::us);
    process_minute(bench, journal.now());
}

// A driving minute in a warning stage: the five drive lines as warnings or errors, and a sound.
// A journal whose drive in force is past a limit already gives its first minute, which ends in the
// violation.
void BM_DrivingMinute(benchmark::State& bench, JournalBuilder (*make)())
{
    const JournalBuilder journal = make();
    install(journal);
    process_minute(bench, first_warning_minute(journal.now()));
}

// The same minute as the first the step sees of the journal: a limit passed, when the step finds the
// minute it reached 0 by walking back through the journal.
void BM_DrivingMinuteAfresh(benchmark::State& bench, JournalBuilder (*make)())
{
    const JournalBuilder journal = make();
    install(journal);
    process_minute(bench, first_warning_minute(journal.now()), true);
}

// The same under the US rules: a minute in which one of the four clocks is near, or past.
void BM_DrivingMinuteUs(benchmark::State& bench, JournalBuilder (*make)())
{
    const JournalBuilder journal = make();
    install(journal, RuleSet::us);
    process_minute(bench, first_warning_minute(journal.now()));
}

#define MINUTE_BENCHMARKS(function)                                                                                    \
    BENCHMARK_CAPTURE(function, RealisticThreeWeeks, realistic_three_weeks)->Unit(benchmark::kMicrosecond);            \
    BENCHMARK_CAPTURE(function, ShortDutyPeriods, short_duty_periods)->Unit(benchmark::kMicrosecond);                  \
    BENCHMARK_CAPTURE(function, ShortExtendedDays, short_extended_days)->Unit(benchmark::kMicrosecond);                \
    BENCHMARK_CAPTURE(function, WeekOfExtendedDays, week_of_extended_days)->Unit(benchmark::kMicrosecond);             \
    BENCHMARK_CAPTURE(function, LongPeriodAfterShortOnes, long_period_after_short_ones)                                \
        ->Unit(benchmark::kMicrosecond);                                                                               \
    BENCHMARK_CAPTURE(function, StopsWithoutABreak, stops_without_a_break)->Unit(benchmark::kMicrosecond);             \
    BENCHMARK_CAPTURE(function, StopsWithoutAUsBreak, stops_without_a_us_break)->Unit(benchmark::kMicrosecond)

MINUTE_BENCHMARKS(BM_RestingMinute);
MINUTE_BENCHMARKS(BM_DrivingMinute);
MINUTE_BENCHMARKS(BM_DrivingMinuteAfresh);
MINUTE_BENCHMARKS(BM_RestingMinuteUs);
MINUTE_BENCHMARKS(BM_DrivingMinuteUs);

// A frame in the minute already processed, the controls showing the activity in force: the step
// ends at the new-minute test.
void BM_FrameInProcessedMinute(benchmark::State& bench)
{
    const JournalBuilder journal = realistic_three_weeks();
    install(journal);
    const int32_t t = journal.now();
    check_minute(t);
    state.game_time = t;
    state.last_processed_minute = t;
    for (auto _ : bench) {
        minute_step();
        benchmark::ClobberMemory();
    }
    if (state.last_processed_minute != t || lines_logged != 0) {
        bench.SkipWithError("the frame processed a minute");
    }
    uninstall();
}
BENCHMARK(BM_FrameInProcessedMinute);

// A frame while the game is paused, in a new minute.
void BM_PausedFrame(benchmark::State& bench)
{
    const JournalBuilder journal = realistic_three_weeks();
    install(journal);
    const int32_t t = journal.now();
    check_minute(t);
    state.game_time = t;
    state.last_processed_minute = t - 1;
    state.paused = true;
    for (auto _ : bench) {
        minute_step();
        benchmark::ClobberMemory();
    }
    if (state.last_processed_minute != t - 1) {
        bench.SkipWithError("the paused frame processed a minute");
    }
    uninstall();
}
BENCHMARK(BM_PausedFrame);

// The writer is busy: its save waits until the benchmark ends.
std::atomic<bool> writer_may_finish{false};

bool busy_write(const char* path, const char* data, std::size_t size, bool& created)
{
    while (!writer_may_finish.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return system_file_steps().write_new_file(path, data, size, created);
}

// A frame that records a change of activity on a full journal and hands the save over, while the
// writer is busy with the save before: the game thread's whole share of a save during play. Each
// frame is in a minute already processed, so the rules do not run; the controls change every frame.
void BM_FrameRecordingAChangeWithTheWriterBusy(benchmark::State& bench)
{
    const JournalBuilder journal = realistic_three_weeks();
    install(journal);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hourwatch-frame-benchmark";
    std::filesystem::create_directories(folder / "plugins");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    static const FileSteps busy_steps = {busy_write, system_file_steps().rename_over, system_file_steps().remove_file};
    writer_may_finish = false;
    set_file_steps(&busy_steps);
    start_save_writer();
    request_save();  // the writer takes it and stays busy with it

    int32_t t = journal.now() + 1;
    for (auto _ : bench) {
        state.game_time = t;
        state.last_processed_minute = t;  // the minute is processed: only the change and the save
        const bool drive = state.journal[0].type != activity_drive;
        state.engine_enabled = drive;
        state.parking_brake = !drive;
        minute_step();
        ++t;
    }
    if (state.journal[0].start_time != t - 1) {
        bench.SkipWithError("the frame recorded no change");
    }
    writer_may_finish = true;
    stop_save_writer(false);
    set_file_steps(nullptr);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    uninstall();
}
BENCHMARK(BM_FrameRecordingAChangeWithTheWriterBusy)->Unit(benchmark::kMicrosecond);

// The default rest template, the longest, filled alone with the values of a resting minute: its
// share of the status stage.
void BM_FillRestTemplate(benchmark::State& bench)
{
    const JournalBuilder journal = with_stop(realistic_three_weeks);
    install(journal);
    const int32_t t = journal.now();
    const MinuteEvaluation values = evaluate_minute(state.journal, t);
    const char* rest_template = state.rest_templates[template_count - 1];
    char line[text_size];
    for (auto _ : bench) {
        benchmark::DoNotOptimize(rest_template);
        fill_status_template(rest_template, values, line);
        benchmark::DoNotOptimize(line);
    }
    uninstall();
}
BENCHMARK(BM_FillRestTemplate);

// The status file's text of a resting minute, as the writer thread builds it every minute.
void BM_FormatStatusFile(benchmark::State& bench)
{
    const JournalBuilder journal = with_stop(realistic_three_weeks);
    install(journal);
    const MinuteEvaluation values = evaluate_minute(state.journal, journal.now());
    StatusText text;
    const StatusRecord record{values, WarningStage::none, MinuteViolations{},
                              record::position_of(values, state.journal), false};
    for (auto _ : bench) {
        format_status(record, text);
        benchmark::DoNotOptimize(text);
    }
    bench.counters["bytes"] = static_cast<double>(text.length);
    uninstall();
}
BENCHMARK(BM_FormatStatusFile);

}  // namespace

BENCHMARK_MAIN();
