// Headless Chromium over its DevTools protocol: the browser started with a DevTools port the system
// chooses (written to DevToolsActivePort in its profile), its first page's WebSocket found through
// /json/list, and each command a JSON message answered by one with the same id.
#include "headless_browser.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

// The test's own environment, handed to the browser process by posix_spawnp below.
extern char** environ;

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ip = asio::ip;

// One WebSocket to a DevTools page, used synchronously: each send writes one whole message and
// each receive blocks until one whole message has arrived.
class HeadlessBrowser::Connection {
public:
    // Connects by TCP to the loopback port, then upgrades with a WebSocket handshake on the given
    // /devtools/ path; a failure in any of these calls throws.
    Connection(std::uint16_t port, const std::string& path) : socket_(io_)
    {
        socket_.next_layer().connect({asio::ip::make_address_v4("127.0.0.1"), port});
        // Messages up to 64 MiB are accepted, so that a screenshot, which comes back
        // base64-encoded inside a single answer, fits.
        socket_.read_message_max(64 * 1024 * 1024);
        socket_.handshake("127.0.0.1:" + std::to_string(port), path);
    }

    void send(const std::string& text) { socket_.write(asio::buffer(text)); }

    std::string receive()
    {
        beast::flat_buffer buffer;
        socket_.read(buffer);
        return beast::buffers_to_string(buffer.data());
    }

private:
    // Declared before socket_ so it is built first: members are built in declaration order, and
    // socket_ is constructed from io_.
    asio::io_context io_;
    beast::websocket::stream<ip::tcp::socket> socket_;
};

namespace {

// GET of a DevTools HTTP address on 127.0.0.1.
std::string http_get(std::uint16_t port, const std::string& target)
{
    // One GET as HTTP/1.1 (the 11) on a fresh connection, returning only the body; the status code
    // is not looked at.
    asio::io_context io;
    ip::tcp::socket socket(io);
    socket.connect({asio::ip::make_address_v4("127.0.0.1"), port});
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::write(socket, request);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response);
    return response.body();
}

}  // namespace

HeadlessBrowser::HeadlessBrowser(const std::string& program, const std::filesystem::path& folder)
{
    // The folder is the browser's profile, where it writes DevToolsActivePort; an old port file is
    // removed first so that the wait below cannot read an earlier browser's port.
    std::filesystem::create_directories(folder);
    const std::filesystem::path port_file = folder / "DevToolsActivePort";
    std::filesystem::remove(port_file);
    // As root (CI) the browser's sandbox cannot start; the pages it opens are our own.
    std::vector<std::string> arguments = {
        program,
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        "--remote-debugging-port=0",
        "--user-data-dir=" + folder.string(),
        "about:blank",
    };
    // posix_spawnp wants a null-terminated array of char pointers; these point into arguments,
    // which must outlive the spawn.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A process group of its own, so that the browser's helper processes end with it (the program
    // may be a script that starts the browser as its child); its output into the profile folder.
    posix_spawnattr_t attributes;
    // Group 0 makes the child the leader of a new process group whose id is its own pid, so the
    // destructor can signal the whole group as -pid.
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "browser.log").string();
    // stdout goes to browser.log, truncated at each start, and stderr is made a copy of it.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns an error number rather than setting
    // errno; the attribute and action objects are destroyed either way before the result is
    // checked.
    const int spawned = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    process_ = pid;

    // The port, once the browser has written it.
    std::uint16_t port = 0;
    // Polls every 100 ms, 300 times, so for up to 30 s; the file's first line is the port, and a
    // file not yet there, empty, or holding a value outside 1 to 65535 just means another try.
    for (int i = 0; i < 300 && port == 0; ++i) {
        std::ifstream file(port_file);
        int value = 0;
        if (file >> value && value > 0 && value < 65536) {
            port = static_cast<std::uint16_t>(value);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (port == 0) {
        throw std::runtime_error(program + " wrote no DevTools port within 30 s");
    }
    for (int i = 0; i < 100 && !connection_; ++i) {
        // Parsed without exceptions: text that is not JSON, or not an array, counts as no targets,
        // and the list is asked for again after 100 ms, up to 100 times.
        const nlohmann::json targets = nlohmann::json::parse(http_get(port, "/json/list"), nullptr, false);
        for (const nlohmann::json& target : targets.is_array() ? targets : nlohmann::json::array()) {
            if (target.value("type", "") == "page") {
                const std::string address = target.value("webSocketDebuggerUrl", "");
                const std::size_t path = address.find("/devtools/");
                if (path != std::string::npos) {
                    connection_ = std::make_unique<Connection>(port, address.substr(path));
                    // The first page found is driven; break leaves the inner loop, and the filled
                    // connection_ ends the outer one.
                    break;
                }
            }
        }
        if (!connection_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!connection_) {
        throw std::runtime_error(program + " has no page to drive");
    }
}

HeadlessBrowser::~HeadlessBrowser()
{
    // The WebSocket is closed before the browser is stopped.
    connection_.reset();
    if (process_ > 0) {
        // The whole group: the browser and every helper it started.
        kill(-process_, SIGTERM);
        int status = 0;
        // waitpid reaps the started program; the helpers in its group get half a second more to
        // exit, then any process still in the group is sent SIGKILL.
        waitpid(process_, &status, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(-process_, SIGKILL);
    }
}

nlohmann::json HeadlessBrowser::command(const std::string& method, const nlohmann::json& params)
{
    // Ids come from next_id_ and grow by one with each command, so each answer can be matched to
    // its request.
    const int id = next_id_++;
    connection_->send(nlohmann::json{{"id", id}, {"method", method}, {"params", params}}.dump());
    for (;;) {
        // Messages are read in arrival order; one that is not valid JSON makes parse throw.
        const nlohmann::json message = nlohmann::json::parse(connection_->receive());
        if (message.value("id", 0) != id) {
            continue;  // an event, or the answer to nothing asked
        }
        // A DevTools error answer becomes an exception naming the method.
        if (message.contains("error")) {
            throw std::runtime_error(method + ": " + message["error"].dump());
        }
        // An answer without a result gives an empty object.
        return message.value("result", nlohmann::json::object());
    }
}

void HeadlessBrowser::set_screen(int width, int height, bool landscape)
{
    // Emulates a phone screen of the given CSS size at scale 1; landscape also reports a 90-degree
    // angle.
    command("Emulation.setDeviceMetricsOverride",
            {{"width", width},
             {"height", height},
             {"deviceScaleFactor", 1},
             {"mobile", true},
             {"screenOrientation",
              {{"type", landscape ? "landscapePrimary" : "portraitPrimary"}, {"angle", landscape ? 90 : 0}}}});
    // Laid out again before anything is read or taken.
    evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))");
}

void HeadlessBrowser::open(const std::string& url)
{
    // Returns as soon as DevTools answers the navigate command; nothing here waits for the page's
    // content, which callers can do with wait_for_text.
    command("Page.navigate", {{"url", url}});
}

nlohmann::json HeadlessBrowser::evaluate(const std::string& expression)
{
    // returnByValue brings the value itself back as JSON rather than a handle to a page object,
    // and awaitPromise lets a returned promise settle first, which set_screen relies on.
    const nlohmann::json result =
        command("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", true}});
    // An exception thrown in the page is rethrown here along with the expression.
    if (result.contains("exceptionDetails")) {
        throw std::runtime_error(expression + ": " + result["exceptionDetails"].dump());
    }
    // A result with no value, such as undefined, gives a JSON null.
    return result["result"].value("value", nlohmann::json());
}

std::string HeadlessBrowser::text()
{
    // A page without a body yet yields empty text, as does any value that is not a string.
    const nlohmann::json value = evaluate("document.body ? document.body.innerText : ''");
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Polls the page's text every 100 ms until every piece appears in it; the text is read at least
// once even with no wait, and an empty list succeeds at once.
bool HeadlessBrowser::wait_for_text(const std::vector<std::string>& pieces, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const std::string shown = text();
        bool all = true;
        for (const std::string& piece : pieces) all = all && shown.find(piece) != std::string::npos;
        if (all) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void HeadlessBrowser::screenshot(const std::filesystem::path& png)
{
    // The PNG arrives base64-encoded in data; decoded_size is an upper bound on the byte count, so
    // the string is cut to the count decode reports.
    const std::string data = command("Page.captureScreenshot", {{"format", "png"}})["data"].get<std::string>();
    std::string bytes(beast::detail::base64::decoded_size(data.size()), '\0');
    const auto [written, read] = beast::detail::base64::decode(bytes.data(), data.data(), data.size());
    (void)read;
    bytes.resize(written);
    std::ofstream(png, std::ios::binary) << bytes;
}
