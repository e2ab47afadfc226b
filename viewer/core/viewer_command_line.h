// OrvaneViewer's command line, the one reader of it for both front-ends:
//
//   OrvaneViewer [--dashboard [--port N] [--bind ADDRESS]] [--] [FILE_OR_PLUGINS_FOLDER]
//
// FILE is opened as File/Open opens a file (a name that is not there yet gives an empty chart that
// follows it); a plugins folder opens the hourwatch.ini in it. Without either, the journal opened
// last, while it is still there. With --dashboard the viewer also serves the phone dashboard at once
// (on ADDRESS, every IPv4 interface by default, and port N, the remembered one by default; 0 lets
// the system choose) for the journal the window opens, and prints where on standard output. After
// "--" alone every argument is a file name.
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
    "usage: OrvaneViewer [--dashboard [--port N] [--bind ADDRESS]] [--] [FILE_OR_PLUGINS_FOLDER]";

// The arguments after the program's name, in UTF-8. Refused whole, with the reason in error, for an
// option it does not know, an option without its value or given twice, more than one file, or
// --port or --bind without --dashboard.
ViewerCommandLine parse_viewer_command_line(const std::vector<std::string>& arguments);

// The journal a file or plugins folder names: the file itself, or the hourwatch.ini in the folder.
std::filesystem::path journal_of(const std::filesystem::path& file_or_plugins_folder);

// The journal to open at start: the command line's file, or the hourwatch.ini of its plugins folder;
// without one, the journal the settings file remembers while it is still there; else nothing (the
// empty chart says what to open).
std::optional<std::filesystem::path> start_journal(const std::optional<std::filesystem::path>& file_or_plugins_folder,
                                                   const std::filesystem::path& settings_file);

}  // namespace orvane
