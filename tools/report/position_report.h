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

#include "rules/minute_evaluation.h"
#include "rules/limits.h"
#include "plugin_state.h"
#include "report_minute.h"

namespace hourwatch::report {

// The printout of evaluation, the minute of journal it was made from; path and profile name the
// file and the driver, at how the report came to the minute. Under the US rules (evaluation.rules)
// it prints the day's activities, the four clocks and the rest still to take instead of the EU
// rules' figures. It ends with a key to its terms and to the abbreviations of the game's status
// lines.
std::string position_text(const char* path, const char* profile, const Journal& journal,
                          const MinuteEvaluation& evaluation, const ReportMinute& at);

// The figures of evaluation as one JSON object (format_version 1), with how the report came to its
// minute ("as_of"); under the US rules also "rules", "us_cycle_hours" and the object "us" with the
// status file's names; last the position of journal at that minute as the status file gives it,
// "driving_since_break_minutes" and "limits", nearest first.
std::string position_json(const Journal& journal, const MinuteEvaluation& evaluation, const ReportMinute& at);

}  // namespace hourwatch::report
