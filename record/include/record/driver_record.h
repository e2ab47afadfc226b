// The driver's record that hourwatch-report looks back over: the journal of a settings file as a
// list of activities oldest first, the entries it cannot use and why, and the replay that puts the
// journal into the plugin's state as it stood at any minute of a session that played it.
//
// A session that plays a journal from an empty one records each change in the frame of its minute
// and evaluates that minute with it, so at minute t the plugin's journal holds exactly the entries
// that start at or before t, newest first, and empty slots after them. The replay gives the rules
// that journal.
//
// What the record uses: from the newest entry towards older ones, entries that are Rest or Drive,
// start at a minute from 1 to last_record_minute, and start before their newer neighbour. The first
// entry that breaks one of these, and everything older, is not used. An empty slot ends the journal:
// nothing happened before the entry after it, so the record holds the driver's whole history. A
// full journal, or one cut short at an entry it cannot use, has lost what came before its oldest
// entry, and the rules see a whole history only from a later minute (complete_from).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "rules/activity_journal.h"
#include "rules/minute_math.h"
#include "rules/rule_set.h"
#include "rules/us_rule_limits.h"

namespace ini {
class Document;
}

namespace hourwatch::record {

// Why an entry of the file is not part of the record.
enum class UnusedReason {
    same_activity,        // the same activity as its newer neighbour: the plugin drops it when it reads the file
    unknown_activity,     // neither Rest nor Drive
    minute_out_of_range,  // starts before minute 1 or after last_record_minute
    out_of_order,         // starts at or after its newer neighbour
    after_empty_slot,     // lies beyond an empty slot, where the rules never look
    older_than_unused,    // older than an entry that is not used
};

struct UnusedEntry {
    int32_t section;  // N of the file's section [infoN]
    hourwatch::JournalEntry entry;
    UnusedReason reason;
};

// The journal of a file as the record sees it.
struct DriverRecord {
    std::vector<hourwatch::JournalEntry> activities;  // oldest first, starts strictly increasing
    std::vector<int32_t> sections;                    // [infoN] of each activity
    std::vector<UnusedEntry> unused;                  // in the order of the file's sections
    bool whole_history;                               // nothing happened before the oldest activity
};

// The last minute the record replays: the rules' sums of a start and a week's minutes still fit.
constexpr int32_t last_record_minute = INT32_MAX - hourwatch::minutes_per_week;

// The journal of a settings file, read once: the sections [infoN] as the plugin's load reads them
// into its slots, with the ones it drops, and the sections info0 to info499 as the file holds them.
// Slot i of the plugin's journal came from section slot_sections[i].
struct JournalSections {
    hourwatch::Journal slots;  // the plugin's journal
    int32_t slot_sections[hourwatch::journal_size];
    std::vector<UnusedEntry> dropped;  // same_activity
};

// Reads one integer key of a journal section; 0 when it is missing. The plugin's reading is that of
// the profile functions (ini::Document::read_int); the viewer's chart has a stricter one.
using JournalKeyReading = std::function<int32_t(const char* section, const char* key)>;

// The journal of a settings file as the plugin's load reads it: of two neighbouring entries with the
// same activity the older is dropped, and one more section is read into its slot. Sections past the
// end of the file read as empty slots, which are never dropped, so the reading ends.
JournalSections read_journal_sections(const ini::Document& file);

// The sections info0 to info499 as the file holds them, none dropped, each key read by read.
hourwatch::Journal read_file_sections(const JournalKeyReading& read);

// What a settings file says of the rules, as the plugin's load reads it: rules=eu or rules=us in its
// [settings] (in any case), else otherwise's rule set; us_cycle=60 the 60-hour cycle, any other
// value of the key 70 hours, and no key otherwise's cycle. The plugin's otherwise is the game's rule
// set on the 70-hour cycle; outside the game it is what the status file beside the journal names.
RuleChoice file_rule_choice(const ini::Document& file,
                            RuleChoice otherwise = {RuleSet::eu, hourwatch::us_cycle_hours_default});

// The rules a journal is judged by outside the game (the report and the viewer): the file's keys,
// else the rules the status file beside it names (status: its "rules" and "us_cycle_hours", when it
// can be used), else the EU rules on the 70-hour cycle.
RuleChoice journal_rule_choice(const ini::Document& file, std::optional<RuleChoice> status);

// The record of a loaded journal.
DriverRecord make_driver_record(const JournalSections& journal);

// The first minute, up to last, at which the rules evaluated on the replayed journal look only at
// activities on record, so that they give what the plugin gave while it still held the older ones.
// From then on they do at every later minute. The oldest activity's start for a whole history;
// none when the record is empty or not complete by last.
std::optional<int32_t> complete_from(const DriverRecord& record, int32_t last);

// The same for the US rules on a cycle of cycle_hours (70 or 60): from a minute at which the off-duty
// periods they look back to, and the cycle's days, lie within the activities on record. A record
// that has lost its beginning is complete once a Rest on record after a Drive on record has lasted
// 34 hours, or once one has lasted 10 hours and the cycle's window begins after the first such Rest.
std::optional<int32_t> us_complete_from(const DriverRecord& record, int32_t last, int32_t cycle_hours);

// The record as the plugin held it at a chosen minute, in a journal of its own.
class JournalReplay {
public:
    explicit JournalReplay(const DriverRecord& record) : record_(record) {}

    // Makes journal() the journal of minute t: the activities that start at or before t, newest
    // first, then empty slots. Returns how many activities that is.
    int32_t install(int32_t t);

    const hourwatch::Journal& journal() const { return journal_; }

private:
    const DriverRecord& record_;
    hourwatch::Journal journal_{};
};

}  // namespace hourwatch::record
