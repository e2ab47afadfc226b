// The journal chart builder: one bar per journal entry, spanning the entry's own time.
#include "journal_bars.h"

#include <array>
#include <cstdio>

namespace {

constexpr std::array<const char*, 7> weekday_codes = {"mo", "tu", "we", "th", "fr", "sa", "su"};
constexpr std::int32_t type_drive = 1;

// "info" followed by the slot number in decimal.
std::string section_name(int slot)
{
    return "info" + std::to_string(slot);
}

}  // namespace

std::string journal_bar_label(std::int32_t start, std::int32_t duration)
{
    // Both are above 0 for every drawn bar, so plain division and remainder give the clock
    // (game minute 0 is Monday 00:00).
    const std::int32_t weekday = (start / 1440) % 7;
    const std::int32_t hour = (start / 60) % 24;
    const std::int32_t minute = start % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2d:%.2d (%.2d:%.2d)", weekday_codes[static_cast<std::size_t>(weekday)],
                  static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(duration / 60),
                  static_cast<int>(duration % 60));
    return text;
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
                bars.push_back({static_cast<double>(span), journal_bar_label(start, span), AColor});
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
    return JournalBar{static_cast<double>(span), journal_bar_label(start, span), drive ? colour_silver : colour_black};
}
