// The US hours-of-service rules of a property-carrying driver, as the game lets us see them: every
// minute that is not Drive is off duty (there is no on-duty-not-driving time and no sleeper-berth
// split). Each is a pure function of the journal it is given and a minute t; nothing is kept
// between calls.
//
// At t the journal holds its entries from the first that starts at or before t back to its oldest
// entry or its first empty slot (the journal's beginning: nothing behind it is read); the entry in
// force lasts until t. Consecutive entries that are not Drive form one off-duty period, and the
// time before the oldest entry held is an off-duty period of unlimited length, joined to the oldest
// entry when that is off duty too. There is no 15-minute rule: a short stop is off duty and resets
// nothing.
//
// The clocks may go below 0: a limit at 0 or below while driving is a violation.
#pragma once

#include <cstdint>

#include "rules/activity_journal.h"

namespace hourwatch {

// R(rest): the end of the latest off-duty period that lasted at least rest minutes and ended at or
// before t; t itself when the off-duty period in force has lasted rest minutes by t. When no such
// period is on record it is the oldest entry's start (a Drive: the time before it is off duty).
int32_t us_reset_minute(const Journal& journal, int32_t t, int32_t rest);

// The 11-hour driving limit: 660 - the driving since R(600).
int32_t us_driving_left(const Journal& journal, int32_t t);

// The 14-hour window: 840 - (t - the start of the first Drive at or after R(600)); 840 when there
// is none. That Drive begins at R(600) itself, so this is 840 - (t - R(600)).
int32_t us_shift_left(const Journal& journal, int32_t t);

// The 30-minute break after 8 hours of driving: 480 - the driving since R(30).
int32_t us_break_left(const Journal& journal, int32_t t);

// The first minute of the cycle's window at t: the start of t's game day (days begin at multiples
// of 1440) 7 days back for the 70-hour cycle, 6 for the 60-hour one. Any cycle_hours other than
// 60 is the 70-hour cycle.
int32_t us_cycle_window_start(int32_t t, int32_t cycle_hours);

// The cycle's days, today among them: 8, or 7 for the 60-hour cycle.
int32_t us_cycle_days(int32_t cycle_hours);

// The cycle's limit in minutes: 4200, or 3600 for the 60-hour cycle.
int32_t us_cycle_limit(int32_t cycle_hours);

// The cycle: the limit - the driving in [max(the window's start, R(2040)), t). A 34-hour restart
// begins a new cycle.
int32_t us_cycle_left(const Journal& journal, int32_t t, int32_t cycle_hours);

// How much longer to rest until each reset is complete: while an off-duty period has lasted e
// minutes (unlimited when it is joined to the time before the oldest entry), max(0, limit - e);
// while driving, the whole limits.
struct UsRestLeft {
    int32_t break_rest;  // until the 30-minute break
    int32_t reset;       // until the 10-hour reset
    int32_t restart;     // until the 34-hour restart
};
UsRestLeft us_rest_left(const Journal& journal, int32_t t);

// Every figure above at once, each worked out once: the evaluation of a US minute.
struct UsFigures {
    int32_t driving_left;       // us_driving_left
    int32_t shift_left;         // us_shift_left
    int32_t break_left;         // us_break_left
    int32_t cycle_left;         // us_cycle_left
    int32_t break_rest_left;    // us_rest_left: the 30-minute break
    int32_t reset_rest_left;    // the 10-hour reset
    int32_t restart_rest_left;  // the 34-hour restart

    friend bool operator==(const UsFigures&, const UsFigures&) = default;
};
UsFigures us_figures(const Journal& journal, int32_t t, int32_t cycle_hours);

// The smallest of the four clocks: the limit that runs out first while driving.
int32_t us_nearest_limit(const UsFigures& figures);

}  // namespace hourwatch
