// The per-frame step when the game's clock jumps: a jump forward is Rest, closing the game ends the
// drive, and the clock going back keeps a backup and drops the minutes that have not come yet.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_output_recorder.h"
#include "ini_document.h"
#include "minute_step.h"
#include "minute_step_fixture.h"
#include "plugin_state.h"
#include "scratch_directory.h"
#include "settings_file.h"

using namespace hourwatch;

namespace {

using namespace minute_step_test;

TEST_F(MinuteStepTest, JumpIsOneEvaluatedMinute)
{
    resting();
    frame_at(100);
    game_output.clear();
    driving();
    frame_at(700);  // ten hours on: Rest, whatever the controls say
    EXPECT_EQ(state.journal[0], (JournalEntry{0, 0}));
    EXPECT_EQ(state.last_processed_minute, 700);
    EXPECT_EQ(game_output.size(), 5u);
    frame_at(700);  // from the next frame the controls decide again
    EXPECT_EQ(state.journal[0], (JournalEntry{700, activity_drive}));

    // Also a jump of more than INT_MAX minutes, from before minute 0 to the last one.
    state.journal[0] = {-5, activity_drive};
    state.last_processed_minute = -2;
    game_output.clear();
    frame_at(INT_MAX);
    EXPECT_EQ(state.journal[0], (JournalEntry{-2, activity_rest}));
    EXPECT_EQ(state.last_processed_minute, INT_MAX);
    EXPECT_FALSE(game_output.empty());
}

// Sleeping, a ferry or a train, or a later save loaded while paused move the clock on by more than
// 30 minutes at once: Rest from the last processed minute on. A step of 30 minutes is play.
TEST_F(MinuteStepTest, ClockJumpsForwardAreRest)
{
    struct Frame {
        int32_t minute;
        bool driving;  // the controls: engine on and brake released, or engine off and brake on
    };
    struct Case {
        const char* what;
        std::vector<JournalEntry> journal;  // newest first, at the start of the session
        std::vector<Frame> frames;
        std::vector<JournalEntry> after;
    };
    const Case cases[] = {
        {"30 minutes on: driving", {{1000, 1}}, {{1010, true}, {1040, true}}, {{1000, 1}}},
        {"31 minutes on: Rest from the last minute", {{1000, 1}}, {{1010, true}, {1041, true}}, {{1010, 0}, {1000, 1}}},
        {"six hours on while resting", {{1000, 0}}, {{1010, false}, {1370, true}}, {{1000, 0}}},
        {"then the controls decide again",
         {{1000, 1}},
         {{1010, true}, {1370, true}, {1370, true}},
         {{1370, 1}, {1010, 0}, {1000, 1}}},
        {"a Drive of that very minute goes",
         {{900, 0}, {600, 1}},
         {{1009, false}, {1010, true}, {1400, true}},
         {{900, 0}, {600, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        state.paused = false;
        int slot = 0;
        for (const JournalEntry& e : c.journal) state.journal[slot++] = e;
        for (const Frame& f : c.frames) {
            f.driving ? driving() : resting();
            frame_at(f.minute);
            EXPECT_EQ(state.last_processed_minute, f.minute);
        }
        EXPECT_EQ(std::vector<JournalEntry>(state.journal.begin(), state.journal.begin() + c.after.size()), c.after);
        EXPECT_EQ(state.journal[c.after.size()], (JournalEntry{0, 0}));
    }
}

// Closing the game ends the drive: the time until the game runs again is Rest from the last minute
// played, as after a clock jump. Only a Drive of this session's minutes is ended.
TEST_F(MinuteStepTest, ClosingTheGameEndsTheDrive)
{
    struct Case {
        const char* what;
        std::vector<JournalEntry> journal;  // newest first, at the start of the session
        std::vector<int32_t> frames;        // minutes played, the controls on driving from the second
        std::vector<JournalEntry> after;
    };
    const Case cases[] = {
        {"driving: Rest from the last minute", {{900, 0}}, {1000, 1001, 1020}, {{1020, 0}, {1001, 1}, {900, 0}}},
        {"a fresh journal", {}, {1000, 1001, 1020}, {{1020, 0}, {1001, 1}}},
        {"a Drive of that very minute goes", {{900, 0}, {600, 1}}, {1000, 1001}, {{900, 0}, {600, 1}}},
        {"no minute played: the Drive of the last session stays", {{900, 1}}, {}, {{900, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        state.paused = false;
        int slot = 0;
        for (const JournalEntry& e : c.journal) state.journal[slot++] = e;
        resting();
        for (const int32_t minute : c.frames) {
            frame_at(minute);
            driving();
        }
        end_drive_at_close();
        EXPECT_EQ(std::vector<JournalEntry>(state.journal.begin(), state.journal.begin() + c.after.size()), c.after);
        EXPECT_EQ(state.journal[c.after.size()], (JournalEntry{0, 0}));
    }

    // While resting nothing changes.
    reset_state_to_loaded();
    state.paused = false;
    resting();
    frame_at(1000);
    frame_at(1001);
    end_drive_at_close();
    EXPECT_EQ(state.journal[0], (JournalEntry{0, 0}));
}

// The gap between a loaded journal and the session's first minute is no jump: the journal does not
// know when the last session ended.
TEST_F(MinuteStepTest, FirstMinuteOfASessionIsNoJump)
{
    state.journal[0] = {1000, activity_drive};
    driving();
    frame_at(5000);
    EXPECT_EQ(state.journal[0], (JournalEntry{1000, activity_drive}));
    EXPECT_EQ(state.last_processed_minute, 5000);
}

TEST_F(MinuteStepTest, ClockGoingBackKeepsABackupAndDropsTheFuture)
{
    struct Case {
        const char* what;
        std::vector<JournalEntry> journal;  // newest first
        int32_t last_processed;
        std::vector<JournalEntry> after;
    };
    const Case cases[] = {
        {"behind the last evaluated minute only", {{800, 1}, {600, 0}}, 900, {{800, 1}, {600, 0}, {0, 0}}},
        {"behind the newest entries", {{880, 1}, {860, 0}, {700, 1}}, 900, {{700, 1}, {0, 0}}},
        {"behind a loaded journal", {{5000, 0}, {4200, 1}, {3000, 0}}, 0, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int backups_before = backup_count();
        for (std::size_t i = 0; i < c.journal.size(); ++i) {
            state.journal[i] = c.journal[i];
        }
        state.last_processed_minute = c.last_processed;
        game_output.clear();
        driving();

        frame_at(850);
        EXPECT_EQ(backup_count(), backups_before + 1);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(state.journal[i], c.after[i]) << "entry " << i;
        }
        EXPECT_EQ(state.last_processed_minute, 850);
        EXPECT_TRUE(game_output.empty());  // the rewind ends the frame

        frame_at(850);  // the same minute again: no second backup; the change waits no longer
        EXPECT_EQ(backup_count(), backups_before + 1);
        frame_at(851);
        EXPECT_EQ(state.last_processed_minute, 851);
        EXPECT_EQ(state.journal[0].type, activity_drive);

        for (JournalEntry& entry : state.journal) {
            entry = {0, 0};
        }
    }

    // The backup holds the journal as it was before the clock went back.
    bool found = false;
    for (const auto& file : std::filesystem::directory_iterator(scratch_.path() / "plugins" / "hourwatch_backup")) {
        found = found || scratch_.read(("plugins/hourwatch_backup/" + file.path().filename().string()).c_str())
                                 .find("start_time=4200") != std::string::npos;
    }
    EXPECT_TRUE(found);
}

TEST_F(MinuteStepTest, ClockBeforeMinuteZeroWithAnEmptyJournalWritesOneBackupOnly)
{
    // A clock of 2^32 - 100 minutes reads as -100: behind the last evaluated minute (0) and behind
    // the empty journal's minute 0. The first frame keeps a backup; the next ones have nothing to
    // drop and only move the minute on.
    driving();
    for (int i = 0; i < 5; ++i) {
        frame_at(-100);
    }
    frame_at(-99);
    EXPECT_EQ(backup_count(), 1);
    EXPECT_EQ(state.last_processed_minute, -99);
    EXPECT_EQ(state.journal[0], (JournalEntry{0, 0}));
    EXPECT_TRUE(game_output.empty());

    frame_at(5);  // back past minute 0: recording and evaluation resume
    EXPECT_EQ(state.journal[0], (JournalEntry{5, activity_drive}));
    EXPECT_EQ(state.last_processed_minute, 5);
    EXPECT_EQ(backup_count(), 1);
}

}  // namespace
