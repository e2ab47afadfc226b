// Routes clock readings to the installed clock or to the system.
#include "platform.h"

namespace hourwatch {

static LocalClock installed_clock = nullptr;

void set_local_clock(LocalClock clock)
{
    installed_clock = clock;
}

LocalTime local_time()
{
    return installed_clock != nullptr ? installed_clock() : system_local_time();
}

}  // namespace hourwatch
