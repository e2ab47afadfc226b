// The phone dashboard as a front-end holds it: the server, what it shows, and the choices the user
// made (serving or not, the port) remembered in the viewer's settings. Both front-ends' windows and
// command lines go through it; it knows no toolkit. Destroyed, it stops serving.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dashboard_server.h"
#include "dashboard_source.h"
#include "viewer_settings.h"

namespace orvane {

// What the dashboard serves: the journal and the status file beside it; empty paths show "no data".
struct DashboardFiles {
    std::filesystem::path journal;
    std::filesystem::path status_file;

    friend bool operator==(const DashboardFiles&, const DashboardFiles&) = default;
};

class PhoneDashboard {
public:
    // settings_file: where the choices are remembered (viewer_settings_file()); empty remembers nothing.
    explicit PhoneDashboard(std::filesystem::path settings_file);

    // Another settings file from now on (a test's own), its choices read from it.
    void use_settings_file(std::filesystem::path settings_file);

    // What the choices were when the viewer last changed them.
    const DashboardSettings& settings() const { return settings_; }

    // Starts serving on bind_address from port on (the next free one when it is taken). Empty on
    // success, else why not, which error() keeps. remember: the user's own choice, kept for the next
    // start of the viewer (a command line's is not).
    std::string start(const std::string& bind_address, std::uint16_t port, bool remember_it);
    void stop(bool remember_it);
    bool running() const { return server_.running(); }
    std::uint16_t port() const { return server_.port(); }
    std::uint16_t asked_port() const { return asked_port_; }  // at the last start
    // Why the last start failed; empty after a start that served, or a stop.
    const std::string& error() const { return error_; }

    // The window's switch, the user's choice: stops a running dashboard, else starts it on every
    // interface from port on (nothing: what was typed is not a port from 1 to 65535).
    void switch_serving(std::optional<std::uint16_t> port);

    // What the dashboard shows (ViewerSession::dashboard_files).
    void follow(const DashboardFiles& files);

    // The address of the page for each address a phone can reach this machine at; empty when not
    // serving. The first is the one to print.
    std::vector<std::string> urls() const;

private:
    void remember(bool serving);

    std::filesystem::path settings_file_;
    DashboardSettings settings_;
    std::uint16_t asked_port_ = 0;
    std::string error_;
    std::shared_ptr<DashboardSource> source_ = std::make_shared<DashboardSource>();
    DashboardServer server_{source_};
};

}  // namespace orvane
