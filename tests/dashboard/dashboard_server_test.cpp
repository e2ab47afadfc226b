// The dashboard's server on a real socket on 127.0.0.1, tried as a stranger on the network would:
// the three resources under the key, every other target and method, long headers, bodies, many
// connections, idle ones, and the headers every answer carries.
#include "dashboard_key.h"
#include "dashboard_server.h"
#include "dashboard_source.h"
#include "loopback_client.h"
#include "network_addresses.h"
#include "scratch_directory.h"
#include "served_status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

std::string read_file(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A plugins folder with a journal, a fresh status file and a file no answer may ever hold.
class DashboardServerTest : public ::testing::Test {
protected:
    static constexpr const char* secret = "SECRET-NEVER-SERVED";

    void SetUp() override
    {
        plugins = scratch.path() / "plugins";
        write_file(plugins / "hourwatch.ini", "[info0]\nstart_time=10882\ntype=1\n[info1]\nstart_time=10000\ntype=0\n"
                                              "; " +
                                                  std::string(secret) + "\n");
        status_text = read_file(STATUS_EXAMPLE);
        write_file(plugins / "hourwatch_status.json", status_text);
        write_file(plugins / "secret.txt", secret);
        write_file(scratch.path() / "secret.txt", secret);
        source->follow(plugins / "hourwatch.ini", plugins / "hourwatch_status.json");
    }

    // Starts on a free port of 127.0.0.1 with the given options.
    void start(DashboardServerOptions options = {})
    {
        options.bind_address = "127.0.0.1";
        options.port = 0;
        ASSERT_EQ(server.start(options), "");
        key = server.key();
    }

    // One request on a connection of its own.
    std::optional<DashboardResponse> ask(const std::string& method, const std::string& target)
    {
        LoopbackClient client(server.port());
        client.send(request_text(method, target, "Connection: close\r\n"));
        return client.answer(method == "HEAD");
    }

    std::string base() const { return "/d/" + key + "/"; }

    // Waits (a few seconds at most) until the server counts that many open connections.
    bool open_connections_reach(std::size_t count)
    {
        const auto deadline = std::chrono::steady_clock::now() + seconds(5);
        while (server.open_connections() != count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        return server.open_connections() == count;
    }

    ScratchDirectory scratch;
    fs::path plugins;
    std::string status_text;
    std::shared_ptr<DashboardSource> source = std::make_shared<DashboardSource>();
    DashboardServer server{source};
    std::string key;
};

// Every answer, whatever it says, carries these.
void expect_safety_headers(const DashboardResponse& answer, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(answer["Cache-Control"], "no-store");
    EXPECT_EQ(answer["X-Content-Type-Options"], "nosniff");
    EXPECT_EQ(answer["Referrer-Policy"], "no-referrer");
    const std::string policy(answer["Content-Security-Policy"]);
    EXPECT_EQ(policy.rfind("default-src 'none'; style-src 'sha256-", 0), 0u) << policy;
    EXPECT_NE(policy.find("script-src 'sha256-"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
}

TEST_F(DashboardServerTest, ServesThePageTheStatusAndTheJournalUnderTheKey)
{
    start();
    const std::optional<DashboardResponse> page = ask("GET", base());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->result_int(), 200);
    EXPECT_EQ(page->at("Content-Type"), "text/html; charset=utf-8");
    EXPECT_NE(page->body().find("<title>Tachograph</title>"), std::string::npos);
    // Nothing from elsewhere: no address the page would load.
    EXPECT_EQ(page->body().find("http"), std::string::npos);
    EXPECT_EQ(page->body().find(" src="), std::string::npos);
    expect_safety_headers(*page, "page");

    const std::optional<DashboardResponse> status = ask("GET", base() + "status.json");
    ASSERT_TRUE(status);
    EXPECT_EQ(status->result_int(), 200);
    EXPECT_EQ(status->at("Content-Type"), "application/json");
    EXPECT_EQ(status_file_part(status->body()), status_text);
    expect_safety_headers(*status, "status.json");

    const std::optional<DashboardResponse> journal = ask("GET", base() + "journal.json");
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->result_int(), 200);
    // Up to the status file's minute, 10886: the entry in force from 10882, the rest before it.
    EXPECT_EQ(journal->body(), R"({"from": 9446, "to": 10886, "entries": [)"
                               R"({"start": 10000, "end": 10882, "activity": "rest"}, )"
                               R"({"start": 10882, "end": 10886, "activity": "drive"}]})");
    expect_safety_headers(*journal, "journal.json");

    // The status as the files are now: the game gone, the reason the Tachograph window gives.
    fs::remove(plugins / "hourwatch_status.json");
    const std::optional<DashboardResponse> gone = ask("GET", base() + "status.json");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->body(), R"({"no_data": "No status file: the game is not running with the plugin"})");
}

TEST_F(DashboardServerTest, AnyOtherTargetIsNotFoundAndNoneReachesAFile)
{
    start();
    std::string other_key = key;
    other_key[5] = other_key[5] == '0' ? '1' : '0';
    std::string upper_key = key;
    for (char& c : upper_key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string targets[] = {
        "/",
        "/d/",
        "/d//",
        "/d/" + key,  // no slash after the key
        "/d/" + other_key + "/",
        "/d/" + other_key + "/status.json",
        "/d/" + key.substr(1) + "/",
        "/d/" + key + "0/",
        "/d/" + upper_key + "/",
        "/D/" + key + "/",
        "//d/" + key + "/",
        "http://127.0.0.1/d/" + key + "/",
        base() + "index.html",
        base() + "status.json/",
        base() + "Status.json",
        base() + "status.json?x=1",
        base() + "status.json%00",
        base() + "./status.json",
        base() + "/status.json",
        base() + "hourwatch.ini",
        base() + "secret.txt",
        base() + "../secret.txt",
        base() + "../../secret.txt",
        base() + "%2e%2e/secret.txt",
        base() + "%2E%2E/secret.txt",
        base() + "%2e%2e%2fsecret.txt",
        base() + "..%2f..%2fsecret.txt",
        base() + ".%2e/.%2e/secret.txt",
        base() + "%252e%252e/secret.txt",
        base() + "..\\secret.txt",
        base() + "..%5csecret.txt",
        base() + "%c0%ae%c0%ae/secret.txt",
        base() + "..;/secret.txt",
        "/d/" + key + "/../" + key + "/status.json",
        "/d/../secret.txt",
        "/d/%2e%2e/secret.txt",
        "/../plugins/secret.txt",
        "/%2e%2e/%2e%2e/etc/passwd",
        "*",
    };
    for (const std::string& target : targets) {
        const std::optional<DashboardResponse> answer = ask("GET", target);
        ASSERT_TRUE(answer) << target;
        EXPECT_EQ(answer->result_int(), 404) << target;
        EXPECT_EQ(answer->body(), "Not found\n") << target;
        expect_safety_headers(*answer, target);
    }
}

TEST_F(DashboardServerTest, OnlyGetAndHeadAreAnswered)
{
    start();
    for (const char* method : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "PROPFIND", "BREW"}) {
        for (const std::string& target : {base(), base() + "status.json", std::string("/nothing")}) {
            const std::optional<DashboardResponse> answer = ask(method, target);
            ASSERT_TRUE(answer) << method << " " << target;
            EXPECT_EQ(answer->result_int(), 405) << method << " " << target;
            EXPECT_EQ(answer->at("Allow"), "GET, HEAD");
            expect_safety_headers(*answer, method);
        }
    }
    // HEAD: the GET's header, its length included, and no body.
    const std::optional<DashboardResponse> get = ask("GET", base());
    const std::optional<DashboardResponse> head = ask("HEAD", base());
    ASSERT_TRUE(get && head);
    EXPECT_EQ(head->result_int(), 200);
    EXPECT_EQ(head->at("Content-Length"), std::to_string(get->body().size()));
    EXPECT_EQ(head->body(), "");
    expect_safety_headers(*head, "HEAD");
}

TEST_F(DashboardServerTest, ABodyIsNeverReadAndItsConnectionCloses)
{
    start();
    // A body that reads as a second request if it were taken for one.
    const std::string smuggled = request_text("GET", base() + "status.json");
    for (const std::string& fields : {"Content-Length: " + std::to_string(smuggled.size()) + "\r\n",
                                      std::string("Transfer-Encoding: chunked\r\n")}) {
        for (const char* method : {"GET", "POST"}) {
            LoopbackClient client(server.port());
            client.send(request_text(method, base(), fields) + smuggled);
            const std::optional<DashboardResponse> answer = client.answer();
            ASSERT_TRUE(answer) << method << " " << fields;
            EXPECT_EQ(answer->result_int(), std::string(method) == "GET" ? 200 : 405);
            EXPECT_FALSE(answer->keep_alive());
            EXPECT_TRUE(client.closed_within(seconds(5))) << "the body was taken for a request";
        }
    }
}

TEST_F(DashboardServerTest, AHeaderPastEightKibibytesIs431)
{
    start();
    // The whole header, start line included, up to the limit is read; past it is refused.
    const std::string start_line = "GET " + base() + " HTTP/1.1\r\n";
    auto header_of_size = [&](std::size_t size) {
        const std::string field_start = "X-Filler: ";
        const std::size_t filler = size - start_line.size() - field_start.size() - 4;  // two CR LF
        return start_line + field_start + std::string(filler, 'a') + "\r\n\r\n";
    };
    {
        LoopbackClient client(server.port());
        client.send(header_of_size(8 * 1024));
        const std::optional<DashboardResponse> answer = client.answer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->result_int(), 200);
    }
    for (const std::size_t size : {std::size_t{8 * 1024 + 1}, std::size_t{9 * 1024}, std::size_t{64 * 1024}}) {
        LoopbackClient client(server.port());
        client.send(header_of_size(size));
        const std::optional<DashboardResponse> answer = client.answer();
        ASSERT_TRUE(answer) << size;
        EXPECT_EQ(answer->result_int(), 431) << size;
        expect_safety_headers(*answer, "431");
        EXPECT_TRUE(client.closed_within(seconds(5))) << size;
    }
    {
        // A megabyte is not read to its end: the connection closes under it (the answer may be
        // lost in the reset that the unread bytes cause).
        LoopbackClient client(server.port());
        client.send(header_of_size(1024 * 1024));
        EXPECT_TRUE(client.closed_within(seconds(5)));
    }
    // Many short fields count as much as one long one.
    LoopbackClient client(server.port());
    std::string many = start_line;
    for (int i = 0; i < 2000; ++i) many += "X: y\r\n";
    client.send(many + "\r\n");
    const std::optional<DashboardResponse> answer = client.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), 431);
}

TEST_F(DashboardServerTest, WhatIsNotHttpIsRefusedAndClosed)
{
    start();
    const std::string garbage[] = {
        std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11),  // a TLS hello
        "GET\r\n\r\n",
        "GET / HTTP/9.9\r\n\r\n",
        "GET " + base() + " HTTP/1.1\r\nBad Field\r\n\r\n",
        "GET " + base() + " HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
        std::string("GET /\0 HTTP/1.1\r\n\r\n", 20),
    };
    for (const std::string& bytes : garbage) {
        LoopbackClient client(server.port());
        client.send(bytes);
        const std::optional<DashboardResponse> answer = client.answer();
        ASSERT_TRUE(answer) << bytes;
        EXPECT_EQ(answer->result_int(), 400) << bytes;
        EXPECT_TRUE(client.closed_within(seconds(5))) << bytes;
    }
}

TEST_F(DashboardServerTest, OneConnectionAsksAgainAndAgain)
{
    start();
    LoopbackClient client(server.port());
    // Two asked at once, then one more after the answers.
    client.send(request_text("GET", base() + "status.json") + request_text("HEAD", base()));
    const std::optional<DashboardResponse> first = client.answer();
    const std::optional<DashboardResponse> second = client.answer(true);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(status_file_part(first->body()), status_text);
    EXPECT_EQ(second->result_int(), 200);
    client.send(request_text("GET", "/nothing"));
    const std::optional<DashboardResponse> third = client.answer();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->result_int(), 404);
    EXPECT_TRUE(third->keep_alive());
    EXPECT_EQ(server.open_connections(), 1u);
}

TEST_F(DashboardServerTest, AtMostThirtyTwoConnectionsAndTheNextIsTurnedAwayWhileEachIsInARequest)
{
    start();
    // Each one has begun a request and not finished it.
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (std::size_t i = 0; i < dashboard_max_connections; ++i) {
        clients.push_back(std::make_unique<LoopbackClient>(server.port()));
        clients.back()->send("GET /d/");
    }
    ASSERT_TRUE(open_connections_reach(dashboard_max_connections));

    // None of them may be closed without losing a request: the next is closed at once.
    LoopbackClient turned_away(server.port());
    turned_away.send(request_text("GET", base() + "status.json"));
    EXPECT_TRUE(turned_away.closed_within(seconds(5)));
    EXPECT_EQ(server.open_connections(), dashboard_max_connections);

    clients.front()->close();
    ASSERT_TRUE(open_connections_reach(dashboard_max_connections - 1));
    LoopbackClient next(server.port());
    next.send(request_text("GET", base() + "status.json"));
    const std::optional<DashboardResponse> answer = next.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(status_file_part(answer->body()), status_text);
    EXPECT_EQ(server.open_connections(), dashboard_max_connections);
}

TEST_F(DashboardServerTest, AtTheLimitAConnectionUnusedForASecondMakesRoom)
{
    start();
    const auto opened = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (std::size_t i = 0; i < dashboard_max_connections; ++i) {
        clients.push_back(std::make_unique<LoopbackClient>(server.port()));
    }
    ASSERT_TRUE(open_connections_reach(dashboard_max_connections));
    // Just opened, they may be about to ask: the next one is turned away (when they were opened
    // within the second; a slow system, Wine's, may take longer to open them).
    if (std::chrono::steady_clock::now() - opened < milliseconds(700)) {
        LoopbackClient early(server.port());
        early.send(request_text("GET", base() + "status.json"));
        EXPECT_FALSE(early.answer(false, milliseconds(200)));
    }

    // Unused for a second, one of them makes room.
    std::this_thread::sleep_for(milliseconds(1100));
    LoopbackClient later(server.port());
    later.send(request_text("GET", base() + "status.json"));
    const std::optional<DashboardResponse> answer = later.answer(false, seconds(5));
    ASSERT_TRUE(answer);
    EXPECT_EQ(status_file_part(answer->body()), status_text);
    EXPECT_EQ(server.open_connections(), dashboard_max_connections);
    std::size_t closed = 0;
    for (const auto& client : clients) closed += client->closed_within(milliseconds(20)) ? 1u : 0u;
    EXPECT_EQ(closed, 1u);
}

TEST_F(DashboardServerTest, MoreBrowsersThanConnectionsAreEachAnsweredInTurn)
{
    // Forty pages asking twice each on connections they keep, as browsers do: at the limit a
    // connection waiting between requests makes room, and its browser asks again on a new one.
    start();
    constexpr std::size_t pages = 40;
    std::vector<std::unique_ptr<LoopbackClient>> clients;
    std::size_t reconnected = 0;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < pages; ++i) {
            if (round == 0) clients.push_back(std::make_unique<LoopbackClient>(server.port()));
            clients[i]->send(request_text("GET", base() + "status.json"));
            std::optional<DashboardResponse> answer = clients[i]->answer(false, seconds(5));
            if (!answer && round == 1) {
                ++reconnected;
                clients[i] = std::make_unique<LoopbackClient>(server.port());
                clients[i]->send(request_text("GET", base() + "status.json"));
                answer = clients[i]->answer(false, seconds(5));
            }
            ASSERT_TRUE(answer) << "page " << i << " in round " << round;
            EXPECT_EQ(status_file_part(answer->body()), status_text);
            EXPECT_LE(server.open_connections(), dashboard_max_connections);
        }
    }
    EXPECT_GE(reconnected, pages - dashboard_max_connections);
}

TEST_F(DashboardServerTest, AnIdleOrSlowConnectionClosesAfterTenSeconds)
{
    start();
    const auto started = std::chrono::steady_clock::now();
    LoopbackClient idle(server.port());
    // A header that comes a byte a second never completes within the time.
    std::thread slow([&] {
        LoopbackClient client(server.port());
        const std::string header = request_text("GET", base());
        for (std::size_t i = 0; i < header.size(); ++i) {
            client.send(header.substr(i, 1));
            if (client.closed_within(seconds(1))) {
                const auto after = std::chrono::steady_clock::now() - started;
                EXPECT_GE(after, seconds(9));
                EXPECT_LT(after, seconds(13));
                return;
            }
        }
        ADD_FAILURE() << "a slow header was read whole";
    });
    // Kept busy, a connection stays open: four requests over eight seconds.
    LoopbackClient busy(server.port());
    for (int i = 0; i < 4; ++i) {
        busy.send(request_text("GET", base() + "status.json"));
        EXPECT_TRUE(busy.answer());
        std::this_thread::sleep_for(seconds(2));
    }
    EXPECT_TRUE(idle.closed_within(seconds(5)));
    const auto idle_after = std::chrono::steady_clock::now() - started;
    EXPECT_GE(idle_after, seconds(9));
    EXPECT_LT(idle_after, seconds(13));
    slow.join();
    busy.send(request_text("GET", base() + "status.json"));
    EXPECT_TRUE(busy.answer()) << "a connection in use was closed";
}

TEST_F(DashboardServerTest, EachStartHasANewKeyAndTheOldOneOpensNothing)
{
    start();
    const std::string first = key;
    EXPECT_EQ(first.size(), dashboard_key_length);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    start();
    EXPECT_NE(key, first);
    const std::optional<DashboardResponse> old = ask("GET", "/d/" + first + "/status.json");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->result_int(), 404);
}

TEST_F(DashboardServerTest, ATakenPortGivesTheNextFreeOne)
{
    // Another program on the port asked for, and on the one after it.
    boost::asio::io_context io;
    using boost::asio::ip::tcp;
    tcp::acceptor taken(io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0});
    const std::uint16_t port = taken.local_endpoint().port();
    boost::system::error_code error;
    tcp::acceptor next(io);
    next.open(tcp::v4());
    next.bind({boost::asio::ip::make_address_v4("127.0.0.1"), static_cast<std::uint16_t>(port + 1)}, error);
    if (!error) next.listen();

    DashboardServerOptions options;
    options.bind_address = "127.0.0.1";
    options.port = port;
    ASSERT_EQ(server.start(options), "");
    EXPECT_GT(server.port(), port);
    EXPECT_LT(server.port(), port + dashboard_ports_to_try);
    LoopbackClient client(server.port());
    client.send(request_text("GET", "/d/" + server.key() + "/status.json"));
    const std::optional<DashboardResponse> answer = client.answer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result_int(), 200);
}

TEST_F(DashboardServerTest, RefusesAnAddressThatIsNotThisMachines)
{
    // An address of the documentation ranges that this machine does not have.
    const std::vector<std::string> machine = machine_ipv4_addresses();
    std::string foreign;
    for (const char* candidate : {"192.0.2.77", "198.51.100.77", "203.0.113.77"}) {
        if (std::find(machine.begin(), machine.end(), candidate) == machine.end()) foreign = candidate;
    }
    for (const auto& [address, reason] :
         {std::pair{foreign, foreign + " is not an address of this machine"},
          std::pair{std::string("localhost"), std::string("localhost is not an IPv4 address")},
          std::pair{std::string("127.0.0.1.5"), std::string("127.0.0.1.5 is not an IPv4 address")}}) {
        DashboardServerOptions options;
        options.bind_address = address;
        EXPECT_EQ(server.start(options), reason);
        EXPECT_FALSE(server.running());
    }
}

TEST_F(DashboardServerTest, StopClosesThePortAndEveryConnection)
{
    start();
    const std::uint16_t port = server.port();
    LoopbackClient open(port);
    ASSERT_TRUE(open_connections_reach(1));
    server.stop();
    EXPECT_FALSE(server.running());
    EXPECT_TRUE(open.closed_within(seconds(2)));
    EXPECT_THROW(LoopbackClient{port}, boost::system::system_error);
}

TEST(DashboardAddressesTest, TheAddressBoundOrEveryAddressOfTheMachine)
{
    EXPECT_EQ(dashboard_addresses("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(dashboard_addresses("192.168.1.5"), std::vector<std::string>{"192.168.1.5"});
    const std::vector<std::string> every = dashboard_addresses("0.0.0.0");
    ASSERT_FALSE(every.empty());
    const std::vector<std::string> machine = machine_ipv4_addresses();
    EXPECT_EQ(every, machine.empty() ? std::vector<std::string>{"127.0.0.1"} : machine);
    for (const std::string& address : machine) {
        EXPECT_NE(address.rfind("127.", 0), 0u) << address << " is a loopback address";
    }
}

}  // namespace

}  // namespace orvane
