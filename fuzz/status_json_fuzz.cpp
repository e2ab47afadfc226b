// The viewer's reader of the status file on any text: the JSON reader and the status checks never
// fault (ASan, UBSan), and what the reader accepts it accepts only whole: blanks around it change
// nothing, anything after it is refused, and the tree written out again as JSON reads back the
// same (escapes, surrogate pairs, numbers, names in their order). Any text the checks accept gives
// the tachograph window figures to show.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "status_json.h"
#include "tachograph_status.h"
#include "tachograph_view.h"

namespace orvane {

namespace {

// The value as JSON text: strings with the two escapes JSON requires and \u00XX for control
// characters, numbers in the shortest form that reads back exactly.
void write_json(const JsonValue& value, std::string& out)
{
    auto write_string = [&out](const std::string& text) {
        out += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
        out += '"';
    };
    switch (value.kind) {
    case JsonValue::Kind::null: out += "null"; return;
    case JsonValue::Kind::boolean: out += value.boolean ? "true" : "false"; return;
    case JsonValue::Kind::number: {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", value.number);
        out += number;
        return;
    }
    case JsonValue::Kind::string: write_string(value.text); return;
    case JsonValue::Kind::array:
    case JsonValue::Kind::object: {
        const bool object = value.kind == JsonValue::Kind::object;
        out += object ? '{' : '[';
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            if (i > 0) out += ',';
            if (object) {
                write_string(value.names[i]);
                out += ':';
            }
            write_json(value.items[i], out);
        }
        out += object ? '}' : ']';
        return;
    }
    }
}

bool same(const JsonValue& a, const JsonValue& b)
{
    if (a.kind != b.kind || a.boolean != b.boolean || a.number != b.number || a.text != b.text || a.names != b.names ||
        a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!same(a.items[i], b.items[i])) return false;
    }
    return true;
}

void check_reader(std::string_view text)
{
    const std::optional<JsonValue> value = parse_json(text);
    if (!value) {
        return;
    }
    fuzz_input::check(value->kind != JsonValue::Kind::object || value->names.size() == value->items.size());

    const std::optional<JsonValue> padded = parse_json(" \r\n\t" + std::string(text) + "\n ");
    fuzz_input::check(padded && same(*value, *padded));
    fuzz_input::check(!parse_json(std::string(text) + "x"));

    std::string written;
    write_json(*value, written);
    const std::optional<JsonValue> again = parse_json(written);
    fuzz_input::check(again && same(*value, *again));
}

void check_status(std::string_view text)
{
    const StatusParse parse = parse_status(text);
    fuzz_input::check(parse.status.has_value() == parse.error.empty());

    const StatusFileLook look{StatusFileLook::Found::present, std::string(text), std::chrono::seconds{1}, text.size()};
    const TachographView view = make_tachograph_view(look);
    fuzz_input::check(parse.status.has_value() == (view.headline != "No data"));
    fuzz_input::check(!parse.status || live_minute(look) == parse.status->minute);
}

}  // namespace

}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orvane::check_reader(text);
    orvane::check_status(text);
    return 0;
}
