// The JSON reader: recursive descent over the text, one function per kind of value.
#include "status_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace orvane {

// Searched from the end, so for {"a":1,"a":2} the member found is 2; names and items are pushed
// together, so index i matches in both.
const JsonValue* JsonValue::find(std::string_view name) const
{
    if (kind != Kind::object) {
        return nullptr;
    }
    for (std::size_t i = names.size(); i-- > 0;) {
        if (names[i] == name) {
            return &items[i];
        }
    }
    return nullptr;
}

namespace {

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> whole()
    {
        JsonValue value;
        if (!read_value(value, 0)) {
            return std::nullopt;
        }
        skip_blanks();
        // Trailing blanks are allowed; anything else after the value, e.g. "1 2", makes the whole
        // text not JSON.
        if (at_ != text_.size()) {
            return std::nullopt;  // something after the value
        }
        return value;
    }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Blanks before the wanted character are skipped; take_word skips none, so a keyword or the
    // second backslash-u of a surrogate pair must follow at once.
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

    bool read_value(JsonValue& out, int depth)
    {
        // Any value beyond json_max_depth fails, so a container at depth 32 may open but no value
        // inside it is accepted.
        if (depth > json_max_depth) {
            return false;
        }
        skip_blanks();
        if (at_ >= text_.size()) {
            return false;
        }
        const char c = text_[at_];
        // The first character picks the kind; "tru" or "nul" fail in take_word, and every other
        // character goes to read_number, which refuses it when no digit follows.
        if (c == '{') return read_object(out, depth);
        if (c == '[') return read_array(out, depth);
        if (c == '"') {
            out.kind = JsonValue::Kind::string;
            return read_string(out.text);
        }
        if (c == 't' || c == 'f') {
            out.kind = JsonValue::Kind::boolean;
            out.boolean = c == 't';
            return take_word(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.kind = JsonValue::Kind::null;
            return take_word("null");
        }
        return read_number(out);
    }

    bool read_object(JsonValue& out, int depth)
    {
        out.kind = JsonValue::Kind::object;
        ++at_;  // {
        // An empty object needs no member; otherwise each ',' must be followed by another member,
        // so a trailing comma as in {"a":1,} fails.
        if (take('}')) {
            return true;
        }
        do {
            std::string name;
            // Blanks are skipped before the quote is checked because read_string steps over the
            // character at at_ without looking at it.
            skip_blanks();
            if (at_ >= text_.size() || text_[at_] != '"' || !read_string(name) || !take(':')) {
                return false;
            }
            JsonValue value;
            if (!read_value(value, depth + 1)) {
                return false;
            }
            out.names.push_back(std::move(name));
            out.items.push_back(std::move(value));
        } while (take(','));
        return take('}');
    }

    bool read_array(JsonValue& out, int depth)
    {
        out.kind = JsonValue::Kind::array;
        ++at_;  // [
        // Same shape as objects: [1,] fails when read_value meets the ']' and read_number refuses
        // it.
        if (take(']')) {
            return true;
        }
        do {
            JsonValue value;
            if (!read_value(value, depth + 1)) {
                return false;
            }
            out.items.push_back(std::move(value));
        } while (take(','));
        return take(']');
    }

    // JSON's number grammar, checked here; the conversion is from_chars's, which knows no locale.
    bool read_number(JsonValue& out)
    {
        const std::size_t start = at_;
        auto digits = [this] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        const std::size_t first = at_;
        const std::size_t whole = digits();
        // At least one integer digit and no leading zero: "0" and "-0.5" pass, while "01", "-" and
        // ".5" fail.
        if (whole == 0 || (whole > 1 && text_[first] == '0')) {
            return false;
        }
        // A fraction needs digits after the point, so "1." fails.
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (digits() == 0) return false;
        }
        // An exponent takes an optional sign and needs digits, e.g. "-0.5e+3" reads as -500, while
        // "1e" fails.
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (digits() == 0) return false;
        }
        out.kind = JsonValue::Kind::number;
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + at_, out.number);
        // from_chars must consume exactly the checked span; a value beyond a double's range such
        // as 1e400 reports an error, so the text fails.
        return error == std::errc() && end == text_.data() + at_ && std::isfinite(out.number);
    }

    bool read_hex4(std::uint32_t& out)
    {
        // at_ never passes the end, so the subtraction cannot wrap; fewer than four characters
        // left fails.
        if (text_.size() - at_ < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[at_++];
            const std::uint32_t digit = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                                        : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                        : c >= 'A' && c <= 'F' ? static_cast<std::uint32_t>(c - 'A' + 10)
                                                               : 16;
            if (digit == 16) return false;
            // Each hex digit shifts the total by four bits, e.g. "00e9" gives 0xE9 (233).
            out = out * 16 + digit;
        }
        return true;
    }

    static void put_utf8(std::string& out, std::uint32_t code)
    {
        auto byte = [&out](std::uint32_t b) { out.push_back(static_cast<char>(static_cast<unsigned char>(b))); };
        // One to four bytes by range, e.g. 0xE9 becomes C3 A9; the four-byte branch takes codes up
        // to 0x10FFFF, the most a surrogate pair can form.
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }

    bool read_escape(std::string& out)
    {
        if (at_ >= text_.size()) return false;
        const char c = text_[at_++];
        switch (c) {
        case '"':
        case '\\':
        // Single-character escapes are appended and done; only u goes on to the hex code below.
        case '/': out.push_back(c); return true;
        case 'b': out.push_back('\b'); return true;
        case 'f': out.push_back('\f'); return true;
        case 'n': out.push_back('\n'); return true;
        case 'r': out.push_back('\r'); return true;
        case 't': out.push_back('\t'); return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t code = 0;
        if (!read_hex4(code)) return false;
        if (code >= 0xD800 && code < 0xDC00) {
            // A high surrogate needs its low one.
            std::uint32_t low = 0;
            // E.g. the pair D83D, DE00: 0x3D shifted by ten is 0xF400, plus 0x200 and 0x10000
            // gives U+1F600.
            if (!take_word("\\u") || !read_hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
        }
        put_utf8(out, code);
        return true;
    }

    bool read_string(std::string& out)
    {
        ++at_;  // "
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Bytes from 0x80 up are copied as they are, so UTF-8 in the text passes through
            // unchanged.
            if (static_cast<unsigned char>(c) < 0x20) return false;  // control characters must be escaped
            if (c == '\\') {
                if (!read_escape(out)) return false;
            } else {
                out.push_back(c);
            }
        }
        return false;  // no closing quote
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> parse_json(std::string_view text)
{
    // Each call gets a fresh reader, so no position carries over between texts.
    return JsonReader(text).whole();
}

}  // namespace orvane
