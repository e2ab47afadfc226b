// Scratch working directories for tests.
#include "scratch_directory.h"

#include <fstream>
#include <random>
#include <sstream>

ScratchDirectory::ScratchDirectory(bool with_plugins_folder)
{
    namespace fs = std::filesystem;
    // Kept so the destructor can step back out of path_ before removing it.
    previous_ = fs::current_path();
    std::random_device random;
    path_ = fs::temp_directory_path() / ("hourwatch-test-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path_);
    if (with_plugins_folder) {
        fs::create_directory(path_ / "plugins");
    }
    // Set last, once the directory and its plugins folder exist, since the plugin's relative paths
    // resolve against it.
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    // The error_code overloads keep the destructor from throwing; a failure is ignored and can
    // leave the directory behind.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::read(const char* relative) const
{
    // Binary mode returns the bytes as written; a missing file yields an empty result.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string ScratchDirectory::read_text(const char* relative) const
{
    std::ifstream in(path_ / relative);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool ScratchDirectory::exists(const char* relative) const
{
    return std::filesystem::exists(path_ / relative);
}
