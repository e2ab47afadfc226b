// How the dashboard answers one request: a pure function of the parsed request, the key and what
// the viewer reads, so that the tests and the fuzz target call it without a socket.
//
// Only GET and HEAD of three addresses are answered:
//   /d/KEY/              the page
//   /d/KEY/status.json   the status file beside the open journal, or {"no_data": REASON}
//   /d/KEY/journal.json  the last 24 game hours of the open journal
// Any other target, a wrong key or none is 404 with nothing said of why; any other method 405.
// No part of a target ever names a file: the two JSON texts come from files the viewer chose.
#pragma once

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace orvane {

using DashboardRequest = boost::beast::http::request<boost::beast::http::empty_body>;
using DashboardAnswer = boost::beast::http::response<boost::beast::http::string_body>;

// What the answers are made of. The texts are asked for only when a request with the key wants them.
struct DashboardContent {
    std::string_view key;
    std::function<std::string()> status_json;
    std::function<std::string()> journal_json;
};

// The most a request's start line and header fields may take; more is 431.
constexpr std::size_t dashboard_header_limit = 8 * 1024;

DashboardAnswer answer_dashboard_request(const DashboardRequest& request, const DashboardContent& content);

// The answer to a request whose header grew past dashboard_header_limit; the connection then closes.
DashboardAnswer answer_header_too_large();

// The answer to bytes that are not an HTTP request; the connection then closes.
DashboardAnswer answer_bad_request();

// Whether a request announces a body, which is never read: its connection closes after the answer.
bool request_has_body(const DashboardRequest& request);

}  // namespace orvane
