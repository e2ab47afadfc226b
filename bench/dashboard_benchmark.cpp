// The phone dashboard under the load of a household of phones: 50 clients on 127.0.0.1, each
// opening its connection within the first second and asking status.json once a second on it as the
// page does (and journal.json when it opens and every 30 s), asking again on a new connection when
// the server closed its kept one to make room (at most 32 are open), while the game's minute moves
// on in the status file every 2 s, replaced whole as the plugin replaces it. Prints the time of
// each answer (goal: 5 ms at the 99th percentile) and how long a new minute takes to reach a client
// (goal: within 1.5 s).
//
//   dashboard_benchmark [--clients N] [--seconds S]
#include "dashboard_server.h"
#include "dashboard_source.h"
#include "tachograph_view.h"
#include "viewer_journal.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orvane {

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t first_minute = 600010;  // ten minutes into the journal's entry in force

// The benchmark's status file at a game minute: driving since the journal's last entry.
std::string status_at(std::int32_t minute)
{
    std::string text = benchmark_status_text;
    auto replace = [&text](std::string_view from, const std::string& to) {
        const std::size_t at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("\"minute\": 10886", "\"minute\": " + std::to_string(minute));
    replace("\"clock\": \"mo 13:26\"", "\"clock\": \"" + tachograph_day_clock(minute) + "\"");
    replace("\"activity_start_minute\": 10882", "\"activity_start_minute\": 600000");
    replace("\"activity_minutes\": 4", "\"activity_minutes\": " + std::to_string(minute - 600000));
    return text;
}

// Written beside and renamed over, as the plugin replaces the file.
void replace_file(const fs::path& path, const std::string& text)
{
    const fs::path part = path.string() + ".new";
    std::ofstream(part, std::ios::binary) << text;
    fs::rename(part, path);
}

// The minute a status.json answer holds; -1 for none.
std::int32_t minute_of(const std::string& body)
{
    const std::size_t at = body.find("\"minute\": ");
    return at == std::string::npos ? -1 : std::atoi(body.c_str() + at + 10);
}

struct Figures {
    std::mutex mutex;
    std::vector<double> answer_ms;
    std::vector<double> asked_again_ms;                 // the answers among them that came on a new connection
    std::map<std::int32_t, Clock::time_point> written;  // each minute when it was written
    std::vector<double> new_minute_ms;                  // written to seen, per client and minute
    std::atomic<int> failed{0};
    std::atomic<int> reconnected{0};
};

class Client : public std::enable_shared_from_this<Client> {
public:
    Client(asio::io_context& io, Figures& figures, std::string base, Clock::time_point end)
        : socket_(io), timer_(io), figures_(figures), base_(std::move(base)), end_(end)
    {}

    void start(const asio::ip::tcp::endpoint& server, std::chrono::milliseconds offset)
    {
        server_ = server;
        next_journal_ = Clock::now();
        timer_.expires_after(offset);
        timer_.async_wait([self = shared_from_this()](const boost::system::error_code&) { self->ask(); });
    }

private:
    void ask()
    {
        if (Clock::now() >= end_) {
            boost::system::error_code ignored;
            socket_.close(ignored);
            return;
        }
        next_ask_ = Clock::now() + std::chrono::seconds(1);
        request(false);
        if (socket_.is_open()) {
            send(false, true);
            return;
        }
        // The page's first request opens the connection.
        socket_.async_connect(server_, [self = shared_from_this()](const boost::system::error_code& error) {
            if (error) return self->fail();
            self->send(false, true);
        });
    }

    void request(bool journal)
    {
        request_ = {http::verb::get, base_ + (journal ? "journal.json" : "status.json"), 11};
        request_.set(http::field::host, "127.0.0.1");
        asked_ = Clock::now();
    }

    // On a kept connection that the server closed meanwhile (to make room at its limit), a browser
    // asks again on a new one, once; so does this client, and the time counts from the first try.
    void send(bool journal, bool may_retry)
    {
        http::async_write(
            socket_, request_,
            [self = shared_from_this(), journal, may_retry](const boost::system::error_code& error, std::size_t) {
                if (error) return self->retry_or_fail(journal, may_retry);
                self->read(journal, may_retry);
            });
    }

    void read(bool journal, bool may_retry)
    {
        answer_ = {};
        http::async_read(
            socket_, buffer_, answer_,
            [self = shared_from_this(), journal, may_retry](const boost::system::error_code& error, std::size_t) {
                if (error) return self->retry_or_fail(journal, may_retry);
                if (self->answer_.result_int() != 200) return self->fail();
                self->answered(journal, !may_retry);
            });
    }

    void retry_or_fail(bool journal, bool may_retry)
    {
        if (!may_retry) return fail();
        ++figures_.reconnected;
        boost::system::error_code ignored;
        socket_.close(ignored);
        buffer_.clear();
        socket_.async_connect(server_, [self = shared_from_this(), journal](const boost::system::error_code& error) {
            if (error) return self->fail();
            self->send(journal, false);
        });
    }

    void answered(bool journal, bool asked_again)
    {
        const auto now = Clock::now();
        {
            const std::lock_guard lock(figures_.mutex);
            const double ms = std::chrono::duration<double, std::milli>(now - asked_).count();
            figures_.answer_ms.push_back(ms);
            if (asked_again) figures_.asked_again_ms.push_back(ms);
            const std::int32_t minute = journal ? -1 : minute_of(answer_.body());
            if (minute > last_minute_) {
                const auto written = figures_.written.find(minute);
                // The first minute is there before the clients start; each later one counts.
                if (last_minute_ >= 0 && written != figures_.written.end()) {
                    figures_.new_minute_ms.push_back(
                        std::chrono::duration<double, std::milli>(now - written->second).count());
                }
                last_minute_ = minute;
            }
        }
        // As the page: the day's journal after a status, at first and every 30 s, on the same
        // connection; the next status a second after the last one was asked, as before.
        if (!journal && now >= next_journal_) {
            next_journal_ += std::chrono::seconds(30);
            request(true);
            return send(true, true);
        }
        timer_.expires_at(next_ask_);
        timer_.async_wait([self = shared_from_this()](const boost::system::error_code&) { self->ask(); });
    }

    void fail() { ++figures_.failed; }

    asio::ip::tcp::socket socket_;
    asio::ip::tcp::endpoint server_;
    asio::steady_timer timer_;
    Figures& figures_;
    std::string base_;
    Clock::time_point end_;
    Clock::time_point asked_;
    Clock::time_point next_ask_;
    Clock::time_point next_journal_;
    boost::beast::flat_buffer buffer_;
    http::request<http::empty_body> request_;
    http::response<http::string_body> answer_;
    std::int32_t last_minute_ = -1;
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void print_spread(const char* what, const std::vector<double>& values)
{
    std::printf("%s: %zu; p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", what, values.size(),
                percentile(values, 50), percentile(values, 90), percentile(values, 99), percentile(values, 100));
}

}  // namespace

int run_benchmark(int argc, char* argv[])
{
    int clients = 50;
    int seconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--clients")
            clients = std::atoi(argv[i + 1]);
        else if (option == "--seconds")
            seconds = std::atoi(argv[i + 1]);
    }

    const fs::path folder =
        fs::temp_directory_path() / ("hourwatch-dashboard-benchmark-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    std::ofstream(folder / "hourwatch.ini", std::ios::binary) << full_viewer_journal();
    const fs::path status_file = folder / "hourwatch_status.json";
    Figures figures;
    std::int32_t minute = first_minute;
    figures.written[minute] = Clock::now();
    replace_file(status_file, status_at(minute));

    auto source = std::make_shared<DashboardSource>();
    source->follow(folder / "hourwatch.ini", status_file);
    DashboardServer server(source);
    DashboardServerOptions options;
    options.bind_address = "127.0.0.1";
    options.port = 0;
    if (const std::string error = server.start(options); !error.empty()) {
        std::fprintf(stderr, "dashboard_benchmark: %s\n", error.c_str());
        return 1;
    }
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), server.port());
    const std::string base = "/d/" + server.key() + "/";

    // The clients, spread over the second, on a thread of their own.
    asio::io_context io;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::mt19937 random(7);
    for (int i = 0; i < clients; ++i) {
        const auto offset = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 999)(random));
        std::make_shared<Client>(io, figures, base, end)->start(endpoint, offset);
    }
    std::thread client_thread([&io] { io.run(); });

    // The game: a new minute every 2 s.
    while (Clock::now() + std::chrono::seconds(2) < end) {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ++minute;
        {
            const std::lock_guard lock(figures.mutex);
            figures.written[minute] = Clock::now();
        }
        replace_file(status_file, status_at(minute));
    }
    client_thread.join();
    server.stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::printf("dashboard: %d clients on 127.0.0.1, each asking status.json once a second for %d s "
                "(journal.json at first and every 30 s), a new game minute every 2 s\n",
                clients, seconds);
    std::printf("failed: %d; asked again on a new connection: %d\n", figures.failed.load(), figures.reconnected.load());
    print_spread("answers (goal: p99 under 5 ms)", figures.answer_ms);
    print_spread("  of which asked again on a new connection", figures.asked_again_ms);
    print_spread("new minute seen by a client after it was written (goal: within 1500 ms)", figures.new_minute_ms);
    return figures.failed.load() == 0 ? 0 : 1;
}

}  // namespace orvane

int main(int argc, char* argv[])
{
    return orvane::run_benchmark(argc, argv);
}
