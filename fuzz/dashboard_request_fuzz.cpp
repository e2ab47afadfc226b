// The dashboard's request handling on any bytes a stranger sends: the header parsed as the server
// parses it (the same parser and limit), then answered. Whatever the bytes, the answer carries the
// headers of every answer; it is 200 only for GET or HEAD of one of the three targets with the key,
// and then holds that resource or, for HEAD, nothing; a request with a body closes its connection;
// any other method is 405 and any other target 404, with nothing but the words "Not found" (and an
// answer to HEAD never with a body).
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/verb.hpp>
#include <boost/beast/http/write.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "dashboard_answers.h"
#include "fuzz_input.h"

namespace http = boost::beast::http;
using fuzz_input::check;

namespace orvane {

namespace {

constexpr std::string_view key = "0123456789abcdef0123456789abcdef";

void check_headers(const DashboardAnswer& answer)
{
    check(answer[http::field::cache_control] == "no-store");
    check(answer["X-Content-Type-Options"] == "nosniff");
    check(answer["Referrer-Policy"] == "no-referrer");
    check(answer["Content-Security-Policy"].starts_with("default-src 'none'; "));
}

}  // namespace

void check_request(const uint8_t* data, std::size_t size)
{
    http::request_parser<http::empty_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(dashboard_header_limit));
    parser.eager(false);
    boost::beast::error_code error;
    const std::size_t used = parser.put(boost::asio::buffer(data, size), error);
    check(used <= size);
    if (error == http::error::header_limit) {
        const DashboardAnswer answer = answer_header_too_large();
        check(answer.result_int() == 431 && !answer.keep_alive());
        check_headers(answer);
        return;
    }
    if (!parser.is_header_done()) {
        return;
    }
    const DashboardRequest& request = parser.get();
    int status_asked = 0;
    int journal_asked = 0;
    const DashboardContent content{
        key,
        [&] { return ++status_asked, std::string("{\"status\": 1}"); },
        [&] { return ++journal_asked, std::string("{\"journal\": 1}"); },
    };
    const DashboardAnswer answer = answer_dashboard_request(request, content);
    check_headers(answer);
    check(answer.version() == request.version());
    if (request_has_body(request)) check(!answer.keep_alive());

    const std::string_view target(request.target().data(), request.target().size());
    const std::string prefix = "/d/" + std::string(key) + "/";
    const bool get = request.method() == http::verb::get;
    const bool head = request.method() == http::verb::head;
    if (!get && !head) {
        check(answer.result_int() == 405 && answer[http::field::allow] == "GET, HEAD");
        check(status_asked == 0 && journal_asked == 0);
    } else if (target == prefix || target == prefix + "status.json" || target == prefix + "journal.json") {
        check(answer.result_int() == 200);
        check(status_asked == (target == prefix + "status.json" ? 1 : 0));
        check(journal_asked == (target == prefix + "journal.json" ? 1 : 0));
        if (head) check(answer.body().empty());
        if (get && status_asked == 1) check(answer.body() == "{\"status\": 1}");
        if (get && journal_asked == 1) check(answer.body() == "{\"journal\": 1}");
    } else {
        check(answer.result_int() == 404 && answer.body() == (head ? "" : "Not found\n"));
        check(status_asked == 0 && journal_asked == 0);
    }

    // The answer goes out as HTTP: its header ends once, where the body begins.
    std::ostringstream text;
    text << answer;
    const std::string written = text.str();
    const std::size_t end = written.find("\r\n\r\n");
    check(end != std::string::npos && written.size() - end - 4 == answer.body().size());
}

}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    orvane::check_request(data, size);
    return 0;
}
