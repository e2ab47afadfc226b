// The phone dashboard held by a front-end.
#include "phone_dashboard.h"

#include "network_addresses.h"
#include "tachograph_status.h"

namespace orvane {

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
    asked_port_ = port;
    std::string error = server_.start(options);
    if (error.empty() && remember_it) {
        settings_.port = port;
        remember(true);
    }
    return error;
}

void PhoneDashboard::stop(bool remember_it)
{
    server_.stop();
    if (remember_it) {
        remember(false);
    }
}

void PhoneDashboard::follow(const std::optional<std::filesystem::path>& open_journal,
                            const std::optional<std::filesystem::path>& plugins_folder)
{
    std::filesystem::path journal;
    if (open_journal) {
        journal = *open_journal;
    } else if (plugins_folder) {
        journal = *plugins_folder / journal_file_name;
    }
    source_->follow(journal, tachograph_status_file(open_journal, plugins_folder));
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
    if (!settings_file_.empty()) {
        save_dashboard_settings(settings_file_, settings_);
    }
}

}  // namespace orvane
