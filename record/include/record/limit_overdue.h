// How long each limit of the drivers'-hours rules has been passed while the driver drives on: the
// status file says only that a limit is at 0, so the tachograph window works the rest out from the
// journal the plugin keeps beside it, with the plugin's own rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace hourwatch::record {
struct DriverRecord;
}

namespace hourwatch::record {

// Minutes since each limit ran out, at a minute of driving; nothing for a limit not passed, or when
// it cannot be told.
struct LimitsPassed {
    std::optional<std::int32_t> break_time;
    std::optional<std::int32_t> daily_rest;
    std::optional<std::int32_t> weekly_rest;

    friend bool operator==(const LimitsPassed&, const LimitsPassed&) = default;
};

// At minute t of the record, while the driver drives: for each limit at 0, the minutes since it
// reached 0. Over a stretch of driving (Drives, and the stops shorter than 15 minutes that the rules
// count as driving) every limit falls by one a minute between the minutes where the rules' figures
// are worked out afresh (an entry begins, the entry the break rule looks back to changes, a week
// begins), as hourwatch-report's walk relies on: one evaluation at the newest of those minutes where
// the limit was not yet at 0 tells when it reached 0. A limit already at 0 when the stretch began is
// counted from then.
LimitsPassed limits_passed(const DriverRecord& record, std::int32_t t);

// The same for the journal file the status file belongs to, when its activity in force is the
// Drive that began at drive_start; nothing when the file cannot be read or holds another.
LimitsPassed limits_passed_in_file(const std::filesystem::path& journal, std::int32_t drive_start, std::int32_t t);

}  // namespace hourwatch::record
