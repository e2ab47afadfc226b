// Reading the files the dashboard shows.
#include "dashboard_source.h"

#include "dashboard_json.h"
#include "viewer_ini.h"

namespace orvane {

void DashboardSource::follow(const std::filesystem::path& journal, const std::filesystem::path& status_file)
{
    const std::lock_guard lock(mutex_);
    files_ = {journal, status_file};
}

DashboardSource::Files DashboardSource::files() const
{
    const std::lock_guard lock(mutex_);
    return files_;
}

std::string DashboardSource::status_json() const
{
    const Files f = files();
    if (f.status_file.empty()) {
        return dashboard_no_data_json("OrvaneViewer has no journal open: open the game's plugins folder in it");
    }
    return dashboard_status_json(look_at_status_file(f.status_file));
}

std::string DashboardSource::journal_json() const
{
    const Files f = files();
    const std::optional<std::int32_t> now =
        f.status_file.empty() ? std::nullopt : status_minute(look_at_status_file(f.status_file));
    // A journal that is not there reads as empty: every read gives its default.
    return dashboard_journal_json(ViewerIni::open(f.journal), now);
}

}  // namespace orvane
