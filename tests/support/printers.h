// GoogleTest printers for the values tests compare, so that a failure names an enum's value and
// shows a record's fields instead of its bytes. A test that compares one of these includes this.
// The rules' own are in rules_printers.h, which the rule tests include alone.
#pragma once

#include <iosfwd>

#include "rules_printers.h"

// Beside the types, where GoogleTest finds them.
namespace hourwatch {
enum class StatusOutput;

void PrintTo(StatusOutput output, std::ostream* out);

namespace sim {
enum class CommandKind;

void PrintTo(CommandKind kind, std::ostream* out);
}  // namespace sim
}  // namespace hourwatch
