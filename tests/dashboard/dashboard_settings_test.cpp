// The viewer's command line and the dashboard's choices in the viewer's own settings file.
#include "dashboard_settings.h"
#include "scratch_directory.h"
#include "viewer_command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orvane {

namespace {

TEST(ViewerCommandLineTest, TheDashboardItsPortItsAddressAndItsFile)
{
    // No arguments at all is not an error: the viewer simply runs without the dashboard.
    const ViewerCommandLine none = parse_viewer_command_line({});
    EXPECT_FALSE(none.dashboard);
    EXPECT_EQ(none.error, "");

    // Port 0 is accepted as a port number, and the bare argument is kept as a path unchanged,
    // whether it names a file or a folder.
    const ViewerCommandLine all =
        parse_viewer_command_line({"--dashboard", "--port", "0", "--bind", "127.0.0.1", "/games/plugins"});
    EXPECT_TRUE(all.dashboard);
    EXPECT_EQ(all.port, 0);
    EXPECT_EQ(all.bind_address, "127.0.0.1");
    EXPECT_EQ(all.file_or_plugins_folder, std::filesystem::path("/games/plugins"));
    EXPECT_EQ(all.error, "");

    // A file or folder may come before the options, and 65535, the highest port, is still
    // accepted.
    const ViewerCommandLine file_first = parse_viewer_command_line({"hourwatch.ini", "--dashboard", "--port", "65535"});
    EXPECT_EQ(file_first.port, 65535);
    EXPECT_EQ(file_first.file_or_plugins_folder, std::filesystem::path("hourwatch.ini"));

    // The exact message of each refusal: a port missing, above 65535, negative or with trailing
    // characters; an option given twice; a second path; an unknown option; and a port, address or
    // path given without --dashboard.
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
        {{"--dashbord"}, "unknown option --dashbord"},
        {{"--port", "8733"}, "--port, --bind and a file or folder go with --dashboard"},
        {{"hourwatch.ini"}, "--port, --bind and a file or folder go with --dashboard"},
    };
    for (const auto& r : refused) {
        const ViewerCommandLine line = parse_viewer_command_line(r.arguments);
        // The last argument labels a failing case in the test output.
        EXPECT_EQ(line.error, r.error) << r.arguments.back();
        // Any error turns the dashboard off, even when --dashboard itself was given.
        EXPECT_FALSE(line.dashboard);
    }
}

TEST(DashboardSettingsTest, RemembersServingAndThePortBesideWhatElseTheFileHolds)
{
    ScratchDirectory scratch(false);
    const std::filesystem::path file = scratch.path() / "config" / "hourwatch" / "OrvaneViewer.ini";
    // Before anything is saved, loading gives not serving and the default port.
    EXPECT_EQ(load_dashboard_settings(file).serving, false);
    EXPECT_EQ(load_dashboard_settings(file).port, dashboard_default_port);

    // Saving takes serving and port, in that order, and reports success; what it saved loads back.
    ASSERT_TRUE(save_dashboard_settings(file, {true, 9000}));
    EXPECT_TRUE(load_dashboard_settings(file).serving);
    EXPECT_EQ(load_dashboard_settings(file).port, 9000);

    {
        // Another section appended with bare LF line ends, to check that a later save keeps it.
        std::ofstream(file, std::ios::app | std::ios::binary) << "[window]\nleft=10\n";
    }
    // Saving again rewrites only the dashboard section: its lines end in CR LF and serving is
    // written as 0 or 1, while the appended window section stays byte for byte after it.
    ASSERT_TRUE(save_dashboard_settings(file, {false, 8800}));
    std::ifstream in(file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Lines written as the Windows profile functions write them; the others as they were.
    EXPECT_EQ(text, "[dashboard]\r\nserving=0\r\nport=8800\r\n[window]\nleft=10\n");

    // A port that is none is passed over.
    std::ofstream(file, std::ios::trunc) << "[dashboard]\nserving=1\nport=70000\n";
    // Port 70000 lies outside 0 to 65535, so loading falls back to the default port, while serving
    // from the same section is still read.
    EXPECT_EQ(load_dashboard_settings(file).port, dashboard_default_port);
    EXPECT_TRUE(load_dashboard_settings(file).serving);
}

}  // namespace

}  // namespace orvane
