// Reading the minute out of a status file: a JSON check by recursive descent that keeps the three
// top-level fields it needs and passes over the rest.
#include "status_minute.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "ini_file.h"
#include "value_text.h"

namespace hourwatch {

namespace {

constexpr int max_depth = 32;  // the viewer's limit; the file itself needs three levels

// The top-level fields, as last written; a number as JSON gives it, a string as written between
// its quotes (the plugin writes the clock without escapes, so an escaped one fails to agree).
struct StatusFields {
    std::optional<double> format_version;
    std::optional<double> minute;
    std::optional<std::string_view> clock;
    bool format_version_not_number = false;
    bool minute_not_number = false;
    bool clock_not_string = false;
};

class StatusCheck {
public:
    explicit StatusCheck(std::string_view text) : text_(text) {}

    // The whole text: one object, blanks around it allowed.
    bool whole(StatusFields& fields)
    {
        skip_blanks();
        if (at_ >= text_.size() || text_[at_] != '{' || !object(0, &fields)) {
            return false;
        }
        skip_blanks();
        return at_ == text_.size();
    }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    bool take(char c)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool take_word(std::string_view word)
    {
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // One value. A number's value goes to number and a string's text to text when they are given.
    bool value(int depth, std::optional<double>* number, std::optional<std::string_view>* text, bool& kind_seen)
    {
        if (depth > max_depth) {
            return false;
        }
        skip_blanks();
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_];
        if (c == '{') return object(depth, nullptr);
        if (c == '[') return array(depth);
        if (c == '"') {
            std::string_view read;
            if (!string(read)) return false;
            if (text != nullptr) {
                *text = read;
                kind_seen = true;
            }
            return true;
        }
        if (c == 't') return take_word("true");
        if (c == 'f') return take_word("false");
        if (c == 'n') return take_word("null");
        double read = 0;
        if (!number_value(read)) return false;
        if (number != nullptr) {
            *number = read;
            kind_seen = true;
        }
        return true;
    }

    // An object; fields, for the top-level one, receives the fields it knows.
    bool object(int depth, StatusFields* fields)
    {
        ++at_;  // {
        if (take('}')) {
            return true;
        }
        do {
            skip_blanks();
            std::string_view name;
            if (at_ >= text_.size() || text_[at_] != '"' || !string(name) || !take(':')) {
                return false;
            }
            std::optional<double>* number = nullptr;
            std::optional<std::string_view>* text = nullptr;
            bool* wrong_kind = nullptr;
            if (fields != nullptr && name == "format_version") {
                number = &fields->format_version;
                wrong_kind = &fields->format_version_not_number;
            } else if (fields != nullptr && name == "minute") {
                number = &fields->minute;
                wrong_kind = &fields->minute_not_number;
            } else if (fields != nullptr && name == "clock") {
                text = &fields->clock;
                wrong_kind = &fields->clock_not_string;
            }
            bool kind_seen = false;
            if (!value(depth + 1, number, text, kind_seen)) {
                return false;
            }
            // The last value of a name counts: one of another kind spoils it.
            if (wrong_kind != nullptr) {
                *wrong_kind = !kind_seen;
            }
        } while (take(','));
        return take('}');
    }

    bool array(int depth)
    {
        ++at_;  // [
        if (take(']')) {
            return true;
        }
        do {
            bool kind_seen = false;
            if (!value(depth + 1, nullptr, nullptr, kind_seen)) {
                return false;
            }
        } while (take(','));
        return take(']');
    }

    // JSON's number grammar, checked here; the conversion is from_chars's, which knows no locale.
    bool number_value(double& out)
    {
        const std::size_t start = at_;
        const auto digits = [this] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t first = at_;
        const std::size_t whole = digits();
        if (whole == 0 || (whole > 1 && text_[first] == '0')) {
            return false;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (digits() == 0) return false;
        }
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, out);
        return error == std::errc() && end == text_.data() + at_ && std::isfinite(out);
    }

    bool hex4(uint32_t& out)
    {
        if (text_.size() - at_ < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const uint32_t digit = c >= '0' && c <= '9'   ? static_cast<uint32_t>(c - '0')
                                   : c >= 'a' && c <= 'f' ? static_cast<uint32_t>(c - 'a' + 10)
                                   : c >= 'A' && c <= 'F' ? static_cast<uint32_t>(c - 'A' + 10)
                                                          : 16;
            if (digit == 16) return false;
            out = out * 16 + digit;
        }
        return true;
    }

    // An escape after its backslash: one of JSON's, a \u with a surrogate only in a whole pair.
    bool escape()
    {
        if (at_ >= text_.size()) return false;
        const char c = text_[at_++];
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') {
            return true;
        }
        uint32_t code = 0;
        if (c != 'u' || !hex4(code)) return false;
        if (code >= 0xD800 && code < 0xDC00) {
            uint32_t low = 0;
            return take_word("\\u") && hex4(low) && low >= 0xDC00 && low < 0xE000;
        }
        return code < 0xDC00 || code >= 0xE000;
    }

    // A string, its text as written between the quotes.
    bool string(std::string_view& out)
    {
        const std::size_t start = ++at_;  // after "
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') {
                out = text_.substr(start, at_ - 1 - start);
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) return false;  // control characters must be escaped
            if (c == '\\' && !escape()) return false;
        }
        return false;  // no closing quote
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A whole number within 32 bits.
std::optional<int32_t> whole_number(const std::optional<double>& value)
{
    if (!value || std::trunc(*value) != *value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

}  // namespace

std::optional<int32_t> status_minute_of(std::string_view text)
{
    StatusFields fields;
    if (text.size() > status_file_max_size || !StatusCheck(text).whole(fields)) {
        return std::nullopt;
    }
    if (fields.format_version_not_number || fields.minute_not_number || fields.clock_not_string) {
        return std::nullopt;
    }
    const std::optional<int32_t> version = whole_number(fields.format_version);
    const std::optional<int32_t> minute = whole_number(fields.minute);
    if (version != 1 || !minute || *minute < 0 || !fields.clock || *fields.clock != format_day_clock(*minute).text) {
        return std::nullopt;
    }
    return minute;
}

std::optional<int32_t> read_status_minute(const char* path)
{
    std::string bytes;
    if (!ini::read_file(path, bytes)) {
        return std::nullopt;
    }
    return status_minute_of(bytes);
}

}  // namespace hourwatch
