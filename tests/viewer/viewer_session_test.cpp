// The viewer's session: the journal a file or a plugins folder opens, the status file that goes with
// it, the plugins folder asked for once, what the phone dashboard follows, and the dashboard's window
// texts after a start that failed.
#include "dashboard_window.h"
#include "viewer_command_line.h"
#include "viewer_session.h"
#include "viewer_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace orvane {

namespace {

namespace fs = std::filesystem;

// Each test runs in its own folder: a plugins folder holding a backup subfolder, plus an unrelated
// folder. ViewerSession is built on a settings path inside that test folder.
class ViewerSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Files left over from an earlier run are removed first, so they cannot be reopened or
        // remembered by mistake.
        fs::remove_all(folder_);
        fs::create_directories(plugins_ / "hourwatch_backup");
        fs::create_directories(folder_ / "elsewhere");
    }
    void TearDown() override
    {
        // The error_code form of remove_all keeps TearDown from throwing if removal fails.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Asks for the plugins folder as the tachograph window does, counting the questions.
    ViewerSession::FolderQuestion answer(std::optional<fs::path> folder)
    {
        // The lambda copies the answer and counts each call in asked_, so the tests can check how
        // many times the folder was asked for.
        return [this, folder] {
            ++asked_;
            return folder;
        };
    }

    // A folder of each test's own: ctest runs the tests of one program at once.
    const fs::path folder_ =
        fs::path(testing::TempDir()) /
        ("viewer_session_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    const fs::path plugins_ = folder_ / "plugins";
    const fs::path settings_ = folder_ / "config" / "OrvaneViewer.ini";
    // Members are initialized in the order they are declared, so settings_ already holds its path
    // when session_ is built from it.
    ViewerSession session_{settings_};
    TimelineSeries series_;
    ChartOverlay overlay_;
    int asked_ = 0;
};

TEST_F(ViewerSessionTest, AFileAFolderAndABackupOpenTheirJournalWithItsStatusFile)
{
    // The cases cover a journal file, the plugins folder (which opens hourwatch.ini inside it) and
    // a backup journal (whose status file is in the plugins folder above the backup folder). They
    // also cover a journal elsewhere, whose status file lies beside it.
    const fs::path status = plugins_ / "hourwatch_status.json";
    const fs::path other = folder_ / "elsewhere" / "saved.ini";
    const struct {
        fs::path given;
        fs::path journal;
        fs::path status_file;
    } cases[] = {
        {plugins_ / "hourwatch.ini", plugins_ / "hourwatch.ini", status},
        {plugins_, plugins_ / "hourwatch.ini", status},
        {plugins_ / "hourwatch_backup" / "hourwatch_1.ini", plugins_ / "hourwatch_backup" / "hourwatch_1.ini", status},
        {other, other, folder_ / "elsewhere" / "hourwatch_status.json"},
    };
    for (const auto& c : cases) {
        // The session takes the journal and status paths even though the file is absent, but
        // nothing is remembered yet.
        session_.open(c.given, series_, overlay_);  // not there yet: opened all the same
        EXPECT_EQ(session_.journal_file(), c.journal) << c.given;
        EXPECT_EQ(session_.status_file(), c.status_file) << c.given;
        EXPECT_EQ(session_.dashboard_files(), (DashboardFiles{c.journal, c.status_file})) << c.given;
        EXPECT_EQ(remembered_journal(settings_), std::nullopt) << "remembered only while it is there";
        // Once an empty file exists, opening it again stores its absolute path. It is then removed
        // so that the next case starts without it.
        std::ofstream(c.journal).close();
        session_.open(c.given, series_, overlay_);
        EXPECT_EQ(remembered_journal(settings_), fs::absolute(c.journal)) << c.given;
        fs::remove(c.journal);
    }
    // A journal open, the tachograph window follows its status file and asks for nothing.
    EXPECT_EQ(session_.show_tachograph(answer(folder_)), folder_ / "elsewhere" / "hourwatch_status.json");
    EXPECT_EQ(asked_, 0);
}

TEST_F(ViewerSessionTest, WithNoJournalThePluginsFolderIsAskedForOnceAndTheDashboardFollowsIt)
{
    // With no journal and no folder, both paths are empty.
    EXPECT_EQ(session_.status_file(), fs::path());
    EXPECT_EQ(session_.dashboard_files(), DashboardFiles{});

    // The first call asks and keeps plugins_. The second call neither asks nor takes its answer,
    // folder_.
    EXPECT_EQ(session_.show_tachograph(answer(plugins_)), plugins_ / "hourwatch_status.json");
    EXPECT_EQ(session_.show_tachograph(answer(folder_)), plugins_ / "hourwatch_status.json");
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(session_.dashboard_files(),
              (DashboardFiles{plugins_ / "hourwatch.ini", plugins_ / "hourwatch_status.json"}));

    // A journal opened later comes before the folder, for the window and the dashboard alike.
    const fs::path journal = folder_ / "saved" / "week.ini";
    // The journal in saved/ is never created, yet its neighbouring status file wins over the
    // plugins folder already chosen.
    session_.open(journal, series_, overlay_);
    EXPECT_EQ(session_.show_tachograph(answer(plugins_)), folder_ / "saved" / "hourwatch_status.json");
    EXPECT_EQ(session_.dashboard_files(), (DashboardFiles{journal, folder_ / "saved" / "hourwatch_status.json"}));
    EXPECT_EQ(asked_, 1);
}

TEST_F(ViewerSessionTest, AFolderNotGivenIsNotAskedForAgain)
{
    // An answer of nothing is also final: the second call does not ask, and no folder is kept.
    EXPECT_EQ(session_.show_tachograph(answer(std::nullopt)), fs::path());
    EXPECT_EQ(session_.show_tachograph(answer(plugins_)), fs::path());
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(session_.plugins_folder(), std::nullopt);
    EXPECT_EQ(session_.dashboard_files(), DashboardFiles{});
}

TEST_F(ViewerSessionTest, TheStartOpensTheCommandLinesJournalElseTheOneOpenedLast)
{
    // Nothing on the command line and nothing remembered, so nothing opens.
    EXPECT_FALSE(session_.open_at_start(std::nullopt, series_, overlay_));
    EXPECT_EQ(session_.journal_file(), std::nullopt);

    std::ofstream(plugins_ / "hourwatch.ini").close();
    // Opening the plugins folder at start remembers its journal. A second session on the same
    // settings file then reopens it with no command line, as absolute paths.
    ASSERT_TRUE(session_.open_at_start(plugins_, series_, overlay_));
    ViewerSession next{settings_};
    ASSERT_TRUE(next.open_at_start(std::nullopt, series_, overlay_));
    EXPECT_EQ(next.journal_file(), fs::absolute(plugins_ / "hourwatch.ini"));
    EXPECT_EQ(next.dashboard_files().status_file, fs::absolute(plugins_ / "hourwatch_status.json"));
}

TEST_F(ViewerSessionTest, TheDashboardServesAsTheCommandLineAsksAndItsWindowSaysWhyNot)
{
    // The state shown before any start has been tried.
    EXPECT_EQ(dashboard_window_view(session_.dashboard()).state,
              "Not serving. Start lets phones on this network open the tachograph.");

    ViewerCommandLine line = parse_viewer_command_line({"--dashboard", "--bind", "256.0.0.1"});
    StartServing served = session_.serve_at_start(line);
    // 256 is out of range for an address octet, so serving fails with no URL and the view offers
    // Start again.
    EXPECT_EQ(served.error, "256.0.0.1 is not an IPv4 address");
    EXPECT_EQ(served.url, "");
    DashboardWindowView view = dashboard_window_view(session_.dashboard());
    EXPECT_FALSE(view.serving);
    EXPECT_EQ(view.switch_text, "Start");
    EXPECT_EQ(view.state, "Not serving: 256.0.0.1 is not an IPv4 address.");

    // No port value stands for a typed text that is not a number.
    session_.dashboard().switch_serving(std::nullopt);  // what was typed is not a port
    EXPECT_EQ(dashboard_window_view(session_.dashboard()).state, "Not serving: the port is a number from 1 to 65535.");

    line = parse_viewer_command_line({"--dashboard", "--bind", "127.0.0.1", "--port", "0"});
    // Port 0 asks for any free port; the port actually bound is read back from the dashboard.
    served = session_.serve_at_start(line);
    ASSERT_EQ(served.error, "");
    const std::uint16_t port = session_.dashboard().port();
    // rfind from position 0 returning 0 checks that the URL starts with the expected prefix.
    EXPECT_EQ(served.url.rfind("http://127.0.0.1:" + std::to_string(port) + "/d/", 0), 0u) << served.url;
    view = dashboard_window_view(session_.dashboard());
    EXPECT_TRUE(view.serving);
    EXPECT_EQ(view.switch_text, "Stop");
    EXPECT_EQ(view.urls, std::vector<std::string>{served.url});
    EXPECT_EQ(view.state, "Serving on port " + std::to_string(port) + ".");
    EXPECT_FALSE(load_dashboard_settings(settings_).serving) << "a command line's choice is not remembered";

    // With the dashboard running, the switch stops it whatever port is passed, and serving stays
    // unremembered.
    session_.dashboard().switch_serving(8733);  // the switch stops a running dashboard
    EXPECT_FALSE(session_.dashboard().running());
    EXPECT_FALSE(load_dashboard_settings(settings_).serving);
}

}  // namespace

}  // namespace orvane
