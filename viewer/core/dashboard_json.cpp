// The dashboard's JSON texts.
#include "dashboard_json.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tachograph_view.h"

namespace orvane {

namespace {

// text as a JSON string, quotes included; control characters and bytes of no character escaped.
std::string json_string(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (code < 0x20 || code >= 0x80) {
            // The reasons are English; a byte outside ASCII (a path's) is shown as a character of
            // Latin-1, which keeps the text valid JSON whatever the byte.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

const char* activity_name(std::int32_t type)
{
    switch (type) {
    case 0: return "rest";
    case 1: return "drive";
    default: return "unknown";
    }
}

const char* light_name(TachographLight light)
{
    switch (light) {
    case TachographLight::green: return "green";
    case TachographLight::amber: return "amber";
    case TachographLight::red: return "red";
    case TachographLight::off: break;
    }
    return "off";
}

const char* kind_name(TachographLineKind kind)
{
    switch (kind) {
    case TachographLineKind::heading: return "heading";
    case TachographLineKind::passed: return "passed";
    case TachographLineKind::figure: break;
    }
    return "figure";
}

// The Tachograph window's view as the page lays it out: {"light": ..., "headline": ..., "main":
// {"label", "value", "note"}, "lines": [{"label", "value", "kind"}, ...], "alert": ..., "state": ...}.
std::string view_json(const TachographView& view)
{
    std::string out =
        "{\"light\": \"" + std::string(light_name(view.light)) + "\", \"headline\": " + json_string(view.headline) +
        ", \"main\": {\"label\": " + json_string(view.main.label) + ", \"value\": " + json_string(view.main.value) +
        ", \"note\": " + json_string(view.main.note) + "}, \"lines\": [";
    for (std::size_t k = 0; k < view.lines.size(); ++k) {
        const TachographLine& line = view.lines[k];
        out += (k == 0 ? "" : ", ");
        out += "{\"label\": " + json_string(line.label) + ", \"value\": " + json_string(line.value) + ", \"kind\": \"" +
               kind_name(line.kind) + "\"}";
    }
    return out + "], \"alert\": " + json_string(view.alert) + ", \"state\": " + json_string(view.state) + "}";
}

struct Entry {
    std::int32_t start = 0;
    std::int32_t type = 0;
};

}  // namespace

std::string dashboard_no_data_json(std::string_view reason)
{
    return "{\"no_data\": " + json_string(reason) + "}";
}

std::string dashboard_status_json(const StatusFileLook& look)
{
    if (look.found == StatusFileLook::Found::present) {
        const StatusParse parse = parse_status(look.text);
        if (parse.status && (parse.status->paused || !status_is_stale(look.age))) {
            // The file's own object, with the window's view of it added as "view".
            const std::size_t end = look.text.find_last_not_of(" \r\n\t", look.text.rfind('}') - 1);
            return look.text.substr(0, end + 1) + ",\n  \"view\": " + view_json(make_tachograph_view(look, parse)) +
                   "\n}\n";
        }
    }
    return dashboard_no_data_json(make_tachograph_view(look).state);
}

std::optional<std::int32_t> status_minute(const StatusFileLook& look)
{
    if (look.found != StatusFileLook::Found::present) {
        return std::nullopt;
    }
    const StatusParse parse = parse_status(look.text);
    return parse.status ? std::optional<std::int32_t>(parse.status->minute) : std::nullopt;
}

std::string dashboard_journal_json(const IntegerIni& AIni, std::optional<std::int32_t> now)
{
    // The entries with a start, newest first as the file keeps them.
    std::vector<Entry> entries;
    for (int i = 0; i < journal_section_count; ++i) {
        const std::string section = "info" + std::to_string(i);
        const std::int32_t start = AIni.read_integer(section, "start_time", 0);
        if (start > 0) {
            entries.push_back({start, AIni.read_integer(section, "type", 0)});
        }
    }
    if (entries.empty() && !now) {
        return R"({"from": 0, "to": 0, "entries": []})";
    }
    const std::int64_t to = now ? *now : entries.front().start;
    const std::int64_t from = to - dashboard_journal_minutes;
    std::string out = "{\"from\": " + std::to_string(from) + ", \"to\": " + std::to_string(to) + ", \"entries\": [";
    // Oldest first: each entry ends where the next newer one starts, the newest at the minute now.
    // Starts out of order give no span, as they give no bar on the chart.
    const char* separator = "";
    std::int64_t end = to;
    std::vector<std::string> items;
    for (const Entry& entry : entries) {
        const std::int64_t start = entry.start;
        const std::int64_t shown_start = std::max(start, from);
        const std::int64_t shown_end = std::min(end, to);
        if (shown_start < shown_end) {
            items.push_back("{\"start\": " + std::to_string(shown_start) + ", \"end\": " + std::to_string(shown_end) +
                            ", \"activity\": \"" + activity_name(entry.type) + "\"}");
        }
        if (start <= from) {
            break;  // the older ones end before the day shown
        }
        end = std::min(end, start);
    }
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        out += separator + *item;
        separator = ", ";
    }
    return out + "]}";
}

}  // namespace orvane
