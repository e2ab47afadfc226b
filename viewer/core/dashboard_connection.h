// Inside the dashboard's server, on its thread alone: the listener that takes the connections and
// keeps their count under the limit (dashboard_server.cpp), and the session of each connection,
// which reads one request header at a time and writes the answer (dashboard_session.cpp).
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "dashboard_answers.h"
#include "dashboard_server.h"

namespace orvane::dashboard_serving {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ip = asio::ip;

using Clock = std::chrono::steady_clock;

// The buffer a request header is read into holds the longest header allowed and no more: the
// parser's own limit applies to the start line and to the fields each on their own, the buffer's to
// the header whole.
constexpr std::size_t read_buffer_limit = dashboard_header_limit;

class Listener;

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(ip::tcp::socket socket, Listener& listener);
    ~Session();

    void start() { read_request(); }
    // Closes the connection at once, ending its operations: the server is stopping, or it makes room.
    void close();

    // True while the connection waits for a request of which no byte has come: closing it then
    // loses nothing, and a browser asks again on a new one.
    bool is_idle()
    {
        beast::error_code error;
        return !closed_ && waiting_ && buffer_.size() == 0 && stream_.socket().available(error) == 0 && !error;
    }
    bool has_answered() const { return answered_ > 0; }
    Clock::time_point waiting_since() const { return waiting_since_; }

private:
    void read_request();
    void on_request(const beast::error_code& error, std::size_t header_size);
    void write(DashboardAnswer answer);
    void on_written(const beast::error_code& error);
    void linger();

    beast::tcp_stream stream_;
    Listener& listener_;
    beast::flat_buffer buffer_{read_buffer_limit};
    std::optional<http::request_parser<http::empty_body>> parser_;
    DashboardAnswer answer_;
    std::array<char, 4096> dropped_{};
    std::size_t lingered_ = 0;
    bool waiting_ = false;
    Clock::time_point waiting_since_;
    std::size_t answered_ = 0;
    bool closed_ = false;  // closed by close(), and counted out
};

class Listener {
public:
    Listener(asio::io_context& io, ip::tcp::acceptor acceptor, const DashboardServerOptions& options,
             std::shared_ptr<const DashboardSource> source, std::string key)
        : io_(io), acceptor_(std::move(acceptor)), options_(options), source_(std::move(source)), key_(std::move(key))
    {}

    // Always ready for the next connection. At the limit it takes the place of an idle one, or, when
    // every connection is in the middle of a request, it is closed at once: the server never holds
    // more than the limit, and a browser turned away asks again a second later.
    void accept();

    // On the server's thread: no new connection, every open one closed.
    void shut_down();

    // Closes one idle connection for a new one: the one answered last, whose page asks again the
    // latest, or else one that has asked nothing for a while (a browser's spare). False when none is.
    bool make_room();

    // A session's connection is closed: counted out.
    void session_closed();

    // The answer to a request: this start's key, and the files the source follows as they are now.
    DashboardAnswer answer(const DashboardRequest& request) const;

    std::chrono::milliseconds idle_timeout() const { return options_.idle_timeout; }
    std::size_t open() const { return open_; }

private:
    asio::io_context& io_;
    ip::tcp::acceptor acceptor_;
    DashboardServerOptions options_;
    std::shared_ptr<const DashboardSource> source_;
    std::string key_;
    std::atomic<std::size_t> open_{0};
    std::list<std::weak_ptr<Session>> sessions_;
};

}  // namespace orvane::dashboard_serving
