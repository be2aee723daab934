// A headless Chromium driven through chromedriver's WebDriver protocol, for tests that use a page as a person
// would: open, type, click, read, screenshot. Debian's chromium and chromium-driver packages provide both.
#pragma once

#include "tests/support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace TestSupport {

class WebDriver {
public:
    // Why no browser can be driven here (a program missing), or nothing.
    static std::optional<std::string> Missing();

    WebDriver();
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

    // False, with the reason, when chromedriver or the browser session did not start.
    bool Ready() const { return !session.empty(); }
    const std::string& WhyNot() const { return whyNot; }

    void Navigate(const std::string& url);
    std::string Url();
    std::string Source();
    // The first element matching the CSS selector, or an empty id.
    std::string Find(const std::string& css);
    std::string Text(const std::string& css);
    void Click(const std::string& css);
    void Type(const std::string& css, const std::string& text);
    // Runs a function body in the page with the arguments, as the WebDriver "execute script" command does.
    nlohmann::json Execute(const std::string& script, const nlohmann::json& args = nlohmann::json::array());
    // The page as PNG bytes written to the file.
    bool Screenshot(const std::filesystem::path& file);

private:
    nlohmann::json Call(const std::string& method, const std::string& path,
                        const nlohmann::json& body = nullptr);

    ChildProcess driver;
    uint16_t port = 0;
    std::filesystem::path profile;
    std::string session;
    std::string whyNot;
};

} // namespace TestSupport
