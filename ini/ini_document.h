// A settings file held in memory and read with the effects of the Windows profile functions
// (GetPrivateProfileStringA, GetPrivateProfileIntA), so that a file a person has edited by hand
// reads the same on every system. Reading is split from I/O: parse() takes the file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ini {

// Size of the caller's buffer in a string read: a value comes back cut to its first 1023 bytes.
constexpr std::size_t value_buffer_size = 1024;

class Document {
public:
    Document() = default;

    // Takes the bytes of a file. Never fails: lines it cannot use are passed over.
    static Document parse(std::string_view bytes);

    // The value of key in section as GetPrivateProfileStringA gives it with a 1024-byte buffer:
    // blanks around it dropped, one matching pair of surrounding quotes removed, cut to 1023
    // bytes. When the key is missing: default_value with its trailing spaces cut.
    // Section and key match without regard to letter case; the first of duplicates wins.
    std::string read_string(std::string_view section, std::string_view key, std::string_view default_value) const;

    // The integer value as GetPrivateProfileIntA gives it: default_value when the key is missing
    // or empty; otherwise optional blanks, one optional sign and the decimal digits up to the
    // first other character, accumulated modulo 2^32 (no digits give 0).
    int32_t read_int(std::string_view section, std::string_view key, int32_t default_value) const;

    // The value exactly as a string read returns it (trimmed, quotes removed, not cut), or nothing
    // when the section or the key is missing.
    std::optional<std::string_view> find_value(std::string_view section, std::string_view key) const;

    // The file's bytes as they were parsed.
    const std::string& bytes() const { return text_; }

private:
    struct Line {
        std::size_t begin = 0;  // offset of the line's first byte in text_
        std::size_t end = 0;    // offset just past its content (before the line end)
    };
    struct Key {
        std::string lower_name;  // matched without regard to case
        std::size_t line = 0;    // index into lines_
        std::size_t value_begin = 0;
        std::size_t value_end = 0;
    };
    struct Section {
        std::size_t header_line = 0;
        std::vector<Key> keys;  // in file order; the first of duplicates is found first
    };

    const Section* find_section(std::string_view section) const;

    std::string text_;
    std::vector<Line> lines_;
    std::vector<Section> sections_;                           // in file order
    std::unordered_map<std::string, std::size_t> first_section_;  // lower-case name -> first section
};

// Reads a whole file into bytes. Returns false when it cannot be opened or read.
bool read_file(const char* path, std::string& bytes);

}  // namespace ini
