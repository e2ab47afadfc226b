// The per-frame step: the activity decision, recording at most one change per game minute, one
// evaluation per new minute, and the violation messages. The clock's jumps forward and back are in
// minute_step_clock_test.cpp.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_output_recorder.h"
#include "ini_document.h"
#include "minute_step.h"
#include "minute_step_fixture.h"
#include "plugin_journal.h"
#include "plugin_state.h"
#include "settings_file.h"

using namespace hourwatch;

namespace {

using namespace minute_step_test;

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

const char weekly_violation[] = "2 TACHOGRAPH INFO: Violation of weekly rest stop!!!";
const char daily_violation[] = "2 TACHOGRAPH INFO: Violation of daily rest stop!!!";
const char break_violation[] = "2 TACHOGRAPH INFO: Violation of short rest stop!!!";
const char violation_sound[] = "sound plugins/tac2.wav";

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
