// GoogleTest printers for the rules' values, so that a failure shows a record's fields instead of
// its bytes. Header only, needing the rules alone; printers.h adds those of the plugin and the
// simulator.
#pragma once

#include <ostream>

#include "rules/activity_journal.h"
#include "rules/us_rules.h"
#include "rules/weekly_rules.h"

// Beside the types, where GoogleTest finds them.
namespace hourwatch {

inline void PrintTo(const JournalEntry& entry, std::ostream* out)
{
    *out << '{' << entry.start_time << ", " << entry.type << '}';
}

inline void PrintTo(const WeekRestSummary& week, std::ostream* out)
{
    *out << '{' << week.regular_rests << ", " << week.reduced_rest << ", " << week.compensation_due << '}';
}

inline void PrintTo(const UsFigures& f, std::ostream* out)
{
    *out << "{drive " << f.driving_left << ", shift " << f.shift_left << ", break " << f.break_left << ", cycle "
         << f.cycle_left << ", rest " << f.break_rest_left << '/' << f.reset_rest_left << '/' << f.restart_rest_left
         << '}';
}

}  // namespace hourwatch
