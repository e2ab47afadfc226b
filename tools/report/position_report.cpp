// Where a journal stands at one minute: the printout and the JSON.
#include "position_report.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

#include "record/position.h"
#include "rules/daily_rules.h"
#include "rules/journal.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "text_building.h"
#include "rules/us_rules.h"
#include "value_text.h"

namespace hourwatch::report {

namespace {

// Drive and Rest are shown by name; any other type prints as its number, so an unexpected entry
// still gets a line.
std::string activity_text(int32_t type)
{
    if (type == activity_drive) return "Drive";
    if (type == activity_rest) return "Rest";
    return "type " + std::to_string(type);
}

// The activities from index oldest down to index newest (the entry in force at t), oldest first,
// one line each. Nothing from the journal's beginning on is listed.
void append_activities(std::string& out, const Journal& journal, int32_t oldest, int32_t newest, int32_t t)
{
    // Walks from the newest entry back in time (a higher index is older) and stops at the first
    // beginning mark, so only the entries newer than it are listed. If the mark is the entry in
    // force itself, oldest ends up below newest.
    bool journal_begins = false;
    for (int32_t i = newest; i <= oldest; ++i) {
        if (is_beginning(journal, i)) {
            oldest = i - 1;
            journal_begins = true;
            break;
        }
    }
    // Reached when the entry in force is the journal's beginning, or when the caller's oldest is
    // already newer than newest.
    if (oldest < newest) {
        append(out, "  (nothing on record)\n");
        return;
    }
    // The column widths here match the row format below, so headings sit over their values.
    append(out, "  %-8s  %-10s %6s %5s %10s\n", "Activity", "Start", "Day", "Week", "Duration");
    // Printed before the oldest row, because the journal began just before that entry.
    if (journal_begins) {
        append(out, "  (the journal begins)\n");
    }
    // Counts the index down so that rows come out oldest first: journal[i - 1] is the entry after
    // journal[i].
    for (int32_t i = oldest; i >= newest; --i) {
        const JournalEntry& entry = journal[i];
        const char* note = "";
        int32_t length = 0;
        // The entry in force has no successor, so its length runs up to the report minute t.
        if (i == newest) {
            length = minutes_between(t, entry.start_time);
            note = "  so far";
        } else {
            // Every other entry lasts until the next one starts; a next start at or before this
            // start marks the row out of order instead of printing a real length.
            const int32_t next_start = journal[i - 1].start_time;
            length = minutes_between(next_start, entry.start_time);
            if (next_start <= entry.start_time) {
                note = "  out of order";
            } else if (length < 0) {
                // A later start whose difference still comes out negative is beyond the range
                // minutes_between can give.
                note = "  out of range";  // the difference wraps, as the rules see it
            }
        }
        // Each row shows the start's day clock, day and week numbers, and the duration, with any
        // note last.
        append(out, "  %-8s  %-10s %6d %5d %10s%s\n", activity_text(entry.type).c_str(),
               day_clock_text(entry.start_time).c_str(), day_number(entry.start_time), week_number(entry.start_time),
               duration_text(length).c_str(), note);
    }
}

std::string week_rest_text(const WeekRestSummary& week)
{
    std::string text;
    // A regular rest wins over a reduced one when both are counted. Rest still to make up is added
    // in any of the three cases, e.g. a reduced rest with 600 due reads "reduced weekly rest, "
    // plus duration_text(600) plus " to make up".
    if (week.regular_rests != 0) {
        text = "regular weekly rest";
    } else if (week.reduced_rest != 0) {
        text = "reduced weekly rest";
    } else {
        text = "no weekly rest";
    }
    if (week.compensation_due != 0) {
        text += ", " + duration_text(week.compensation_due) + " to make up";
    }
    return text;
}

// A figure line: label, then the value from column 32. Every label fits the column whole.
void append_figure(std::string& out, const char* label, const std::string& value)
{
    // Two spaces plus a 29-wide label plus one space put the value at column 32. A label longer
    // than 29 characters would push its value to the right.
    append(out, "  %-29s %s\n", label, value.c_str());
}

// What the printout's terms mean, and the abbreviations of the game's status lines with the
// default templates (the labels above name those that show the same figure).
constexpr char key_text[] = "\nKEY\n"
                            "  Duty period   from the end of the last daily rest on\n"
                            "  Break         45 minutes of rest, or 15 and then 30, due after 4:30 of driving\n"
                            "  Daily rest    11 hours of rest; 9 when reduced, 3 times between weekly rests\n"
                            "  Weekly rest   45 hours of rest, or 24 when reduced and the rest made up later\n"
                            "  Extended day  a duty period of more than 9 hours' driving, 2 a week at most\n"
                            "  so far        the activity in force, up to the minute of the report\n"
                            "  Times are hours:minutes, clocks a weekday (mo tu we th fr sa su) and a time.\n"
                            "  In the game's status lines (the default templates):\n"
                            "  tm            the time now\n"
                            "  (o)           driving since the last break\n"
                            "  (h)           how long you have rested\n"
                            "  st            the clock time the next stop is due\n"
                            "  ps, dl, wk    as in LEFT; dl counts up to 10:00 of driving while ex is above 0\n"
                            "  wk1, wk2      as in DRIVING\n"
                            "  ex            extended days left this week: 2 less those used\n"
                            "  rd after ex   reduced daily rests left: 3 less those used\n"
                            "  rd after wk   1 while this week may still take a reduced weekly rest, else 0\n"
                            "  wk1cmp        rest to make up for last week's reduced weekly rest\n"
                            "  wk2cmp        the same for the week before last\n";

std::string of_limit(int32_t value, int32_t limit)
{
    // Reads as a value against its limit, e.g. the week's driving " of " the weekly limit.
    return duration_text(value) + " of " + duration_text(limit);
}

std::string count_of(int32_t value, int32_t limit)
{
    // Counts are shown the same way as durations, e.g. count_of(1, 2) gives "1 of 2".
    return std::to_string(value) + " of " + std::to_string(limit);
}

// A limit or clock of the position at minute t: while driving it runs out at a minute of the clock,
// shown beside it; while resting it does not count down. Once passed: by how much and since when.
std::string time_left(const record::Position& position, Limit limit, int32_t t, const JournalEntry& now)
{
    // Finds this limit among the position's entries. A limit the position does not hold gives an
    // empty string, so its line shows the label alone.
    const record::LimitPosition* l = std::find_if(position.limits, position.limits + position.count,
                                                  [limit](const record::LimitPosition& p) { return p.limit == limit; });
    if (l == position.limits + position.count) {
        return {};
    }
    // A start time of 0 means nothing is on record (as in the printout's head), so only a real
    // Drive entry counts as driving.
    const bool driving = now.start_time != 0 && now.type == activity_drive;
    // A passed limit is shown as overdue only if it is overdue by some minutes or driving goes on.
    // A limit reached exactly while resting falls through and shows 0 left.
    if (record::passed(*l) && (l->overdue_minutes > 0 || driving)) {
        return std::string(format_overdue(l->overdue_minutes).text) + "  (due " + day_clock_text(l->due_minute) + ")";
    }
    // A negative minutes-left value is shown as 0, not as a negative duration.
    const int32_t minutes = std::max(l->left_minutes, 0);  // reached while resting: not driven past
    std::string text = duration_text(minutes);
    // The due clock is t plus the minutes left, e.g. 90 minutes left at t gives the clock of t +
    // 90. It is printed only while driving, because resting does not count the limit down.
    if (now.start_time != 0 && now.type == activity_drive) {
        text += "  (" + day_clock_text(minutes_plus(t, minutes)) + ")";
    }
    return text;
}

// Resting from t on (while driving: a Rest that would begin at t), a rest is complete after this
// much more, at the clock of end.
std::string rest_to_take(int32_t minutes, int32_t end)
{
    // Both figures come straight from the evaluation: the minutes still to rest and the minute the
    // rest would be complete.
    return duration_text(minutes) + "  (" + day_clock_text(end) + ")";
}

}  // namespace

// The keys always come out in one fixed order. Under the EU rules the rules keys and the "us"
// object are left out, so EU output keeps the same shape.
std::string position_json(const Journal& journal, const MinuteEvaluation& p, const ReportMinute& at)
{
    std::string out;
    append(out, "{\n");
    // Lets a reader of the JSON tell which set of keys to expect.
    append(out, "  \"format_version\": 1,\n");
    append(out, "  \"minute\": %d,\n", p.minute);
    append(out, "  \"as_of\": \"%s\",\n", as_of_key(at.as_of));
    const bool us = p.rules == RuleSet::us;
    if (us) {  // the EU rules' object is as it always was
        append(out, "  \"rules\": \"us\",\n  \"us_cycle_hours\": %d,\n", p.us_cycle_hours);
    }
    append(out, "  \"break_time_left\": %d,\n", p.break_time_left);
    append(out, "  \"daily_rest_time_left\": %d,\n", p.daily_rest_time_left);
    append(out, "  \"weekly_rest_time_left\": %d,\n", p.weekly_rest_time_left);
    append(out, "  \"daily_drive_time\": %d,\n", p.daily_drive_time);
    append(out, "  \"daily_rest_before\": %d,\n", p.daily_rest_before);
    append(out, "  \"extended_day_count\": %d,\n", p.extended_day_count);
    append(out, "  \"reduced_rest_count\": %d,\n", p.reduced_rest_count);
    append(out, "  \"week_drive_time\": [%d, %d],\n", p.week_drive_time[0], p.week_drive_time[1]);
    append(out, "  \"week_rests\": [\n");
    // Writes one object per week in p.week_rests, with a comma after each except the last, so the
    // array stays valid JSON.
    for (int k = 0; k < week_rest_weeks; ++k) {
        const WeekRestSummary& week = p.week_rests[k];
        append(out, "    {\"regular_rests\": %d, \"reduced_rest\": %d, \"compensation_due\": %d}%s\n",
               week.regular_rests, week.reduced_rest, week.compensation_due, k + 1 < week_rest_weeks ? "," : "");
    }
    append(out, "  ],\n");
    // The key says pause where the evaluation's field says break; the two name the same figure.
    append(out, "  \"pause_rest_left\": %d,\n", p.break_rest_left);
    append(out, "  \"daily_rest_left\": %d,\n", p.daily_rest_left);
    append(out, "  \"weekly_rest_left\": %d,\n", p.weekly_rest_left);
    append(out, "  \"pause_rest_end\": %d,\n", p.break_rest_end);
    append(out, "  \"daily_rest_end\": %d,\n", p.daily_rest_end);
    append(out, "  \"weekly_rest_end\": %d,\n", p.weekly_rest_end);
    if (us) {
        // The names of the status file's object "us".
        append(out, "  \"us\": {\n");
        append(out, "    \"driving_left_minutes\": %d,\n", p.us.driving_left);
        append(out, "    \"shift_left_minutes\": %d,\n", p.us.shift_left);
        append(out, "    \"break_left_minutes\": %d,\n", p.us.break_left);
        append(out, "    \"cycle_left_minutes\": %d,\n", p.us.cycle_left);
        append(out, "    \"break_rest_left_minutes\": %d,\n", p.us.break_rest_left);
        append(out, "    \"reset_rest_left_minutes\": %d,\n", p.us.reset_rest_left);
        append(out, "    \"restart_rest_left_minutes\": %d,\n", p.us.restart_rest_left);
        // Each rest end is written twice, as a minute and as a day clock. The comma is left off
        // after the third entry because it closes the object.
        const std::pair<const char*, int32_t> ends[] = {{"break_rest_end", p.us_break_rest_end},
                                                        {"reset_rest_end", p.us_reset_rest_end},
                                                        {"restart_rest_end", p.us_restart_rest_end}};
        for (const auto& [name, minute] : ends) {
            append(out, "    \"%s_minute\": %d,\n    \"%s_clock\": \"%s\"%s\n", name, minute, name,
                   day_clock_text(minute).c_str(), name == ends[2].first ? "" : ",");
        }
        append(out, "  },\n");
    }
    // The position as the status file gives it, with its names.
    const record::Position position = record::position_of(p, journal);
    append(out, "  \"driving_since_break_minutes\": %d,\n", position.driving_since_break);
    append(out, "  \"limits\": [");
    // A comma goes before every item except the first, and the last item is closed by the newline
    // written after the loop.
    for (int k = 0; k < position.count; ++k) {
        const record::LimitPosition& l = position.limits[k];
        append(out,
               "%s\n    {\"limit\": \"%s\", \"label\": \"%s\", \"due_label\": \"%s\", \"left_minutes\": %d, "
               "\"due_minute\": %d, \"due_clock\": \"%s\", \"overdue_minutes\": %d, \"nearest\": %s}",
               k == 0 ? "" : ",", limit_words(l.limit).key, limit_label(l.limit, p.us_cycle_hours),
               limit_due_label(l.limit, p.us_cycle_hours), l.left_minutes, l.due_minute,
               day_clock_text(l.due_minute).c_str(), l.overdue_minutes, l.nearest ? "true" : "false");
    }
    append(out, "\n  ]\n}\n");
    return out;
}

namespace {

// The printout's head: the file, the minute and the activity in force.
void append_head(std::string& out, const char* path, const char* profile, const MinuteEvaluation& p,
                 const JournalEntry& now, const ReportMinute& at)
{
    // Used by both printouts, so the EU and US heads differ only in the Rules line.
    const int32_t t = p.minute;
    append(out, "HOURWATCH REPORT\n");
    append(out, "File     %s\n", path);
    append(out, "Profile  %s\n", profile);
    // The EU printout has no Rules line.
    if (p.rules == RuleSet::us) {
        append(out, "Rules    US hours of service, %d-hour cycle\n", p.us_cycle_hours);
    }
    append(out, "At       %s  day %d, week %d (minute %d)\n", day_clock_text(t).c_str(), day_number(t), week_number(t),
           t);
    // Printed only when the minute comes with an explanation; an empty as_of_text leaves the line
    // out.
    if (!at.as_of_text.empty()) {
        append(out, "As of    %s\n", at.as_of_text.c_str());
    }
    // A start time of 0 stands for no entry in force, so there is no activity or length to print.
    if (now.start_time == 0) {
        append(out, "Now      nothing on record\n");
    } else {
        append(out, "Now      %s since %s (%s)\n", activity_text(now.type).c_str(),
               day_clock_text(now.start_time).c_str(), duration_text(minutes_between(t, now.start_time)).c_str());
    }
}

// Under the US rules: the day's activities, the four clocks and the rest still to take.
std::string us_position_text(const char* path, const char* profile, const Journal& journal, const MinuteEvaluation& p,
                             const ReportMinute& at)
{
    // c is the index of the entry in force at t. It is the newest row in both lists below.
    const int32_t t = p.minute;
    const int32_t c = journal_index_at(journal, t);
    const JournalEntry& now = p.current_activity;
    std::string out;
    append_head(out, path, profile, p, now, at);

    append(out, "\nTODAY (day %d)\n", day_number(t));
    // Before minute 0 the day's first minute may lie after t: the day then holds the entry in force only.
    const int32_t day_oldest = journal_index_at(journal, day_start(t));
    // A higher index is older, so this keeps the older of the day's first entry and the entry in
    // force. A day start that lies after t never cuts the list below the entry in force.
    append_activities(out, journal, day_oldest > c ? day_oldest : c, c, t);

    // snprintf cuts off a label that is too long for the buffer instead of writing past it.
    char cycle_label[48];
    std::snprintf(cycle_label, sizeof cycle_label, "Cycle (%d hours in %d days)", p.us_cycle_hours,
                  us_cycle_days(p.us_cycle_hours));
    const record::Position position = record::position_of(p, journal);
    append(out, "\nCLOCKS\n");
    // The hours in these labels are fixed text; the figures come from the position's US limits.
    append_figure(out, "Drive (11 hours)", time_left(position, Limit::us_driving, t, now));
    append_figure(out, "Shift (14 hours)", time_left(position, Limit::us_shift, t, now));
    append_figure(out, "Break (after 8 hours)", time_left(position, Limit::us_break, t, now));
    append_figure(out, cycle_label, time_left(position, Limit::us_cycle, t, now));

    append(out, "\nREST TO TAKE\n");
    // Each line shows the rest still to take and the clock at which it would be complete, from the
    // US fields of the evaluation.
    append_figure(out, "Until the 30-minute break", rest_to_take(p.us.break_rest_left, p.us_break_rest_end));
    append_figure(out, "Until the 10-hour reset", rest_to_take(p.us.reset_rest_left, p.us_reset_rest_end));
    append_figure(out, "Until the 34-hour restart", rest_to_take(p.us.restart_rest_left, p.us_restart_rest_end));
    return out;
}

}  // namespace

std::string position_text(const char* path, const char* profile, const Journal& journal, const MinuteEvaluation& p,
                          const ReportMinute& at)
{
    // The US printout has its own sections and no KEY.
    if (p.rules == RuleSet::us) {
        return us_position_text(path, profile, journal, p, at);
    }
    const int32_t t = p.minute;
    const int32_t c = journal_index_at(journal, t);
    const JournalEntry& now = p.current_activity;
    std::string out;
    append_head(out, path, profile, p, now, at);

    append(out, "\nDUTY PERIOD\n");
    // The duty period is listed from the entry where period_start_index says it starts, up to the
    // entry in force.
    append_activities(out, journal, period_start_index(journal, t), c, t);

    const int32_t week = week_number(t);
    // Days are numbered seven to a week from day 0, e.g. week 3 covers days 21 to 27.
    append(out, "\nTHIS WEEK (week %d, days %d to %d)\n", week, week * 7, week * 7 + 6);
    // Before minute 0 the week's first minute lies after t: the week then holds the entry in force only.
    const int32_t week_oldest = journal_index_at(journal, week_start(t));
    append_activities(out, journal, week_oldest > c ? week_oldest : c, c, t);

    // The daily limit in force depends on how many extended days are already used, so "of"
    // compares against that limit and not a fixed one.
    const int32_t limit = daily_driving_limit_in_force(p.extended_day_count);
    append(out, "\nDRIVING\n");
    append_figure(out, "Daily driving", of_limit(p.daily_drive_time, limit));
    append_figure(out, "This week (wk1)", of_limit(p.week_drive_time[0], weekly_driving_limit));
    append_figure(out, "This and last week (wk2)", of_limit(p.week_drive_time[1], two_week_driving_limit));
    append_figure(out, "Extended days used", count_of(p.extended_day_count, extended_days_per_week));

    append(out, "\nRESTS\n");
    append_figure(out, "Daily rest before the period", duration_text(p.daily_rest_before));
    append_figure(out, "Reduced daily rests used", count_of(p.reduced_rest_count, reduced_daily_rests_allowed));
    // The week numbers count back from the report's week, e.g. in week 5: This week (5), Last week
    // (4), Week before last (3).
    const char* const week_names[week_rest_weeks] = {"This week", "Last week", "Week before last"};
    for (int k = 0; k < week_rest_weeks; ++k) {
        char label[48];
        std::snprintf(label, sizeof label, "%s (%d)", week_names[k], week - k);
        append_figure(out, label, week_rest_text(p.week_rests[k]));
    }

    // Same position as in the JSON, so the LEFT lines match its limits array.
    const record::Position position = record::position_of(p, journal);
    append(out, "\nLEFT\n");
    append_figure(out, "Driving before a break (ps)", time_left(position, Limit::break_time, t, now));
    append_figure(out, "Before the daily rest (dl)", time_left(position, Limit::daily_rest, t, now));
    append_figure(out, "Before the weekly rest (wk)", time_left(position, Limit::weekly_rest, t, now));

    append(out, "\nREST TO TAKE, resting from now until each rest is complete\n");
    append_figure(out, "Break", rest_to_take(p.break_rest_left, p.break_rest_end));
    append_figure(out, "Daily rest", rest_to_take(p.daily_rest_left, p.daily_rest_end));
    append_figure(out, "Weekly rest", rest_to_take(p.weekly_rest_left, p.weekly_rest_end));

    // Only the EU printout ends with the KEY; its terms describe the EU rules.
    append(out, "%s", key_text);
    return out;
}

}  // namespace hourwatch::report
