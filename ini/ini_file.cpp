// Reading a settings file: only a regular file of sensible size, whole and unchanged.
#include "ini_file.h"

#include <cstdio>
#include <system_error>

namespace ini {
namespace {

// Only regular files: opening a pipe can block, and a device can be endless.
bool is_regular_file_to_read(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) <= max_file_size &&
           !error;
}

// Reads the opened file (or nothing when it is null) and closes it.
bool read_opened_file(std::FILE* file, std::string& bytes)
{
    if (file == nullptr) return false;
    char chunk[16384];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0 && bytes.size() <= max_file_size) {
        bytes.append(chunk, got);
    }
    const bool ok = std::ferror(file) == 0 && bytes.size() <= max_file_size;  // it may grow meanwhile
    std::fclose(file);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace

bool read_file(const char* path, std::string& bytes)
{
    bytes.clear();
    return is_regular_file_to_read(path) && read_opened_file(std::fopen(path, "rb"), bytes);
}

bool read_file(const std::filesystem::path& path, std::string& bytes)
{
    bytes.clear();
#ifdef _WIN32
    // The path's own UTF-16, so that a name outside the ANSI code page opens too.
    return is_regular_file_to_read(path) && read_opened_file(_wfopen(path.c_str(), L"rb"), bytes);
#else
    return is_regular_file_to_read(path) && read_opened_file(std::fopen(path.c_str(), "rb"), bytes);
#endif
}

}  // namespace ini
