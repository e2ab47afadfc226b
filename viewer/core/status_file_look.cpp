// The status file looked at on disk: found or not, how old, its text; and where it is.
#include <fstream>
#include <iterator>
#include <system_error>

#include "tachograph_status.h"

namespace orvane {

StatusFileLook look_at_status_file(const std::filesystem::path& path)
{
    StatusFileLook look;
    std::error_code error;
    // A failing time read is the first sign of trouble; exists then tells a file that is there but
    // unreadable from one that is missing.
    const auto changed = std::filesystem::last_write_time(path, error);
    if (error) {
        look.found =
            std::filesystem::exists(path, error) ? StatusFileLook::Found::unreadable : StatusFileLook::Found::missing;
        return look;
    }
    const auto age =
        std::chrono::duration_cast<std::chrono::seconds>(std::filesystem::file_time_type::clock::now() - changed);
    // A write time in the future would give a negative age; it is clamped to zero so the file
    // counts as fresh.
    look.age = age.count() > 0 ? age : std::chrono::seconds{0};

    look.size = std::filesystem::file_size(path, error);
    if (error) {
        look.found = StatusFileLook::Found::unreadable;
        return look;
    }
    // A file over the limit is reported without being read, so text stays empty.
    if (look.size > status_file_max_size) {
        look.found = StatusFileLook::Found::too_large;
        return look;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        look.found = StatusFileLook::Found::unreadable;
        return look;
    }
    look.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    // bad() after the read marks a read that broke off; reaching the end of the file alone is not
    // an error.
    look.found = file.bad() ? StatusFileLook::Found::unreadable : StatusFileLook::Found::present;
    return look;
}

bool status_is_stale(std::chrono::seconds age)
{
    return age > status_stale_after;
}

std::filesystem::path status_file_for_journal(const std::filesystem::path& journal)
{
    std::filesystem::path folder = journal.parent_path();
    // A journal inside a hourwatch_backup folder shares the status file of the folder above, e.g.
    // game/hourwatch_backup/j.ini gives game/ joined with status_file_name.
    if (folder.filename() == "hourwatch_backup") {
        folder = folder.parent_path();
    }
    return folder / status_file_name;
}

std::filesystem::path tachograph_status_file(const std::optional<std::filesystem::path>& journal,
                                             const std::optional<std::filesystem::path>& plugins_folder)
{
    if (journal) return status_file_for_journal(*journal);
    if (plugins_folder) return *plugins_folder / status_file_name;
    // With neither path known the result is an empty path.
    return {};
}

std::optional<std::int32_t> live_minute(const StatusFileLook& look)
{
    // A minute is given only from a file that was read whole, is not stale and parses as a status.
    if (look.found != StatusFileLook::Found::present || status_is_stale(look.age)) {
        return std::nullopt;
    }
    const StatusParse parse = parse_status(look.text);
    if (!parse.status) {
        return std::nullopt;
    }
    return parse.status->minute;
}

}  // namespace orvane
