// The small layer that stands in for the operating system. One implementation per system is
// chosen at build time; no system header leaks through this one.
#pragma once

// Starts a WAV file playing asynchronously (path relative to the working directory). A new sound
// replaces one still playing; a missing file gives the system's default sound. Goes to the
// installed sound player when one is set (tests and the host simulator record sounds).
void play_sound(const char* path);

using SoundPlayer = void (*)(const char* path);

// Replaces the system's sound output with player; nullptr restores the system's.
void set_sound_player(SoundPlayer player);

// The system's own sound output, used when no player is installed.
void play_system_sound(const char* path);
