// GoogleTest printers for the values tests compare, so that a failure names an enum's value and
// shows a record's fields instead of its bytes. A test that compares one of these includes this.
#pragma once

#include <iosfwd>

// Beside the types, where GoogleTest finds them.
namespace hourwatch {
enum class StatusOutput;
struct JournalEntry;
struct WeekRestSummary;
struct UsFigures;

void PrintTo(StatusOutput output, std::ostream* out);
void PrintTo(const JournalEntry& entry, std::ostream* out);
void PrintTo(const WeekRestSummary& week, std::ostream* out);
void PrintTo(const UsFigures& figures, std::ostream* out);

namespace sim {
enum class CommandKind;

void PrintTo(CommandKind kind, std::ostream* out);
}  // namespace sim
}  // namespace hourwatch
