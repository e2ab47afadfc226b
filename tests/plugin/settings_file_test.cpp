// The settings file: what a load takes from it and what a save writes back, for the settings, the
// templates and the journal, into files the plugin wrote and files a person has edited.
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

// Copies the first count slots of the loaded journal into a vector so that a whole expected list
// can be compared in one step; count must not exceed the journal's size.
std::vector<JournalEntry> journal_prefix(int count)
{
    return {state.journal.begin(), state.journal.begin() + count};
}

// True when every slot from first to the end of the journal holds start 0 and type 0, the empty
// slot; a first at or past journal_size gives true.
bool journal_empty_from(int first)
{
    for (int i = first; i < journal_size; ++i) {
        if (state.journal[i].start_time != 0 || state.journal[i].type != 0) return false;
    }
    return true;
}

TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsAndASaveWritesThemOut)
{
    // No file is written here, so the load finds none and fills every setting, template and
    // journal slot with its default.
    load_settings();
    EXPECT_STREQ(state.settings.profile_name, "noname");
    EXPECT_TRUE(state.settings.make_backup_on_startup);
    EXPECT_EQ(state.settings.warning_time1, 60);
    EXPECT_EQ(state.settings.warning_time2, 30);
    EXPECT_EQ(state.settings.warning_rate, 10);
    EXPECT_EQ(state.settings.warning_rate1, 5);
    EXPECT_EQ(state.settings.warning_rate2, 1);
    for (int n = 0; n < 4; ++n) {
        // Templates 0 to 3 default to a single blank in memory; the save writes that blank as "_",
        // as the default section shows.
        EXPECT_STREQ(state.drive_templates[n], " ");
        EXPECT_STREQ(state.rest_templates[n], " ");
    }
    EXPECT_STREQ(state.drive_templates[4], default_drive_template);
    EXPECT_STREQ(state.rest_templates[4], default_rest_template);
    EXPECT_TRUE(journal_empty_from(0));

    // The false asks for no backup, so only the main file is written.
    save_settings(false);
    // The journal is all empty slots, so the save writes the settings section alone and no info
    // sections.
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), default_settings_section());
    // The save writes a temporary file first and leaves none behind once it has replaced the main
    // file.
    EXPECT_FALSE(directory.exists("plugins/hourwatch.ini.tmp"));
}

TEST_F(SettingsFileTest, SettingsAndTemplatesReadAndWriteBack)
{
    struct Case {
        const char* key;
        const char* value_in_file;
        const char* loaded;  // as held in memory (integers as decimal text)
        const char* saved;   // the line the save leaves
    };
    // Integers keep only the low 32 bits: 99999999999 minus 23 times 4294967296 gives 1215752191.
    // Text that is no number reads as 0, any nonzero backup value as 1, and a lone "_" as the
    // blank that "_x" does not become.
    const Case cases[] = {
        {"make_backup_on_startup", "7", "1", "make_backup_on_startup=1"},
        {"make_backup_on_startup", "0", "0", "make_backup_on_startup=0"},
        {"make_backup_on_startup", "", "1", "make_backup_on_startup=1"},  // empty reads as the default
        {"warning_time1", "-15", "-15", "warning_time1=-15"},
        {"warning_time1", "99999999999", "1215752191", "warning_time1=1215752191"},
        {"warning_rate", "abc", "0", "warning_rate=0"},
        {"drive_mask0", "_", " ", "drive_mask0=_"},
        {"drive_mask0", "_x", "_x", "drive_mask0=_x"},
        {"rest_mask2", "a_b", "a_b", "rest_mask2=a_b"},
        {"rest_mask4", "", "", "rest_mask4="},
        // A quoted value keeps its blanks, and the save leaves the line as the user wrote it.
        {"drive_mask1", "\"  x  \"", "  x  ", "drive_mask1=\"  x  \""},
        {"profile_name", "Anna K.", "Anna K.", "profile_name=Anna K."},
        {"profile_name", "", "", "profile_name="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value_in_file);
        // Each case starts from the loaded defaults, so a value read in one case cannot carry into
        // the next.
        reset_state_to_loaded();
        const std::string line = std::string(c.key) + "=" + c.value_in_file;
        // The file holds this one key line only, so every other key keeps its default and the
        // loaded value comes from this line alone.
        write_file("plugins/hourwatch.ini", "[settings]\r\n" + line + "\r\n");
        load_settings();

        const Settings& s = state.settings;
        const std::string key = c.key;
        std::string loaded;
        // Exactly one of these branches matches the case's key and turns the field it names into
        // text in the form of the table's loaded column.
        if (key == "make_backup_on_startup") loaded = s.make_backup_on_startup ? "1" : "0";
        if (key == "warning_time1") loaded = std::to_string(s.warning_time1);
        if (key == "warning_rate") loaded = std::to_string(s.warning_rate);
        if (key == "drive_mask0") loaded = state.drive_templates[0];
        if (key == "drive_mask1") loaded = state.drive_templates[1];
        if (key == "rest_mask2") loaded = state.rest_templates[2];
        if (key == "rest_mask4") loaded = state.rest_templates[4];
        if (key == "profile_name") loaded = s.profile_name;
        EXPECT_EQ(loaded, c.loaded);

        save_settings(false);
        const std::string saved = directory.read("plugins/hourwatch.ini");
        // Only the start is checked: the save keeps the file's own line first and adds the keys
        // that were missing after it.
        EXPECT_TRUE(saved.starts_with("[settings]\r\n" + std::string(c.saved) + "\r\n")) << saved;
    }
}

TEST_F(SettingsFileTest, LongTextsAreCutTo1023Bytes)
{
    const std::string long_value(3000, 'x');
    // The lines end in a bare line feed, which the load reads as well as CR LF; both values are
    // 3000 bytes, well past the limit.
    load_text("[settings]\nprofile_name=" + long_value + "\ndrive_mask3=" + long_value + "\n");
    EXPECT_EQ(std::strlen(state.settings.profile_name), 1023u);
    EXPECT_EQ(std::string(state.drive_templates[3]), long_value.substr(0, 1023));
}

TEST_F(SettingsFileTest, JournalLoadDropsTheOlderOfTwoEntriesWithTheSameActivity)
{
    struct Case {
        const char* what;
        std::string sections;
        std::vector<JournalEntry> expected;  // then empty
    };
    // Builds one journal section with line-feed ends; i is its section number and decides its slot
    // unless an earlier entry was dropped.
    auto section = [](int i, int32_t start, int32_t type) {
        return "[info" + std::to_string(i) + "]\nstart_time=" + std::to_string(start) +
               "\ntype=" + std::to_string(type) + "\n";
    };
    // R is type 0 and D type 1, so an empty slot counts as a rest: a rest right after a missing
    // section shares its activity and is dropped. Entries with starts of 0 or below are kept
    // whatever precedes them.
    const Case cases[] = {
        {"two drives in a row",
         section(0, 900, R) + section(1, 800, D) + section(2, 700, D) + section(3, 600, R),
         {{900, R}, {800, D}, {600, R}}},
        {"a missing section reads as an empty slot, and a rest after it is dropped",
         section(0, 900, R) + section(1, 800, D) + section(3, 600, R) + section(4, 500, D),
         {{900, R}, {800, D}, {0, 0}, {500, D}}},
        {"a drive after the missing section stays",
         section(0, 900, R) + section(1, 800, D) + section(3, 600, D) + section(4, 500, R),
         {{900, R}, {800, D}, {0, 0}, {600, D}, {500, R}}},
        {"starts of 0 or below are never dropped",
         section(0, 900, R) + section(1, -5, R) + section(2, 0, R) + section(3, 100, D),
         {{900, R}, {-5, R}, {0, R}, {100, D}}},
        {"the newest of a run of three keeps its own start",
         section(0, 900, D) + section(1, 800, D) + section(2, 700, D) + section(3, 600, R),
         {{900, D}, {600, R}}},
        {"types other than 0 and 1 are taken as they are",
         section(0, 900, 7) + section(1, 800, 7) + section(2, 700, -1),
         {{900, 7}, {700, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state_to_loaded();
        load_text(c.sections);
        // Dropped entries leave no gap: later sections move up a slot, so the expected entries are
        // followed only by empty slots.
        EXPECT_EQ(journal_prefix(static_cast<int>(c.expected.size())), c.expected);
        EXPECT_TRUE(journal_empty_from(static_cast<int>(c.expected.size())));
    }
}

TEST_F(SettingsFileTest, EveryDroppedEntryReadsOneSectionMore)
{
    // 500 alternating entries with a repeat of entries 9 and 19 inserted after them: 502 sections,
    // of which the two repeats are dropped, so that the last two sections still reach the journal.
    std::vector<JournalEntry> entries;
    std::string text;
    int section = 0;
    for (int k = 0; k < journal_size; ++k) {
        // Starts fall by 10 from 100000 and types alternate, so no two neighbours share an
        // activity and none of these entries is dropped.
        const JournalEntry entry = {100000 - 10 * k, k % 2};
        entries.push_back(entry);
        // The second copy of entries 9 and 19 has the same type and a start 5 lower, so the load
        // drops it as the older of the pair.
        const int copies = (k == 9 || k == 19) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            text += "[info" + std::to_string(section++) + "]\nstart_time=" + std::to_string(entry.start_time - 5 * c) +
                    "\ntype=" + std::to_string(entry.type) + "\n";
        }
    }
    load_text(text);
    // Sections 500 and 501 hold entries 498 and 499, so a full match proves the load reads past
    // section journal_size - 1 to make up for the two drops.
    EXPECT_EQ(journal_prefix(journal_size), entries);
}

TEST_F(SettingsFileTest, FullJournalSavesAndLoadsBackUnchanged)
{
    load_settings();
    // Even slots drive and odd slots rest, so no neighbours share an activity and the load drops
    // none of them.
    for (int i = 0; i < journal_size; ++i) state.journal[i] = {2000000 - 7 * i, i % 2 == 0 ? D : R};
    state.journal[499] = {INT_MIN, R};  // any start but 0 is kept
    const Journal saved = state.journal;

    save_settings(false);
    const std::string file = directory.read("plugins/hourwatch.ini");
    // Section 0 follows the settings section directly, and a drive, D, is written as type=1.
    EXPECT_NE(file.find("\r\n[info0]\r\nstart_time=2000000\r\ntype=1\r\n[info1]\r\n"), std::string::npos);
    // INT_MIN is written in full as -2147483648 and, on the reload below, reads back unchanged.
    EXPECT_NE(file.find("[info499]\r\nstart_time=-2147483648\r\ntype=0\r\n"), std::string::npos);

    reset_state_to_loaded();
    load_settings();
    // The whole journal, all slots, must equal what was saved.
    EXPECT_TRUE(saved == state.journal);

    // A save of what was loaded changes nothing.
    save_settings(false);
    // The saved file is byte for byte the file already written, so the save rewrites no line whose
    // value is the same.
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), file);
}

TEST_F(SettingsFileTest, EmptySlotsLoseTheirSections)
{
    std::string text = "[settings]\r\nprofile_name=x\r\n";
    // Four sections with starts 900, 800, 700, 600 and types 1, 0, 1, 0, so none is dropped on the
    // load.
    for (int i = 0; i < 4; ++i) {
        text += "[info" + std::to_string(i) + "]\r\nstart_time=" + std::to_string(900 - 100 * i) +
                "\r\ntype=" + std::to_string((i + 1) % 2) + "\r\n";
    }
    write_file("plugins/hourwatch.ini", text);
    load_settings();
    // Emptying slots 2 and 3 after the load makes the save remove their sections from the file
    // rather than write zeros.
    state.journal[2] = {0, 0};
    state.journal[3] = {0, 0};
    save_settings(false);
    const std::string file = directory.read("plugins/hourwatch.ini");
    EXPECT_NE(file.find("[info1]\r\nstart_time=800\r\ntype=0\r\n"), std::string::npos);
    EXPECT_EQ(file.find("[info2]"), std::string::npos);
    EXPECT_EQ(file.find("[info3]"), std::string::npos);
}

// A file a person has edited: the save changes the values it must and leaves every other line,
// and the file's own line ends, as they were.
TEST_F(SettingsFileTest, HandEditedLinesSurviveASave)
{
    // Section and key names are matched without regard to case or the blanks around them. Of the
    // two warning_time1 lines the first is the one read, a key the plugin does not know is kept,
    // and the info sections use bare line feeds.
    const std::string before = "; my settings\r\n"
                               "[Settings]\r\n"
                               "  Profile_Name = Anna   \r\n"
                               "warning_time1=45\r\n"
                               "; warn earlier on long days\r\n"
                               "my_own_key=keep me\r\n"
                               "warning_time1=99\r\n"
                               "drive_mask0 = \"  quoted  \"\r\n"
                               "not a key line\r\n"
                               "\r\n"
                               "[info0]\n"
                               "start_time = 5000\n"
                               "type=1 ; driving\n"
                               "[info1]\r\n"
                               "start_time=4000\r\n"
                               "type=0\r\n"
                               "[notes]\r\n"
                               "text=remember the ferry";
    write_file("plugins/hourwatch.ini", before);
    load_settings();
    EXPECT_STREQ(state.settings.profile_name, "Anna");
    EXPECT_EQ(state.settings.warning_time1, 45);
    EXPECT_STREQ(state.drive_templates[0], "  quoted  ");
    // "1 ; driving" reads as 1: the integer is taken from the digits before the rest of the value.
    EXPECT_EQ(state.journal[0], (JournalEntry{5000, 1}));

    state.journal[1] = {4500, R};  // the one value the session changed
    save_settings(false);

    // New keys come after the last key line of the section, before the blank line.
    const std::string after = "; my settings\r\n"
                              "[Settings]\r\n"
                              "  Profile_Name = Anna   \r\n"
                              "warning_time1=45\r\n"
                              "; warn earlier on long days\r\n"
                              "my_own_key=keep me\r\n"
                              "warning_time1=99\r\n"
                              "drive_mask0 = \"  quoted  \"\r\n"
                              "make_backup_on_startup=1\r\n"
                              "warning_time2=30\r\n"
                              "warning_rate=10\r\n"
                              "warning_rate1=5\r\n"
                              "warning_rate2=1\r\n"
                              "rest_mask0=_\r\n"
                              "drive_mask1=_\r\nrest_mask1=_\r\n"
                              "drive_mask2=_\r\nrest_mask2=_\r\n"
                              "drive_mask3=_\r\nrest_mask3=_\r\n"
                              "drive_mask4=" +
                              std::string(default_drive_template) +
                              "\r\n"
                              "rest_mask4=" +
                              default_rest_template +
                              "\r\n"
                              "not a key line\r\n"
                              "\r\n"
                              "[info0]\n"
                              "start_time = 5000\n"
                              "type=1\n"  // the value was "1 ; driving": there are no comments after values
                              "[info1]\r\n"
                              "start_time=4500\r\n"
                              "type=0\r\n"
                              "[notes]\r\n"
                              "text=remember the ferry";
    // Only the keys that were missing are added, drive_mask0 and profile_name are not repeated,
    // both warning_time1 lines stay, [notes] and its final line with no line end are kept, and
    // each changed info line keeps the line end its section used.
    EXPECT_EQ(directory.read("plugins/hourwatch.ini"), after);
}

}  // namespace
