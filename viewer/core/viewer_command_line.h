// OrvaneViewer's command line:
//
//   OrvaneViewer [--dashboard [--port N] [--bind ADDRESS] [FILE_OR_PLUGINS_FOLDER]]
//
// With --dashboard the viewer serves the phone dashboard at once (on ADDRESS, every IPv4 interface
// by default, and port N, the remembered one by default; 0 lets the system choose) for the journal
// FILE or the plugins folder that holds it, and prints where on standard output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

struct ViewerCommandLine {
    bool dashboard = false;
    std::optional<std::uint16_t> port;
    std::optional<std::string> bind_address;
    std::optional<std::filesystem::path> file_or_plugins_folder;
    std::string error;  // why the arguments were refused; empty when they were not
};

constexpr const char* viewer_usage =
    "usage: OrvaneViewer [--dashboard [--port N] [--bind ADDRESS] [FILE_OR_PLUGINS_FOLDER]]";

// The arguments after the program's name, in UTF-8.
ViewerCommandLine parse_viewer_command_line(const std::vector<std::string>& arguments);

}  // namespace orvane
