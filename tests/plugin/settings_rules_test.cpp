// The rule set a settings file chooses, and the US templates it reads and saves only under the US
// rules.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_state.h"
#include "printers.h"
#include "settings_file.h"
#include "settings_file_fixture.h"

using namespace hourwatch;

namespace {

using namespace settings_file_test;

TEST_F(SettingsFileTest, RuleSetComesFromTheGameUnlessTheFileNamesOne)
{
    const struct {
        RuleSet game;
        const char* lines;
        RuleSet rules;
        int32_t cycle;
    } cases[] = {
        {RuleSet::eu, "", RuleSet::eu, 70},
        {RuleSet::us, "", RuleSet::us, 70},
        {RuleSet::eu, "rules=us\r\n", RuleSet::us, 70},
        {RuleSet::us, "rules=eu\r\n", RuleSet::eu, 70},
        {RuleSet::eu, "RULES = US \r\n", RuleSet::us, 70},
        {RuleSet::us, "rules=ca\r\n", RuleSet::us, 70},  // no rule set of ours: the game's
        {RuleSet::eu, "rules=\r\n", RuleSet::eu, 70},
        {RuleSet::us, "us_cycle=60\r\n", RuleSet::us, 60},
        {RuleSet::eu, "us_cycle=60\r\n", RuleSet::eu, 60},  // read under either set
        {RuleSet::us, "us_cycle=70\r\n", RuleSet::us, 70},
        {RuleSet::us, "us_cycle=80\r\n", RuleSet::us, 70},
        {RuleSet::us, "us_cycle=60 hours\r\n", RuleSet::us, 60},  // an integer as the profile functions read it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        reset_state_to_loaded();
        state.game_rules = c.game;
        load_text(std::string("[settings]\r\n") + c.lines);
        EXPECT_EQ(state.settings.rule_choice.rules, c.rules);
        EXPECT_EQ(state.settings.rule_choice.us_cycle_hours, c.cycle);
    }
}

TEST_F(SettingsFileTest, UsTemplatesAreReadAndSavedOnlyUnderTheUsRules)
{
    const std::string us_defaults =
        "us_drive_mask0=_\r\nus_rest_mask0=_\r\n"
        "us_drive_mask1=_\r\nus_rest_mask1=_\r\n"
        "us_drive_mask2=_\r\nus_rest_mask2=_\r\n"
        "us_drive_mask3=_\r\nus_rest_mask3=_\r\n"
        "us_drive_mask4=TACHOGRAPH: DRIVE #US_DRIVE_LEFT# | SHIFT #US_SHIFT_LEFT# | BREAK #US_BREAK_LEFT# | "
        "CYCLE #US_CYCLE_LEFT#; tm:(#CURRENT_TIME#); st:(#NEXT_STOP_TIME#)\r\n"
        "us_rest_mask4=TACHOGRAPH: OFF DUTY #CURRENT_REST_TIME#; tm:(#CURRENT_TIME#); DRIVE #US_DRIVE_LEFT# | "
        "SHIFT #US_SHIFT_LEFT# | BREAK #US_BREAK_LEFT# | CYCLE #US_CYCLE_LEFT#; rest left: 30M #US_BREAK_REST_LEFT# "
        "| 10H #US_RESET_REST_LEFT# | 34H #US_RESTART_REST_LEFT#\r\n";

    // American Truck Simulator with no file: the US defaults, saved after the EU templates, and the
    // rule set named after the warning values (the 70-hour cycle is not).
    state.game_rules = RuleSet::us;
    load_settings();
    EXPECT_STREQ(state.us_drive_templates[0], " ");
    EXPECT_STREQ(state.us_rest_templates[3], " ");
    save_settings(false);
    std::string us_file = default_settings_section() + us_defaults;
    us_file.insert(us_file.find("drive_mask0="), "rules=us\r\n");
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), us_file);

    // A template of the player's own reads back and is saved as written.
    reset_state_to_loaded();
    state.game_rules = RuleSet::us;
    write_file("plugins/hourwatch.ini", "[settings]\r\nus_cycle=60\r\nus_drive_mask1=CYCLE #US_CYCLE_LEFT#\r\n");
    load_settings();
    EXPECT_STREQ(state.us_drive_templates[1], "CYCLE #US_CYCLE_LEFT#");
    save_settings(false);
    const std::string saved = directory.read("plugins/hourwatch.ini");
    EXPECT_TRUE(saved.starts_with("[settings]\r\nus_cycle=60\r\nus_drive_mask1=CYCLE #US_CYCLE_LEFT#\r\n")) << saved;
    EXPECT_NE(saved.find("warning_rate2=1\r\nrules=us\r\ndrive_mask0="), std::string::npos) << saved;

    // The 60-hour cycle chosen by rules=us in Euro Truck Simulator 2 is written back where it stood,
    // and a file that names the rules in capitals names them as the plugin writes them.
    reset_state_to_loaded();
    write_file("plugins/hourwatch.ini", "[settings]\r\nRULES=US\r\nus_cycle=60\r\n");
    load_settings();
    save_settings(false);
    EXPECT_TRUE(directory.read("plugins/hourwatch.ini").starts_with("[settings]\r\nRULES=us\r\nus_cycle=60\r\n"));

    // Euro Truck Simulator 2, or rules=eu: the US templates are neither read nor written, and a file
    // of the EU rules saves as it always has.
    for (const char* text : {"", "[settings]\r\nus_drive_mask0=x\r\n", "[settings]\r\nrules=eu\r\n"}) {
        SCOPED_TRACE(text);
        reset_state_to_loaded();
        state.game_rules = std::string(text).find("rules=eu") != std::string::npos ? RuleSet::us : RuleSet::eu;
        write_file("plugins/hourwatch.ini", text);
        load_settings();
        EXPECT_STREQ(state.us_drive_templates[0], "");
        save_settings(false);
        const std::string header = text[0] == '\0' ? "[settings]\r\n" : text;
        EXPECT_EQ(directory.read("plugins/hourwatch.ini"),
                  header + default_settings_section().substr(std::string("[settings]\r\n").size()));
    }
}

}  // namespace
