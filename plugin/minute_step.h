// The per-frame step: run at the end of every game frame.
#pragma once

// Does nothing while the game is paused; otherwise records changes of activity and, once per
// new game minute, evaluates the rules and logs the results.
void minute_step();
