// The dashboard in a real browser: OrvaneViewer --dashboard serves a plugins folder in which
// hourwatch-sim plays a trip in parts (each part a session of the game), and headless Chromium,
// opened once on the printed address with a phone's screen, shows each part's last minute: the
// figures of the status file, the light, the activity changing from driving to resting, a stale
// file and a paused game said plainly. Screenshots of a phone in portrait (390 x 844) and in
// landscape, in the normal, amber and red states, go to SCREENSHOT_DIR. An American Truck
// Simulator trip shows the US clocks.
#include "headless_browser.h"
#include "scratch_directory.h"
#include "tachograph_status.h"
#include "tachograph_view.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvane {

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// A program run to its end, its output into a file; its exit status.
int run(const std::vector<std::string>& command, const fs::path& output)
{
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// OrvaneViewer --dashboard, headless, with settings of its own; its first line of output read.
class ServingViewer {
public:
    ServingViewer(const fs::path& home, const fs::path& plugins)
    {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> arguments = {VIEWER,   "--dashboard", "--bind",        "127.0.0.1",
                                              "--port", "0",           plugins.string()};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = {"QT_QPA_PLATFORM=offscreen",
                                              "HOME=" + home.string(),
                                              "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                              "XDG_RUNTIME_DIR=" + home.string(),
                                              "PATH=/usr/bin:/bin",
                                              "LANG=C.UTF-8"};
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid_, VIEWER, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        output_ = out[0];
    }

    ~ServingViewer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (output_ >= 0) close(output_);
    }

    // The first line the program prints, or what came before it gave up.
    std::string first_line(std::chrono::milliseconds wait)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd ready{output_, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0) continue;
            char bytes[256];
            const ssize_t got = read(output_, bytes, sizeof bytes);
            if (got <= 0) break;
            line.append(bytes, static_cast<std::size_t>(got));
        }
        return line.substr(0, line.find('\n'));
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

nlohmann::json read_status(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

class DashboardBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plugins = scratch.path() / "plugins";
        fs::create_directories(SCREENSHOT_DIR);
    }

    // One part of the trip, played as a session of the game.
    void play(const char* part)
    {
        ASSERT_EQ(
            run({SIM, "--dir", scratch.path().string(), std::string(TRIPS) + "/" + part}, scratch.path() / "game.log"),
            0)
            << part;
    }

    // Both orientations of the phone, then back to portrait.
    void screenshots(const std::string& state)
    {
        for (const bool landscape : {false, true}) {
            browser->set_screen(landscape ? 844 : 390, landscape ? 390 : 844, landscape);
            const fs::path png =
                fs::path(SCREENSHOT_DIR) /
                ("dashboard-" + std::string(landscape ? "landscape" : "portrait") + "-" + state + ".png");
            browser->screenshot(png);
            taken.push_back(png);
        }
        browser->set_screen(390, 844, false);
    }

    void portrait_screenshot(const std::string& state)
    {
        const fs::path png = fs::path(SCREENSHOT_DIR) / ("dashboard-portrait-" + state + ".png");
        browser->screenshot(png);
        taken.push_back(png);
    }

    // What the page must show: the Tachograph window's texts of the same status file, each figure
    // with its label (a figure's label and value are a line each), the large one and the alert.
    std::vector<std::string> window_texts()
    {
        const TachographView view = make_tachograph_view(look_at_status_file(plugins / "hourwatch_status.json"));
        std::vector<std::string> texts{view.main.label, view.main.value, view.main.note};
        for (const TachographLine& line : view.lines) {
            // The page writes a clock in brackets on a line of its own under the figure.
            const std::size_t bracket = line.value.find(" (");
            texts.push_back(line.kind == TachographLineKind::heading
                                ? line.label
                                : line.label + "\n" + line.value.substr(0, bracket));
            if (bracket != std::string::npos)
                texts.push_back(line.value.substr(0, bracket) + "\n" + line.value.substr(bracket + 1));
        }
        if (!view.alert.empty()) texts.push_back(view.alert);
        return texts;
    }

    std::string light() { return browser->evaluate("document.body.dataset.light").get<std::string>(); }

    ScratchDirectory scratch;
    fs::path plugins;
    std::unique_ptr<HeadlessBrowser> browser;
    std::vector<fs::path> taken;
};

TEST_F(DashboardBrowserTest, APhoneFollowsATripInARealBrowser)
{
    fs::create_directories(plugins);
    ServingViewer viewer(scratch.path(), plugins);
    const std::string line = viewer.first_line(seconds(30));
    ASSERT_EQ(line.rfind("Dashboard: http://127.0.0.1:", 0), 0u) << line;
    const std::string url = line.substr(std::string("Dashboard: ").size());

    browser = std::make_unique<HeadlessBrowser>(CHROMIUM, scratch.path() / "browser");
    browser->set_screen(390, 844, false);
    browser->open(url);
    // Before the game has run: no data, and why.
    EXPECT_TRUE(
        browser->wait_for_text({"No data: No status file: the game is not running with the plugin"}, seconds(10)))
        << browser->text();
    portrait_screenshot("no-data");

    const struct {
        const char* part;
        const char* state;
        const char* light;
        const char* alert;  // the warning names the nearest limit, the break in these trips
    } driving[] = {
        {"1-normal.trip", "normal", "green", nullptr},
        {"2-amber.trip", "amber", "amber", "Break in "},
        {"3-red.trip", "red", "red", "Break in "},
    };
    for (const auto& d : driving) {
        play(d.part);
        std::vector<std::string> shown = window_texts();
        shown.push_back("Driving");
        if (d.alert != nullptr) shown.push_back(d.alert);
        EXPECT_TRUE(browser->wait_for_text(shown, seconds(10))) << d.part << "\n" << browser->text();
        EXPECT_EQ(light(), d.light) << d.part;
        screenshots(d.state);
    }
    // The day bar holds the day's driving, from journal.json.
    EXPECT_GE(browser->evaluate("document.querySelectorAll('#day-bar .span.drive').length").get<int>(), 1);

    // The trip stops for a break: the open page changes from driving to resting.
    play("4-rest.trip");
    std::vector<std::string> resting = window_texts();
    resting.insert(resting.end(), {"Resting", "Break complete in"});
    EXPECT_TRUE(browser->wait_for_text(resting, seconds(10))) << browser->text();
    EXPECT_GE(browser->evaluate("document.querySelectorAll('#day-bar .span.rest').length").get<int>(), 1);
    portrait_screenshot("resting");

    // The game gone without a word: a file not written for two minutes.
    fs::last_write_time(plugins / "hourwatch_status.json", fs::file_time_type::clock::now() - std::chrono::minutes(2));
    EXPECT_TRUE(
        browser->wait_for_text({"No data: Not updated for 2 min: the game is not running or is paused"}, seconds(10)))
        << browser->text();
    EXPECT_EQ(light(), "off");

    // A paused game: the figures as of the pause, said so.
    play("5-paused.trip");
    const nlohmann::json paused = read_status(plugins / "hourwatch_status.json");
    ASSERT_TRUE(paused["paused"].get<bool>());
    EXPECT_TRUE(browser->wait_for_text(
        {"Game paused", "Game paused at " + paused["clock"].get<std::string>() + ": the figures are as of then"},
        seconds(10)))
        << browser->text();
    portrait_screenshot("paused");

    std::cout << "Screenshots:\n";
    for (const fs::path& png : taken) {
        EXPECT_GT(fs::file_size(png), 1000u) << png;
        std::cout << "  " << png.string() << "\n";
    }
}

// American Truck Simulator's status file says "rules": "us": the page shows the four US clocks
// instead of the EU figures, and while resting the rests still to take.
TEST_F(DashboardBrowserTest, UnderTheUsRulesThePageShowsTheUsClocks)
{
    fs::create_directories(plugins);
    ServingViewer viewer(scratch.path(), plugins);
    const std::string line = viewer.first_line(seconds(30));
    ASSERT_EQ(line.rfind("Dashboard: http://127.0.0.1:", 0), 0u) << line;
    browser = std::make_unique<HeadlessBrowser>(CHROMIUM, scratch.path() / "browser");
    browser->set_screen(390, 844, false);
    browser->open(line.substr(std::string("Dashboard: ").size()));

    play("us-1-driving.trip");
    ASSERT_EQ(read_status(plugins / "hourwatch_status.json")["rules"], "us");
    std::vector<std::string> shown = window_texts();
    shown.insert(shown.end(), {"Driving", "30-minute break in", "11-hour driving limit in", "14-hour shift ends in",
                               "70-hour cycle ends in"});
    EXPECT_TRUE(browser->wait_for_text(shown, seconds(10))) << browser->text();
    for (const char* eu_only : {"Driven today", "Daily rest must begin in", "Extended days left"}) {
        EXPECT_EQ(browser->text().find(eu_only), std::string::npos) << eu_only << "\n" << browser->text();
    }
    EXPECT_EQ(light(), "green");
    portrait_screenshot("us-driving");

    play("us-2-resting.trip");
    shown = window_texts();
    shown.insert(shown.end(), {"Resting", "30-minute break complete in", "10-hour reset complete in",
                               "34-hour restart complete in"});
    EXPECT_TRUE(browser->wait_for_text(shown, seconds(10))) << browser->text();
    portrait_screenshot("us-resting");
}

}  // namespace

}  // namespace orvane
