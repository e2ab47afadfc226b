// The files the dashboard shows: the journal the viewer has open (or the plugins folder's journal)
// and the status file beside it. The window's thread changes them, the server's thread reads them:
// every read is of the files as they are at that moment, so a new minute shows at the next request.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

namespace orvane {

class DashboardSource {
public:
    // The journal to show and its status file (status_file_for_journal); empty paths show "no data".
    void follow(const std::filesystem::path& journal, const std::filesystem::path& status_file);

    // status.json and journal.json now (dashboard_json.h).
    std::string status_json() const;
    std::string journal_json() const;

private:
    struct Files {
        std::filesystem::path journal;
        std::filesystem::path status_file;
    };
    Files files() const;

    mutable std::mutex mutex_;
    Files files_;
};

}  // namespace orvane
