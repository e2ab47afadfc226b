// The dashboard's server: one io_context on one thread; a listener that stops accepting at the
// connection limit; a session per connection that reads one request header at a time.
#include "dashboard_server.h"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include <array>
#include <atomic>
#include <list>
#include <optional>
#include <thread>
#include <utility>

#include "dashboard_answers.h"
#include "dashboard_key.h"
#include "dashboard_source.h"

namespace orvane {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ip = asio::ip;

namespace {

// The buffer a request header is read into holds the longest header allowed and no more: the
// parser's own limit applies to the start line and to the fields each on their own, the buffer's to
// the header whole.
constexpr std::size_t read_buffer_limit = dashboard_header_limit;
// After an answer that closes the connection, what the client still sends (a body never read) is
// read and dropped for a short while: closing on unread bytes would reset the connection and could
// lose the answer on its way.
constexpr std::chrono::milliseconds linger_time{1000};
constexpr std::size_t linger_bytes = 64 * 1024;

// A connection that has asked nothing for this long is a browser's spare one: it may make room.
constexpr std::chrono::seconds unused_connection_time{1};

using Clock = std::chrono::steady_clock;

bool is_parse_error(const beast::error_code& error)
{
    return error.category() == http::make_error_code(http::error::bad_target).category() &&
           error != http::error::end_of_stream && error != http::error::partial_message;
}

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
    void accept()
    {
        acceptor_.async_accept(io_, [this](const beast::error_code& error, ip::tcp::socket socket) {
            if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
                return;
            }
            if (!error) {
                if (open_ < options_.max_connections || make_room()) {
                    ++open_;
                    auto session = std::make_shared<Session>(std::move(socket), *this);
                    sessions_.push_back(session);
                    session->start();
                } else {
                    beast::error_code ignored;
                    socket.close(ignored);
                }
            }
            accept();
        });
    }

    // On the server's thread: no new connection, every open one closed.
    void shut_down()
    {
        beast::error_code ignored;
        acceptor_.close(ignored);
        for (const std::weak_ptr<Session>& session : sessions_) {
            if (const std::shared_ptr<Session> open = session.lock()) open->close();
        }
    }

    // Closes one idle connection for a new one: the one answered last, whose page asks again the
    // latest, or else one that has asked nothing for a while (a browser's spare). False when none is.
    bool make_room()
    {
        const Clock::time_point now = Clock::now();
        std::shared_ptr<Session> chosen;
        for (const std::weak_ptr<Session>& weak : sessions_) {
            const std::shared_ptr<Session> session = weak.lock();
            if (!session || !session->is_idle()) {
                continue;
            }
            if (session->has_answered()) {
                if (!chosen || !chosen->has_answered() || session->waiting_since() > chosen->waiting_since()) {
                    chosen = session;
                }
            } else if (now - session->waiting_since() >= unused_connection_time &&
                       (!chosen || (!chosen->has_answered() && session->waiting_since() < chosen->waiting_since()))) {
                chosen = session;
            }
        }
        if (chosen) {
            chosen->close();
        }
        return chosen != nullptr;
    }

    void session_closed()
    {
        --open_;
        sessions_.remove_if([](const std::weak_ptr<Session>& session) { return session.expired(); });
    }

    DashboardAnswer answer(const DashboardRequest& request) const
    {
        const DashboardContent content{
            key_,
            [this] { return source_->status_json(); },
            [this] { return source_->journal_json(); },
        };
        return answer_dashboard_request(request, content);
    }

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

#ifdef _WIN32
// Windows lets another program bind a port in use when it asks for SO_REUSEADDR; this one refuses it.
using exclusive_address_use = asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
#endif

// Opens, binds and listens; the error of the bind when it fails.
beast::error_code listen_on(ip::tcp::acceptor& acceptor, const ip::tcp::endpoint& endpoint)
{
    beast::error_code error;
    acceptor.open(endpoint.protocol(), error);
    if (error) return error;
#ifdef _WIN32
    acceptor.set_option(exclusive_address_use(true), error);
#else
    // A port just closed (its connections in TIME_WAIT) may be taken again; one in use may not.
    acceptor.set_option(ip::tcp::acceptor::reuse_address(true), error);
#endif
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) {
        beast::error_code ignored;
        acceptor.close(ignored);
    }
    return error;
}

}  // namespace

class DashboardServer::Impl {
public:
    asio::io_context io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::optional<Listener> listener;
    std::thread thread;
    std::string key;
    std::string bind_address;
    std::uint16_t port = 0;

    void run()
    {
        // A handler that throws (no memory) loses its connection, not the server.
        for (;;) {
            try {
                io.run();
                return;
            } catch (...) {}
        }
    }
};

DashboardServer::DashboardServer(std::shared_ptr<const DashboardSource> source) : source_(std::move(source)) {}

DashboardServer::~DashboardServer()
{
    stop();
}

std::string DashboardServer::start(const DashboardServerOptions& options)
{
    stop();
    beast::error_code error;
    const asio::ip::address_v4 address = asio::ip::make_address_v4(options.bind_address, error);
    if (error) {
        return options.bind_address + " is not an IPv4 address";
    }
    std::optional<std::string> key = make_dashboard_key();
    if (!key) {
        return "the system gave no random numbers for the dashboard's key";
    }

    auto impl = std::make_unique<Impl>();
    ip::tcp::acceptor acceptor(impl->io);
    const int tries = options.port == 0 ? 1 : dashboard_ports_to_try;
    for (int i = 0; i < tries && options.port + i <= 65535; ++i) {
        error = listen_on(acceptor, {address, static_cast<std::uint16_t>(options.port + i)});
        if (error != asio::error::address_in_use && error != asio::error::access_denied) {
            break;
        }
    }
    if (error == asio::error::address_in_use || error == asio::error::access_denied) {
        return "ports " + std::to_string(options.port) + " to " + std::to_string(options.port + tries - 1) +
               " are all taken";
    }
    if (error == boost::system::errc::address_not_available) {
        return options.bind_address + " is not an address of this machine";
    }
    if (error) {
        return "cannot listen on " + options.bind_address + ": " + error.message();
    }
    impl->port = acceptor.local_endpoint(error).port();
    impl->key = std::move(*key);
    impl->bind_address = options.bind_address;
    impl->work.emplace(impl->io.get_executor());
    impl->listener.emplace(impl->io, std::move(acceptor), options, source_, impl->key);
    impl->listener->accept();
    impl->thread = std::thread([raw = impl.get()] { raw->run(); });
    impl_ = std::move(impl);
    return {};
}

void DashboardServer::stop()
{
    if (!impl_) {
        return;
    }
    // Every connection closed on the server's own thread; run() ends once their handlers are done.
    asio::post(impl_->io, [raw = impl_.get()] { raw->listener->shut_down(); });
    impl_->work.reset();
    impl_->thread.join();
    impl_.reset();
}

bool DashboardServer::running() const
{
    return impl_ != nullptr;
}

std::uint16_t DashboardServer::port() const
{
    return impl_ ? impl_->port : 0;
}

const std::string& DashboardServer::key() const
{
    static const std::string none;
    return impl_ ? impl_->key : none;
}

const std::string& DashboardServer::bind_address() const
{
    static const std::string none;
    return impl_ ? impl_->bind_address : none;
}

std::size_t DashboardServer::open_connections() const
{
    return impl_ ? impl_->listener->open() : 0;
}

std::string dashboard_url(const std::string& address, std::uint16_t port, const std::string& key)
{
    return "http://" + address + ":" + std::to_string(port) + "/d/" + key + "/";
}

}  // namespace orvane
