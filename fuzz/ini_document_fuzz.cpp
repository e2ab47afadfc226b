// libFuzzer target: any bytes as a settings file, then writes and section removals chosen by the
// input. The edited document must read as its own bytes do when parsed again, and a value without
// blanks or quotes around it must read back as it was written.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "ini_document.h"

namespace {

using namespace std::string_view_literals;

// Names and values the plugin uses, and some that the file cannot hold as they are.
constexpr std::string_view fixed_sections[] = {
    "settings", "info0", "INFO499", " info1 ", "s", "", "\tx", "a]b", "new\r\nline", "[x", "caf\xE9",
};
constexpr std::string_view fixed_keys[] = {
    "profile_name", "start_time", "Type", " k ", "k", "", ";c", "[h", "a=b", "\tt", "x\ny", "#k",
};
const std::string long_value(1100, 'v');
const std::string_view fixed_values[] = {
    "", "0", "-1", "12abc", "  x  ", "\"q\"", "'", "a=b ; c", "v\r\nw", "x\0y"sv, "\xFF\x81\x80", long_value,
};

// Reads the fuzz input from the front; gives zeros and empty texts once it is used up.
class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}
    bool empty() const { return bytes_.empty(); }
    uint8_t byte()
    {
        if (bytes_.empty()) return 0;
        const auto b = static_cast<uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return b;
    }
    std::string_view text(std::size_t size)
    {
        const std::string_view t = bytes_.substr(0, size);
        bytes_.remove_prefix(t.size());
        return t;
    }
    // One of the fixed texts, or a few bytes of the input.
    template <std::size_t N>
    std::string_view choose(const std::string_view (&fixed)[N], std::size_t longest)
    {
        const uint8_t b = byte();
        if (b < 0xC0) return fixed[b % N];
        return text(b % (longest + 1));
    }

private:
    std::string_view bytes_;
};

std::string_view trim_spaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool holds_any(std::string_view s, std::string_view chars)
{
    return s.find_first_of(chars) != std::string_view::npos;
}
bool blank_at_an_end(std::string_view s, std::string_view blanks)
{
    return !s.empty() &&
           (blanks.find(s.front()) != std::string_view::npos || blanks.find(s.back()) != std::string_view::npos);
}

// A section name (without its spaces) that a header gives back as it is.
bool plain_section(std::string_view s)
{
    return !holds_any(s, "]\r\n") && !blank_at_an_end(s, " \t");
}
// A key name (without its spaces) that a key line gives back as it is.
bool plain_key(std::string_view k)
{
    return !holds_any(k, "=\r\n") && !blank_at_an_end(k, " \t") && !k.starts_with(';') && !k.starts_with('[');
}
// A value (already cut at a line break or NUL) that a read gives back as it is.
bool plain_value(std::string_view v)
{
    if (blank_at_an_end(v, " \t\v")) return false;
    return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t file_size = input.byte() | std::size_t{input.byte()} << 8;
    const std::string_view file = input.text(file_size);

    ini::Document doc = ini::Document::parse(file);
    if (doc.bytes() != file) __builtin_trap();  // nothing changed yet

    std::map<std::pair<std::string, std::string>, std::string> written;  // lower-case names -> value
    std::set<std::pair<std::string, std::string>> named;                 // every pair an edit named
    for (int edits = 0; edits < 32 && !input.empty(); ++edits) {
        const uint8_t what = input.byte();
        const std::string section(input.choose(fixed_sections, 12));
        const std::string lower_section = lower(trim_spaces(section));
        if (what % 4 == 3) {
            const bool was_utf16le = doc.utf16le();
            doc.remove_section(section);
            if (doc.utf16le() != was_utf16le) written.clear();  // the file now begins with FF FE
            for (auto it = written.begin(); it != written.end();) {
                it = it->first.first == lower_section ? written.erase(it) : std::next(it);
            }
            continue;
        }
        const std::string key(input.choose(fixed_keys, 12));
        const std::string value(input.choose(fixed_values, 64));
        doc.write_string(section, key, value);

        const std::string_view cut = std::string_view(value).substr(0, value.find_first_of("\r\n\0"sv));
        const std::pair names{lower_section, lower(trim_spaces(key))};
        named.insert({section, key});
        if (key.find('[') != std::string::npos) {
            // The key line may read as a header, which can come before a section of that name and
            // hide it.
            written.clear();
        } else if (plain_section(trim_spaces(section)) && plain_key(trim_spaces(key))) {
            if (plain_value(cut)) {
                written[names] = std::string(cut);
            } else {
                written.erase(names);
            }
        }
    }

    const std::string bytes = doc.bytes();
    const ini::Document again = ini::Document::parse(bytes);
    if (again.bytes() != bytes) __builtin_trap();
    for (const auto& [section, key] : named) {
        if (doc.find_value(section, key) != again.find_value(section, key)) __builtin_trap();
        if (doc.read_int(section, key, -5) != again.read_int(section, key, -5)) __builtin_trap();
    }
    for (const auto& [names, value] : written) {
        const auto& [section, key] = names;
        if (doc.find_value(section, key) != value || again.find_value(section, key) != value) __builtin_trap();
        if (again.read_string(section, key, "default") != value.substr(0, ini::value_buffer_size - 1)) {
            __builtin_trap();
        }
    }
    return 0;
}
