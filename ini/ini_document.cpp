// Reader of the settings file: one pass over the bytes builds an index of sections and keys, which
// then answers string and integer reads with the effects of the Windows profile functions.
#include "ini_document.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace ini {
namespace {

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string to_lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower_ascii(c);
    return out;
}

// True when s equals lower (already lower case) without regard to ASCII case.
bool equals_lower(std::string_view lower, std::string_view s) {
    if (lower.size() != s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (lower[i] != lower_ascii(s[i])) return false;
    }
    return true;
}

// Blanks around names in the file.
bool is_name_blank(char c) { return c == ' ' || c == '\t'; }
// Blanks around values: Windows drops vertical tabs there too.
bool is_value_blank(char c) { return c == ' ' || c == '\t' || c == '\v'; }

template <class IsBlank>
std::string_view trim(std::string_view s, IsBlank is_blank) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Section and key arguments lose their spaces only: Windows keeps tabs there.
std::string_view trim_argument(std::string_view s) {
    return trim(s, [](char c) { return c == ' '; });
}

std::string_view cut_to_buffer(std::string_view s) {
    return s.substr(0, value_buffer_size - 1);
}

// Characters of code page 1252 at bytes 0x80 to 0x9F (0: the byte is unused there).
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// One UTF-16 code unit as the byte of code page 1252 that stands for it, or '?'.
char to_cp1252(char16_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<char>(unit);
    for (std::size_t i = 0; i < std::size(cp1252_high); ++i) {
        if (cp1252_high[i] != 0 && cp1252_high[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

// The text of a UTF-16LE file (byte order mark removed) in code page 1252. A surrogate pair is one
// character the page lacks; a last odd byte is dropped.
std::string utf16le_to_cp1252(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit >= 0xDC00 && unit <= 0xDFFF && i >= 2) {
            const auto previous = static_cast<char16_t>(static_cast<unsigned char>(bytes[i - 2]) |
                                                        static_cast<unsigned char>(bytes[i - 1]) << 8);
            if (previous >= 0xD800 && previous <= 0xDBFF) continue;  // second half of a pair
        }
        text += to_cp1252(unit);
    }
    return text;
}

}  // namespace

Document Document::parse(std::string_view bytes) {
    Document doc;
    if (bytes.starts_with("\xFF\xFE")) {
        doc.utf16le_ = true;
        doc.text_ = utf16le_to_cp1252(bytes.substr(2));
    } else {
        doc.text_ = std::string(bytes);
    }
    const std::string_view text = doc.text_;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = pos;
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        pos = end;
        if (pos < text.size()) pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
        doc.add_line(begin, end);
    }
    return doc;
}

// Records one line and, when it is a header or a key line, indexes it.
void Document::add_line(std::size_t begin, std::size_t end) {
    const std::size_t line_index = lines_.size();
    lines_.push_back({begin, end});

    const std::string_view text = text_;
    std::size_t p = begin;
    while (p < end && is_name_blank(text[p])) ++p;
    if (p == end || text[p] == ';') return;  // blank line or comment

    if (text[p] == '[') {
        // No ']' at all still opens the section, named up to the line end.
        std::string_view name = text.substr(p + 1, end - p - 1);
        name = trim(name.substr(0, name.find(']')), is_name_blank);
        sections_.push_back({line_index, {}});
        first_section_.try_emplace(to_lower(name), sections_.size() - 1);
        return;
    }

    const std::size_t eq = text.find('=', p);
    if (eq >= end || sections_.empty()) return;  // not a key, or a key above the first header

    std::size_t value_begin = eq + 1;
    std::size_t value_end = end;
    if (const void* nul = std::memchr(text.data() + value_begin, '\0', value_end - value_begin)) {
        value_end = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    }
    while (value_begin < value_end && is_value_blank(text[value_begin])) ++value_begin;
    while (value_end > value_begin && is_value_blank(text[value_end - 1])) --value_end;
    const char quote = value_end - value_begin >= 2 ? text[value_begin] : '\0';
    if ((quote == '"' || quote == '\'') && text[value_end - 1] == quote) {
        ++value_begin;
        --value_end;
    }

    const std::string_view name = trim(text.substr(p, eq - p), is_name_blank);
    sections_.back().keys.push_back({to_lower(name), line_index, value_begin, value_end});
}

const Document::Section* Document::find_section(std::string_view section) const {
    const auto found = first_section_.find(to_lower(trim_argument(section)));
    return found == first_section_.end() ? nullptr : &sections_[found->second];
}

std::optional<std::string_view> Document::find_value(std::string_view section, std::string_view key) const {
    const Section* found = find_section(section);
    if (found == nullptr) return std::nullopt;
    key = trim_argument(key);
    for (const Key& k : found->keys) {
        if (equals_lower(k.lower_name, key)) {
            return std::string_view(text_).substr(k.value_begin, k.value_end - k.value_begin);
        }
    }
    return std::nullopt;
}

std::string Document::read_string(std::string_view section, std::string_view key,
                                  std::string_view default_value) const {
    if (const auto value = find_value(section, key)) return std::string(cut_to_buffer(*value));
    while (!default_value.empty() && default_value.back() == ' ') default_value.remove_suffix(1);
    return std::string(cut_to_buffer(default_value));
}

int32_t Document::read_int(std::string_view section, std::string_view key, int32_t default_value) const {
    const auto value = find_value(section, key);
    if (!value || value->empty()) return default_value;
    const std::string_view v = *value;
    std::size_t i = 0;
    while (i < v.size() && is_value_blank(v[i])) ++i;
    const bool negative = i < v.size() && v[i] == '-';
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) ++i;
    // Only decimal digits count, so "0x10" reads as 0. (Wine takes a lowercase "0x" as hex and
    // reads 16; Windows is the target here.)
    uint32_t number = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        number = number * 10u + static_cast<uint32_t>(v[i] - '0');  // wraps modulo 2^32
    }
    if (negative) number = 0u - number;
    return static_cast<int32_t>(number);  // modulo 2^32, as C++20 defines it
}

bool read_file(const char* path, std::string& bytes) {
    bytes.clear();
    // Only regular files: opening a pipe can block, and a device can be endless.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > max_file_size ||
        error) {
        return false;
    }
    std::FILE* file = std::fopen(path, "rb");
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

}  // namespace ini
