// The writer thread. Three copies of the saved state take turns: the game's thread fills one, one
// waits for the writer, and the writer writes the third. A handover swaps two of them under a lock
// that either side holds only for the swap, and the game's side only tries it.
#include "save_writer.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include "platform.h"
#include "plugin_files.h"
#include "settings_file.h"
#include "status_file.h"

namespace hourwatch {

namespace {

struct SaveWriter {
    std::mutex mutex;
    std::condition_variable wake;
    std::unique_ptr<SavedState> waiting;  // the copy to write next, while has_waiting
    bool has_waiting = false;
    std::unique_ptr<StatusRecord> status_waiting;  // the status to write next, while has_status
    bool has_status = false;
    bool stopping = false;
    bool write_waiting_at_stop = false;
    std::thread thread;
};

// Made at start and deleted at stop, never destroyed at exit: a game that ends without shutdown
// must not meet a thread object still running in a static destructor.
SaveWriter* writer = nullptr;

// The game thread's copy and status text; full while they wait for a handover.
std::unique_ptr<SavedState> outbox;
bool outbox_full = false;
std::unique_ptr<StatusRecord> status_outbox;
bool status_outbox_full = false;

// Saves first: the journal matters more than a status a minute old.
void write_saves(SaveWriter& w)
{
    auto writing = std::make_unique<SavedState>();
    auto status_writing = std::make_unique<StatusRecord>();
    auto status_text = std::make_unique<StatusText>();
    for (;;) {
        std::unique_lock lock(w.mutex);
        w.wake.wait(lock, [&] { return w.has_waiting || w.has_status || w.stopping; });
        const bool save = w.has_waiting && (!w.stopping || w.write_waiting_at_stop);
        if (save) {
            std::swap(writing, w.waiting);
            w.has_waiting = false;
        } else if (w.has_status) {
            std::swap(status_writing, w.status_waiting);
            w.has_status = false;
        } else if (w.stopping) {
            return;
        } else {
            continue;
        }
        lock.unlock();
        if (save) {
            write_settings_file(settings_file_path, *writing);
        } else {
            // A reader holding the file open can make the replace fail (Windows): the next minute's
            // text tries again.
            format_status(*status_writing, *status_text);
            replace_file(status_file_path, status_text->text, status_text->length);
        }
    }
}

// Swaps the full outboxes with the waiting ones; the lock is held.
void give_outboxes(SaveWriter& w)
{
    if (outbox_full) {
        std::swap(outbox, w.waiting);
        w.has_waiting = true;
        outbox_full = false;
    }
    if (status_outbox_full) {
        std::swap(status_outbox, w.status_waiting);
        w.has_status = true;
        status_outbox_full = false;
    }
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

void request_status_write(const StatusRecord& record)
{
    if (writer == nullptr) {
        return;
    }
    if (status_outbox == nullptr) {
        status_outbox.reset(new (std::nothrow) StatusRecord);
        if (status_outbox == nullptr) {
            return;
        }
    }
    *status_outbox = record;
    status_outbox_full = true;
    hand_over_save();
}

void hand_over_save()
{
    if (writer == nullptr || !(outbox_full || status_outbox_full)) {
        return;
    }
    std::unique_lock lock(writer->mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;  // the writer is taking the previous copy: the next frame tries again
    }
    give_outboxes(*writer);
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
        if (!write_waiting) {
            outbox_full = false;
        }
        give_outboxes(*writer);
        writer->stopping = true;
        writer->write_waiting_at_stop = write_waiting;
    }
    writer->wake.notify_one();
    writer->thread.join();
    delete writer;
    writer = nullptr;
    outbox_full = false;
    status_outbox_full = false;
    keep_library_loaded(false);
}

bool save_handover_pending()
{
    return writer != nullptr && (outbox_full || status_outbox_full);
}

bool save_writer_running()
{
    return writer != nullptr;
}

}  // namespace hourwatch
