// Parser of trip scripts.
#include "trip_script.h"

#include <charconv>
#include <cstdlib>
#include <cstdio>
#include <system_error>

namespace hourwatch::sim {

namespace {

// The UTF-8 byte order mark. parse_trip drops it from the start of a script so that the first
// command word still compares equal to its name.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// A word of the script as messages show it: bytes that are not printable ASCII appear as \xNN,
// and a very long word is cut.
std::string quoted(std::string_view word)
{
    // Only the first 40 bytes are shown. A 50-byte word shows its first 40, escaped where needed,
    // then "...", all inside single quotes.
    constexpr std::size_t longest = 40;
    std::string text = "'";
    for (std::size_t i = 0; i < word.size() && i < longest; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        // Control bytes and bytes from 0x7F up become four characters: a tab shows as \x09 and a
        // byte 0xC3 as \xC3. The 8-byte buffer holds those four and the terminating zero.
        if (byte < 0x20 || byte > 0x7E) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        } else {
            text += static_cast<char>(byte);
        }
    }
    if (word.size() > longest) {
        text += "...";
    }
    text += "'";
    return text;
}

// The words of a line, up to a '#'.
std::vector<std::string_view> split_words(std::string_view line)
{
    // Everything from the first '#' on is dropped, even in the middle of a word, so "time 10#x"
    // reads as "time 10".
    const std::size_t comment = line.find('#');
    if (comment != std::string_view::npos) {
        line = line.substr(0, comment);
    }
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        // Only spaces and tabs separate words, and parse_trip has already removed a trailing '\r'.
        // Any other whitespace stays part of a word.
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) {
            end = line.size();
        }
        words.push_back(line.substr(start, end - start));
        // pos moves to the separator after the word, and the next search skips it. A line of
        // blanks alone yields no words, and parse_trip skips it.
        pos = end;
    }
    return words;
}

// bad means the word is not a number at all. out_of_range means digits that do not fit, kept apart
// so that the messages can name the allowed range.
enum class NumberStatus { ok, bad, out_of_range };

// An unsigned 32-bit number: decimal digits, or hexadecimal digits after 0x. No sign.
NumberStatus parse_u32(std::string_view word, uint32_t& value)
{
    int base = 10;
    // "0x" alone leaves an empty word and counts as bad. "0x0x5" parses "0", stops at the second
    // 'x' and is bad too, because ptr falls short of end.
    if (word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty() || word[0] == '-' || word[0] == '+') {
        return NumberStatus::bad;
    }
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
    // 4294967296 is out_of_range while 4294967295 is ok. Trailing letters, as in "12a", leave ptr
    // short of end and make the word bad.
    if (ec == std::errc::result_out_of_range) {
        return NumberStatus::out_of_range;
    }
    return ec == std::errc() && ptr == end ? NumberStatus::ok : NumberStatus::bad;
}

// A float: a decimal number with optional sign, fraction and exponent, nan or inf; or a 0x
// hexadecimal integer. The number is rounded to the float the game would send: an underflow gives
// 0 (or a subnormal), an overflow infinity.
NumberStatus parse_float(std::string_view word, float& value)
{
    // A hexadecimal word goes through parse_u32, so "0x10" gives 16.0f and "0x1p4" is bad. A whole
    // number above 2^24 is rounded to the nearest float.
    if (word.size() >= 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        uint32_t whole = 0;
        const NumberStatus status = parse_u32(word, whole);
        value = static_cast<float>(whole);
        return status;
    }
    if (word.empty()) {
        return NumberStatus::bad;
    }
    const std::string text(word);  // strtof needs the terminating zero
    char* end = nullptr;
    // The whole word must be consumed, so "12km" is bad. strtof accepts "nan" and "inf", and an
    // overflowing word such as 1e40 gives infinity with status ok.
    value = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size() ? NumberStatus::ok : NumberStatus::bad;
}

// Parses one line into a command. Returns an error message, or an empty string.
class LineParser {
public:
    // words must hold at least one word, because name_ is words[0]; parse_trip calls the parser
    // only for a line with words. The parser keeps references, so words and command must outlive
    // it.
    LineParser(const std::vector<std::string_view>& words, TripCommand& command)
        : words_(words), command_(command), name_(words[0])
    {}

    std::string parse()
    {
        // Names match exactly, case included. Each branch sets kind before the argument checks,
        // and parse_trip drops the command if a check fails.
        if (name_ == "init") {
            return parse_init();
        }
        if (name_ == "shutdown") {
            command_.kind = CommandKind::shutdown;
            return arguments(0, 0);
        }
        if (name_ == "event") {
            command_.kind = CommandKind::event;
            // The initializer list runs every check before first_error picks one. number() reports
            // nothing for an absent word, so "event" alone reports the missing number and "event 1
            // 2" reports the extra word.
            return first_error({arguments(1, 1), number(1, "an event number", 1, 5, command_.number)});
        }
        if (name_ == "started" || name_ == "paused") {
            command_.kind = CommandKind::event;
            // started and paused are shorthands for event 4 and event 3.
            command_.number = name_ == "started" ? 4 : 3;
            return arguments(0, 0);
        }
        if (name_ == "time") {
            command_.kind = CommandKind::time;
            return first_error({arguments(1, 1), number(1, "a game minute", 0, UINT32_MAX, command_.number)});
        }
        if (name_ == "engine" || name_ == "brake") {
            command_.kind = name_ == "engine" ? CommandKind::engine : CommandKind::brake;
            return first_error({arguments(1, 1), on_off()});
        }
        if (name_ == "speed") {
            command_.kind = CommandKind::speed;
            return first_error({arguments(1, 1), speed()});
        }
        if (name_ == "frame") {
            command_.kind = CommandKind::frame;
            // frame with no count keeps the default of 1 frame; an explicit count of 0 is
            // accepted.
            return first_error({arguments(0, 1), optional_frames(1)});
        }
        if (name_ == "advance") {
            command_.kind = CommandKind::advance;
            // advance MINUTES [FRAMES]: the minutes are checked against max_minutes and the
            // optional frame count, the third word, against max_frames.
            return first_error({arguments(1, 2), minutes(), optional_frames(2)});
        }
        if (name_ == "drive" || name_ == "rest") {
            command_.kind = name_ == "drive" ? CommandKind::drive : CommandKind::rest;
            return first_error({arguments(1, 1), minutes()});
        }
        if (name_ == "wait") {
            command_.kind = CommandKind::wait;
            return first_error(
                {arguments(1, 1), number(1, "a count of milliseconds", 0, max_wait_milliseconds, command_.number)});
        }
        if (name_ == "crash") {
            command_.kind = CommandKind::crash;
            // crash takes either nothing or the single word saving. A plain crash leaves on false.
            if (words_.size() == 2 && words_[1] == "saving") {
                command_.on = true;
                return "";
            }
            // With one other word that is not saving, the message names what is allowed. With more
            // words, arguments(0, 1) names the third word as unexpected.
            return words_.size() == 2 ? prefix() + "expected nothing or saving, got " + quoted(words_[1])
                                      : arguments(0, 1);
        }
        return "unknown command " + quoted(name_);
    }

private:
    // The argument checks run in order; the first that fails names the fault. Each check is
    // safe to run when an earlier one failed.
    static std::string first_error(std::initializer_list<std::string> errors)
    {
        for (const std::string& error : errors) {
            if (!error.empty()) {
                return error;
            }
        }
        return {};
    }

    std::string prefix() const { return quoted(name_) + ": "; }

    std::string arguments(std::size_t least, std::size_t most) const
    {
        // words_ always holds the name, so count cannot wrap. Too many words are checked first,
        // naming the first extra one: "engine on off" reports 'off'.
        const std::size_t count = words_.size() - 1;
        if (count > most) {
            return prefix() + "unexpected word " + quoted(words_[most + 1]);
        }
        if (count < least) {
            return prefix() + "missing " + what_is_missing();
        }
        return {};
    }

    std::string what_is_missing() const
    {
        if (name_ == "event") {
            return "event number (1 to 5)";
        }
        if (name_ == "time") {
            return "game minute";
        }
        if (name_ == "engine" || name_ == "brake") {
            return "on or off";
        }
        if (name_ == "speed") {
            return "speed";
        }
        // The fallback covers the minute-counting commands advance, drive and rest.
        return "count of minutes";
    }

    // Word at position reads as a number from least to most into value.
    std::string number(std::size_t position, const char* what, uint32_t least, uint32_t most, uint32_t& value) const
    {
        // An absent word is no error here because arguments() reports it. An optional count
        // therefore keeps its default.
        if (position >= words_.size()) {
            return {};
        }
        const std::string_view word = words_[position];
        const NumberStatus status = parse_u32(word, value);
        if (status == NumberStatus::bad) {
            return prefix() + "expected " + what + ", got " + quoted(word);
        }
        // value is already written when the range check fails, but parse_trip discards the whole
        // result on any error.
        if (status == NumberStatus::out_of_range || value < least || value > most) {
            return prefix() + quoted(word) + " is out of range (" + std::to_string(least) + " to " +
                   std::to_string(most) + ")";
        }
        return {};
    }

    std::string minutes() { return number(1, "a count of minutes", 0, max_minutes, command_.number); }

    std::string optional_frames(std::size_t position)
    {
        // position is 1 for frame and 2 for advance, where the minutes come first.
        return number(position, "a count of frames", 0, max_frames, command_.frames);
    }

    std::string on_off()
    {
        if (words_.size() < 2) {
            return {};
        }
        if (words_[1] == "on" || words_[1] == "off") {
            command_.on = words_[1] == "on";
            return {};
        }
        return prefix() + "expected on or off, got " + quoted(words_[1]);
    }

    std::string speed()
    {
        if (words_.size() < 2) {
            return {};
        }
        const NumberStatus status = parse_float(words_[1], command_.speed);
        if (status == NumberStatus::bad) {
            return prefix() + "expected a number, got " + quoted(words_[1]);
        }
        if (status == NumberStatus::out_of_range) {
            return prefix() + quoted(words_[1]) + " is out of range for a float";
        }
        return {};
    }

    std::string parse_init()
    {
        command_.kind = CommandKind::init;
        InitOptions& options = command_.init_options;
        // There is one flag per key slot, so a repeated key is refused instead of silently
        // overwriting the first one.
        bool seen[4] = {};
        for (std::size_t i = 1; i < words_.size(); ++i) {
            const std::string_view word = words_[i];
            // Only the first '=' splits. "game=a=b" gives the game id "a=b", and "version=" leaves
            // an empty value that parse_u32 rejects as bad.
            const std::size_t equals = word.find('=');
            if (equals == std::string_view::npos) {
                return prefix() + "expected key=value, got " + quoted(word);
            }
            const std::string_view key = word.substr(0, equals);
            const std::string_view value = word.substr(equals + 1);
            int slot = 0;
            if (key == "version") {
                slot = 0;
            } else if (key == "game") {
                slot = 1;
            } else if (key == "game_version") {
                slot = 2;
            } else if (key == "fail_event") {
                slot = 3;
            } else {
                return prefix() + "unknown key " + quoted(key) + " (version, game, game_version, fail_event)";
            }
            if (seen[slot]) {
                return prefix() + quoted(key) + " given twice";
            }
            seen[slot] = true;
            std::string error;
            switch (slot) {
            case 0: error = key_number(key, value, 0, UINT32_MAX, options.version); break;
            case 1:
                // The empty id is still stored, but the error returned right after the switch
                // makes parse_trip drop the line.
                if (value.empty()) {
                    error = prefix() + "empty game id";
                }
                options.game = std::string(value);
                break;
            case 2: error = key_number(key, value, 0, UINT32_MAX, options.game_version); break;
            // fail_event must name an event from 1 to 5. The default 0, meaning no refusal, cannot
            // be given explicitly.
            default: error = key_number(key, value, 1, 5, options.fail_event); break;
            }
            if (!error.empty()) {
                return error;
            }
        }
        return {};
    }

    std::string key_number(std::string_view key, std::string_view word, uint32_t least, uint32_t most,
                           uint32_t& value) const
    {
        const NumberStatus status = parse_u32(word, value);
        if (status == NumberStatus::bad) {
            return prefix() + quoted(key) + " expects a number, got " + quoted(word);
        }
        if (status == NumberStatus::out_of_range || value < least || value > most) {
            return prefix() + quoted(key) + " value " + quoted(word) + " is out of range (" + std::to_string(least) +
                   " to " + std::to_string(most) + ")";
        }
        return {};
    }

    const std::vector<std::string_view>& words_;
    TripCommand& command_;
    std::string_view name_;
};

}  // namespace

TripParseResult parse_trip(std::string_view name, std::string_view text)
{
    TripParseResult result;
    if (text.starts_with(byte_order_mark)) {
        text.remove_prefix(byte_order_mark.size());
    }
    int line_number = 0;
    // The loop ends when the text is used up, so a final '\n' adds no empty line and a last line
    // without a newline is still parsed. line_number also counts blank and comment lines, so
    // messages match the editor.
    while (!text.empty()) {
        ++line_number;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // With no newline left, the rest of the text is the last line and is consumed whole.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }

        const std::vector<std::string_view> words = split_words(line);
        if (words.empty()) {
            continue;
        }
        TripCommand command;
        command.line = line_number;
        const std::string error = LineParser(words, command).parse();
        if (!error.empty()) {
            // The commands parsed so far are cleared, so a caller gets either every command or
            // none. The error then reads, for example, "trip.txt:7: 'speed': expected a number,
            // got 'fast'".
            result.commands.clear();
            result.error = std::string(name) + ":" + std::to_string(line_number) + ": " + error;
            return result;
        }
        result.commands.push_back(command);
    }
    return result;
}

}  // namespace hourwatch::sim
