// What the writer's tests ask of it and the game never does: the tests have no next frame to make a
// hand-over that found the writer's lock taken.
#pragma once

namespace hourwatch {

// True while a copy or a status waits for hand_over_save.
bool save_handover_pending();

// True between start_save_writer and stop_save_writer.
bool save_writer_running();

}  // namespace hourwatch
