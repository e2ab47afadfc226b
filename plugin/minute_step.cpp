// The per-frame step.
#include "minute_step.h"

#include "plugin_state.h"

void minute_step()
{
    if (state.paused) {
        return;
    }
}
