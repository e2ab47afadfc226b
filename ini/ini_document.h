// A settings file held in memory, read and edited with the effects of the Windows profile functions
// (GetPrivateProfileStringA, GetPrivateProfileIntA, WritePrivateProfileStringA), so that a file a
// person has edited by hand reads and saves the same on every system. Reading and editing are split
// from I/O: parse() takes the file's bytes, bytes() gives them back with the edits applied.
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
//
// How edits change the bytes:
// - A line no edit touches is written back byte for byte, its own line end included (for a
//   UTF-16LE file: its original UTF-16LE bytes, characters code page 1252 lacks intact).
// - A changed key line is "<name as the file spells it>=<value>" with the line's own line end. A
//   new line is "key=value" or "[section]", ended by CRLF; a line without a line end (the last of
//   the file) gets CRLF before anything is written after it. In a UTF-16LE file changed and new
//   lines are written as UTF-16LE, and an odd last byte of the file stays the last byte.
// - Lines that are not keys (comments, blank lines, lines without '=') never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ini_file.h"  // read_file and max_file_size, which callers have always had from this header
#include "line_ends.h"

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
    // The view points into this document and lives as long as it is neither changed nor destroyed.
    std::optional<std::string_view> find_value(std::string_view section, std::string_view key) const;

    // WritePrivateProfileStringA(section, key, value): sets the key, creating the section and the
    // key as needed. Section and key lose their leading and trailing spaces (not tabs). The value
    // is written as given, cut before its first CR, LF or NUL byte (which would split the line or
    // end the value early). In the first section of that name, the first key of that name gets the
    // value in place; its line is left as it is when it already reads as value. A new key goes
    // right after the section's last key line (after the header when there is none), a new
    // section at the end of the file. A name that makes the written line something other than the
    // key (a line break in it, or a key starting with ';' or '[') is written all the same, and the
    // document then reads as that text does.
    void write_string(std::string_view section, std::string_view key, std::string_view value);

    // WritePrivateProfileStringA(section, NULL, NULL): removes the header and the key lines of the
    // first section of that name; its comments, blank lines and lines without '=' stay. A later
    // section of the same name is then the one reads and writes find. An absent section changes
    // nothing.
    void remove_section(std::string_view section);

    // The file's bytes as they would be written now (UTF-16LE with its byte order mark when the file
    // was UTF-16LE). For a document that no edit has changed, exactly the bytes given to parse().
    std::string bytes() const;

    // True when the file was UTF-16LE text (so that an edit writes it back the same way).
    bool utf16le() const { return utf16le_; }

private:
    using Ending = LineEnding;
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    struct Line {
        std::size_t begin = 0;  // the line's text in text_, without its line end
        std::size_t end = 0;
        Ending ending = Ending::none;
        bool edited = false;        // the text is no longer the file's (always so for a new line)
        bool ending_added = false;  // the file's line had no line end; it now ends with CRLF
        bool removed = false;       // left out of bytes()
        bool anchor = false;        // new lines follow it (added_)
    };
    struct Key {
        std::size_t line = 0;        // index into lines_
        std::size_t name_begin = 0;  // offsets in text_ of the name (as the file spells it) and
        std::size_t name_end = 0;    // of the value as find_value() gives it
        std::size_t value_begin = 0;
        std::size_t value_end = 0;
    };
    struct Section {
        std::size_t header = 0;        // index into lines_
        std::size_t anchor = 0;        // where new keys go after: the last key line, else the header
        std::size_t next_same = none;  // the next section in file order with the same name
        std::vector<Key> keys;         // in file order; the first of duplicates is found first
    };
    struct SameName {
        std::size_t first = 0;  // the section that answers: reads and writes go to it
        std::size_t last = 0;   // where a new section of that name joins the chain
    };

    void add_line(std::size_t begin, std::size_t end, Ending ending);
    void open_section(std::size_t header, std::string_view name);
    std::size_t new_line(std::string_view text);
    void replace_key_line(Key& key, std::string_view value);
    void add_key_line(std::size_t section, std::string_view section_name, std::string_view key, std::string_view value);
    std::size_t add_section_header(std::string_view section_name, bool indexed);
    std::size_t find_section(std::string_view section) const;
    std::size_t find_key(const Section& section, std::string_view key) const;  // index in keys, or none
    std::string_view value_of(const Key& key) const;
    void append_line(std::string& out, std::size_t line) const;

    // The file's text (a UTF-16LE file's in code page 1252), then the text of every line an edit wrote.
    std::string text_;
    bool utf16le_ = false;
    std::string source_;                     // a UTF-16LE file's bytes, for the lines no edit touches
    std::vector<std::size_t> source_begin_;  // where each of its lines begins in source_, then where they end
    std::vector<Line> lines_;                // the file's lines in file order, then the lines edits added
    std::size_t file_lines_ = 0;             // how many of lines_ came from the file
    std::size_t first_kept_ = 0;             // no line of the file before this one is left
    std::vector<std::size_t> tail_;          // headers of new sections, written after the file's lines
    std::unordered_map<std::size_t, std::vector<std::size_t>> added_;  // anchor line -> new lines after it
    std::vector<Section> sections_;                                    // in file order, new ones last
    std::unordered_map<std::string, SameName> by_name_;  // lower-case name -> the sections of that name left
};

}  // namespace ini
