// The viewer's session: the open journal, the plugins folder, the status file and the dashboard.
#include "viewer_session.h"

#include "tachograph_status.h"
#include "viewer_command_line.h"
#include "viewer_settings.h"

namespace orvane {

ViewerSession::ViewerSession(std::filesystem::path settings_file)
    : settings_file_(std::move(settings_file)), dashboard_(settings_file_)
{}

void ViewerSession::use_settings_file(std::filesystem::path settings_file)
{
    settings_file_ = std::move(settings_file);
    // The dashboard rereads its choices from the new file, so both stay on the same file.
    dashboard_.use_settings_file(settings_file_);
}

void ViewerSession::open(const std::filesystem::path& file_or_plugins_folder, TimelineSeries& series,
                         ChartOverlay& overlay)
{
    // A folder is turned into its hourwatch.ini first, so the file is what gets opened, remembered
    // and served, never the folder.
    const std::filesystem::path file = journal_of(file_or_plugins_folder);
    journal_.open(file, series, overlay);
    // Remembered after opening; remember_journal writes nothing when the same path is already
    // stored.
    remember_journal(settings_file_, file);
    // dashboard_files now finds the open journal, which takes the place of any plugins folder
    // chosen earlier.
    follow_in_dashboard();
}

bool ViewerSession::open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder,
                                  TimelineSeries& series, ChartOverlay& overlay)
{
    const std::optional<std::filesystem::path> file = start_journal(file_or_plugins_folder, settings_file_);
    if (!file) {
        return false;
    }
    // A start from the remembered journal goes through open too. It rewrites nothing, because the
    // stored path is the same.
    open(*file, series, overlay);
    return true;
}

bool ViewerSession::follow(TimelineSeries& series, ChartOverlay& overlay, TimelineChart& chart)
{
    return journal_.follow(series, overlay, chart);
}

std::filesystem::path ViewerSession::show_tachograph(const FolderQuestion& ask_for_plugins_folder)
{
    // asked_for_folder_ is set before the question, so a cancelled answer (nothing) still stops
    // any second question. Once a journal is open, the question is not asked at all.
    if (!journal_file() && !plugins_folder_ && !asked_for_folder_) {
        asked_for_folder_ = true;
        plugins_folder_ = ask_for_plugins_folder();
        if (plugins_folder_) {
            follow_in_dashboard();
        }
    }
    return status_file();
}

std::filesystem::path ViewerSession::status_file() const
{
    return tachograph_status_file(journal_file(), plugins_folder_);
}

DashboardFiles ViewerSession::dashboard_files() const
{
    DashboardFiles files;
    // An open journal wins over a chosen plugins folder; the folder only supplies the journal path
    // while none is open.
    if (journal_file()) {
        files.journal = *journal_file();
    } else if (plugins_folder_) {
        files.journal = *plugins_folder_ / journal_file_name;
    }
    files.status_file = status_file();
    return files;
}

StartServing ViewerSession::serve_at_start(const ViewerCommandLine& line)
{
    StartServing served;
    const std::uint16_t remembered_port = dashboard_.settings().port;
    if (line.dashboard) {
        served.error = dashboard_.start(line.bind_address.value_or(dashboard_every_interface),
                                        line.port.value_or(remembered_port), false);
        if (served.error.empty()) {
            // The printed line uses the first of the dashboard's addresses.
            served.url = dashboard_.urls().front();
        }
    } else if (dashboard_.settings().serving) {
        // The error is dropped here, so served stays empty and the program carries on with the
        // window.
        dashboard_.start(dashboard_every_interface, remembered_port, false);
    }
    return served;
}

void ViewerSession::follow_in_dashboard()
{
    dashboard_.follow(dashboard_files());
}

}  // namespace orvane
