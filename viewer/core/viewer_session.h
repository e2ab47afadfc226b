// The viewer's session, what both front-ends' main windows hold: the open journal followed on disk,
// the plugins folder asked for once when the tachograph window comes before any journal, the status
// file that goes with them, and the phone dashboard, which shows the same. A front-end's handler is
// one call here, with its own dialogs and painting around it. It knows no toolkit.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "journal_follower.h"
#include "phone_dashboard.h"

namespace orvane {

struct ViewerCommandLine;

// The dashboard at the viewer's start (ViewerSession::serve_at_start).
struct StartServing {
    std::string url;    // with --dashboard, where it serves: one line on standard output
    std::string error;  // with --dashboard, why it cannot serve: the program ends
};

class ViewerSession {
public:
    // Asks the user for the game's plugins folder; nothing when the user cancels.
    using FolderQuestion = std::function<std::optional<std::filesystem::path>()>;

    // settings_file: the viewer's own settings (viewer_settings_file()), where the journal opened last
    // and the dashboard's choices are remembered; empty remembers nothing.
    explicit ViewerSession(std::filesystem::path settings_file);

    // Another settings file from now on (a test's own), the dashboard's choices read from it.
    void use_settings_file(std::filesystem::path settings_file);
    const std::filesystem::path& settings_file() const { return settings_file_; }

    // Opens a journal as File/Open does: the file, or the hourwatch.ini of a plugins folder. Fills
    // series and overlay from it (JournalFollower::open), remembers it as the one opened last and
    // shows it on the dashboard.
    void open(const std::filesystem::path& file_or_plugins_folder, TimelineSeries& series, ChartOverlay& overlay);

    // At start: opens the file or plugins folder's journal the command line names, else the journal
    // opened last while it is still there (start_journal). False when it opened nothing.
    bool open_at_start(const std::optional<std::filesystem::path>& file_or_plugins_folder, TimelineSeries& series,
                       ChartOverlay& overlay);

    // One look at the open journal (JournalFollower::follow): true when the chart was reloaded.
    bool follow(TimelineSeries& series, ChartOverlay& overlay, TimelineChart& chart);

    // The journal last opened; nothing before the first.
    const std::optional<std::filesystem::path>& journal_file() const { return journal_.journal_file(); }
    // The plugins folder the user chose; nothing when not asked or not answered.
    const std::optional<std::filesystem::path>& plugins_folder() const { return plugins_folder_; }

    // The status file the tachograph window follows as it is shown. With no journal open and no
    // plugins folder chosen, asks for the folder: once, answered or not (the window cannot know
    // where the game is). The folder given, the dashboard follows it too.
    std::filesystem::path show_tachograph(const FolderQuestion& ask_for_plugins_folder);

    // The status file of the open journal (one folder up for a backup in hourwatch_backup/), or with
    // none open the one in the plugins folder chosen; empty with neither.
    std::filesystem::path status_file() const;

    // What the dashboard shows: the open journal and its status file, or with none open the plugins
    // folder's hourwatch.ini and status file; with neither, nothing.
    DashboardFiles dashboard_files() const;

    // At start, after the journal: with --dashboard, serves on the line's address and port (every
    // interface and the remembered port by default); without it, serves again when the user left it
    // serving, and a failure shows in the dashboard's window.
    StartServing serve_at_start(const ViewerCommandLine& line);

    PhoneDashboard& dashboard() { return dashboard_; }

private:
    void follow_in_dashboard();

    std::filesystem::path settings_file_;
    JournalFollower journal_;
    std::optional<std::filesystem::path> plugins_folder_;  // chosen when the tachograph came first
    bool asked_for_folder_ = false;                        // asked once, answered or not
    PhoneDashboard dashboard_;
};

}  // namespace orvane
