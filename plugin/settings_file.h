// The settings and journal file "plugins/hourwatch.ini" and its dated backups in
// "plugins/hourwatch_backup".
#pragma once

#include "ini_document.h"
#include "platform.h"
#include "plugin_state.h"

namespace hourwatch {

// Buffer of a settings-file path: at most 127 characters.
constexpr int path_size = 128;

// The settings file as a value: the settings (with the rule choice), the templates and the journal.
// A load gives one and the plugin assigns it into its state; a save writes one, copied out of the
// state so that another thread can write it while the game plays on.
struct SavedState {
    Settings settings;
    char drive_templates[template_count][text_size];
    char rest_templates[template_count][text_size];
    char us_drive_templates[template_count][text_size];  // read and written only under the US rules, else empty
    char us_rest_templates[template_count][text_size];
    Journal journal;
};

// Copies what a save writes out of the state.
void copy_saved_state(SavedState& saved);

// Reads settings, templates and journal from "plugins/hourwatch.ini" (defaults for whatever is
// missing or unreadable), logging each setting of the EU rules' file. The keys "rules" and
// "us_cycle" choose the rule set (else the game's, state.game_rules), and the US templates are read
// only under the US rules; none of them is logged, so that the log reads the same under both.
void load_settings();

// Writes settings, templates and journal (under the US rules also rules=us, us_cycle=60 when that
// cycle is chosen, and the US templates; under the EU rules nothing of the US rules) into the main
// file (backup false) or into a new dated copy in "plugins/hourwatch_backup" (backup true), all or
// nothing: a save that fails leaves the previous file as it was. Failures are not reported.
void save_settings(bool backup);

// Writes saved into the file at path, as save_settings does. Touches no state: any thread may call
// it, one at a time for one path.
void write_settings_file(const char* path, const SavedState& saved);

// The settings file held in memory as a value, as load_settings reads it: the journal by the
// record's reader (record/driver_record.h), the rules by the file's keys, else game_rules on the
// 70-hour cycle. With logged, the settings go to the plugin log as load_settings logs them; without,
// it touches no state.
void load_settings_value(const ini::Document& file, RuleSet game_rules, bool logged, SavedState& value);

// The same without the journal, which is left as it is: the rules by the file's keys, else otherwise.
void read_settings(const ini::Document& file, RuleChoice otherwise, bool logged, SavedState& value);

// load_settings on a file held in memory: its value, assigned into the state.
void load_settings_from(const ini::Document& file);

// The edits of save_settings on a file held in memory.
void save_settings_into(ini::Document& file);
void save_settings_into(ini::Document& file, const SavedState& saved);

// The path of the backup of profile_name taken at time, fitted into path_size bytes: characters
// that cannot stand in a file name become '_', and a long name is cut.
void make_backup_path(char (&path)[path_size], const char* profile_name, const LocalTime& time);

}  // namespace hourwatch
