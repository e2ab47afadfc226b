// The newest value of one kind, handed from the game's thread to the writer thread: a copy of the
// saved state, a minute's status.
//
// Three values take turns. The game's thread fills one (the outbox), one waits for the writer, and
// the writer writes from the third. A hand-over swaps the outbox with the waiting value, and the
// writer's take swaps the waiting value with its own, each under the writer's lock, held only for
// the swap; the game's thread only tries that lock and hands over at its next frame when it is
// taken. So the game's thread never waits for the writer: not for its disk, since the value being
// written is never one of the two it swaps, and not for the lock. A value handed over while another
// still waits replaces it: the newest wins, and a burst of values costs the writer one more write.
// With two values the game's thread would have to wait, at a hand-over, for the writer to finish
// with the value it is writing.
#pragma once

namespace hourwatch {

template <typename T>
class Mailbox {
public:
    Mailbox() = default;
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    // The game's thread, without the lock: fill the outbox, then post it.
    T& outbox() { return *outbox_; }
    void post() { posted_ = true; }
    bool posted() const { return posted_; }

    // The game's thread, with the lock held: a posted outbox becomes the waiting value, and the
    // value it replaces becomes the outbox.
    void hand_over()
    {
        if (posted_) {
            T* const handed = outbox_;
            outbox_ = waiting_;
            waiting_ = handed;
            posted_ = false;
            has_waiting_ = true;
        }
    }

    // The game's thread, with the lock held: forgets the posted and the waiting value.
    void drop()
    {
        posted_ = false;
        has_waiting_ = false;
    }

    // Either thread, with the lock held.
    bool has_waiting() const { return has_waiting_; }

    // The writer's thread, with the lock held, while has_waiting: the waiting value, the writer's
    // own until its next take.
    const T& take()
    {
        T* const taken = waiting_;
        waiting_ = writing_;
        writing_ = taken;
        has_waiting_ = false;
        return *taken;
    }

private:
    T values_[3]{};
    T* outbox_ = &values_[0];
    T* waiting_ = &values_[1];
    T* writing_ = &values_[2];
    bool posted_ = false;       // the game's thread only
    bool has_waiting_ = false;  // under the lock
};

}  // namespace hourwatch
