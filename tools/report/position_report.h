// Where the journal of a saved settings file stands against the drivers'-hours rules at one game
// minute, as hourwatch-report shows it: a tachograph's daily printout, or one JSON object. The
// figures are the plugin's own evaluation of the minute, the one its minute step makes; the
// printout lists the activities of the duty period and of the week from the journal.
//
// Every sum and difference of minutes goes through the wrapping helpers and every list is a walk
// over journal indices, so a hand-edited journal (starts out of order, extreme starts, unknown
// activity codes) prints in bounded time without undefined behaviour.
#pragma once

#include <string>

#include "minute_evaluation.h"
#include "plugin_state.h"

namespace hourwatch::report {

// The printout of evaluation, the minute of journal it was made from; path and profile name the
// file and the driver.
std::string position_text(const char* path, const char* profile, const Journal& journal,
                          const MinuteEvaluation& evaluation);

// The figures of evaluation as one JSON object (format_version 1).
std::string position_json(const MinuteEvaluation& evaluation);

}  // namespace hourwatch::report
