// The driver's record as a printout: a header that says what the record covers and what it could
// not use, then the tables asked for, each row a line of fixed columns.
#include <string>

#include "rules/minute_math.h"
#include "record_report.h"
#include "record_words.h"
#include "text_building.h"
#include "value_text.h"

namespace hourwatch::report {

namespace {

// "fr 16:25  day 25, week 3 (minute 36985)"
std::string minute_text(int32_t minute)
{
    // Builds the clock, the day and week numbers and the raw minute from one value, so the
    // printout shows every minute in the three forms the tables use.
    std::string out;
    append(out, "%s  day %d, week %d (minute %d)", day_clock_text(minute).c_str(), day_number(minute),
           week_number(minute), minute);
    return out;
}

// Marks the two reasons that append_unused folds into runs of consecutive sections; any other
// reason is printed entry by entry.
bool is_range_reason(record::UnusedReason reason)
{
    return reason == record::UnusedReason::older_than_unused || reason == record::UnusedReason::after_empty_slot;
}

// One line for each entry not used; the entries older than one not used, or beyond an empty slot,
// one line for each unbroken run of sections.
void append_unused(std::string& out, const std::vector<record::UnusedEntry>& unused)
{
    for (std::size_t i = 0; i < unused.size(); ++i) {
        const record::UnusedEntry& u = unused[i];
        // Entries dropped for their own reason each get a line with their start and activity.
        if (!is_range_reason(u.reason)) {
            append(out, "  [info%d]  start %d, activity %d: %s\n", u.section, u.entry.start_time, u.entry.type,
                   reason_text(u.reason).c_str());
            continue;
        }
        // Extends the run while the next entry has the same reason and the very next section
        // number. A gap or another reason ends it: sections 4, 5 and 6 older_than_unused and then
        // 8 print as "[info4] to [info6], 3 entries" and then "[info8]".
        std::size_t j = i;
        while (j + 1 < unused.size() && unused[j + 1].reason == u.reason &&
               unused[j + 1].section == unused[j].section + 1) {
            ++j;
        }
        // A run of one entry prints without a count.
        if (j == i) {
            append(out, "  [info%d]: %s\n", u.section, reason_text(u.reason).c_str());
        } else {
            append(out, "  [info%d] to [info%d], %d entries: %s\n", u.section, unused[j].section,
                   static_cast<int>(j - i + 1), reason_text(u.reason).c_str());
        }
        // Moving i to the run's last entry lets the loop's ++i step past the whole run.
        i = j;
    }
}

// Where the record begins to be complete, or why it never is.
std::string completeness_text(const RecordReport& r)
{
    // The checks run in this order so that front() is only read on a non-empty record, and
    // whole_history is answered before complete_from is consulted.
    if (r.record.activities.empty()) {
        return "nothing on record";
    }
    if (r.last_minute < r.record.activities.front().start_time) {
        return "nothing on record yet: the record begins at " + minute_text(r.record.activities.front().start_time);
    }
    if (r.record.whole_history) {
        return "from the first entry: the journal holds the whole history";
    }
    // With no complete_from and no whole history, no minute up to the last one is complete.
    if (!r.complete_from) {
        return "not by the last minute: the journal has lost its oldest entries, and the rules look further "
               "back than it reaches";
    }
    return "from " + minute_text(*r.complete_from) + ": the journal has lost its oldest entries";
}

const char* incomplete_mark(bool complete)
{
    // Appended at the end of each day or week row. any_incomplete decides whether the footnote
    // that explains the star is printed.
    return complete ? "" : "  *";
}

void append_infringements(std::string& out, const RecordReport& r)
{
    append(out, "\nINFRINGEMENTS\n");
    if (r.infringements.empty()) {
        append(out, "  (none)\n");
        return;
    }
    // The header's widths match the row format below: a column changed in one must change in the
    // other.
    append(out, "  %-12s %-9s %4s %4s %9s  %-9s %4s %4s %9s %7s\n", "Rule", "Begins", "Day", "Week", "Minute", "Ends",
           "Day", "Week", "Minute", "Driven");
    for (const record::Infringement& i : r.infringements) {
        append(out, "  %-12s %-9s %4d %4d %9d  %-9s %4d %4d %9d %7s\n", rule_title(i.rule),
               day_clock_text(i.first_minute).c_str(), day_number(i.first_minute), week_number(i.first_minute),
               i.first_minute, day_clock_text(i.last_minute).c_str(), day_number(i.last_minute),
               week_number(i.last_minute), i.last_minute, duration_text(i.driving_minutes).c_str());
    }
}

void append_days(std::string& out, const RecordReport& r)
{
    append(out, "\nDAYS\n");
    if (r.days.empty()) {
        append(out, "  (none)\n");
        return;
    }
    const std::vector<JournalEntry>& a = r.record.activities;
    // r.days is not empty here, so the record has activities: day_summaries returns nothing for an
    // empty record. When the oldest activity's day comes before the first listed day, the list was
    // cut to max_listed_days.
    if (a.front().start_time / minutes_per_day < r.days.front().day) {
        append(out, "  (the newest %d days only)\n", max_listed_days);
    }
    // The US table prints the us_ fields and leaves out breaks and extended days. The EU table
    // below does the reverse.
    if (r.rules.rules == RuleSet::us) {
        append(out, "  %6s %4s %-7s %8s %9s %12s %7s %9s %6s\n", "Day", "Week", "Weekday", "Driving", "Off duty",
               "Longest off", "Resets", "Restarts", "Cycle");
        for (const DaySummary& d : r.days) {
            append(out, "  %6d %4d %-7s %8s %9s %12s %7d %9d %6s%s\n", d.day, week_number(d.first_minute),
                   weekday_text(d.day), duration_text(d.driving_minutes).c_str(),
                   duration_text(d.resting_minutes).c_str(), duration_text(d.longest_rest_minutes).c_str(), d.us_resets,
                   d.us_restarts, duration_text(d.us_cycle_minutes).c_str(), incomplete_mark(d.complete));
        }
        return;
    }
    append(out, "  %6s %4s %-7s %8s %8s %13s %7s %9s\n", "Day", "Week", "Weekday", "Driving", "Resting", "Longest rest",
           "Breaks", "Extended");
    for (const DaySummary& d : r.days) {
        append(out, "  %6d %4d %-7s %8s %8s %13s %7d %9s%s\n", d.day, week_number(d.first_minute), weekday_text(d.day),
               duration_text(d.driving_minutes).c_str(), duration_text(d.resting_minutes).c_str(),
               duration_text(d.longest_rest_minutes).c_str(), d.breaks, d.extended_day ? "yes" : "no",
               incomplete_mark(d.complete));
    }
}

void append_weeks(std::string& out, const RecordReport& r)
{
    append(out, "\nWEEKS\n");
    if (r.weeks.empty()) {
        append(out, "  (none)\n");
        return;
    }
    // Same cut as for the days, against max_listed_weeks.
    if (r.record.activities.front().start_time / minutes_per_week < r.weeks.front().week) {
        append(out, "  (the newest %d weeks only)\n", max_listed_weeks);
    }
    if (r.rules.rules == RuleSet::us) {
        append(out, "  %4s %-16s %8s %9s\n", "Week", "Days", "Driving", "Restarts");
        for (const WeekSummary& w : r.weeks) {
            const int32_t first_day = day_number(w.first_minute);
            // "%d to %d" with two int32 values needs at most 11 + 4 + 11 characters and a
            // terminator, 27 in all, within 32.
            char days[32];
            std::snprintf(days, sizeof days, "%d to %d", first_day, first_day + 6);
            append(out, "  %4d %-16s %8s %9d%s\n", w.week, days, duration_text(w.driving_minutes).c_str(),
                   w.us_restarts, incomplete_mark(w.complete));
        }
        return;
    }
    append(out, "  %4s %-16s %8s  %-12s %6s\n", "Week", "Days", "Driving", "Weekly rest", "Owed");
    for (const WeekSummary& w : r.weeks) {
        const int32_t first_day = day_number(w.first_minute);
        char days[32];
        std::snprintf(days, sizeof days, "%d to %d", first_day, first_day + 6);
        append(out, "  %4d %-16s %8s  %-12s %6s%s\n", w.week, days, duration_text(w.driving_minutes).c_str(),
               weekly_rest_key(w.weekly_rest), duration_text(w.compensation_owed_minutes).c_str(),
               incomplete_mark(w.complete));
    }
}

// What the columns of the tables shown mean.
void append_key(std::string& out, const RecordReport& r)
{
    append(out, "\nKEY\n");
    // Each key line is printed only when its table is shown.
    if (r.tables[static_cast<int>(RecordTable::infringements)]) {
        append(out, "  Driven        the minutes driven while the rule was broken\n");
    }
    if (r.rules.rules == RuleSet::us) {
        if (r.tables[static_cast<int>(RecordTable::days)]) {
            append(out, "  Driving       on duty: the game records no other on-duty time\n"
                        "  Off duty      as recorded: every stop is off duty\n"
                        "  Longest off   the longest off-duty period that began that day\n"
                        "  Resets        off-duty periods that began that day and lasted 10 hours, not 34\n");
        }
        // The Restarts column appears in both the US days table and the US weeks table, so its
        // line is printed once if either is shown.
        if (r.tables[static_cast<int>(RecordTable::days)] || r.tables[static_cast<int>(RecordTable::weeks)]) {
            append(out, "  Restarts      off-duty periods of 34 hours that began that day or week: a new cycle\n");
        }
        if (r.tables[static_cast<int>(RecordTable::days)]) {
            append(out, "  Cycle         the driving the %d-hour cycle counted at the day's last minute\n",
                   r.rules.us_cycle_hours);
        }
        // Returns before the EU lines: the two rule sets share only the infringement line and this
        // closing line.
        append(out, "  Times are hours:minutes, clocks a weekday (mo tu we th fr sa su) and a time.\n");
        return;
    }
    if (r.tables[static_cast<int>(RecordTable::days)]) {
        append(out, "  Resting       as recorded: a stop under 15 minutes is resting here, though the\n"
                    "                rules count it as driving\n"
                    "  Longest rest  the longest rest that began that day\n"
                    "  Breaks        rests of 15 minutes up to 9 hours\n"
                    "  Extended      a duty period that began that day drove more than 9 hours\n");
    }
    if (r.tables[static_cast<int>(RecordTable::weeks)]) {
        append(out, "  Weekly rest   regular (45 hours), reduced (24 hours) or none\n"
                    "  Owed          rest still to make up for a reduced weekly rest\n");
    }
    append(out, "  Times are hours:minutes, clocks a weekday (mo tu we th fr sa su) and a time.\n");
}

// Only rows of tables that are actually printed count. r.days or r.weeks may hold rows for a table
// that was not asked for.
bool any_incomplete(const RecordReport& r)
{
    const bool days = r.tables[static_cast<int>(RecordTable::days)];
    const bool weeks = r.tables[static_cast<int>(RecordTable::weeks)];
    for (const DaySummary& d : r.days) {
        if (days && !d.complete) return true;
    }
    for (const WeekSummary& w : r.weeks) {
        if (weeks && !w.complete) return true;
    }
    return false;
}

}  // namespace

std::string record_text(const RecordReport& r)
{
    std::string out;
    append(out, "HOURWATCH RECORD\n");
    append(out, "File      %s\n", r.path.c_str());
    append(out, "Profile   %s\n", r.profile.c_str());
    // Only the US rules name themselves in the header; the EU rules print no Rules line.
    if (r.rules.rules == RuleSet::us) {
        append(out, "Rules     US hours of service, %d-hour cycle\n", r.rules.us_cycle_hours);
    }
    // When the record begins after the last minute, the From line is left out, and the Complete
    // line gives the record's start instead.
    if (!r.record.activities.empty() && r.record.activities.front().start_time <= r.last_minute) {
        append(out, "From      %s\n", minute_text(r.record.activities.front().start_time).c_str());
    }
    append(out, "To        %s\n", minute_text(r.last_minute).c_str());
    // The two differ when the asked minute lay outside the record, so the header says where the
    // record really ends.
    if (r.last_minute != r.asked_minute) {
        append(out, "          (asked for minute %d: the record ends at minute %d)\n", r.asked_minute, r.last_minute);
    }
    if (!r.as_of_text.empty()) {
        append(out, "As of     %s\n", r.as_of_text.c_str());
    }
    append(out, "Complete  %s\n", completeness_text(r).c_str());
    if (!r.record.unused.empty()) {
        append(out, "\nNOT USED\n");
        append_unused(out, r.record.unused);
    }
    if (r.tables[static_cast<int>(RecordTable::infringements)]) {
        append_infringements(out, r);
    }
    if (r.tables[static_cast<int>(RecordTable::days)]) {
        append_days(out, r);
    }
    if (r.tables[static_cast<int>(RecordTable::weeks)]) {
        append_weeks(out, r);
    }
    // The footnote is printed only if a printed row carries the star.
    if (any_incomplete(r)) {
        append(out, "\n* the rules did not see a whole history here: their figures may differ from the "
                    "plugin's\n");
    }
    // The key comes last, after all the tables it explains.
    append_key(out, r);
    return out;
}

std::string record_notes(const RecordReport& r)
{
    std::string out;
    if (!r.record.unused.empty()) {
        // The same unused lines as the printout's NOT USED section, led by a count of all the
        // unused entries, not of the lines.
        append(out, "hourwatch-report: %d entries not used:\n", static_cast<int>(r.record.unused.size()));
        std::string lines;
        append_unused(lines, r.record.unused);
        out += lines;
    }
    // A whole history needs no completeness note. An empty record is left out as well.
    if (!r.record.whole_history && !r.record.activities.empty()) {
        append(out, "hourwatch-report: complete %s\n", completeness_text(r).c_str());
    }
    if (r.last_minute != r.asked_minute) {
        append(out, "hourwatch-report: the record ends at minute %d\n", r.last_minute);
    }
    return out;
}

}  // namespace hourwatch::report
