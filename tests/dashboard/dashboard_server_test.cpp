// The dashboard's server on a real socket on 127.0.0.1, tried as a stranger on the network would:
// the three resources under the key, every other target and method, long headers, bodies, what is
// not HTTP, and the headers every answer carries. Its connections are dashboard_connections_test.cpp's.
#include "dashboard_server_fixture.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace orvane {

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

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

}  // namespace

}  // namespace orvane
