// The two JSON texts of the dashboard, made from what the viewer reads: the status file as its
// reader checked it, and the last day of the journal for the page's day bar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "journal_bars.h"
#include "tachograph_status.h"

namespace orvane {

// The status file's own object when it is valid and either current or written at a pause (its
// "paused" says which), with the Tachograph window's view of it added as "view" (its light, headline,
// main figure, lines, alert and state), which the page lays out; otherwise {"no_data": REASON} with
// the reason the Tachograph window gives.
std::string dashboard_status_json(const StatusFileLook& look);

// {"no_data": REASON}.
std::string dashboard_no_data_json(std::string_view reason);

// How much of the journal the page's day bar shows: the last 24 game hours.
constexpr std::int32_t dashboard_journal_minutes = 24 * 60;

// {"from": F, "to": T, "entries": [{"start": S, "end": E, "activity": "drive"}, ...]}: the entries
// of info0..info499 that overlap the 24 game hours before T, oldest first, cut to them. T is now
// when given (the status file's minute), otherwise the start of the entry in force; with nothing
// recorded it is {"from": 0, "to": 0, "entries": []}. An activity is "drive", "rest" or "unknown".
std::string dashboard_journal_json(const IntegerIni& AIni, std::optional<std::int32_t> now);

// The game minute the status file's text says, whether current or not: the journal's day ends there.
std::optional<std::int32_t> status_minute(const StatusFileLook& look);

}  // namespace orvane
