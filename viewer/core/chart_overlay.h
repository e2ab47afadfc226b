// What the chart shows over the journal's bars, which stay as they are underneath: where the time
// axis begins, the entry in force, a mark where each infringement of the record begins, and for an
// empty chart what to open. The journal follower fills it with the series; TimelineChart lays it out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_set.h"

namespace ini {
class Document;
}

namespace orvane {

// Where one infringement of the record begins, and of which rule.
struct InfringementMark {
    std::int32_t minute = 0;  // the game minute of its first violation
    std::string rule;         // "Break", "Daily rest", "Weekly rest", "14-hour shift", ...

    friend bool operator==(const InfringementMark&, const InfringementMark&) = default;
};

struct ChartOverlay {
    bool journal_open = false;                 // a file is open (an empty chart then says it holds nothing yet)
    std::optional<std::int32_t> first_minute;  // the game minute where the first bar begins; nothing without bars
    bool entry_in_force = false;               // the last bar is the entry in force, drawn to the game's minute
    std::vector<InfringementMark> marks;       // by minute, oldest first

    friend bool operator==(const ChartOverlay&, const ChartOverlay&) = default;
};

// The infringements of the journal that file loads, as hourwatch-report --infringements finds them
// (the same record, the same walk, under the rules the file's keys choose, else those the status
// file beside it names, status_rules, else the EU rules: record::journal_rule_choice), each
// as the mark of where it begins: from the minute the record is complete up to the newest entry's
// start, or up to the game's minute now when that is later (the entry in force is then drawn to it,
// and an infringement in it shows).
std::vector<InfringementMark> infringement_marks(const ini::Document& file, std::optional<std::int32_t> now,
                                                 std::optional<hourwatch::RuleChoice> status_rules = std::nullopt);

// "mo" to "su": the weekday of day number day (day 0, which holds minute 0, is a Monday; the days
// before it go on backwards), as the clocks of the viewer and the game's log write it.
std::string_view weekday_code(std::int64_t day);

// What an empty chart says: with no file open, what to open and where it lives; with a file open
// that holds no activity, that the plugin fills it as the game is played.
std::vector<std::string> empty_chart_hint(bool journal_open);

}  // namespace orvane
