// The journal chart builder: one bar per journal entry, spanning the entry's own time.
#include "journal_bars.h"

#include <array>

#include "value_text.h"

namespace orvane {

namespace {

constexpr std::int32_t type_drive = 1;

// "info" followed by the slot number in decimal.
std::string section_name(int slot)
{
    return "info" + std::to_string(slot);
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
    std::array<std::int32_t, journal_section_count> starts{};
    for (int slot = 0; slot < journal_section_count; ++slot) {
        starts[static_cast<std::size_t>(slot)] = AIni.read_integer(section_name(slot), "start_time", 0);
    }

    // Walk from the newest entry to the oldest, remembering the nearest newer start above 0, then
    // turn the list around so that the oldest bar comes first.
    std::vector<JournalBar> bars;
    std::int32_t newer_start = starts[0] > 0 ? starts[0] : 0;
    for (int slot = 1; slot < journal_section_count; ++slot) {
        const std::int32_t start = starts[static_cast<std::size_t>(slot)];
        if (start <= 0) {
            continue;  // an empty slot: the older entries reach past it
        }
        if (newer_start > 0) {
            // Both starts are above 0, so the difference fits in 32 bits.
            const std::int32_t span = newer_start - start;
            if (span > 0) {
                const bool drive = AIni.read_integer(section_name(slot), "type", 0) == type_drive;
                const ChartColour AColor = drive ? colour_silver : colour_black;
                bars.push_back({static_cast<double>(span), journal_bar_label(start, span), AColor, start});
            }
        }
        newer_start = start;
    }
    return {bars.rbegin(), bars.rend()};
}

std::optional<JournalBar> entry_in_force_bar(const IntegerIni& AIni, std::int32_t now)
{
    const std::int32_t start = AIni.read_integer(section_name(0), "start_time", 0);
    const std::int32_t older = AIni.read_integer(section_name(1), "start_time", 0);
    if (start <= 0 || now <= start || (older > 0 && older >= start)) {
        return std::nullopt;
    }
    const std::int32_t span = now - start;  // both above 0: it fits
    const bool drive = AIni.read_integer(section_name(0), "type", 0) == type_drive;
    return JournalBar{static_cast<double>(span), journal_bar_label(start, span), drive ? colour_silver : colour_black,
                      start};
}

}  // namespace orvane
