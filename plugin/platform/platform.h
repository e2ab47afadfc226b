// The small layer that stands in for the operating system. One implementation per system is
// chosen at build time; no system header leaks through this one.
#pragma once

#include <cstddef>

namespace hourwatch {

// ---- Sound ----

// Starts a WAV file playing asynchronously (path relative to the working directory). A new sound
// replaces one still playing; a missing file gives the system's default sound. Goes to the
// installed sound player when one is set (tests and the host simulator record sounds).
void play_sound(const char* path);

using SoundPlayer = void (*)(const char* path);

// Replaces the system's sound output with player; nullptr restores the system's.
void set_sound_player(SoundPlayer player);

// The system's own sound output, used when no player is installed.
void play_system_sound(const char* path);

// For tests only, on Linux: makes the system's sound output load the library name (kept by
// pointer; nullptr restores libcanberra) on its next sound, as if no sound had been played yet.
void set_sound_library(const char* name);

// ---- Local time ----

// A local date and time: month 1 to 12, day 1 to 31, hour 0 to 23, minute and second 0 to 59.
struct LocalTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

// The local date and time now, from the installed clock when one is set.
LocalTime local_time();

using LocalClock = LocalTime (*)();

// Replaces the system's clock with clock (tests and the host simulator fix the time that backup
// names show); nullptr restores the system's.
void set_local_clock(LocalClock clock);

// The system's own clock.
LocalTime system_local_time();

// ---- Files ----

// Creates a folder (parents must exist). An existing folder, or any failure, is passed over.
void create_folder(const char* path);

// Replaces the file at path with the given bytes, all or nothing: they go to a temporary file beside
// it ("<path>.tmp"), which is flushed to the disk and then renamed over path. When path is a link,
// the file it points to is replaced and the link stays. Returns false when any step fails (the
// folder is missing, the disk is full, path is read-only or a folder, the temporary name is taken
// by a link, ...): path is then exactly as it was, and no temporary file of this save is left.
bool replace_file(const char* path, const char* data, std::size_t size);

// The system steps of replace_file. Tests substitute them to make a step fail.
struct FileSteps {
    // Creates or truncates the regular file path (a link there is refused, not followed), writes all
    // of data, flushes it to the disk and closes it. Sets created once the file is there.
    bool (*write_new_file)(const char* path, const char* data, std::size_t size, bool& created);
    // Renames from over to, in one step (to is replaced whole or not at all). Fails when to is a
    // read-only file (no write permission for anyone, or none for this user), as on Windows.
    bool (*rename_over)(const char* from, const char* to);
    // Removes a file; a missing one is passed over.
    void (*remove_file)(const char* path);
};

// The steps of this system.
const FileSteps& system_file_steps();

// Makes replace_file use steps (kept by pointer); nullptr restores the system's.
void set_file_steps(const FileSteps* steps);

// ---- The writer thread ----

// The plugin's one thread of its own, and the lock and the wake-up that it and the game's thread
// share. They belong to the process and are plain values that are never destroyed: a game may end
// without shutting the plugin down while the thread still waits.

// Takes the lock, waiting for it; try_lock_writer takes it only when it is free.
void lock_writer();
bool try_lock_writer();
void unlock_writer();

// With the lock held: lets it go, sleeps until wake_writer_waiters is called, and takes it again.
// It may also return without a wake-up, so callers check what they wait for.
void wait_for_writer_wake();
void wake_writer_waiters();

// Runs body on a new thread; false when none could be started. While it runs, the thread keeps the
// library that holds this code loaded, even when the game frees it (on Windows, where the unload
// cannot wait for a thread; on Linux the unload waits for it, see on_process_detach).
bool start_writer_thread(void (*body)());

// Waits until the thread started last has ended. Nothing when none was started.
void join_writer_thread();

}  // namespace hourwatch
