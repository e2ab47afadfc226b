// The phone dashboard held by a front-end.
#include "phone_dashboard.h"

#include "network_addresses.h"

namespace orvane {

// The remembered choices are read at once, so settings() reflects the file from construction on.
PhoneDashboard::PhoneDashboard(std::filesystem::path settings_file)
    : settings_file_(std::move(settings_file)), settings_(load_dashboard_settings(settings_file_))
{}

void PhoneDashboard::use_settings_file(std::filesystem::path settings_file)
{
    settings_file_ = std::move(settings_file);
    settings_ = load_dashboard_settings(settings_file_);
}

std::string PhoneDashboard::start(const std::string& bind_address, std::uint16_t port, bool remember_it)
{
    DashboardServerOptions options;
    options.bind_address = bind_address;
    options.port = port;
    // The asked port is kept whether or not the start below succeeds.
    asked_port_ = port;
    error_ = server_.start(options);
    // Choices are written only after a start that served and was the user's own; a failed start
    // leaves the stored port and serving flag as they were.
    if (error_.empty() && remember_it) {
        settings_.port = port;
        remember(true);
    }
    return error_;
}

void PhoneDashboard::stop(bool remember_it)
{
    server_.stop();
    error_.clear();
    if (remember_it) {
        remember(false);
    }
}

void PhoneDashboard::switch_serving(std::optional<std::uint16_t> port)
{
    // A running dashboard is stopped and remembered as off, whatever port is passed.
    if (running()) {
        stop(true);
    } else if (!port) {
        // Nothing is started; the message stays in error() until the next start or stop.
        error_ = "the port is a number from 1 to 65535";
    } else {
        start(dashboard_every_interface, *port, true);
    }
}

void PhoneDashboard::follow(const DashboardFiles& files)
{
    source_->follow(files.journal, files.status_file);
}

std::vector<std::string> PhoneDashboard::urls() const
{
    std::vector<std::string> urls;
    if (!server_.running()) {
        return urls;
    }
    for (const std::string& address : dashboard_addresses(server_.bind_address())) {
        urls.push_back(dashboard_url(address, server_.port(), server_.key()));
    }
    return urls;
}

void PhoneDashboard::remember(bool serving)
{
    settings_.serving = serving;
    // With an empty settings path the choice still changes settings_ in memory, just not on disk.
    if (!settings_file_.empty()) {
        save_dashboard_settings(settings_file_, settings_);
    }
}

}  // namespace orvane
