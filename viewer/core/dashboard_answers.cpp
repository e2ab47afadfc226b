// The dashboard's answers and the headers every one of them carries.
#include "dashboard_answers.h"

#include <boost/beast/http/field.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/verb.hpp>

#include "dashboard_key.h"
#include "dashboard_page.h"

namespace orvane {

namespace http = boost::beast::http;

namespace {

enum class Resource { none, page, status, journal };

std::string_view view_of(boost::beast::string_view text)
{
    return {text.data(), text.size()};
}

// The resource a target names with the right key; none for anything else, however close.
Resource resource_of(std::string_view target, std::string_view key)
{
    constexpr std::string_view prefix = "/d/";
    if (target.substr(0, prefix.size()) != prefix) {
        return Resource::none;
    }
    target.remove_prefix(prefix.size());
    const std::size_t slash = target.find('/');
    if (slash == std::string_view::npos || !is_dashboard_key(target.substr(0, slash), key)) {
        return Resource::none;
    }
    const std::string_view name = target.substr(slash + 1);
    if (name.empty()) return Resource::page;
    if (name == "status.json") return Resource::status;
    if (name == "journal.json") return Resource::journal;
    return Resource::none;
}

DashboardAnswer make_answer(http::status status, unsigned version, std::string_view content_type, std::string body)
{
    DashboardAnswer answer{status, version};
    // Nothing kept by the browser or a proxy, no guessing of types, no address sent on, and nothing
    // run or loaded but the page's own style and script.
    answer.set(http::field::cache_control, "no-store");
    answer.set("X-Content-Type-Options", "nosniff");
    answer.set("Referrer-Policy", "no-referrer");
    answer.set("Content-Security-Policy", boost::beast::string_view(dashboard_content_security_policy.data(),
                                                                    dashboard_content_security_policy.size()));
    answer.set(http::field::content_type, boost::beast::string_view(content_type.data(), content_type.size()));
    answer.body() = std::move(body);
    answer.prepare_payload();
    return answer;
}

DashboardAnswer plain_answer(http::status status, unsigned version, std::string_view text)
{
    return make_answer(status, version, "text/plain; charset=utf-8", std::string(text));
}

}  // namespace

bool request_has_body(const DashboardRequest& request)
{
    const auto length = request.find(http::field::content_length);
    return request.chunked() || (length != request.end() && length->value() != "0");
}

DashboardAnswer answer_dashboard_request(const DashboardRequest& request, const DashboardContent& content)
{
    const unsigned version = request.version();
    const bool head = request.method() == http::verb::head;
    DashboardAnswer answer;
    if (request.method() != http::verb::get && !head) {
        answer = plain_answer(http::status::method_not_allowed, version, "Method not allowed\n");
        answer.set(http::field::allow, "GET, HEAD");
    } else {
        switch (resource_of(view_of(request.target()), content.key)) {
        case Resource::page:
            answer =
                make_answer(http::status::ok, version, "text/html; charset=utf-8", std::string(dashboard_page_html));
            break;
        case Resource::status:
            answer = make_answer(http::status::ok, version, "application/json", content.status_json());
            break;
        case Resource::journal:
            answer = make_answer(http::status::ok, version, "application/json", content.journal_json());
            break;
        case Resource::none: answer = plain_answer(http::status::not_found, version, "Not found\n"); break;
        }
    }
    // A body announced is never read: what follows the header cannot be told from a next request.
    answer.keep_alive(request.keep_alive() && !request_has_body(request));
    if (head) {
        // The GET's header, its length included, without the body.
        answer.body().clear();
    }
    return answer;
}

DashboardAnswer answer_header_too_large()
{
    DashboardAnswer answer =
        plain_answer(http::status::request_header_fields_too_large, 11, "Request header fields too large\n");
    answer.keep_alive(false);
    return answer;
}

DashboardAnswer answer_bad_request()
{
    DashboardAnswer answer = plain_answer(http::status::bad_request, 11, "Bad request\n");
    answer.keep_alive(false);
    return answer;
}

}  // namespace orvane
