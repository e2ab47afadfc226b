// The journal chart builder: turns the journal sections of a settings file into the bars of the
// timeline, oldest first. Knows no widget; any front-end hands the bars to its chart series.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart_colour.h"

namespace orvane {

// An opened settings file as the chart builder reads it: integer reads by section, key and
// default (the shape of a TIniFile's ReadInteger).
class IntegerIni {
public:
    virtual ~IntegerIni() = default;
    virtual std::int32_t read_integer(std::string_view section, std::string_view key,
                                      std::int32_t default_value) const = 0;
};

// One bar of the timeline.
struct JournalBar {
    double length = 0;       // whole minutes: from the entry's start to the next newer start
    std::string label;       // weekday, start and duration, e.g. "mo 08:05 (04:30)"
    ChartColour colour = 0;  // silver for Drive (type 1), black for any other type
    std::int32_t start = 0;  // the game minute the entry began
};

// Number of journal sections in a settings file: info0 (the entry in force) to info499; the journal's
// size (rules/activity_journal.h).
constexpr int journal_section_count = 500;

// Reads, by the record's reader of the file's sections (record/driver_record.h), start_time and type
// of info0..info499 (every read an integer read with default 0) and
// returns the bars, oldest first. Each entry i from 499 down to 1 with a start above 0 spans from
// its own start to the start of the nearest newer entry whose start is above 0 (info0 included);
// an entry without such a newer start, or whose span is not positive (starts out of order), gets
// no bar. info0 never gets a bar of its own: its start only ends info1's span.
std::vector<JournalBar> build_journal_bars(const IntegerIni& AIni);

// The bar of the entry in force (info0), from its start to the minute now, which the journal alone
// cannot end: nothing when info0's start is not above 0, when now is not after it, or when info1
// starts at or after it (the bars before would not end where it begins).
std::optional<JournalBar> entry_in_force_bar(const IntegerIni& AIni, std::int32_t now);

// The label of an entry that starts at minute start and lasts duration minutes (duration > 0):
// weekday code, day clock and "(hh:mm)", hours taking as many digits as they need.
std::string journal_bar_label(std::int32_t start, std::int32_t duration);

}  // namespace orvane
