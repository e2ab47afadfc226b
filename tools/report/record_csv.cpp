// The driver's record as one CSV table, for a spreadsheet.
#include <string>
#include <vector>

#include "rules/minute_math.h"
#include "record_report.h"
#include "record_words.h"
#include "text_building.h"
#include "value_text.h"

namespace hourwatch::report {

namespace {

// One CSV row from its fields, ended by CR LF.
void append_csv_row(std::string& out, const std::vector<std::string>& fields)
{
    // Fields are joined by a comma only between neighbours, so an empty vector gives just the CR
    // LF; every field goes through csv_field, so a day clock or weekday text with a comma is
    // quoted.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += csv_field(fields[i]);
    }
    out += "\r\n";
}

// Plain decimal text, with a leading minus for negatives, used for every numeric column so that
// the rows carry raw minutes and counts a spreadsheet can sum.
std::string number(int32_t value)
{
    return std::to_string(value);
}

}  // namespace

// A field with no comma, quote, CR or LF is returned unchanged; any other field is wrapped in
// quotes with each inner quote doubled, e.g. a"b,c becomes "a""b,c".
std::string csv_field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string out = "\"";
    for (const char c : text) {
        out += c;
        // The quote is appended first and then once more, which gives the doubling.
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// The header row is written first and each data row lists its values in the same column order, so
// a column added to one must be added to the other at the same place. A table value that matches
// no case gives an empty string.
std::string record_csv(const RecordReport& r, RecordTable table)
{
    std::string out;
    switch (table) {
    case RecordTable::infringements:
        append_csv_row(out, {"rule", "first_minute", "first_day_clock", "first_day", "first_week", "last_minute",
                             "last_day_clock", "last_day", "last_week", "driving_minutes"});
        // Both ends of an infringement are given four ways (raw minute, day clock, day number,
        // week number), and driving_minutes closes the row.
        for (const record::Infringement& i : r.infringements) {
            append_csv_row(out,
                           {rule_key(i.rule), number(i.first_minute), day_clock_text(i.first_minute),
                            number(day_number(i.first_minute)), number(week_number(i.first_minute)),
                            number(i.last_minute), day_clock_text(i.last_minute), number(day_number(i.last_minute)),
                            number(week_number(i.last_minute)), number(i.driving_minutes)});
        }
        break;
    case RecordTable::days:
        // Under the US rules the days table writes the resting fields under off-duty column names
        // and adds resets, restarts and the cycle's driving in place of breaks and extended_day;
        // the break below skips the EU header and rows.
        if (r.rules.rules == RuleSet::us) {
            append_csv_row(out,
                           {"day", "week", "weekday", "first_minute", "driving_minutes", "off_duty_minutes",
                            "longest_off_duty_minutes", "resets", "restarts", "cycle_driving_minutes", "complete"});
            for (const DaySummary& d : r.days) {
                append_csv_row(out, {number(d.day), number(week_number(d.first_minute)), weekday_text(d.day),
                                     number(d.first_minute), number(d.driving_minutes), number(d.resting_minutes),
                                     number(d.longest_rest_minutes), number(d.us_resets), number(d.us_restarts),
                                     number(d.us_cycle_minutes), bool_key(d.complete)});
            }
            break;
        }
        append_csv_row(out, {"day", "week", "weekday", "first_minute", "driving_minutes", "resting_minutes",
                             "longest_rest_minutes", "breaks", "extended_day", "complete"});
        for (const DaySummary& d : r.days) {
            append_csv_row(out, {number(d.day), number(week_number(d.first_minute)), weekday_text(d.day),
                                 number(d.first_minute), number(d.driving_minutes), number(d.resting_minutes),
                                 number(d.longest_rest_minutes), number(d.breaks), bool_key(d.extended_day),
                                 bool_key(d.complete)});
        }
        break;
    case RecordTable::weeks:
        // The US weeks table shows restarts where the EU one shows the weekly rest and the
        // compensation owed.
        if (r.rules.rules == RuleSet::us) {
            append_csv_row(out, {"week", "first_day", "first_minute", "driving_minutes", "restarts", "complete"});
            for (const WeekSummary& w : r.weeks) {
                append_csv_row(out, {number(w.week), number(day_number(w.first_minute)), number(w.first_minute),
                                     number(w.driving_minutes), number(w.us_restarts), bool_key(w.complete)});
            }
            break;
        }
        append_csv_row(out, {"week", "first_day", "first_minute", "driving_minutes", "weekly_rest",
                             "compensation_owed_minutes", "complete"});
        for (const WeekSummary& w : r.weeks) {
            append_csv_row(out, {number(w.week), number(day_number(w.first_minute)), number(w.first_minute),
                                 number(w.driving_minutes), weekly_rest_key(w.weekly_rest),
                                 number(w.compensation_owed_minutes), bool_key(w.complete)});
        }
        break;
    }
    return out;
}

}  // namespace hourwatch::report
