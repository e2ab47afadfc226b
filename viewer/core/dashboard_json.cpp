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
            return look.text;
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
