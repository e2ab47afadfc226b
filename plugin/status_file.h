// The status file "plugins/hourwatch_status.json": where the driver stands, rewritten at every
// evaluated minute and at the pause, for overlays, dashboards and the viewer. The game's thread
// hands the minute's figures over; the writer thread builds the text and replaces the file.
#pragma once

#include <cstddef>

#include "record/position.h"
#include "rules/minute_evaluation.h"
#include "plugin_state.h"
#include "status_format.h"
#include "status_stage.h"

namespace hourwatch {

constexpr int status_text_size = 4096;

struct StatusText {
    char text[status_text_size];
    std::size_t length;
};

// What the file shows of one minute.
struct StatusRecord {
    MinuteEvaluation evaluation;
    WarningStage stage;
    MinuteViolations violations;
    record::Position position;
    bool paused;
};

// The file's text of record: a JSON object (see the README for its fields).
void format_status(const StatusRecord& record, StatusText& out);

}  // namespace hourwatch
