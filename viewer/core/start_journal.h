// The journal the viewer opens as it starts, for both front-ends:
//
//   OrvaneViewer [OPTION...] [FILE]
//
// FILE is opened as File/Open opens a file (a name that is not there yet gives an empty chart that
// follows it); without it, the journal opened last, while it is still there. An argument that
// begins with "--" is an option, left to the part of the viewer it belongs to; after "--" alone
// every argument is a file name.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace orvane {

// The file to open: the first of arguments (those after the program's name) that is not an option,
// else the journal the settings file remembers while it is still there, else nothing (the empty
// chart says what to open).
std::optional<std::filesystem::path> start_journal(const std::vector<std::filesystem::path>& arguments,
                                                   const std::filesystem::path& settings_file);

}  // namespace orvane
