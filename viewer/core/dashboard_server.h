// The phone dashboard's server: HTTP/1.1 (Boost.Beast over Asio) on a thread of its own, answering
// GET and HEAD of the page and its two JSON texts (dashboard_answers.h) under a new random key each
// time it starts. The window's thread only starts and stops it; nothing it does waits on a client.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "viewer_settings.h"

namespace orvane {

class DashboardSource;

// An open connection that sends no complete request, or takes no answer, for this long is closed.
constexpr std::chrono::milliseconds dashboard_idle_timeout{10000};
// Never more connections open than this. At the limit, a connection kept open between requests is
// closed to let the next one in (browsers keep theirs open, and ask again on a new one); when every
// one is in the middle of a request, the next is closed at once.
constexpr std::size_t dashboard_max_connections = 32;
// When the port asked for is taken, the next ones are tried, this many in all.
constexpr int dashboard_ports_to_try = 20;

struct DashboardServerOptions {
    std::string bind_address = dashboard_every_interface;  // "127.0.0.1" serves this machine only
    std::uint16_t port = dashboard_default_port;           // 0: a free port the system chooses
    std::chrono::milliseconds idle_timeout = dashboard_idle_timeout;
    std::size_t max_connections = dashboard_max_connections;
};

class DashboardServer {
public:
    explicit DashboardServer(std::shared_ptr<const DashboardSource> source);
    ~DashboardServer();  // stops it
    DashboardServer(const DashboardServer&) = delete;
    DashboardServer& operator=(const DashboardServer&) = delete;

    // Draws a new key, listens on the first free port from options.port on and starts serving.
    // Empty on success; otherwise why it could not (an address that is not this machine's, no free
    // port, no random key), and it is not running. Starting a running server restarts it.
    std::string start(const DashboardServerOptions& options);
    // Closes the port and every connection and ends the thread. Does nothing when not running.
    void stop();

    bool running() const;
    std::uint16_t port() const;      // the port listened on while running
    const std::string& key() const;  // the key of this start, while running
    const std::string& bind_address() const;
    std::size_t open_connections() const;  // read from any thread

private:
    class Impl;
    std::shared_ptr<const DashboardSource> source_;
    std::unique_ptr<Impl> impl_;
};

// "http://ADDRESS:PORT/d/KEY/".
std::string dashboard_url(const std::string& address, std::uint16_t port, const std::string& key);

}  // namespace orvane
