// The status stage: the choice between messages, warnings and errors, and what one minute writes to
// the game's log. The templates it fills are tested in status_template_test.cpp.
#include <climits>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_output_recorder.h"
#include "ini_document.h"
#include "plugin_state.h"
#include "printers.h"
#include "rules/minute_evaluation.h"
#include "settings_file.h"
#include "status_stage.h"

using namespace hourwatch;

namespace {

// Loading an empty INI document fills the shared global state with the default settings, and a
// copy is returned. Every call therefore also resets state.settings.
Settings default_settings()
{
    load_settings_from(ini::Document{});
    return state.settings;
}

// One row for choose_status_output: the activity type, the minute, the three EU limits left, and
// the output expected.
struct OutputCase {
    const char* what;
    int32_t type;
    int32_t game_time;
    int32_t break_left;
    int32_t daily_left;
    int32_t weekly_left;
    StatusOutput output;
};

// Builds a minimal evaluation per row. The activity start is fixed at 100, and every field not set
// here stays zero, so the choice can rest only on the minute, the activity type and the three
// limits.
void expect_outputs(const Settings& settings, std::initializer_list<OutputCase> cases)
{
    for (const OutputCase& c : cases) {
        MinuteEvaluation v{};
        v.minute = c.game_time;
        v.current_activity = {100, c.type};
        v.break_time_left = c.break_left;
        v.daily_rest_time_left = c.daily_left;
        v.weekly_rest_time_left = c.weekly_left;
        EXPECT_EQ(choose_status_output(v, settings), c.output) << c.what;
    }
}

// far is 5000 minutes, beyond every warning threshold used in these rows.
constexpr int32_t rest = activity_rest;
constexpr int32_t drive = activity_drive;
constexpr int32_t far = 5000;
// Wednesday 12:00 of week 3; the week ends 6480 minutes later.
constexpr int32_t wednesday = 3 * 10080 + 2 * 1440 + 720;

// The defaults give a regular line at minutes that are multiples of 10. Under 60 minutes left
// gives a first-stage warning at multiples of 5, and under 30 left gives a second-stage warning
// every minute. Resting always gives the rest message. An unknown activity code counts as driving,
// and a negative minute is a multiple of 5 like any other.
TEST(StatusOutputTest, DefaultRatesAndStages)
{
    // The week ends at wednesday + 6480. With 20 weekly minutes left at wednesday + 6460 the rest
    // falls due exactly at the week's end and only the regular line appears. At wednesday + 6459
    // it falls due a minute before the end, and the second stage is given.
    expect_outputs(
        default_settings(),
        {
            {"resting, limits passed", rest, wednesday + 1, 0, 0, 0, StatusOutput::rest_message},
            {"driving, nothing near, regular minute", drive, wednesday, far, far, far, StatusOutput::regular},
            {"driving, nothing near, other minute", drive, wednesday + 5, far, far, far, StatusOutput::silent},
            {"break 45 left, minute of 5", drive, wednesday + 5, 45, far, far, StatusOutput::first_stage},
            {"break 45 left, minute of 10", drive, wednesday + 10, 45, far, far, StatusOutput::first_stage},
            {"break 45 left, other minute", drive, wednesday + 7, 45, far, far, StatusOutput::silent},
            {"break 59 left", drive, wednesday + 5, 59, far, far, StatusOutput::first_stage},
            {"break 60 left", drive, wednesday + 5, 60, far, far, StatusOutput::silent},
            {"break 60 left, minute of 10", drive, wednesday + 10, 60, far, far, StatusOutput::regular},
            {"break 29 left", drive, wednesday + 7, 29, far, far, StatusOutput::second_stage},
            {"break 30 left, minute of 5", drive, wednesday + 5, 30, far, far, StatusOutput::first_stage},
            {"break 30 left, other minute", drive, wednesday + 7, 30, far, far, StatusOutput::silent},
            {"daily 29 left", drive, wednesday + 3, far, 29, far, StatusOutput::second_stage},
            {"daily 0 left", drive, wednesday + 3, far, 0, far, StatusOutput::second_stage},
            {"a hand-edited code drives", 7, wednesday + 3, 29, far, far, StatusOutput::second_stage},
            {"weekly 20 left, due this week", drive, wednesday + 1, far, far, 20, StatusOutput::second_stage},
            {"weekly 20 left, due at the week's end", drive, wednesday + 6460, far, far, 20, StatusOutput::regular},
            {"weekly 20 left, due next week", drive, wednesday + 6470, far, far, 20, StatusOutput::regular},
            {"weekly 20 left, due a minute before", drive, wednesday + 6459, far, far, 20, StatusOutput::second_stage},
            {"weekly 0 left, minute of 5", drive, wednesday + 5, far, far, 0, StatusOutput::second_stage},
            {"before minute 0", drive, -10, 45, far, far, StatusOutput::first_stage},
            {"last minute", drive, INT_MAX, far, far, 20, StatusOutput::second_stage},
        });
}

// A rate of zero or below turns its output off. The stage below then takes over where its own
// threshold and rate allow, and the rest message does not depend on any rate.
TEST(StatusOutputTest, RatesOfZeroOrBelowSwitchTheirRowOff)
{
    Settings settings = default_settings();
    // All three rates are off here, so a driving minute is silent even with 29 break minutes left.
    settings.warning_rate2 = 0;
    settings.warning_rate1 = -5;
    settings.warning_rate = INT_MIN;
    expect_outputs(settings, {
                                 {"second stage off", drive, wednesday + 10, 29, far, far, StatusOutput::silent},
                                 {"regular off", drive, wednesday, far, far, far, StatusOutput::silent},
                                 {"resting still logs", rest, wednesday, far, far, far, StatusOutput::rest_message},
                             });

    // Minute 99 is a multiple of 3, and 29 < 100, so the first stage shows in place of the
    // disabled second stage. Minute 97 is a multiple of neither 3 nor 7. Minute 98 = 7 × 14, and
    // 100 left is not under warning_time1, so the regular row applies. INT_MIN leaves a remainder
    // of 2 for both 3 and 7.
    settings = default_settings();
    settings.warning_rate2 = 0;
    settings.warning_rate1 = 3;
    settings.warning_time1 = 100;
    settings.warning_rate = 7;
    expect_outputs(
        settings,
        {
            {"second stage off: first stage instead", drive, 99, 29, far, far, StatusOutput::first_stage},
            {"first stage at its own rate", drive, 97, 99, far, far, StatusOutput::silent},
            {"regular rate", drive, 98, 100, far, far, StatusOutput::regular},
            {"minute INT_MIN, a multiple of neither rate", drive, INT_MIN, 20, far, far, StatusOutput::silent},
        });
}

// Under the US rules the smallest of the drive, shift, break and cycle clocks is compared with the
// same thresholds as the EU limits, and a clock already below zero gives the second stage.
TEST(StatusOutputTest, UsRulesWarnOfTheNearestOfTheFourClocks)
{
    const Settings settings = default_settings();
    const struct {
        const char* what;
        int32_t type;
        int32_t game_time;
        // The row names show that the first four values are the drive, shift, break and cycle
        // clocks; the other three stay 0 in every row.
        UsFigures us;
        StatusOutput output;
    } cases[] = {
        {"nothing near", drive, wednesday, {far, far, far, far, 0, 0, 0}, StatusOutput::regular},
        {"driving 29 left", drive, wednesday + 7, {29, far, far, far, 0, 0, 0}, StatusOutput::second_stage},
        {"shift 29 left", drive, wednesday + 7, {far, 29, far, far, 0, 0, 0}, StatusOutput::second_stage},
        {"break 45 left", drive, wednesday + 5, {far, far, 45, far, 0, 0, 0}, StatusOutput::first_stage},
        {"cycle 59 left", drive, wednesday + 5, {far, far, far, 59, 0, 0, 0}, StatusOutput::first_stage},
        {"cycle 60 left", drive, wednesday + 5, {far, far, far, 60, 0, 0, 0}, StatusOutput::silent},
        {"past a limit", drive, wednesday + 3, {far, -20, far, far, 0, 0, 0}, StatusOutput::second_stage},
        {"resting", rest, wednesday + 3, {0, 0, 0, 0, 0, 0, 0}, StatusOutput::rest_message},
    };
    for (const auto& c : cases) {
        MinuteEvaluation v{};
        // The EU limits of v{} stay 0, which under the EU rules would give the second stage in
        // every driving row.
        v.rules = RuleSet::us;
        v.minute = c.game_time;
        v.current_activity = {100, c.type};
        v.us = c.us;
        // The EU limits, all passed, count for nothing under the US rules.
        EXPECT_EQ(choose_status_output(v, settings), c.output) << c.what;
    }
}

// Each test starts from reloaded global state with the default settings. Game output is recorded
// into game_output, and one drive starts at minute 1800.
class StatusStageTest : public testing::Test {
protected:
    void SetUp() override
    {
        reset_state_to_loaded();
        load_settings_from(ini::Document{});
        // The lines and sounds the stage writes are checked through game_output.
        record_game_output();
        // Slot 0 holds the newest journal entry; a later test moves the drive to slot 1 before
        // adding a rest in slot 0.
        state.journal[0] = {1800, activity_drive};
    }
    void TearDown() override
    {
        // The sound player and the global state are shared across tests, so both are reset here.
        set_sound_player(nullptr);
        reset_state_to_loaded();
    }

    // The evaluation of minute t of the journal, with the three limits of the case.
    static MinuteEvaluation evaluation_at(int32_t t, int32_t break_left, int32_t daily_left, int32_t weekly_left)
    {
        // The real evaluation of the journal, with its three EU limits replaced by the test's
        // values.
        MinuteEvaluation e = evaluate_minute(state.journal, t);
        e.break_time_left = break_left;
        e.daily_rest_time_left = daily_left;
        e.weekly_rest_time_left = weekly_left;
        // The derived figures are recomputed after the override, so the templates see figures that
        // match the new limits rather than the journal's own.
        derive_figures(e);
        return e;
    }
};

// Minute 2000 is a multiple of 10 and nothing is near, so each of the four default slots writes
// its line with the stage digit 0, followed by the status line.
TEST_F(StatusStageTest, DefaultSlotsGiveFourSpacesBeforeTheStatusLine)
{
    status_stage(evaluation_at(2000, 150, 400, 2000), state.settings, status_templates_of(state));
    ASSERT_EQ(game_output.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(game_output[static_cast<std::size_t>(i)], "0  ");
    }
    EXPECT_EQ(game_output[4].substr(0, 20), "0 TACHOGRAPH: (o):(0");
}

// Minute 2005 with 45 break minutes left is a first-stage minute. Each line is prefixed with stage
// digit 1, and tac1.wav is written right after slot 0's place. An empty template writes no line,
// which is why only five lines appear.
TEST_F(StatusStageTest, WarningSoundFollowsSlotZeroEvenWhenItIsEmpty)
{
    std::strcpy(state.drive_templates[0], "first #PAUSE_STOP#");
    std::strcpy(state.drive_templates[2], "");
    status_stage(evaluation_at(2005, 45, 400, 2000), state.settings, status_templates_of(state));
    EXPECT_EQ(game_output,
              (std::vector<std::string>{"1 first 00:45", "sound plugins/tac1.wav", "1  ", "1  ", game_output.back()}));
    EXPECT_EQ(game_output.back().substr(0, 14), "1 TACHOGRAPH: ");

    game_output.clear();
    std::strcpy(state.drive_templates[0], "");
    // With 29 left at 2006 the second stage plays tac2.wav. The sound is still written with slot 0
    // empty, giving four lines: the sound, two slot lines and the status line.
    status_stage(evaluation_at(2006, 29, 400, 2000), state.settings, status_templates_of(state));
    ASSERT_EQ(game_output.size(), 4u);
    EXPECT_EQ(game_output[0], "sound plugins/tac2.wav");
    EXPECT_EQ(game_output[1], "2  ");
}

TEST_F(StatusStageTest, QuietMinutesAndRestingMinutes)
{
    // Minute 2001 is not a multiple of 10 and 150 break minutes are far from any threshold, so
    // nothing at all is written.
    status_stage(evaluation_at(2001, 150, 400, 2000), state.settings, status_templates_of(state));
    EXPECT_TRUE(game_output.empty());

    // A rest started at 1990 has lasted 2001 − 1990 = 11 minutes by minute 2001, which the rest
    // template shows as 00:11.
    state.journal[0] = {1990, activity_rest};
    std::strcpy(state.rest_templates[1], "#CURRENT_REST_TIME# rest");
    status_stage(evaluation_at(2001, 0, 0, 0), state.settings, status_templates_of(state));  // resting never warns
    ASSERT_EQ(game_output.size(), 5u);
    EXPECT_EQ(game_output[1], "0 00:11 rest");
}

// Under the US rules the US drive and rest templates replace the EU ones. The EU text placed in
// slot 0 never appears.
TEST_F(StatusStageTest, UsRulesFillTheirOwnTemplates)
{
    state.game_rules = RuleSet::us;  // American Truck Simulator: its templates are loaded too
    // The settings are reloaded after the rule set is changed, so that the US templates are loaded
    // as well.
    load_settings_from(ini::Document{});
    state.journal[0] = {1800, activity_drive};
    std::strcpy(state.drive_templates[0], "eu");
    std::strcpy(state.us_drive_templates[0], "us #US_DRIVE_LEFT#");
    std::strcpy(state.us_rest_templates[0], "us off duty #US_RESET_REST_LEFT#");
    status_stage(evaluate_minute(state.journal, 2000, state.settings.rule_choice), state.settings,
                 status_templates_of(state));
    ASSERT_EQ(game_output.size(), 5u);
    EXPECT_EQ(game_output[0], "0 us 07:40");
    EXPECT_EQ(game_output[1], "0  ");
    EXPECT_EQ(game_output[4].substr(0, 20), "0 TACHOGRAPH: DRIVE ");

    game_output.clear();
    // The drive moves to slot 1 and the newer rest takes slot 0, keeping the newest entry first.
    state.journal[1] = state.journal[0];
    state.journal[0] = {1990, activity_rest};
    status_stage(evaluate_minute(state.journal, 2001, state.settings.rule_choice), state.settings,
                 status_templates_of(state));
    ASSERT_EQ(game_output.size(), 5u);
    EXPECT_EQ(game_output[0], "0 us off duty 09:49");
    EXPECT_EQ(game_output[4].substr(0, 23), "0 TACHOGRAPH: OFF DUTY ");
}

// Without a game log no template line is written, but the second-stage sound for 10 break minutes
// left still is.
TEST_F(StatusStageTest, LogIsOptional)
{
    state.game_log = nullptr;
    status_stage(evaluation_at(2005, 10, 400, 2000), state.settings, status_templates_of(state));
    EXPECT_EQ(game_output, std::vector<std::string>{"sound plugins/tac2.wav"});
}

}  // namespace
