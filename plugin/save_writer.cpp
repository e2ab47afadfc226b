// The writer thread. Three copies of the saved state take turns: the game's thread fills one, one
// waits for the writer, and the writer writes the third. A handover swaps two of them under a lock
// that either side holds only for the swap, and the game's side only tries it.
#include "save_writer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "platform.h"
#include "plugin_files.h"
#include "settings_file.h"

namespace hourwatch {

namespace {

struct SaveWriter {
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_ptr<SavedState> waiting;  // the copy to write next, while has_waiting
    bool has_waiting = false;
    bool stopping = false;
    bool write_waiting_at_stop = false;
    std::thread thread;
};

// Made at start and deleted at stop, never destroyed at exit: a game that ends without shutdown
// must not meet a thread object still running in a static destructor.
SaveWriter* writer = nullptr;

// The game thread's copy; outbox_full while it waits for a handover.
std::unique_ptr<SavedState> outbox;
bool outbox_full = false;

void write_saves(SaveWriter& w)
{
    auto writing = std::make_unique<SavedState>();
    for (;;) {
        std::unique_lock lock(w.mutex);
        w.wake.wait(lock, [&] { return w.has_waiting || w.stopping; });
        if (w.stopping && !(w.has_waiting && w.write_waiting_at_stop)) {
            return;
        }
        std::swap(writing, w.waiting);
        w.has_waiting = false;
        lock.unlock();
        write_settings_file(settings_file_path, *writing);
    }
}

// Swaps the outbox with the waiting copy; the lock is held.
void give_outbox(SaveWriter& w)
{
    std::swap(outbox, w.waiting);
    w.has_waiting = true;
    outbox_full = false;
}

}  // namespace

void start_save_writer()
{
    if (writer != nullptr) {
        return;
    }
    try {
        auto started = std::make_unique<SaveWriter>();
        started->thread = std::thread(write_saves, std::ref(*started));
        writer = started.release();
        keep_library_loaded(true);
    } catch (...) {
        // No thread or no memory: the plugin saves at shutdown only, as it always could.
    }
}

void request_save()
{
    if (writer == nullptr) {
        return;
    }
    if (outbox == nullptr) {
        outbox.reset(new (std::nothrow) SavedState);
        if (outbox == nullptr) {
            return;
        }
    }
    copy_saved_state(*outbox);
    outbox_full = true;
    hand_over_save();
}

void hand_over_save()
{
    if (writer == nullptr || !outbox_full) {
        return;
    }
    std::unique_lock lock(writer->mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;  // the writer is taking the previous copy: the next frame tries again
    }
    give_outbox(*writer);
    lock.unlock();
    writer->wake.notify_one();
}

void stop_save_writer(bool write_waiting)
{
    if (writer == nullptr) {
        return;
    }
    {
        std::lock_guard lock(writer->mutex);
        if (write_waiting && outbox_full) {
            give_outbox(*writer);
        }
        writer->stopping = true;
        writer->write_waiting_at_stop = write_waiting;
    }
    writer->wake.notify_one();
    writer->thread.join();
    delete writer;
    writer = nullptr;
    outbox_full = false;
    keep_library_loaded(false);
}

bool save_writer_running()
{
    return writer != nullptr;
}

}  // namespace hourwatch
