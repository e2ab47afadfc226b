// The viewer's command line: the dashboard, its port and address, and the file or plugins folder;
// the journal opened at start, the command line's first, else the one opened last while it is
// still there.
#include "viewer_command_line.h"
#include "viewer_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace orvane {

namespace {

namespace fs = std::filesystem;

TEST(ViewerCommandLineTest, TheDashboardItsPortItsAddressAndItsFile)
{
    const ViewerCommandLine none = parse_viewer_command_line({});
    EXPECT_FALSE(none.dashboard);
    EXPECT_EQ(none.file_or_plugins_folder, std::nullopt);
    EXPECT_EQ(none.error, "");

    const ViewerCommandLine all =
        parse_viewer_command_line({"--dashboard", "--port", "0", "--bind", "127.0.0.1", "/games/plugins"});
    EXPECT_TRUE(all.dashboard);
    EXPECT_EQ(all.port, 0);
    EXPECT_EQ(all.bind_address, "127.0.0.1");
    EXPECT_EQ(all.file_or_plugins_folder, fs::path("/games/plugins"));
    EXPECT_EQ(all.error, "");

    const ViewerCommandLine file_first = parse_viewer_command_line({"hourwatch.ini", "--dashboard", "--port", "65535"});
    EXPECT_EQ(file_first.port, 65535);
    EXPECT_EQ(file_first.file_or_plugins_folder, fs::path("hourwatch.ini"));

    // A file alone opens without the dashboard.
    const ViewerCommandLine file_alone = parse_viewer_command_line({"hourwatch.ini"});
    EXPECT_FALSE(file_alone.dashboard);
    EXPECT_EQ(file_alone.file_or_plugins_folder, fs::path("hourwatch.ini"));
    EXPECT_EQ(file_alone.error, "");

    // A name outside ASCII comes as UTF-8 on every system.
    EXPECT_EQ(parse_viewer_command_line({"s\xC3\xA9"
                                         "cond.ini"})
                  .file_or_plugins_folder,
              fs::path(u8"s\u00E9cond.ini"));

    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } refused[] = {
        {{"--dashboard", "--port"}, "--port takes a port number, 0 to 65535"},
        {{"--dashboard", "--port", "65536"}, "--port takes a port number, 0 to 65535"},
        {{"--dashboard", "--port", "-1"}, "--port takes a port number, 0 to 65535"},
        {{"--dashboard", "--port", "80x"}, "--port takes a port number, 0 to 65535"},
        {{"--dashboard", "--port", "1", "--port", "2"}, "--port is given twice"},
        {{"--dashboard", "--bind"}, "--bind takes an IPv4 address"},
        {{"--dashboard", "--dashboard"}, "--dashboard is given twice"},
        {{"--dashboard", "a.ini", "b.ini"}, "more than one file or folder: b.ini"},
        {{"a.ini", "--", "b.ini"}, "more than one file or folder: b.ini"},
        {{"--dashbord"}, "unknown option --dashbord (a file of that name goes after --)"},
        {{"-p", "8733"}, "unknown option -p (a file of that name goes after --)"},
        {{"--port", "8733"}, "--port and --bind go with --dashboard"},
        {{"--bind", "127.0.0.1", "hourwatch.ini"}, "--port and --bind go with --dashboard"},
    };
    for (const auto& r : refused) {
        const ViewerCommandLine line = parse_viewer_command_line(r.arguments);
        EXPECT_EQ(line.error, r.error) << r.arguments.back();
        EXPECT_FALSE(line.dashboard);
        EXPECT_EQ(line.file_or_plugins_folder, std::nullopt);
    }
}

class StartJournalTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The journal a start with these arguments opens, or why they are refused.
    struct Start {
        std::optional<fs::path> journal;
        std::string error;
    };
    Start start(const std::vector<std::string>& arguments) const
    {
        const ViewerCommandLine line = parse_viewer_command_line(arguments);
        if (!line.error.empty()) return {std::nullopt, line.error};
        return {start_journal(line.file_or_plugins_folder, settings_), ""};
    }

    const fs::path folder_ = fs::path(testing::TempDir()) / "start_journal_test";
    const fs::path settings_ = folder_ / "config" / "hourwatch" / "OrvaneViewer.ini";
};

TEST_F(StartJournalTest, TheCommandLinesFileComesFirstThenTheRememberedOne)
{
    const fs::path remembered = folder_ / "remembered.ini";
    std::ofstream(remembered).close();
    const fs::path named = folder_ / "named.ini";  // not there yet: opened all the same, as File/Open does
    const fs::path plugins = folder_ / "plugins";  // a folder opens the journal it holds, there or not
    fs::create_directories(plugins);

    EXPECT_EQ(start({}).journal, std::nullopt);
    ASSERT_TRUE(remember_journal(settings_, remembered));

    const struct {
        std::vector<std::string> arguments;
        std::optional<fs::path> journal;
        std::string error;
    } cases[] = {
        {{}, remembered, ""},
        {{named.string()}, named, ""},
        {{plugins.string()}, plugins / "hourwatch.ini", ""},
        {{"--dashboard"}, remembered, ""},
        {{"--dashboard", named.string()}, named, ""},
        {{named.string(), "--dashboard", "--port", "0"}, named, ""},
        // After "--" a name that looks like an option is a file; "-" alone is one anyway.
        {{"--", "--dashboard"}, fs::path("--dashboard"), ""},
        {{"-"}, fs::path("-"), ""},
        {{""}, remembered, ""},  // an empty argument names nothing
        // Refused, rather than one of them opened.
        {{named.string(), remembered.string()}, std::nullopt, "more than one file or folder: " + remembered.string()},
        {{"-", named.string()}, std::nullopt, "more than one file or folder: " + named.string()},
        {{"--tachograph", named.string()},
         std::nullopt,
         "unknown option --tachograph (a file of that name goes after --)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? std::string("(none)") : c.arguments.front());
        const Start result = start(c.arguments);
        EXPECT_EQ(result.journal, c.journal);
        EXPECT_EQ(result.error, c.error);
    }

    fs::remove(remembered);
    EXPECT_EQ(start({}).journal, std::nullopt);
    EXPECT_EQ(start({"--dashboard"}).journal, std::nullopt);
}

}  // namespace

}  // namespace orvane
