// The POSIX side of the platform layer.
#include "platform.h"

void play_system_sound(const char* path)
{
    (void)path;  // sound output on Linux comes with the warning stages
}
