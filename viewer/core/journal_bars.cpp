// The journal chart builder: one bar per journal entry, spanning the entry's own time.
#include "journal_bars.h"

#include "record/driver_record.h"
#include "rules/activity_journal.h"
#include "value_text.h"

namespace orvane {

static_assert(journal_section_count == hourwatch::journal_size);

namespace {

// The sections info0 to info499 as the chart reads them: by the record's reader, each key by the
// viewer's own number rule.
hourwatch::Journal chart_sections(const IntegerIni& AIni)
{
    return hourwatch::record::read_file_sections(
        [&](const char* section, const char* key) { return AIni.read_integer(section, key, 0); });
}

ChartColour activity_colour(std::int32_t type)
{
    return type == hourwatch::activity_drive ? colour_silver : colour_black;
}

}  // namespace

std::string journal_bar_label(std::int32_t start, std::int32_t duration)
{
    // The plugin's texts of a day clock and a duration, as the game's log and the tachograph
    // window show them.
    std::string label = hourwatch::format_day_clock(start).text;
    label += " (";
    label += hourwatch::format_duration(duration).text;
    label += ')';
    return label;
}

std::vector<JournalBar> build_journal_bars(const IntegerIni& AIni)
{
    const hourwatch::Journal sections = chart_sections(AIni);

    // Walk from the newest entry to the oldest, remembering the nearest newer start above 0, then
    // turn the list around so that the oldest bar comes first.
    std::vector<JournalBar> bars;
    std::int32_t newer_start = sections[0].start_time > 0 ? sections[0].start_time : 0;
    for (int slot = 1; slot < hourwatch::journal_size; ++slot) {
        const hourwatch::JournalEntry& entry = sections[slot];
        if (entry.start_time <= 0) {
            continue;  // an empty slot: the older entries reach past it
        }
        if (newer_start > 0) {
            // Both starts are above 0, so the difference fits in 32 bits.
            const std::int32_t span = newer_start - entry.start_time;
            if (span > 0) {
                bars.push_back({static_cast<double>(span), journal_bar_label(entry.start_time, span),
                                activity_colour(entry.type), entry.start_time});
            }
        }
        newer_start = entry.start_time;
    }
    return {bars.rbegin(), bars.rend()};
}

std::optional<JournalBar> entry_in_force_bar(const IntegerIni& AIni, std::int32_t now)
{
    const hourwatch::Journal sections = chart_sections(AIni);
    const std::int32_t start = sections[0].start_time;
    const std::int32_t older = sections[1].start_time;
    if (start <= 0 || now <= start || (older > 0 && older >= start)) {
        return std::nullopt;
    }
    const std::int32_t span = now - start;  // both above 0: it fits
    return JournalBar{static_cast<double>(span), journal_bar_label(start, span), activity_colour(sections[0].type),
                      start};
}

}  // namespace orvane
