// The driver's record as one JSON object.
#include <string>

#include "rules/minute_math.h"
#include "record_report.h"
#include "record_words.h"
#include "text_building.h"
#include "value_text.h"

namespace hourwatch::report {

namespace {

// Written as the object's first field, ahead of everything else.
constexpr int json_format_version = 1;

// A JSON string. Bytes from 0x80 on are taken as the code page 1252 the settings file is read in,
// as far as Latin-1 agrees with it, so that the output is ASCII and always valid.
std::string json_string(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Taken as unsigned so that bytes from 0x80 compare as 128 to 255, not as negative chars.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            append(out, "\\u%04x", static_cast<unsigned>(byte));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A missing minute becomes the JSON literal null; used for the record's first minute and for
// complete_from_minute.
std::string json_minute_or_null(const std::optional<int32_t>& minute)
{
    return minute ? std::to_string(*minute) : "null";
}

// "first_minute": 10591, "first_day_clock": "tu 12:31", "first_day": 8, "first_week": 1
void append_json_minute(std::string& out, const char* name, int32_t minute)
{
    // Each of the four keys is prefixed by name, so calls with "first" and "last" put two sets of
    // keys into one object without clashing.
    append(out, "\"%s_minute\": %d, \"%s_day_clock\": %s, \"%s_day\": %d, \"%s_week\": %d", name, minute, name,
           json_string(day_clock_text(minute)).c_str(), name, day_number(minute), name, week_number(minute));
}

// The text it appends opens with a comma, so it must follow a field already written. Each item
// gets its own braces and write adds only the fields inside them; an empty vector gives [].
template <class T, class Write>
void append_json_array(std::string& out, const char* name, const std::vector<T>& items, Write write)
{
    append(out, ",\n  \"%s\": [", name);
    for (std::size_t i = 0; i < items.size(); ++i) {
        out += i == 0 ? "\n    {" : ",\n    {";
        write(items[i]);
        out += "}";
    }
    out += items.empty() ? "]" : "\n  ]";
}

}  // namespace

// The fields come in a fixed order and each table's array is written only when that table was
// asked for; the object ends with a newline.
std::string record_json(const RecordReport& r)
{
    std::string out;
    const std::vector<JournalEntry>& a = r.record.activities;
    // Null when the journal is empty or its first entry starts after last_minute, so a report
    // asked for before the record begins names no first minute.
    const std::optional<int32_t> first = !a.empty() && a.front().start_time <= r.last_minute
                                             ? std::optional<int32_t>(a.front().start_time)
                                             : std::nullopt;
    append(out, "{\n  \"format_version\": %d,\n", json_format_version);
    append(out, "  \"file\": %s,\n  \"profile\": %s,\n", json_string(r.path).c_str(), json_string(r.profile).c_str());
    append(out, "  \"first_minute\": %s,\n  \"last_minute\": %d,\n  \"asked_minute\": %d,\n  \"as_of\": \"%s\",\n",
           json_minute_or_null(first).c_str(), r.last_minute, r.asked_minute, as_of_key(r.as_of));
    // Only under the US rules are these two keys written, so EU output keeps the same set of keys.
    if (r.rules.rules == RuleSet::us) {  // the EU rules' object is as it always was
        append(out, "  \"rules\": \"us\",\n  \"us_cycle_hours\": %d,\n", r.rules.us_cycle_hours);
    }
    // No comma follows this field: each array after it writes its own leading comma, and the
    // closing brace follows the last field directly.
    append(out, "  \"whole_history\": %s,\n  \"complete_from_minute\": %s", bool_key(r.record.whole_history),
           json_minute_or_null(r.complete_from).c_str());
    // Written whatever tables were asked for, even when empty; the section appears as "info"
    // followed by its number.
    append_json_array(out, "entries_not_used", r.record.unused, [&](const record::UnusedEntry& u) {
        append(out, "\"section\": \"info%d\", \"start_minute\": %d, \"activity_code\": %d, \"reason\": \"%s\"",
               u.section, u.entry.start_time, u.entry.type, reason_key(u.reason));
    });
    if (r.tables[static_cast<int>(RecordTable::infringements)]) {
        append_json_array(out, "infringements", r.infringements, [&](const record::Infringement& i) {
            append(out, "\"rule\": \"%s\", ", rule_key(i.rule));
            append_json_minute(out, "first", i.first_minute);
            out += ", ";
            append_json_minute(out, "last", i.last_minute);
            append(out, ", \"driving_minutes\": %d", i.driving_minutes);
        });
    }
    if (r.tables[static_cast<int>(RecordTable::days)]) {
        append_json_array(out, "days", r.days, [&](const DaySummary& d) {
            // Under the US rules the resting fields appear under off-duty names, and breaks and
            // extended_day are left out.
            if (r.rules.rules == RuleSet::us) {
                append(out,
                       "\"day\": %d, \"week\": %d, \"weekday\": \"%s\", \"first_minute\": %d, "
                       "\"driving_minutes\": %d, \"off_duty_minutes\": %d, \"longest_off_duty_minutes\": %d, "
                       "\"resets\": %d, \"restarts\": %d, \"cycle_driving_minutes\": %d, \"complete\": %s",
                       d.day, week_number(d.first_minute), weekday_text(d.day), d.first_minute, d.driving_minutes,
                       d.resting_minutes, d.longest_rest_minutes, d.us_resets, d.us_restarts, d.us_cycle_minutes,
                       bool_key(d.complete));
                return;
            }
            append(out,
                   "\"day\": %d, \"week\": %d, \"weekday\": \"%s\", \"first_minute\": %d, "
                   "\"driving_minutes\": %d, \"resting_minutes\": %d, \"longest_rest_minutes\": %d, "
                   "\"breaks\": %d, \"extended_day\": %s, \"complete\": %s",
                   d.day, week_number(d.first_minute), weekday_text(d.day), d.first_minute, d.driving_minutes,
                   d.resting_minutes, d.longest_rest_minutes, d.breaks, bool_key(d.extended_day), bool_key(d.complete));
        });
    }
    if (r.tables[static_cast<int>(RecordTable::weeks)]) {
        append_json_array(out, "weeks", r.weeks, [&](const WeekSummary& w) {
            if (r.rules.rules == RuleSet::us) {
                append(out,
                       "\"week\": %d, \"first_day\": %d, \"first_minute\": %d, \"driving_minutes\": %d, "
                       "\"restarts\": %d, \"complete\": %s",
                       w.week, day_number(w.first_minute), w.first_minute, w.driving_minutes, w.us_restarts,
                       bool_key(w.complete));
                return;
            }
            append(out,
                   "\"week\": %d, \"first_day\": %d, \"first_minute\": %d, \"driving_minutes\": %d, "
                   "\"weekly_rest\": \"%s\", \"compensation_owed_minutes\": %d, \"complete\": %s",
                   w.week, day_number(w.first_minute), w.first_minute, w.driving_minutes,
                   weekly_rest_key(w.weekly_rest), w.compensation_owed_minutes, bool_key(w.complete));
        });
    }
    out += "\n}\n";
    return out;
}

}  // namespace hourwatch::report
