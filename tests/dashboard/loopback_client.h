// A client on 127.0.0.1 that sends exactly the bytes a test gives it, as a stranger on the network
// would, and reads what comes back with a deadline: an answer, the connection closed, or nothing.
#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using DashboardResponse = boost::beast::http::response<boost::beast::http::string_body>;

class LoopbackClient {
public:
    explicit LoopbackClient(std::uint16_t port) : socket_(io_)
    {
        socket_.connect({boost::asio::ip::make_address_v4("127.0.0.1"), port});
    }

    void send(std::string_view bytes)
    {
        boost::system::error_code error;
        boost::asio::write(socket_, boost::asio::buffer(bytes.data(), bytes.size()), error);
    }

    // The next answer, whole; nothing when the connection closes or no whole answer comes in time.
    // An answer to HEAD has no body whatever its Content-Length says.
    std::optional<DashboardResponse> answer(bool to_head = false,
                                            std::chrono::milliseconds wait = std::chrono::seconds(5))
    {
        boost::beast::http::response_parser<boost::beast::http::string_body> parser;
        parser.skip(to_head);
        parser.body_limit(1024 * 1024);
        bool done = false;
        boost::system::error_code result;
        boost::beast::http::async_read(socket_, buffer_, parser,
                                       [&](const boost::system::error_code& error, std::size_t) {
                                           done = true;
                                           result = error;
                                       });
        if (!run_until(done, wait) || result) {
            return std::nullopt;
        }
        return parser.release();
    }

    // True when the server closes the connection (end of stream or reset) within wait, reading and
    // dropping whatever it sends before.
    bool closed_within(std::chrono::milliseconds wait)
    {
        char bytes[512];
        bool done = false;
        boost::system::error_code result;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            done = false;
            socket_.async_read_some(boost::asio::buffer(bytes),
                                    [&](const boost::system::error_code& error, std::size_t) {
                                        done = true;
                                        result = error;
                                    });
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (!run_until(done, left)) {
                return false;
            }
            if (result) {
                return true;
            }
        }
        return false;
    }

    void close()
    {
        boost::system::error_code ignored;
        socket_.close(ignored);
    }

private:
    // Runs the client's one operation until it completes (true) or the wait is over (false, and it
    // is cancelled).
    bool run_until(bool& done, std::chrono::milliseconds wait)
    {
        io_.restart();
        io_.run_for(wait);
        if (done) {
            return true;
        }
        boost::system::error_code ignored;
        socket_.cancel(ignored);
        io_.restart();
        io_.run();
        return false;
    }

    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    boost::beast::flat_buffer buffer_;
};

// "GET TARGET HTTP/1.1" with a Host field and the given further lines (each ending in CR LF).
inline std::string request_text(std::string_view method, std::string_view target, std::string_view fields = {})
{
    std::string text;
    text.append(method).append(" ").append(target).append(" HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    text.append(fields).append("\r\n");
    return text;
}
