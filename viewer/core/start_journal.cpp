// The journal opened at start: the command line's, else the one remembered.
#include "start_journal.h"

#include "viewer_settings.h"

namespace orvane {

std::optional<std::filesystem::path> start_journal(const std::vector<std::filesystem::path>& arguments,
                                                   const std::filesystem::path& settings_file)
{
    bool options = true;
    for (const std::filesystem::path& argument : arguments) {
        const std::filesystem::path::string_type& text = argument.native();
        const bool dashes = text.size() >= 2 && text[0] == '-' && text[1] == '-';
        if (options && text.size() == 2 && dashes) {
            options = false;  // "--": file names from here on
        } else if (!(options && dashes) && !text.empty()) {
            return argument;
        }
    }
    return remembered_journal(settings_file);
}

}  // namespace orvane
