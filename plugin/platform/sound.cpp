// Routes sounds to the installed player or to the system.
#include "platform.h"

namespace hourwatch {

static SoundPlayer installed_player = nullptr;

void set_sound_player(SoundPlayer player)
{
    installed_player = player;
}

void play_sound(const char* path)
{
    if (installed_player != nullptr) {
        installed_player(path);
        return;
    }
    play_system_sound(path);
}

}  // namespace hourwatch
