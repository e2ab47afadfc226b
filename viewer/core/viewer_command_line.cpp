// Reading OrvaneViewer's command line, and the journal it opens at start.
#include "viewer_command_line.h"

#include <system_error>

#include "viewer_ini.h"
#include "viewer_settings.h"

namespace orvane {

// Walks the arguments once, reading options until a lone "--" and taking anything else as the file
// or folder. Each option may appear once. Any refusal returns at once, so later arguments are
// never read.
ViewerCommandLine parse_viewer_command_line(const std::vector<std::string>& arguments)
{
    ViewerCommandLine line;
    // Resets line before setting the reason, so a refused result carries only error and none of
    // the options read before it. Callers test error alone.
    auto refuse = [&line](std::string why) {
        line = {};
        line.error = std::move(why);
        return line;
    };
    bool options = true;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Says whether there is a next argument to take as this option's value. Without one,
        // --port and --bind are refused.
        const bool has_value = i + 1 < arguments.size();
        if (options && argument == "--") {
            options = false;  // file names from here on
        } else if (options && argument == "--dashboard") {
            if (line.dashboard) return refuse("--dashboard is given twice");
            line.dashboard = true;
        } else if (options && argument == "--port") {
            if (line.port) return refuse("--port is given twice");
            // parse_whole_number trims blanks and accepts one sign, so " 80" and "+80" both give
            // 80. "-1" and "70000" parse but fail the range check below. "0" passes, and lets the
            // system choose the port.
            const std::optional<std::int32_t> port = has_value ? parse_whole_number(arguments[++i]) : std::nullopt;
            if (!port || *port < 0 || *port > 65535) return refuse("--port takes a port number, 0 to 65535");
            line.port = static_cast<std::uint16_t>(*port);
        } else if (options && argument == "--bind") {
            if (line.bind_address) return refuse("--bind is given twice");
            // Only an empty value is refused here; the address itself is not checked.
            if (!has_value || arguments[i + 1].empty()) return refuse("--bind takes an IPv4 address");
            line.bind_address = arguments[++i];
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            return refuse("unknown option " + argument + " (a file of that name goes after --)");
        } else if (!argument.empty()) {
            if (line.file_or_plugins_folder) return refuse("more than one file or folder: " + argument);
            // UTF-8 on every system (the Windows front-end passes its wide arguments so).
            line.file_or_plugins_folder = std::filesystem::path(std::u8string(argument.begin(), argument.end()));
        }
    }
    // Checked after the loop, so the order of options does not matter: "--port 80 --dashboard" is
    // accepted.
    if (!line.dashboard && (line.port || line.bind_address)) {
        return refuse("--port and --bind go with --dashboard");
    }
    return line;
}

std::filesystem::path journal_of(const std::filesystem::path& file_or_plugins_folder)
{
    std::error_code error;
    // The error_code overload turns a missing or unreadable path into "not a folder". A file name
    // that does not exist yet therefore comes back unchanged and opens as an empty chart.
    if (std::filesystem::is_directory(file_or_plugins_folder, error)) {
        return file_or_plugins_folder / "hourwatch.ini";
    }
    return file_or_plugins_folder;
}

std::optional<std::filesystem::path> start_journal(const std::optional<std::filesystem::path>& file_or_plugins_folder,
                                                   const std::filesystem::path& settings_file)
{
    // With no file on the command line, the remembered journal is used only while it still exists
    // as a regular file; otherwise the result is nothing.
    if (!file_or_plugins_folder) {
        return remembered_journal(settings_file);
    }
    return journal_of(*file_or_plugins_folder);
}

}  // namespace orvane
