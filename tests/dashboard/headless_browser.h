// A real browser for the dashboard's page: headless Chromium started in a profile folder of its
// own, driven over its DevTools protocol (a WebSocket on 127.0.0.1): open a page, read what it
// shows, set the size and orientation of a phone's screen, take a screenshot.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class HeadlessBrowser {
public:
    // Starts the browser (program: chromium-headless-shell or chromium) with its profile in folder.
    // Throws std::runtime_error when it does not start or its DevTools cannot be reached.
    HeadlessBrowser(const std::string& program, const std::filesystem::path& folder);
    ~HeadlessBrowser();  // ends the browser
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

    // A phone's screen: width by height CSS pixels at one device pixel each, in portrait or landscape.
    void set_screen(int width, int height, bool landscape);
    void open(const std::string& url);
    // The value of a JavaScript expression (awaited when it is a promise), as JSON.
    nlohmann::json evaluate(const std::string& expression);
    // The page's text as a reader sees it (document.body.innerText).
    std::string text();
    // Waits until the page's text holds every one of the given pieces; false when the wait ran out.
    bool wait_for_text(const std::vector<std::string>& pieces, std::chrono::milliseconds wait);
    // The screen as PNG into a file.
    void screenshot(const std::filesystem::path& png);

private:
    nlohmann::json command(const std::string& method, const nlohmann::json& params);

    class Connection;
    int process_ = -1;
    std::unique_ptr<Connection> connection_;
    int next_id_ = 1;
};
