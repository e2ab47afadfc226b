// The journal opened at start: the command line's, else the one remembered.
#include "start_journal.h"

#include "viewer_settings.h"

namespace orvane {

std::optional<std::filesystem::path> start_journal(const std::vector<std::filesystem::path>& arguments,
                                                   const std::filesystem::path& settings_file)
{
    if (!arguments.empty() && !arguments.front().empty()) {
        return arguments.front();
    }
    return remembered_journal(settings_file);
}

}  // namespace orvane
