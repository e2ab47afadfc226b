// The journals of the US rules tests: a game day's Monday to start from, and the code of an off-duty
// activity other than Rest.
#pragma once

#include <cstdint>

#include "journal_builder.h"
#include "rules/minute_math.h"

namespace hourwatch {

namespace us_rules_test {

// Monday 00:00 of week 10, the first minute of a game day.
inline constexpr int32_t midnight = 10 * minutes_per_week;
// Monday 01:00. The empty slots before a journal starting here read as off duty without end.
inline constexpr int32_t monday = midnight + 60;

inline JournalBuilder day()
{
    return JournalBuilder(monday);
}

inline constexpr int32_t other_type = 2;  // a code a hand-edited file may hold: not Drive, so off duty

}  // namespace us_rules_test

}  // namespace hourwatch
