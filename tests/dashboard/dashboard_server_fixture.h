// The dashboard's server on a real socket on 127.0.0.1, as its tests see it: a plugins folder with a
// journal, a fresh status file and a file no answer may ever hold; the server started on a free
// port; one request on a connection of its own; and the headers every answer carries.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "dashboard_server.h"
#include "dashboard_source.h"
#include "loopback_client.h"
#include "scratch_directory.h"
#include "served_status.h"

namespace orvane {

inline std::string read_file(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, const std::string& text)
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
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.open_connections() != count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return server.open_connections() == count;
    }

    ScratchDirectory scratch;
    std::filesystem::path plugins;
    std::string status_text;
    std::shared_ptr<DashboardSource> source = std::make_shared<DashboardSource>();
    DashboardServer server{source};
    std::string key;
};

// Every answer, whatever it says, carries these.
inline void expect_safety_headers(const DashboardResponse& answer, const std::string& what)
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

}  // namespace orvane
