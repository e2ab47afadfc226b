// The dashboard's server: one io_context on one thread, and a listener that stops accepting at the
// connection limit. Each connection's session is in dashboard_session.cpp.
#include "dashboard_server.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/post.hpp>

#include <thread>
#include <utility>

#include "dashboard_connection.h"
#include "dashboard_key.h"

namespace orvane {

namespace dashboard_serving {

namespace {

// A connection that has asked nothing for this long is a browser's spare one: it may make room.
constexpr std::chrono::seconds unused_connection_time{1};

}  // namespace

// Each accepted socket either gets a Session, kept here only as a weak pointer, or is closed.
// Every outcome except an abort or a closed acceptor arms the next accept, so the loop ends only
// after shut_down.
void Listener::accept()
{
    acceptor_.async_accept(io_, [this](const beast::error_code& error, ip::tcp::socket socket) {
        // shut_down closing the acceptor ends the pending accept with operation_aborted; not
        // arming another lets io.run() run out of work.
        if (error == asio::error::operation_aborted || !acceptor_.is_open()) {
            return;
        }
        if (!error) {
            // make_room closes a session, whose close() lowers open_ through session_closed, so
            // this increment keeps the count at the limit.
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

void Listener::shut_down()
{
    beast::error_code ignored;
    acceptor_.close(ignored);
    // Sessions already gone fail to lock and are skipped; closing the live ones ends their pending
    // reads and writes.
    for (const std::weak_ptr<Session>& session : sessions_) {
        if (const std::shared_ptr<Session> open = session.lock()) open->close();
    }
}

// Only idle sessions are candidates, and one that has answered beats any that has not. Among
// answered ones, the one waiting since the latest moment is closed: of A waiting since t=5 and B
// since t=8, B. Among never-answered ones, only those waiting 1 s or more count, oldest first.
// With every session busy, nothing is closed and the caller drops the new socket.
bool Listener::make_room()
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

// Runs once per session, from close() or the destructor. Pruning expired pointers keeps the list
// from growing with every connection.
void Listener::session_closed()
{
    --open_;
    sessions_.remove_if([](const std::weak_ptr<Session>& session) { return session.expired(); });
}

}  // namespace dashboard_serving

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ip = asio::ip;

namespace {

#ifdef _WIN32
// Windows lets another program bind a port in use when it asks for SO_REUSEADDR; this one refuses it.
using exclusive_address_use = asio::detail::socket_option::boolean<SOL_SOCKET, SO_EXCLUSIVEADDRUSE>;
#endif

// Opens, binds and listens; the error of the bind when it fails.
beast::error_code listen_on(ip::tcp::acceptor& acceptor, const ip::tcp::endpoint& endpoint)
{
    // Once a step fails, the later ones are skipped. The acceptor is closed on failure so the next
    // port's try can open it again.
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
    // The work guard keeps run() going until stop resets it.
    asio::io_context io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::optional<dashboard_serving::Listener> listener;
    std::thread thread;
    std::string key;
    std::string bind_address;
    std::uint16_t port = 0;

    // An exception leaves io.run() with the other handlers still queued; calling run() again
    // carries on with them. run() returns normally only once the context has no work left, after
    // stop.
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
    // A running server is stopped first, so start always draws a new key. impl_ is set only when
    // every step succeeds; on any failure the local Impl is destroyed and the server is not
    // running.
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
    // Port 0 has the system choose, so a single try. Port 8080 tries 8080 to 8099, never past
    // 65535, stopping at the first result that is not "in use" or "denied", success included.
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
    // For port 0 this is the port the system chose.
    impl->port = acceptor.local_endpoint(error).port();
    impl->key = std::move(*key);
    impl->bind_address = options.bind_address;
    impl->work.emplace(impl->io.get_executor());
    impl->listener.emplace(impl->io, std::move(acceptor), options, source_, impl->key);
    impl->listener->accept();
    // The raw pointer stays valid: impl_ owns the Impl until stop() has joined this thread.
    impl->thread = std::thread([raw = impl.get()] { raw->run(); });
    impl_ = std::move(impl);
    return {};
}

// The listener is touched only on the server's thread, so shut_down is posted there. Dropping the
// work guard then lets run() return, and join waits for that before the Impl is freed.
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
