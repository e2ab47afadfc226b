// Reading a settings file from disk into bytes, for Document::parse().
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace ini {

// Largest file read_file takes: fifty times any settings file (a full journal with long templates is
// about 30 KB), and small enough that a wrong choice (a disk image, a video) or a hostile file costs
// little: the index of a file of this size, made of the shortest possible lines, takes about 60 MB.
constexpr std::uintmax_t max_file_size = 1024 * 1024;

// Reads a whole file into bytes, unchanged (binary mode). Returns false, with bytes empty, when it
// cannot be opened or read, when it is not a regular file (a folder, or a pipe or device that
// could block or never end), or when it is larger than max_file_size.
bool read_file(const char* path, std::string& bytes);
// The same for a path in the system's own form (UTF-16 on Windows).
bool read_file(const std::filesystem::path& path, std::string& bytes);

}  // namespace ini
