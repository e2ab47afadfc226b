// The per-frame step: run at the end of every game frame.
#pragma once

#include <cstdint>

namespace hourwatch {

// Does nothing while the game is paused; otherwise records changes of activity and, once per
// new game minute, evaluates the rules, reports violations and runs the status stage.
void minute_step();

// Closing the game ends the drive: while a Drive is in force and a minute of this session has been
// processed, records Rest from the last processed minute, as a clock jump does. The shutdown calls
// it before the final save.
void end_drive_at_close();

// After a crash there was no shutdown: when the journal's newest entry is a Drive and the status
// file names a minute at or after its start (the last minute the crashed session played), records
// Rest from that minute. With no usable status file the journal stays as it is. The initialisation
// calls it once the writer runs.
void end_drive_after_crash();

// The activity the controls show: Drive while the engine runs with the parking brake released, or
// while the truck moves faster than 1 m/s either way; Rest otherwise (a speed that is not a number
// included).
int32_t decide_activity(bool engine_enabled, bool parking_brake, float truck_speed);

}  // namespace hourwatch
