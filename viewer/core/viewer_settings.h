// The viewer's own settings, kept for the user in a file of its own and never in the plugin's: the
// game and the viewer each keep theirs. An INI file read and written through ini/, one section per
// part of the viewer: [viewer] the journal opened last, [dashboard] the phone dashboard's choices.
// This is the one reader and writer of the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// $XDG_CONFIG_HOME (or ~/.config) /hourwatch/OrvaneViewer.ini on Linux,
// %APPDATA%\hourwatch\OrvaneViewer.ini on Windows; empty when the system names no such folder.
std::filesystem::path viewer_settings_file();

// One value of the file; nothing when the file, the section or the key is missing.
std::optional<std::string> read_viewer_setting(const std::filesystem::path& file, std::string_view section,
                                               std::string_view key);

// Sets one value and keeps whatever else the file holds; its folder is made when missing. The file
// is replaced whole (written beside it and renamed over). False when it cannot be.
bool write_viewer_setting(const std::filesystem::path& file, std::string_view section, std::string_view key,
                          std::string_view value);

// The journal opened last, when the file names one that is still there.
std::optional<std::filesystem::path> remembered_journal(const std::filesystem::path& file);

// Remembers journal (made absolute) as the one opened last.
bool remember_journal(const std::filesystem::path& file, const std::filesystem::path& journal);

constexpr std::uint16_t dashboard_default_port = 8733;
// The address the dashboard serves on unless the command line names another: every IPv4 interface.
constexpr const char* dashboard_every_interface = "0.0.0.0";

// The phone dashboard's choices: whether it was serving (it serves again when the viewer starts) and
// on which port.
struct DashboardSettings {
    bool serving = false;
    std::uint16_t port = dashboard_default_port;
};

// What the file says; the defaults for what it does not (a port out of range among them), or when
// there is no file.
DashboardSettings load_dashboard_settings(const std::filesystem::path& file);

// Writes the choices, both in one replacement of the file, keeping whatever else it holds.
bool save_dashboard_settings(const std::filesystem::path& file, const DashboardSettings& settings);

}  // namespace orvane
