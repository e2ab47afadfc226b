// A connection of the dashboard's server: its requests read one header at a time, answered by
// dashboard_answers, and the connection lingering after an answer that closes it.
#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "dashboard_connection.h"
#include "dashboard_source.h"

namespace orvane::dashboard_serving {

namespace {

// After an answer that closes the connection, what the client still sends (a body never read) is
// read and dropped for a short while: closing on unread bytes would reset the connection and could
// lose the answer on its way.
constexpr std::chrono::milliseconds linger_time{1000};
constexpr std::size_t linger_bytes = 64 * 1024;

bool is_parse_error(const beast::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

}  // namespace

Session::Session(ip::tcp::socket socket, Listener& listener) : stream_(std::move(socket)), listener_(listener) {}

Session::~Session()
{
    if (!closed_) listener_.session_closed();
}

void Session::close()
{
    if (!closed_) {
        closed_ = true;
        stream_.close();
        listener_.session_closed();
    }
}

void Session::read_request()
{
    parser_.emplace();
    parser_->header_limit(static_cast<std::uint32_t>(dashboard_header_limit));
    waiting_ = true;
    waiting_since_ = Clock::now();
    // The whole header within the idle time, however slowly its bytes come.
    stream_.expires_after(listener_.idle_timeout());
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](const beast::error_code& error, std::size_t size) {
                                self->on_request(error, size);
                            });
}

void Session::on_request(const beast::error_code& error, std::size_t header_size)
{
    waiting_ = false;
    if (error == http::error::header_limit || error == http::error::buffer_overflow ||
        (!error && header_size > dashboard_header_limit)) {
        write(answer_header_too_large());
    } else if (is_parse_error(error)) {
        write(answer_bad_request());
    } else if (error) {
        stream_.close();  // gone, idle too long, or the server stopping
    } else {
        write(listener_.answer(parser_->get()));
    }
}

void Session::write(DashboardAnswer answer)
{
    answer_ = std::move(answer);
    stream_.expires_after(listener_.idle_timeout());
    http::async_write(stream_, answer_, [self = shared_from_this()](const beast::error_code& error, std::size_t) {
        self->on_written(error);
    });
}

void Session::on_written(const beast::error_code& error)
{
    if (error) {
        stream_.close();
    } else if (answer_.keep_alive()) {
        ++answered_;
        read_request();
    } else {
        beast::error_code ignored;
        stream_.socket().shutdown(ip::tcp::socket::shutdown_send, ignored);
        stream_.expires_after(linger_time);
        linger();
    }
}

void Session::linger()
{
    stream_.async_read_some(asio::buffer(dropped_),
                            [self = shared_from_this()](const beast::error_code& error, std::size_t count) {
                                self->lingered_ += count;
                                if (error || self->lingered_ >= linger_bytes) {
                                    self->stream_.close();
                                } else {
                                    self->linger();
                                }
                            });
}

DashboardAnswer Listener::answer(const DashboardRequest& request) const
{
    const DashboardContent content{
        key_,
        [this] { return source_->status_json(); },
        [this] { return source_->journal_json(); },
    };
    return answer_dashboard_request(request, content);
}

}  // namespace orvane::dashboard_serving
