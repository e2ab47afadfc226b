// The dashboard server's connections on a real socket on 127.0.0.1: one asking again and again, many
// at once up to the limit and past it, idle and slow ones, and each start's key and port, the
// address bound, and the stop.
#include "dashboard_key.h"
#include "dashboard_server_fixture.h"
#include "network_addresses.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace orvane {

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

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
