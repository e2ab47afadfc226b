// The drivers'-hours rules, EU and US, on any journal and any minute: every rule returns (a walk that never
// ends shows as a timeout), reads only inside the journal and computes without overflow.
//
// The first byte chooses the journal's shape. Odd: anything, read as raw starts and type codes,
// as a hand-edited file may hold. Even: a journal as the plugin writes it, built from lengths,
// oldest first, with start times that increase and never reach 0; on these the results must also
// stay within their limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "rules/daily_rules.h"
#include "rules/minute_evaluation.h"
#include "plugin_state.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;
using fuzz_input::check;
using fuzz_input::take;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    reset_state_to_loaded();
    const bool hand_edited = (take(data, size, 1) & 1) != 0;
    int32_t t = 0;

    if (hand_edited) {
        t = static_cast<int32_t>(take(data, size, 4));
        for (int i = 0; i < journal_size && size > 0; ++i) {
            state.journal[i].start_time = static_cast<int32_t>(take(data, size, 4));
            state.journal[i].type = static_cast<int8_t>(take(data, size, 1));
        }
    } else {
        // Lengths of up to 65535 minutes, oldest first: starts stay far from the end of the range.
        int32_t entries[journal_size][2];
        int count = 0;
        int32_t start = 1 + static_cast<int32_t>(take(data, size, 3) & 0x3fffff);
        while (count < journal_size && size >= 3) {
            const uint32_t bits = take(data, size, 3);
            entries[count][0] = start;
            entries[count][1] = (bits & 1) != 0 ? activity_drive : activity_rest;
            start += 1 + static_cast<int32_t>((bits >> 1) & 0xffff);
            ++count;
        }
        for (int i = 0; i < count; ++i) state.journal[i] = {entries[count - 1 - i][0], entries[count - 1 - i][1]};
        t = start;  // the newest activity in force, or an empty journal at a positive minute
    }

    const MinuteEvaluation e = evaluate_minute(state.journal, t);
    const int32_t break_left = e.break_time_left;
    const int32_t daily_left = e.daily_rest_time_left;
    const int32_t weekly_left = e.weekly_rest_time_left;
    const int32_t daily_drive = e.daily_drive_time;
    const int32_t extended_days = e.extended_day_count;
    const int32_t reduced_rests = e.reduced_rest_count;
    const int32_t this_week = e.week_drive_time[0];
    const int32_t two_weeks = e.week_drive_time[1];
    // The figures the evaluation shares between rules are those each rule works out alone.
    check(break_left == break_time_left(state.journal, t) && daily_left == daily_rest_time_left(state.journal, t) &&
          weekly_left == weekly_rest_time_left(state.journal, t) &&
          e.daily_rest_before == daily_rest_before(state.journal, t) &&
          reduced_rests == reduced_rest_count(state.journal, t));

    // The US figures of the evaluation are those each US rule works out alone.
    const int32_t cycle_hours = (t & 1) != 0 ? 60 : 70;
    const UsFigures us = evaluate_minute(state.journal, t, {RuleSet::us, cycle_hours}).us;
    const UsRestLeft us_rest = us_rest_left(state.journal, t);
    check(us.driving_left == us_driving_left(state.journal, t) && us.shift_left == us_shift_left(state.journal, t) &&
          us.break_left == us_break_left(state.journal, t) &&
          us.cycle_left == us_cycle_left(state.journal, t, cycle_hours) && us.break_rest_left == us_rest.break_rest &&
          us.reset_rest_left == us_rest.reset && us.restart_rest_left == us_rest.restart);
    check(us.break_rest_left >= 0 && us.reset_rest_left >= 0 && us.restart_rest_left >= 0);

    check(break_left >= 0 && daily_left >= 0 && weekly_left >= 0 && extended_days >= 0);
    if (!hand_edited) {
        check(break_left <= 270 && daily_left <= 600 && weekly_left <= 8640);
        check(daily_drive >= 0 && reduced_rests >= 0 && this_week >= 0 && two_weeks >= 0);
        check(us.driving_left <= 660 && us.shift_left <= 840 && us.break_left <= 480 && us.cycle_left <= 4200);
        check(us.break_rest_left <= 30 && us.reset_rest_left <= 600 && us.restart_rest_left <= 2040);
        // The longer the rest asked for, the further back its reset lies.
        const int32_t r30 = us_reset_minute(state.journal, t, 30);
        const int32_t r600 = us_reset_minute(state.journal, t, 600);
        const int32_t r2040 = us_reset_minute(state.journal, t, 2040);
        check(r2040 <= r600 && r600 <= r30 && r30 <= t);
        for (const WeekRestSummary& week : e.week_rests) {
            check(week.regular_rests == 0 || week.regular_rests == 1);
            check(week.reduced_rest == 0 || week.reduced_rest == 1);
            check(week.compensation_due >= 0 && week.compensation_due <= 1260);
        }
    }
    return 0;
}
