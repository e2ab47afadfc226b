// The activity journal as plain data: the last journal_size changes of activity, newest first. The
// rules, the plugin's state, the report and the viewer all hold journals of this one type.
#pragma once

#include <concepts>
#include <cstdint>

namespace hourwatch {

constexpr int journal_size = 500;  // entries of the activity journal

constexpr int32_t activity_rest = 0;
constexpr int32_t activity_drive = 1;

// One change of activity: the game minute it began and what the driver did.
struct JournalEntry {
    int32_t start_time;  // game minute; 0 marks an empty slot
    int32_t type;        // activity_rest or activity_drive (a hand-edited file may hold others)

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The activity journal: the last journal_size changes of activity, newest first. Entry 0 is the
// activity in force. The rules read a journal they are given: the plugin's own in its state, one the
// report or the viewer loaded, or a copy changed to ask "what if".
struct Journal {
    JournalEntry entries[journal_size];

    // Indexed like the array it holds, by any integer.
    JournalEntry& operator[](std::integral auto i) { return entries[i]; }
    const JournalEntry& operator[](std::integral auto i) const { return entries[i]; }
    JournalEntry* begin() { return entries; }
    JournalEntry* end() { return entries + journal_size; }
    const JournalEntry* begin() const { return entries; }
    const JournalEntry* end() const { return entries + journal_size; }

    friend bool operator==(const Journal&, const Journal&) = default;
};

}  // namespace hourwatch
