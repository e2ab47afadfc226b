// The weekly rules: driving in this week and the last two, the time left before the weekly rest
// must begin, and the weekly rests of the last three calendar weeks with the compensation still owed
// for reduced ones. Weeks are the 10080-minute weeks counted from game minute 0.
#pragma once

#include <cstdint>

// Minutes of driving from the first minute of the week weeks_back (0 or 1) weeks before the week of
// t, up to t. Activities are clipped at that first minute.
int32_t week_drive_time(int32_t t, int32_t weeks_back);

// Rewrites state.week_rests for minute t: index 0 this week, 1 last week, 2 the week before last.
// A weekly rest that spans the boundary of two weeks (it began before the newer week's first
// minute) is credited once: to the older week when it lacks one, else to the newer.
void update_week_rests(int32_t t);

// Minutes left before the weekly rest must begin; 0 or more.
int32_t weekly_rest_time_left(int32_t t);
