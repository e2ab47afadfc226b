// A fresh working directory for a test, optionally with a plugins folder, left again when the
// object goes: the plugin's paths are relative to the working directory.
#pragma once

#include <filesystem>
#include <string>

class ScratchDirectory {
public:
    explicit ScratchDirectory(bool with_plugins_folder = true);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    std::filesystem::path path() const { return path_; }
    // The whole content of a file below the directory; empty when it is missing.
    std::string read(const char* relative) const;
    // The same, read as a text file: on Windows, where text files end their lines with CR LF, each
    // CR LF reads as LF. The plugin log is such a file.
    std::string read_text(const char* relative) const;
    bool exists(const char* relative) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
