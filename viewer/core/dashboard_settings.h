// The dashboard's choices, remembered in the viewer's own settings file for the user: whether it
// was serving (it serves again when the viewer starts) and on which port. Never in the plugin's
// file: the game and the viewer each keep their own.
#pragma once

#include <cstdint>
#include <filesystem>

#include "dashboard_server.h"

namespace orvane {

struct DashboardSettings {
    bool serving = false;
    std::uint16_t port = dashboard_default_port;
};

// The viewer's settings file: $XDG_CONFIG_HOME (or ~/.config) /hourwatch/OrvaneViewer.ini on Linux,
// %APPDATA%\hourwatch\OrvaneViewer.ini on Windows; empty when the system names no such folder.
std::filesystem::path viewer_settings_file();

// What the file says; the defaults for what it does not, or when there is no file.
DashboardSettings load_dashboard_settings(const std::filesystem::path& file);

// Writes the choices into the file, keeping whatever else it holds; its folder is made when
// missing. The file is replaced whole (written beside and renamed over). False when it cannot be.
bool save_dashboard_settings(const std::filesystem::path& file, const DashboardSettings& settings);

}  // namespace orvane
