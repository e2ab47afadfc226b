// The drivers'-hours rules a journal is evaluated under: the plugin's choice for the session, the
// report's --rules and the status file's "rules" name one of them.
#pragma once

#include <cstdint>

namespace hourwatch {

// The EU rules, or the US hours of service.
enum class RuleSet : int32_t { eu, us };

// The rule set in force and the US cycle, in hours: 70 (in 8 days) or 60 (in 7 days).
struct RuleChoice {
    RuleSet rules;
    int32_t us_cycle_hours;
};

}  // namespace hourwatch
