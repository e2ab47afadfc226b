// A small reader of JSON text for the status file: the whole text in, a tree of values out, or
// nothing when the text is not JSON. Knows no toolkit, throws nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };

    Kind kind = Kind::null;
    bool boolean = false;
    double number = 0;
    std::string text;                // a string's characters, escapes resolved, as UTF-8
    std::vector<JsonValue> items;    // an array's values, or an object's values
    std::vector<std::string> names;  // an object's names, one per item, in the order written

    // The value of an object's member; the last one when a name repeats; null when absent or
    // when this is not an object.
    const JsonValue* find(std::string_view name) const;
};

// Values nested deeper than this are refused: the status file needs three levels.
constexpr int json_max_depth = 32;

// The value that the whole text holds (blanks around it allowed), or nothing when the text is
// not one JSON value, nests deeper than json_max_depth or has a number out of a double's range.
std::optional<JsonValue> parse_json(std::string_view text);

}  // namespace orvane
