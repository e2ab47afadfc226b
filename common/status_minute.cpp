// The status file read strictly: the whole text is checked as JSON (RFC 8259) by a small
// recursive reader, and only five members of the outer object are kept, as their text.
// Nothing here allocates but the buffer of the file read.
#include "status_minute.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "status_format.h"

namespace hourwatch {

namespace {

// Deeper nesting than this is refused: the plugin's file nests two levels.
constexpr int max_nesting = 32;

// The members of the outer object the report reads: the text of each value, empty when absent.
struct WantedMembers {
    std::string_view format_version;
    std::string_view minute;
    std::string_view activity_start_minute;
    std::string_view rules;
    std::string_view us_cycle_hours;
    bool repeated = false;  // one of them appears twice
};

// A member's name as far as the members read go: the longest is "activity_start_minute".
class Name {
public:
    void add(char c)
    {
        if (length_ < sizeof text_) {
            text_[length_] = c;
        }
        ++length_;  // a name longer than the room matches none
    }
    bool is(std::string_view wanted) const
    {
        return length_ <= sizeof text_ && std::string_view(text_, length_) == wanted;
    }

private:
    char text_[24] = {};
    std::size_t length_ = 0;
};

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // The whole text: one object, blanks around it, nothing else.
    bool read_document(WantedMembers& wanted)
    {
        skip_blanks();
        if (!read_object(0, &wanted)) {
            return false;
        }
        skip_blanks();
        return at_ == text_.size();
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;

    bool ends() const { return at_ >= text_.size(); }
    char peek() const { return ends() ? '\0' : text_[at_]; }

    void skip_blanks()
    {
        while (!ends() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
            ++at_;
        }
    }

    bool take(char c)
    {
        if (ends() || peek() != c) {
            return false;
        }
        ++at_;
        return true;
    }

    bool take_word(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    static bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // Four hex digits after a \\u.
    bool read_hex4(unsigned& code)
    {
        if (text_.size() - at_ < 4) {
            return false;
        }
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            if (!is_hex(h)) {
                return false;
            }
            code = code * 16 + static_cast<unsigned>(is_digit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
        }
        return true;
    }

    // A string; with name, its value with the escapes undone (a character beyond ASCII as '?': no
    // member read has one). Written into name's fixed room: a longer name is no member read.
    bool read_string(Name* name)
    {
        if (!take('"')) {
            return false;
        }
        while (!ends()) {
            const char c = text_[at_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                if (name != nullptr) name->add(c);
                continue;
            }
            if (ends()) {
                return false;
            }
            const char escape = text_[at_++];
            static constexpr std::string_view simple = "\"\\/bfnrt";
            static constexpr std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = simple.find(escape); k != std::string_view::npos) {
                if (name != nullptr) name->add(meaning[k]);
                continue;
            }
            unsigned code = 0;
            if (escape != 'u' || !read_hex4(code)) {
                return false;
            }
            // A surrogate only as a whole pair: a high one, then a low one.
            if (code >= 0xD800 && code < 0xDC00) {
                unsigned low = 0;
                if (!take_word("\\u") || !read_hex4(low) || low < 0xDC00 || low >= 0xE000) {
                    return false;
                }
            } else if (code >= 0xDC00 && code < 0xE000) {
                return false;
            }
            if (name != nullptr) name->add(code < 0x80 ? static_cast<char>(code) : '?');
        }
        return false;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool read_number()
    {
        take('-');
        if (take('0')) {
        } else if (is_digit(peek())) {
            while (is_digit(peek())) ++at_;
        } else {
            return false;
        }
        if (take('.')) {
            if (!is_digit(peek())) return false;
            while (is_digit(peek())) ++at_;
        }
        if (take('e') || take('E')) {
            if (!take('+')) take('-');
            if (!is_digit(peek())) return false;
            while (is_digit(peek())) ++at_;
        }
        return true;
    }

    // A value; with text, the whole of its text (a string with its quotes).
    bool read_value(int depth, std::string_view* text)
    {
        const std::size_t start = at_;
        bool read = false;
        switch (peek()) {
        case '{': read = read_object(depth + 1, nullptr); break;
        case '[': read = read_array(depth + 1); break;
        case '"': read = read_string(nullptr); break;
        case 't': read = take_word("true"); break;
        case 'f': read = take_word("false"); break;
        case 'n': read = take_word("null"); break;
        default: read = read_number(); break;
        }
        if (read && text != nullptr) {
            *text = text_.substr(start, at_ - start);
        }
        return read;
    }

    bool read_array(int depth)
    {
        if (depth > max_nesting || !take('[')) {
            return false;
        }
        skip_blanks();
        if (take(']')) {
            return true;
        }
        while (true) {
            skip_blanks();
            if (!read_value(depth, nullptr)) {
                return false;
            }
            skip_blanks();
            if (take(']')) {
                return true;
            }
            if (!take(',')) {
                return false;
            }
        }
    }

    // An object; with wanted (the outer object), its members of those names are kept.
    bool read_object(int depth, WantedMembers* wanted)
    {
        if (depth > max_nesting || !take('{')) {
            return false;
        }
        skip_blanks();
        if (take('}')) {
            return true;
        }
        while (true) {
            skip_blanks();
            Name name;
            if (!read_string(wanted != nullptr ? &name : nullptr)) {
                return false;
            }
            skip_blanks();
            if (!take(':')) {
                return false;
            }
            skip_blanks();
            std::string_view* kept = nullptr;
            if (wanted != nullptr) {
                if (name.is("format_version")) kept = &wanted->format_version;
                if (name.is("minute")) kept = &wanted->minute;
                if (name.is("activity_start_minute")) kept = &wanted->activity_start_minute;
                if (name.is("rules")) kept = &wanted->rules;
                if (name.is("us_cycle_hours")) kept = &wanted->us_cycle_hours;
            }
            if (kept != nullptr && !kept->empty()) {
                wanted->repeated = true;
            }
            if (!read_value(depth, kept)) {
                return false;
            }
            skip_blanks();
            if (take('}')) {
                return true;
            }
            if (!take(',')) {
                return false;
            }
        }
    }
};

// A JSON number that is a whole number of the game's minute range (no fraction, no exponent).
bool whole_minute(std::string_view number, int32_t& value)
{
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    return !number.empty() && error == std::errc() && stop == end;
}

StatusMinuteReading refused(StatusRefusal why)
{
    return {std::nullopt, why};
}

}  // namespace

StatusMinuteReading parse_status_minute(std::string_view text)
{
    WantedMembers wanted;
    if (!JsonReader(text).read_document(wanted)) {
        return refused(StatusRefusal::not_one_object);
    }
    if (wanted.repeated) {
        return refused(StatusRefusal::named_twice);
    }
    int32_t version = 0;
    if (!whole_minute(wanted.format_version, version) || version != status_format_version) {
        return refused(StatusRefusal::other_format);
    }
    StatusMinute status{};
    if (!whole_minute(wanted.minute, status.minute)) {
        return refused(StatusRefusal::no_minute);
    }
    if (!whole_minute(wanted.activity_start_minute, status.activity_start_minute)) {
        return refused(StatusRefusal::no_activity_start);
    }
    // The EU rules' file names no rules; the US rules' names them and their cycle.
    status.us_rules = wanted.rules == "\"us\"";
    if (!wanted.rules.empty() && !status.us_rules && wanted.rules != "\"eu\"") {
        return refused(StatusRefusal::other_rules);
    }
    status.us_cycle_hours = 70;
    if (status.us_rules && (wanted.us_cycle_hours == "60" || wanted.us_cycle_hours == "70")) {
        status.us_cycle_hours = wanted.us_cycle_hours == "60" ? 60 : 70;
    } else if (status.us_rules) {
        return refused(StatusRefusal::other_rules);
    }
    return {status, StatusRefusal::none};
}

StatusMinuteReading read_status_minute(const char* path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return refused(StatusRefusal::missing);
    }
    if (error || status.type() != fs::file_type::regular) {
        return refused(StatusRefusal::not_a_file);
    }
    std::FILE* const file = std::fopen(path, "rb");
    if (file == nullptr) {
        return refused(StatusRefusal::unreadable);
    }
    // One byte more than the largest file taken tells a file that is too large.
    std::string text(max_status_file_size + 1, '\0');
    const std::size_t length = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return refused(StatusRefusal::unreadable);
    }
    if (length > max_status_file_size) {
        return refused(StatusRefusal::too_large);
    }
    return parse_status_minute(std::string_view(text.data(), length));
}

}  // namespace hourwatch
