// The driver's record of any journal up to any minute: hourwatch-report's record (the entries it
// uses, when it is complete, the infringement walk, days and weeks, and every output form) ends in
// bounded time on every input (a walk that never ends shows as a timeout) without undefined
// behaviour.
//
// The first byte chooses the journal's shape. Odd: anything, read as raw starts and type codes and
// a raw minute, as a hand-edited file may hold. Even: a journal as the plugin writes it, from
// lengths of up to 1023 minutes, oldest first; on these the walk must also give what the
// minute-by-minute replay gives over the last minutes of the record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "record/driver_record.h"
#include "fuzz_input.h"
#include "record/record_infringements.h"
#include "record_report.h"

using fuzz_input::check;
using fuzz_input::take;

namespace hourwatch::report {
namespace {

// Minutes of the record that the walk is compared with the replay over.
constexpr int32_t compared_minutes = 1500;

int test_one_input(const uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    const uint32_t choice = take(data, size, 1);
    const bool hand_edited = (choice & 1) != 0;
    record::JournalSections journal{};
    for (int32_t i = 0; i < journal_size; ++i) journal.slot_sections[i] = i;
    int32_t minute = 0;

    if (hand_edited) {
        minute = static_cast<int32_t>(take(data, size, 4));
        for (int i = 0; i < journal_size && size > 0; ++i) {
            journal.slots[i].start_time = static_cast<int32_t>(take(data, size, 4));
            journal.slots[i].type = static_cast<int8_t>(take(data, size, 1));
        }
    } else {
        JournalEntry entries[journal_size];
        int count = 0;
        int32_t start = 1 + static_cast<int32_t>(take(data, size, 3) & 0x3fffff);
        while (count < journal_size && size >= 2) {
            const uint32_t bits = take(data, size, 2);
            entries[count] = {start, count % 2 == 0 ? activity_drive : activity_rest};
            start += 1 + static_cast<int32_t>((bits >> 1) & 0x3ff);
            ++count;
        }
        for (int i = 0; i < count; ++i) journal.slots[i] = entries[count - 1 - i];
        minute = start;
    }

    const bool all[3] = {true, true, true};
    // The first byte's second bit chooses the US rules, its third their cycle.
    const RuleChoice rules = (choice & 2) != 0 ? RuleChoice{RuleSet::us, (choice & 4) != 0 ? 60 : 70} : eu_rule_choice;
    const RecordReport report = make_record_report(journal, "fuzz.ini", "fuzz", minute, all, rules);
    const std::size_t printed = record_text(report).size() + record_json(report).size() +
                                record_csv(report, RecordTable::infringements).size() +
                                record_csv(report, RecordTable::days).size() +
                                record_csv(report, RecordTable::weeks).size() + record_notes(report).size();
    check(printed > 0);
    check(report.days.size() <= static_cast<std::size_t>(max_listed_days));
    check(report.weeks.size() <= static_cast<std::size_t>(max_listed_weeks));
    for (const record::Infringement& i : report.infringements) {
        check(i.first_minute <= i.last_minute && i.driving_minutes == i.last_minute - i.first_minute + 1);
    }

    if (!hand_edited && report.complete_from) {
        const int32_t last = report.last_minute;
        const int32_t first = std::max(*report.complete_from, last - compared_minutes);
        check(record::find_infringements(report.record, first, last, rules) ==
              record::replay_every_minute(report.record, first, last, rules));
    }
    return 0;
}

}  // namespace
}  // namespace hourwatch::report

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    return hourwatch::report::test_one_input(data, size);
}
