// The status file beside the journal's settings file, as the report reads it for its default
// minute: where it lies, and what the printouts say when it cannot be used. The reading itself is
// the plugin's own (common/status_minute.h).
#pragma once

#include <string>

#include "status_minute.h"

namespace hourwatch::report {

// The status file's name, as the plugin writes it beside its settings file.
std::string status_file_name();

// The status file beside the settings file settings_path.
StatusMinuteReading read_status_minute_beside(const std::string& settings_path);

// Why a status file cannot be used, as the printouts say it: a short text that names the file
// (beside the settings file, when it is missing).
std::string refusal_text(StatusRefusal why_not);

}  // namespace hourwatch::report
