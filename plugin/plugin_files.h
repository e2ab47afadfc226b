// The plugin's files, relative to the game's working directory: its settings, backups, log and
// sounds, each named once.
#pragma once

namespace hourwatch {

inline constexpr char settings_file_path[] = "plugins/hourwatch.ini";
inline constexpr char backup_folder_path[] = "plugins/hourwatch_backup";
inline constexpr char backup_name_prefix[] = "hourwatch_";  // a backup is backup_folder_path/hourwatch_PROFILE_DATE.bak
inline constexpr char plugin_log_path[] = "plugins/hourwatch.log";
inline constexpr char status_file_path[] = "plugins/hourwatch_status.json";  // rewritten every game minute
inline constexpr char warning_sound_path[] = "plugins/tac1.wav";             // a limit comes near (first stage)
inline constexpr char alarm_sound_path[] = "plugins/tac2.wav";  // a violation, or a limit very near (second stage)

}  // namespace hourwatch
