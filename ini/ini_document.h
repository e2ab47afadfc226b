// A settings file held in memory and read with the effects of the Windows profile functions
// (GetPrivateProfileStringA, GetPrivateProfileIntA), so that a file a person has edited by hand
// reads the same on every system. Reading is split from I/O: parse() takes the file's bytes.
//
// How the bytes are read (Windows behaviour wherever Wine differs):
// - Lines end at CRLF, CR or LF, mixed freely. Leading spaces and tabs of a line are passed over.
// - "[name]" opens a section: the name runs to the first ']' (or to the line end when there is
//   none), without the spaces and tabs around it; text after ']' is ignored.
// - A line starting with ';' is a comment. '#' is not special.
// - A line holding '=' is a key: the name is the text before the first '=' without the spaces and
//   tabs around it, the value is the rest of the line. Other lines are not keys. Key lines above
//   the first header belong to no section and cannot be read.
// - Names match without regard to ASCII letter case. Of two sections with the same name only the
//   first is searched; of two keys with the same name in it, the first is read.
// - A UTF-8 byte order mark is not recognised: it is part of the first line, which is then neither
//   a header nor readable.
// - A file that begins with the UTF-16LE byte order mark (FF FE) is UTF-16LE text: it is read as
//   the bytes of code page 1252, as the ANSI functions see it (a character that page lacks reads
//   as '?').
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
    // the value as find_value() gives it, cut to 1023 bytes. A key present with an empty value
    // gives "". When the section or the key is missing: default_value without its trailing
    // spaces (leading ones stay), also cut to 1023 bytes.
    std::string read_string(std::string_view section, std::string_view key, std::string_view default_value) const;

    // The integer value as GetPrivateProfileIntA gives it. default_value when the key is missing or
    // its value (as find_value() gives it) is empty. Otherwise: optional blanks, at most one '+' or
    // '-', then the decimal digits up to the first other character (no digit gives 0), accumulated
    // modulo 2^32, negated modulo 2^32 after a '-', and read as a signed 32-bit number.
    int32_t read_int(std::string_view section, std::string_view key, int32_t default_value) const;

    // The value as a string read returns it, not cut: up to a NUL byte if it holds one, without
    // the blanks around it (space, tab, vertical tab), then without one matching pair of '"' or
    // '\'' around the whole rest. Nothing when the section or the key is missing. Section and key
    // are matched without their leading and trailing spaces (tabs are kept, as Windows does).
    // The view points into bytes() and lives as long as this document is neither changed nor
    // destroyed.
    std::optional<std::string_view> find_value(std::string_view section, std::string_view key) const;

    // The text as it is read: the file's bytes, or for a UTF-16LE file its code page 1252 form.
    const std::string& bytes() const { return text_; }

    // True when the file was UTF-16LE text (so that an edit can write it back the same way).
    bool utf16le() const { return utf16le_; }

private:
    struct Line {
        std::size_t begin = 0;  // offset of the line's first byte in text_
        std::size_t end = 0;    // offset just past its content; its line end (CRLF, CR, LF or
                                // nothing at the end of the file) runs up to the next line's begin
    };
    struct Key {
        std::string lower_name;       // matched without regard to case
        std::size_t line = 0;         // index into lines_
        std::size_t value_begin = 0;  // offsets in text_ of the value as find_value() gives it
        std::size_t value_end = 0;
    };
    struct Section {
        std::size_t header_line = 0;  // index into lines_
        std::vector<Key> keys;        // in file order; the first of duplicates is found first
    };

    void add_line(std::size_t begin, std::size_t end);
    const Section* find_section(std::string_view section) const;

    std::string text_;
    bool utf16le_ = false;
    std::vector<Line> lines_;                                     // every line, in file order
    std::vector<Section> sections_;                               // in file order
    std::unordered_map<std::string, std::size_t> first_section_;  // lower-case name -> first section
};

// Largest file read_file takes: far above any settings file (a full journal is about 20 KB), small
// enough that a wrong choice (a disk image, a video) cannot exhaust memory.
constexpr std::uintmax_t max_file_size = 8 * 1024 * 1024;

// Reads a whole file into bytes, unchanged (binary mode). Returns false, with bytes empty, when it
// cannot be opened or read, when it is not a regular file (a folder, or a pipe or device that
// could block or never end), or when it is larger than max_file_size.
bool read_file(const char* path, std::string& bytes);

}  // namespace ini
