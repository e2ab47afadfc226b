// The driver's record: which entries of a journal it uses, from which minute the rules see a whole
// history, and the replay of the journal as it stood at a minute.
#include "record/driver_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "ini_document.h"
#include "ini_text.h"
#include "rules/minute_math.h"
#include "rules/rule_limits.h"
#include "rules/us_rule_limits.h"
#include "rules/us_rules.h"

namespace hourwatch::record {

namespace {

// "info" and the section number.
struct SectionName {
    char text[24];
};

SectionName journal_section(int32_t n)
{
    SectionName name;
    std::snprintf(name.text, sizeof name.text, "info%d", n);
    return name;
}

}  // namespace

JournalSections read_journal_sections(const ini::Document& file)
{
    JournalSections journal{};
    int32_t dropped = 0;
    int32_t sections = journal_size;
    for (int32_t i = 0; i < sections; ++i) {
        const int32_t slot = i - dropped;
        const SectionName section = journal_section(i);
        JournalEntry& entry = journal.slots[slot];
        entry.start_time = file.read_int(section.text, "start_time", 0);
        entry.type = file.read_int(section.text, "type", 0);
        journal.slot_sections[slot] = i;
        if (i >= 1 && entry.start_time > 0 && entry.type == journal.slots[slot - 1].type) {
            journal.dropped.push_back({i, entry, UnusedReason::same_activity});
            ++dropped;
            ++sections;
        }
    }
    return journal;
}

Journal read_file_sections(const JournalKeyReading& read)
{
    Journal sections{};
    for (int32_t i = 0; i < journal_size; ++i) {
        const SectionName section = journal_section(i);
        sections[i] = {read(section.text, "start_time"), read(section.text, "type")};
    }
    return sections;
}

namespace {

// Why the entry in slot i cannot be used, given that the newer ones can; none when it can.
std::optional<UnusedReason> unusable(const JournalSections& journal, int32_t i)
{
    const JournalEntry& entry = journal.slots[i];
    if (entry.type != activity_rest && entry.type != activity_drive) {
        return UnusedReason::unknown_activity;
    }
    if (entry.start_time < 1 || entry.start_time > last_record_minute) {
        return UnusedReason::minute_out_of_range;
    }
    if (i > 0 && entry.start_time >= journal.slots[i - 1].start_time) {
        return UnusedReason::out_of_order;
    }
    return std::nullopt;
}

}  // namespace

RuleChoice file_rule_choice(const ini::Document& file, RuleChoice otherwise)
{
    RuleChoice choice = otherwise;
    const std::string rules = file.read_string("settings", "rules", "");
    if (ini::equals_ignoring_case(rules, "eu")) {
        choice.rules = RuleSet::eu;
    } else if (ini::equals_ignoring_case(rules, "us")) {
        choice.rules = RuleSet::us;
    }
    if (file.find_value("settings", "us_cycle")) {
        choice.us_cycle_hours = file.read_int("settings", "us_cycle", us_cycle_hours_default) == us_cycle_hours_short
                                    ? us_cycle_hours_short
                                    : us_cycle_hours_default;
    }
    return choice;
}

RuleChoice journal_rule_choice(const ini::Document& file, std::optional<RuleChoice> status)
{
    return file_rule_choice(file, status.value_or(RuleChoice{RuleSet::eu, us_cycle_hours_default}));
}

DriverRecord make_driver_record(const JournalSections& journal)
{
    DriverRecord record{};
    std::vector<UnusedEntry> unused = journal.dropped;
    int32_t used = journal_size;  // slots 0 to used - 1 make the record
    for (int32_t i = 0; i < journal_size; ++i) {
        if (journal.slots[i].start_time == 0) {
            record.whole_history = true;
            used = i;
            break;
        }
        if (const std::optional<UnusedReason> reason = unusable(journal, i)) {
            unused.push_back({journal.slot_sections[i], journal.slots[i], *reason});
            used = i;
            break;
        }
    }
    // Everything beyond: past an empty slot, or older than an entry that cannot be used.
    const UnusedReason beyond = record.whole_history ? UnusedReason::after_empty_slot : UnusedReason::older_than_unused;
    for (int32_t i = used + 1; i < journal_size; ++i) {
        if (journal.slots[i].start_time != 0) {
            unused.push_back({journal.slot_sections[i], journal.slots[i], beyond});
        }
    }
    std::stable_sort(unused.begin(), unused.end(),
                     [](const UnusedEntry& a, const UnusedEntry& b) { return a.section < b.section; });
    record.unused = std::move(unused);

    for (int32_t i = used - 1; i >= 0; --i) {
        record.activities.push_back(journal.slots[i]);
        record.sections.push_back(journal.slot_sections[i]);
    }
    return record;
}

namespace {

// Positions (oldest first) of the Drives that follow a Rest of at least min_rest minutes: where the
// plugin's walks back through the journal stop.
std::vector<int32_t> boundaries(const DriverRecord& record, int32_t min_rest)
{
    std::vector<int32_t> positions;
    const std::vector<JournalEntry>& a = record.activities;
    for (std::size_t j = 1; j < a.size(); ++j) {
        if (a[j].type == activity_drive && a[j - 1].type == activity_rest &&
            minutes_between(a[j].start_time, a[j - 1].start_time) >= min_rest) {
            positions.push_back(static_cast<int32_t>(j));
        }
    }
    return positions;
}

// How many activities start at or before t.
int32_t count_at(const DriverRecord& record, int64_t t)
{
    const auto& a = record.activities;
    return static_cast<int32_t>(
        std::upper_bound(a.begin(), a.end(), t,
                         [](int64_t minute, const JournalEntry& e) { return minute < e.start_time; }) -
        a.begin());
}

int64_t first_minute_of_week(int64_t week)
{
    return week * minutes_per_week;
}

}  // namespace

// What the rules at minute t read, walking back from the activity in force (see daily_rules and
// weekly_rules): the entry in force 1440 minutes earlier (the break); the first minutes of this week
// and the last (weekly driving); this week's duty periods back to the one that closed before the
// week began, through the Drive that opened it (extended days); and the duty periods back to the
// newest weekly rest and the one before it (reduced rests, the daily rest and the weekly stretch).
// On a record that has lost its beginning, each must lie within the activities on record; each only
// moves forward as t grows, so once true at some minute the test stays true.
std::optional<int32_t> complete_from(const DriverRecord& record, int32_t last)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return std::nullopt;
    }
    const int64_t oldest = a.front().start_time;
    if (record.whole_history) {
        return static_cast<int32_t>(oldest);
    }
    const std::vector<int32_t> daily = boundaries(record, reduced_daily_rest);
    const std::vector<int32_t> weekly = boundaries(record, reduced_weekly_rest);
    const auto whole_at = [&](int64_t t) {
        const int64_t week = t / minutes_per_week;
        const int64_t week_begins = first_minute_of_week(week);
        // The break's look back, 1440 minutes, lies within this week and the last.
        if (first_minute_of_week(week - 1) < oldest) {
            return false;
        }
        // A Drive that opened a duty period at or before the entry in force when the week began.
        const int32_t in_force_at_week_start = count_at(record, week_begins) - 1;
        if (daily.empty() || daily.front() > in_force_at_week_start) {
            return false;
        }
        // The newest weekly rest on record by t, and a duty period that opened before it.
        const int32_t known = count_at(record, t);
        const auto newest_weekly = std::upper_bound(weekly.begin(), weekly.end(), known - 1);
        return newest_weekly != weekly.begin() && *(newest_weekly - 1) > daily.front();
    };
    if (!whole_at(last)) {
        return std::nullopt;
    }
    int64_t low = oldest;  // whole_at(high) holds; low - 1 stays below the first minute where it holds
    int64_t high = last;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (whole_at(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return static_cast<int32_t>(high);
}

// The US rules at t read the off-duty periods back to the latest of 30 minutes, 10 hours and 34
// hours, and the driving since the later of the cycle's first minute and that 34-hour one (see
// us_rules.h). Every off-duty period from the first Rest that follows a Drive on record is on record
// whole; the oldest activity's may have begun long before. Once such a Rest has lasted 34 hours, all
// three look back to it or later. Once one has lasted 10 hours, the 30-minute and 10-hour ones do,
// and the cycle counts from its first minute or from a 34-hour period that both the plugin and the
// record see, as soon as that first minute lies after the first Rest on record whole.
std::optional<int32_t> us_complete_from(const DriverRecord& record, int32_t last, int32_t cycle_hours)
{
    const std::vector<JournalEntry>& a = record.activities;
    if (a.empty() || last < a.front().start_time) {
        return std::nullopt;
    }
    if (record.whole_history) {
        return a.front().start_time;
    }
    constexpr int64_t never = INT64_MAX;
    int64_t whole_from = never;  // the start of the first Rest after a Drive
    int64_t reset_from = never;  // the minute the first such Rest had lasted 10 hours
    int64_t restart_from = never;
    for (std::size_t j = 1; j < a.size(); ++j) {
        if (a[j].type != activity_rest || a[j - 1].type != activity_drive) {
            continue;
        }
        const int64_t start = a[j].start_time;
        const int64_t length = j + 1 < a.size() ? a[j + 1].start_time - start : never;
        whole_from = std::min(whole_from, start);
        if (reset_from == never && length >= us_reset_rest) {
            reset_from = start + us_reset_rest;
        }
        if (length >= us_restart_rest) {
            restart_from = start + us_restart_rest;
            break;
        }
    }
    int64_t complete = restart_from;
    if (reset_from != never) {
        // The first minute of a day whose cycle window begins at or after whole_from.
        const int64_t window_from = whole_from + int64_t{us_cycle_days(cycle_hours) - 1} * minutes_per_day;
        const int64_t window_day = (window_from + minutes_per_day - 1) / minutes_per_day * minutes_per_day;
        complete = std::min(complete, std::max(reset_from, window_day));
    }
    if (complete > last) {
        return std::nullopt;
    }
    return static_cast<int32_t>(complete);
}

int32_t JournalReplay::install(int32_t t)
{
    const int32_t count = count_at(record_, t);
    const int32_t kept = std::min(count, static_cast<int32_t>(journal_size));
    for (int32_t i = 0; i < kept; ++i) {
        journal_[i] = record_.activities[static_cast<std::size_t>(count - 1 - i)];
    }
    std::memset(&journal_[kept], 0, static_cast<std::size_t>(journal_size - kept) * sizeof(JournalEntry));
    return count;
}

}  // namespace hourwatch::record
