// The writer thread and the hand-over to it: one mailbox of saves and one of statuses (mailbox.h),
// behind the writer's lock (platform.h).
#include "save_writer.h"

#include <type_traits>

#include "mailbox.h"
#include "platform.h"
#include "plugin_files.h"
#include "save_writer_testing.h"
#include "settings_file.h"
#include "status_file.h"

namespace hourwatch {

namespace {

// The writer's state: besides `state`, the plugin's one state of its own (see plugin_state.h).
struct Writer {
    // Under the writer's lock (but the mailboxes' outboxes, which are the game's thread's).
    Mailbox<SavedState> saves;
    Mailbox<StatusRecord> statuses;
    bool stopping;  // the writer ends once it has written what waits

    // The game's thread only.
    bool running;              // between start_save_writer and stop_save_writer: hand-overs go to it
    bool thread_started;       // since the first hand-over of the run
    StatusRecord last_minute;  // the figures of the last published minute, for the pause
    bool last_minute_known;
};

// Its destruction at the process's end does nothing: a game that ends without shutdown may leave the
// writer's thread waiting on it.
static_assert(std::is_trivially_destructible_v<Writer>);
Writer writer{};

// The lock held for a scope.
class WriterLock {
public:
    WriterLock() { lock_writer(); }
    ~WriterLock() { unlock_writer(); }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
};

// The writer thread. Saves first: the journal matters more than a status a minute old.
void write_saves()
{
    StatusText text;
    WriterLock lock;
    for (;;) {
        if (writer.saves.has_waiting()) {
            const SavedState& saved = writer.saves.take();
            unlock_writer();
            write_settings_file(settings_file_path, saved);
            lock_writer();
        } else if (writer.statuses.has_waiting()) {
            const StatusRecord& record = writer.statuses.take();
            unlock_writer();
            format_status(record, text);
            // A reader holding the file open can make the replace fail (Windows): the next minute's
            // text tries again.
            replace_file(status_file_path, text.text, text.length);
            lock_writer();
        } else if (writer.stopping) {
            return;
        } else {
            wait_for_writer_wake();
        }
    }
}

// Hands the posted values over, when the lock is free. The first hand-over starts the thread.
void try_hand_over()
{
    if (!writer.thread_started) {
        writer.thread_started = start_writer_thread(write_saves);
        if (!writer.thread_started) {
            // No thread: the plugin saves at shutdown only, as it always could.
            writer.running = false;
            return;
        }
    }
    if (!try_lock_writer()) {
        return;  // the writer is taking the previous value: the next frame tries again
    }
    writer.saves.hand_over();
    writer.statuses.hand_over();
    wake_writer_waiters();
    unlock_writer();
}

void post_status(const StatusRecord& record)
{
    if (!writer.running) {
        return;
    }
    writer.statuses.outbox() = record;
    writer.statuses.post();
    try_hand_over();
}

}  // namespace

void start_save_writer()
{
    if (writer.running) {
        return;
    }
    // No thread runs: the last one ended with the last stop.
    writer.saves.drop();
    writer.statuses.drop();
    writer.stopping = false;
    writer.running = true;
}

void request_save()
{
    if (!writer.running) {
        return;
    }
    copy_saved_state(writer.saves.outbox());
    writer.saves.post();
    try_hand_over();
}

void publish_status(const MinuteEvaluation& evaluation, WarningStage stage, const MinuteViolations& violations,
                    const record::Position& position)
{
    writer.last_minute = {evaluation, stage, violations, position, false};
    writer.last_minute_known = true;
    post_status(writer.last_minute);
}

void publish_paused_status()
{
    if (!writer.last_minute_known) {
        return;
    }
    StatusRecord paused = writer.last_minute;
    paused.paused = true;
    post_status(paused);
}

void forget_status()
{
    writer.last_minute_known = false;
}

void hand_over_save()
{
    if (writer.running && (writer.saves.posted() || writer.statuses.posted())) {
        try_hand_over();
    }
}

void stop_save_writer(bool write_waiting)
{
    if (!writer.running) {
        return;
    }
    writer.running = false;
    if (!writer.thread_started) {
        return;  // nothing was handed over
    }
    {
        WriterLock lock;
        if (!write_waiting) {
            writer.saves.drop();
        }
        writer.saves.hand_over();
        writer.statuses.hand_over();
        writer.stopping = true;
        wake_writer_waiters();
    }
    join_writer_thread();
    writer.thread_started = false;
}

bool save_handover_pending()
{
    return writer.running && (writer.saves.posted() || writer.statuses.posted());
}

bool save_writer_running()
{
    return writer.running;
}

}  // namespace hourwatch
