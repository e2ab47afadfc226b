// The per-frame step: the activity decision, recording at most one change per game minute, one
// evaluation per new minute, the rewind after the clock went back, and the violation messages.
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rules/daily_rules.h"
#include "game_output_recorder.h"
#include "ini_document.h"
#include "plugin_journal.h"
#include "minute_step.h"
#include "platform.h"
#include "plugin_state.h"
#include "scratch_directory.h"
#include "settings_file.h"
#include "rules/weekly_rules.h"

using namespace hourwatch;

namespace {

TEST(ActivityDecisionTest, EngineBrakeAndSpeed)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        bool engine;
        bool brake;
        float speed;
        int32_t activity;
    } cases[] = {
        {true, false, 0.0f, activity_drive},  // engine on, brake released: driving even when standing
        {true, false, nan, activity_drive},   {true, true, 0.5f, activity_rest},  // brake applied: the speed decides
        {true, true, -1.5f, activity_drive},                                      // reversing
        {false, false, 1.0f, activity_rest},                                      // exactly 1 m/s is not moving
        {false, false, -1.0f, activity_rest}, {false, false, 1.01f, activity_drive},
        {false, true, 30.0f, activity_drive},  // towed along with the brake on: the speed decides
        {false, false, nan, activity_rest},   {false, false, -nan, activity_rest},
        {false, false, inf, activity_drive},  {false, false, -inf, activity_drive},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decide_activity(c.engine, c.brake, c.speed), c.activity)
            << "engine " << c.engine << ", brake " << c.brake << ", speed " << c.speed;
    }
}

// A clock that moves one second on at every reading, so that every backup gets its own name.
int clock_readings = 0;

LocalTime ticking_clock()
{
    const int s = clock_readings++;
    return {2026, 3, 2, 8, s / 60 % 60, s % 60};
}

const char weekly_violation[] = "2 TACHOGRAPH INFO: Violation of weekly rest stop!!!";
const char daily_violation[] = "2 TACHOGRAPH INFO: Violation of daily rest stop!!!";
const char break_violation[] = "2 TACHOGRAPH INFO: Violation of short rest stop!!!";
const char violation_sound[] = "sound plugins/tac2.wav";

class MinuteStepTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        record_game_output();
        state.paused = false;
        set_local_clock(ticking_clock);
    }
    void TearDown() override
    {
        set_sound_player(nullptr);
        set_local_clock(nullptr);
        reset_state_to_loaded();
    }

    static void driving() { set_controls(true, false, 80.0f); }
    static void resting() { set_controls(false, true, 0.0f); }
    static void set_controls(bool engine, bool brake, float speed)
    {
        state.engine_enabled = engine;
        state.parking_brake = brake;
        state.truck_speed = speed;
    }
    static void frame_at(int32_t minute)
    {
        state.game_time = minute;
        minute_step();
    }
    int backup_count() const
    {
        const std::filesystem::path folder = scratch_.path() / "plugins" / "hourwatch_backup";
        if (!std::filesystem::exists(folder)) {
            return 0;
        }
        int count = 0;
        for ([[maybe_unused]] const auto& file : std::filesystem::directory_iterator(folder)) {
            ++count;
        }
        return count;
    }

    ScratchDirectory scratch_;
};

TEST_F(MinuteStepTest, PausedDoesNothing)
{
    state.paused = true;
    driving();
    frame_at(100);
    EXPECT_EQ(state.journal[0], (JournalEntry{0, 0}));
    EXPECT_EQ(state.last_processed_minute, 0);
    EXPECT_TRUE(game_output.empty());
}

TEST_F(MinuteStepTest, OneChangePerMinuteAndOneEvaluationPerMinute)
{
    driving();
    frame_at(100);  // from an empty journal: Drive recorded and the minute evaluated
    EXPECT_EQ(state.journal[0], (JournalEntry{100, activity_drive}));
    EXPECT_EQ(state.last_processed_minute, 100);
    EXPECT_EQ(game_output.size(), 5u);  // a minute of the regular rate

    game_output.clear();
    resting();
    frame_at(100);  // a second change in the same minute is not recorded
    frame_at(100);
    EXPECT_EQ(state.journal[0], (JournalEntry{100, activity_drive}));
    EXPECT_TRUE(game_output.empty());

    frame_at(101);  // the next minute decides afresh
    EXPECT_EQ(state.journal[0], (JournalEntry{101, activity_rest}));
    EXPECT_EQ(state.journal[1], (JournalEntry{100, activity_drive}));
    EXPECT_EQ(game_output.size(), 5u);  // resting: the rest lines in every minute

    game_output.clear();
    frame_at(101);  // the frames after the evaluation cost nothing more
    EXPECT_TRUE(game_output.empty());
}

TEST_F(MinuteStepTest, ChangeFoundAfterTheMinuteWasEvaluatedCountsFromTheNextMinute)
{
    resting();
    frame_at(100);  // empty journal, resting: nothing recorded, yet the minute is evaluated
    EXPECT_EQ(state.journal[0], (JournalEntry{0, 0}));
    EXPECT_EQ(state.last_processed_minute, 100);
    EXPECT_EQ(game_output.size(), 5u);

    game_output.clear();
    driving();
    frame_at(100);  // recorded with this minute, evaluated with the next
    EXPECT_EQ(state.journal[0], (JournalEntry{100, activity_drive}));
    EXPECT_TRUE(game_output.empty());
}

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

// Installs journal with the default settings of a game of rule set game, running, its last minute
// about to be evaluated.
int32_t install_for_step(const JournalBuilder& journal, RuleSet game = RuleSet::eu)
{
    const int32_t t = install_journal(journal);
    const Journal built = state.journal;
    state.game_rules = game;
    load_settings_from(ini::Document{});  // which empties the journal
    state.journal = built;
    state.game_log = record_game_log;
    state.paused = false;
    state.last_processed_minute = minutes_between(t, 1);
    return t;
}

TEST_F(MinuteStepTest, Violations)
{
    // A weekly rest, six working days, then further driving: weekly, daily and break all spent.
    JournalBuilder worn_out = JournalBuilder(60).rest(3000).working_days(6).drive(700);
    // The same days with only 10 minutes of today's driving: the weekly rest alone is overdue.
    JournalBuilder week_overdue = JournalBuilder(60).rest(3000).working_days(6).drive(10);
    // A morning's driving without a break: the break alone is overdue.
    JournalBuilder no_break = JournalBuilder(60).rest(3000).drive(280);

    const struct {
        const char* what;
        JournalBuilder& journal;
        bool drive;
        std::vector<std::string> lines;  // the game_output up to the first status line
        std::size_t event_count;
    } cases[] = {
        {"weekly and daily", worn_out, true, {weekly_violation, violation_sound, daily_violation, violation_sound}, 4},
        {"weekly only: the status lines follow as errors",
         week_overdue,
         true,
         {weekly_violation, violation_sound, "2  ", violation_sound},
         8},
        {"break", no_break, true, {break_violation, violation_sound}, 2},
        {"break while resting: no message", no_break, false, {"0  "}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t t = install_for_step(c.journal);
        if (c.drive) {
            driving();
        } else {
            resting();
        }
        game_output.clear();
        frame_at(t);
        ASSERT_GE(game_output.size(), c.lines.size());
        const std::vector<std::string> first(game_output.begin(),
                                             game_output.begin() + static_cast<long>(c.lines.size()));
        EXPECT_EQ(first, c.lines);
        EXPECT_EQ(game_output.size(), c.event_count);
    }
}

TEST_F(MinuteStepTest, UsViolationsEachOfItsOwnInPlaceOfTheStatusLines)
{
    const std::string cycle_70 = "2 TACHOGRAPH INFO: Violation of 70-hour cycle!!!";
    const std::string cycle_60 = "2 TACHOGRAPH INFO: Violation of 60-hour cycle!!!";
    const std::string shift = "2 TACHOGRAPH INFO: Violation of 14-hour shift!!!";
    const std::string driving_limit = "2 TACHOGRAPH INFO: Violation of 11-hour driving limit!!!";
    const std::string break_30 = "2 TACHOGRAPH INFO: Violation of 30-minute break!!!";
    // After a restart: three days of driving without end; 8 hours and a minute; 14 hours and a
    // minute since the first Drive with a stop of 200 minutes between; spent limits, resting.
    const JournalBuilder worn_out = JournalBuilder(60).rest(3000).drive(4300);
    const JournalBuilder no_break = JournalBuilder(60).rest(3000).drive(481);
    const JournalBuilder long_shift = JournalBuilder(60).rest(3000).drive(300).rest(200).drive(341);
    const JournalBuilder resting_after = JournalBuilder(60).rest(3000).drive(700).rest(5);

    const struct {
        const char* what;
        const JournalBuilder& journal;
        int32_t cycle_hours;
        bool drive;
        std::vector<std::string> output;
    } cases[] = {
        {"all four, in order",
         worn_out,
         70,
         true,
         {cycle_70, violation_sound, shift, violation_sound, driving_limit, violation_sound, break_30,
          violation_sound}},
        {"the 60-hour cycle",
         worn_out,
         60,
         true,
         {cycle_60, violation_sound, shift, violation_sound, driving_limit, violation_sound, break_30,
          violation_sound}},
        {"the break alone", no_break, 70, true, {break_30, violation_sound}},
        {"the shift alone", long_shift, 70, true, {shift, violation_sound}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t t = install_for_step(c.journal, RuleSet::us);
        state.settings.rule_choice.us_cycle_hours = c.cycle_hours;
        c.drive ? driving() : resting();
        game_output.clear();
        frame_at(t);
        EXPECT_EQ(game_output, c.output);
    }

    // Resting reports nothing, and the US rest lines follow.
    const int32_t t = install_for_step(resting_after, RuleSet::us);
    resting();
    game_output.clear();
    frame_at(t);
    ASSERT_EQ(game_output.size(), 5u);
    EXPECT_EQ(game_output[0], "0  ");
    EXPECT_EQ(game_output[4].substr(0, 28), "0 TACHOGRAPH: OFF DUTY 00:05");

    // The same minutes under the EU rules, chosen in the file of an American Truck Simulator player:
    // the EU messages.
    install_for_step(no_break, RuleSet::us);
    state.settings.rule_choice.rules = RuleSet::eu;
    driving();
    game_output.clear();
    frame_at(no_break.now());
    EXPECT_EQ(game_output, (std::vector<std::string>{break_violation, violation_sound}));
}

}  // namespace
