// The Windows sound output: PlaySoundW starts a file, or the default sound for a missing one,
// with or without a sound card, and the plugin carries on.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform.h"
#include "scratch_directory.h"

using namespace hourwatch;

namespace {

TEST(Win32SoundTest, StartsFilesAndTheDefaultSoundWithoutFailing)
{
    // As in the game: the paths are relative to the working directory.
    ScratchDirectory game;
    for (const char* name : {"tac1.wav", "tac2.wav"}) {
        std::filesystem::copy_file(std::filesystem::path(HOURWATCH_SOURCE_DIR) / "sounds" / name,
                                   game.path() / "plugins" / name);
    }

    play_system_sound("plugins/tac1.wav");
    play_system_sound("plugins/tac2.wav");  // replaces tac1 still playing
    play_system_sound("plugins/none.wav");  // the default sound
    play_system_sound(nullptr);
    play_system_sound("plugins/tac2.wav");
}

}  // namespace
