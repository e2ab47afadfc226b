// The printers of printers.h. The switches have no default, so that a new value of an enum is a
// compiler warning here until it has its name.
#include "printers.h"

#include <ostream>

#include "status_stage.h"
#include "trip_script.h"

namespace hourwatch {
namespace {

const char* name_of(StatusOutput output)
{
    switch (output) {
    case StatusOutput::rest_message: return "rest_message";
    case StatusOutput::second_stage: return "second_stage";
    case StatusOutput::first_stage: return "first_stage";
    case StatusOutput::regular: return "regular";
    case StatusOutput::silent: return "silent";
    }
    return nullptr;
}

const char* name_of(sim::CommandKind kind)
{
    using sim::CommandKind;
    switch (kind) {
    case CommandKind::init: return "init";
    case CommandKind::shutdown: return "shutdown";
    case CommandKind::event: return "event";
    case CommandKind::time: return "time";
    case CommandKind::engine: return "engine";
    case CommandKind::brake: return "brake";
    case CommandKind::speed: return "speed";
    case CommandKind::frame: return "frame";
    case CommandKind::advance: return "advance";
    case CommandKind::drive: return "drive";
    case CommandKind::rest: return "rest";
    case CommandKind::wait: return "wait";
    case CommandKind::crash: return "crash";
    }
    return nullptr;
}

// "Enum::name", or "Enum(number)" for a value without a name.
template <typename Enum>
void print_enum(const char* type, Enum value, std::ostream* out)
{
    if (const char* name = name_of(value)) {
        *out << type << "::" << name;
    } else {
        *out << type << '(' << static_cast<int>(value) << ')';
    }
}

}  // namespace

void PrintTo(StatusOutput output, std::ostream* out)
{
    print_enum("StatusOutput", output, out);
}

void sim::PrintTo(CommandKind kind, std::ostream* out)
{
    print_enum("CommandKind", kind, out);
}

}  // namespace hourwatch
