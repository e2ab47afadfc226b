// The settings and journal file "plugins/hourwatch.ini" and its dated backups in
// "plugins/hourwatch_backup".
#pragma once

#include "ini_document.h"
#include "platform.h"

namespace hourwatch {

// Buffer of a settings-file path: at most 127 characters.
constexpr int path_size = 128;

// Reads settings, templates and journal from "plugins/hourwatch.ini" (defaults for whatever is
// missing or unreadable), logging each setting.
void load_settings();

// Writes settings, templates and journal into the main file (backup false) or into a new dated copy
// in "plugins/hourwatch_backup" (backup true), all or nothing: a save that fails leaves the previous
// file as it was. Failures are not reported.
void save_settings(bool backup);

// load_settings and the edits of save_settings on a file held in memory.
void load_settings_from(const ini::Document& file);
void save_settings_into(ini::Document& file);

// The path of the backup of profile_name taken at time, fitted into path_size bytes: characters
// that cannot stand in a file name become '_', and a long name is cut.
void make_backup_path(char (&path)[path_size], const char* profile_name, const LocalTime& time);

}  // namespace hourwatch
