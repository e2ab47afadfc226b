// The journals of the benchmarks: a realistic one of about three weeks, and full journals shaped
// to make the nested lookups of the rules work hardest (the reduced-rest and extended-day counts
// look up the start of every duty period again; the US rules' walks find no reset).
#pragma once

#include <cstdint>

#include "journal_builder.h"
#include "rules/minute_math.h"
#include "plugin_state.h"

namespace hourwatch {

constexpr int32_t some_week = 200;  // a week well inside the positive minutes

// Five driving days of a realistic week (42 hours of driving, one 9-hour day), the last one ended by
// the weekly rest.
inline void working_week(JournalBuilder& j, int32_t weekly_rest)
{
    // 4.5 h, a 45-minute break, then 4.5 h less a little, with a short stop.
    j.drive(270).rest(45).drive(150).rest(10).drive(105).rest(780);
    // A split break of 15 then 30 minutes, and a 9-hour day ended by a reduced daily rest.
    j.drive(120).rest(15).drive(150).rest(30).drive(200).rest(5).drive(70).rest(540);
    // A shorter day with a fuel stop and a meal.
    j.drive(240).rest(50).drive(180).rest(12).drive(60).rest(840);
    j.drive(270).rest(45).drive(200).rest(660);
    j.drive(200).rest(20).drive(60).rest(30).drive(240).rest(weekly_rest);
}

// About three weeks: a 45-hour weekly rest, a week of driving, a reduced weekly rest of 25 hours,
// two more weeks each ended by a regular weekly rest (the second a whole weekend), two days, and
// the middle of the third day's first drive.
inline JournalBuilder realistic_three_weeks()
{
    JournalBuilder j(week_first_minute(some_week - 1) + 1300);
    j.rest(2700);
    working_week(j, 1500);
    working_week(j, 2760);
    working_week(j, 3900);
    j.drive(270).rest(45).drive(150).rest(10).drive(105).rest(660);
    j.drive(120).rest(15).drive(150).rest(30).drive(200).rest(5).drive(70).rest(540);
    j.drive(200).rest(12).drive(30);
    return j;
}

// The adversarial journals are full: a Rest, then pairs of activities, then the Drive in force.

// Drive 200 and Rest 600 by turns: 250 short duty periods, none after a Rest of 1440 minutes, so the
// reduced-rest count examines all of them.
inline JournalBuilder short_duty_periods()
{
    JournalBuilder j(week_first_minute(some_week));
    j.rest(600);
    while (j.size() < journal_size - 1) {
        j.drive(200).rest(600);
    }
    j.drive(100);
    return j;
}

// The same with Drive 540: every duty period is an extended day.
inline JournalBuilder short_extended_days()
{
    JournalBuilder j(week_first_minute(some_week));
    j.rest(600);
    while (j.size() < journal_size - 1) {
        j.drive(540).rest(540);
    }
    j.drive(100);
    return j;
}

// All 500 entries inside the week of the minute: eight closed duty periods of 545 minutes of
// driving each, made of 27 drives of 10 minutes with stops of 10, so the extended-day count walks
// all of them; then the period in force, of drives and stops of 1 minute.
inline JournalBuilder week_of_extended_days()
{
    JournalBuilder j(week_first_minute(some_week) + 1);
    j.rest(600);
    for (int day = 0; day < 8; ++day) {
        for (int k = 0; k < 27; ++k) {
            j.drive(10).rest(10);
        }
        j.drive(5).rest(540);
    }
    j.drive(1);
    while (j.size() < journal_size - 1) {
        j.rest(1).drive(1);
    }
    return j;
}

// A long duty period of 250 entries of short stops in force, after 125 short duty periods: every
// lookup of an older period first scans past the long one.
inline JournalBuilder long_period_after_short_ones()
{
    JournalBuilder j(week_first_minute(some_week));
    j.rest(600);
    for (int i = 0; i < journal_size / 4; ++i) {
        j.drive(200).rest(600);
    }
    while (j.size() < journal_size - 1) {
        j.drive(5).rest(5);
    }
    j.drive(3);
    return j;
}

// 500 entries within 1440 minutes that never complete a break, so the break rule walks them all:
// drives of 1 minute between stops of 15, 14 and 1 minutes (a 15 counts only after a 30, which comes
// only at the far end).
inline JournalBuilder stops_without_a_break()
{
    JournalBuilder j(week_first_minute(some_week));
    j.rest(600).drive(60).rest(30);
    const int32_t stops[] = {15, 1, 1, 1, 14, 1, 1, 1};
    for (int i = 0; j.size() < journal_size - 1; ++i) {
        j.drive(1).rest(stops[i % 8]);
    }
    j.drive(1);
    return j;
}

// 500 entries of drives of 10 minutes between stops of 29, none long enough for the US break, so
// every walk of the US rules goes through the whole journal, all of it within the cycle's 8 days.
inline JournalBuilder stops_without_a_us_break()
{
    JournalBuilder j(week_first_minute(some_week));
    j.rest(600);
    while (j.size() < journal_size - 1) {
        j.drive(10).rest(29);
    }
    j.drive(10);
    return j;
}

}  // namespace hourwatch
