// The Windows sound output: PlaySoundW from the multimedia library. It starts the file and returns
// at once; a new sound stops one still playing, and a missing file plays the default system sound.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <mmsystem.h>

#include "platform.h"

namespace hourwatch {

void set_sound_library(const char*)
{
    // The library is linked; there is nothing to choose.
}

void play_system_sound(const char* path)
{
    if (path == nullptr) {
        return;
    }
    // The plugin's paths are bytes of the ANSI code page; PlaySoundW takes the same text wide.
    wchar_t wide[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH) == 0) {
        return;
    }
    PlaySoundW(wide, nullptr, SND_FILENAME | SND_ASYNC);
}

}  // namespace hourwatch
