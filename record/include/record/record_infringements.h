// The infringements of a driver's record: every violation message that the plugin logs while a
// session plays the record's journal minute by minute, gathered into unbroken runs of minutes.
//
// The minute step reports, while the driver drives, a weekly rest violation when the weekly rest
// time left is 0, then a daily rest violation when the daily rest time left is 0, and otherwise a
// break violation when the driving left before a break is 0: a minute with a daily violation has
// no break violation. Under the US rules it reports, while the driver drives, each of the four
// clocks at 0 or below, each of its own (see us_rules.h).
#pragma once

#include <cstdint>
#include <vector>

#include "record/driver_record.h"
#include "rules/minute_evaluation.h"

namespace hourwatch::record {

// One unbroken run of minutes in which the plugin reported the violation of one rule.
struct Infringement {
    Limit rule;  // the limit whose violation was reported
    int32_t first_minute;
    int32_t last_minute;
    int32_t driving_minutes;  // minutes driven in violation: every minute of the run

    friend bool operator==(const Infringement&, const Infringement&) = default;
};

// The infringements of the minutes first to last (both included, first at least 1, last at most
// last_record_minute), ordered by first minute and then by rule. A run that goes on before first
// begins at first. It finds the minutes at which a violation can begin or end and evaluates the
// rules there only.
// The rules are those of choice, the EU rules when none is given.
std::vector<Infringement> find_infringements(const DriverRecord& record, int32_t first, int32_t last,
                                             RuleChoice rules = eu_rule_choice);

// The same, evaluating every minute as the minute step does: the definition the fast walk is held to.
std::vector<Infringement> replay_every_minute(const DriverRecord& record, int32_t first, int32_t last,
                                              RuleChoice rules = eu_rule_choice);

}  // namespace hourwatch::record
