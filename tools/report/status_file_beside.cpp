// The report's side of the status file: its place beside the settings file and the reasons in words.
#include "status_file_beside.h"

#include <filesystem>

#include "plugin_files.h"
#include "status_format.h"

namespace hourwatch::report {

std::string status_file_name()
{
    return std::filesystem::path(status_file_path).filename().string();
}

StatusMinuteReading read_status_minute_beside(const std::string& settings_path)
{
    return read_status_minute(
        (std::filesystem::path(settings_path).parent_path() / status_file_name()).string().c_str());
}

std::string refusal_text(StatusRefusal why_not)
{
    const std::string name = status_file_name();
    switch (why_not) {
    case StatusRefusal::none: break;
    case StatusRefusal::missing: return "no " + name + " beside the file";
    case StatusRefusal::not_a_file: return name + " is not a file that can be read";
    case StatusRefusal::unreadable: return name + " cannot be read";
    case StatusRefusal::too_large: return name + " is larger than 64 KiB";
    case StatusRefusal::not_one_object: return name + " is not one JSON object";
    case StatusRefusal::named_twice: return name + " names a figure twice";
    case StatusRefusal::other_format:
        return name + " is not of format_version " + std::to_string(status_format_version);
    case StatusRefusal::no_minute: return name + " has no whole game minute in \"minute\"";
    case StatusRefusal::no_activity_start: return name + " has no whole game minute in \"activity_start_minute\"";
    case StatusRefusal::other_rules: return name + " names rules other than \"eu\" or \"us\" with its cycle";
    }
    return "";
}

}  // namespace hourwatch::report
