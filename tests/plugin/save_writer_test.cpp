// The writer thread: a burst of changes while a save runs folds into one more save whose content
// is the newest state, and ending the writer waits for the save it is making. A save step that
// waits for the test's word makes both exact, whatever the machine's speed.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ini_document.h"
#include "platform.h"
#include "plugin_state.h"
#include "save_writer.h"
#include "save_writer_testing.h"
#include "scratch_directory.h"
#include "settings_file.h"

using namespace hourwatch;

namespace {

// A gate the save step waits at until the test opens it.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int arrived = 0;  // saves that reached the gate

    void wait_here()
    {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void wait_for_arrivals(int count)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return arrived >= count; });
    }
    void let_through()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

Gate* gate = nullptr;
std::atomic<int> saves_written{0};

bool gated_write(const char* path, const char* data, std::size_t size, bool& created)
{
    gate->wait_here();
    const bool written = system_file_steps().write_new_file(path, data, size, created);
    ++saves_written;
    return written;
}

// A request, handed over: the writer may be taking the lock at that very moment (as it starts,
// say), and the game's next frame would try again; here the test does.
void request_and_hand_over()
{
    request_save();
    while (save_handover_pending()) {
        std::this_thread::yield();
        hand_over_save();
    }
}

const FileSteps gated_steps = {gated_write, system_file_steps().rename_over, system_file_steps().remove_file};

class SaveWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        gate = &gate_;
        saves_written = 0;
        set_file_steps(&gated_steps);
        start_save_writer();
    }
    void TearDown() override
    {
        gate_.let_through();
        stop_save_writer(false);
        set_file_steps(nullptr);
        gate = nullptr;
        reset_state_to_loaded();
    }

    // The journal entry 0 that the main file holds.
    int32_t saved_newest_start() const
    {
        const std::string bytes = directory_.read("plugins/hourwatch.ini");
        return ini::Document::parse(bytes).read_int("info0", "start_time", -1);
    }

    ScratchDirectory directory_;
    Gate gate_;
};

TEST_F(SaveWriterTest, BurstWhileSavingFoldsIntoOneMoreSaveOfTheNewestState)
{
    state.journal[0] = {100, activity_drive};
    request_and_hand_over();
    gate_.wait_for_arrivals(1);  // the first save is running
    for (int32_t minute = 101; minute <= 600; ++minute) {
        state.journal[0] = {minute, minute % 2 == 0 ? activity_rest : activity_drive};
        request_and_hand_over();  // never waits, though the writer is busy
    }
    gate_.let_through();
    stop_save_writer(true);
    EXPECT_EQ(saves_written, 2);
    EXPECT_EQ(saved_newest_start(), 600);
}

TEST_F(SaveWriterTest, EndingTheWriterWaitsForTheSaveItIsMaking)
{
    state.journal[0] = {250, activity_rest};
    request_and_hand_over();
    gate_.wait_for_arrivals(1);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate_.let_through();
    });
    stop_save_writer(false);  // returns only once the save is written
    EXPECT_EQ(saves_written, 1);
    EXPECT_EQ(saved_newest_start(), 250);
    EXPECT_FALSE(save_writer_running());
    opener.join();
}

// The shutdown's final save writes the newest state anyway, so a copy still waiting is dropped; the
// library's unload, which has no final save, writes it.
TEST_F(SaveWriterTest, EndingTheWriterDropsOrWritesTheCopyWaiting)
{
    for (const bool write_waiting : {false, true}) {
        SCOPED_TRACE(write_waiting ? "written" : "dropped");
        Gate round_gate;
        gate = &round_gate;
        saves_written = 0;
        start_save_writer();
        const int32_t first = write_waiting ? 1300 : 300;  // a save of what the file holds writes nothing
        state.journal[0] = {first, activity_drive};
        request_and_hand_over();
        round_gate.wait_for_arrivals(1);
        state.journal[0] = {first + 100, activity_rest};
        request_and_hand_over();  // waits behind the running save
        std::thread opener([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            round_gate.let_through();
        });
        stop_save_writer(write_waiting);
        opener.join();
        EXPECT_EQ(saves_written, write_waiting ? 2 : 1);
        EXPECT_EQ(saved_newest_start(), write_waiting ? first + 100 : first);
    }
    gate = &gate_;
}

}  // namespace
