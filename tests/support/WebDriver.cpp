/*
 * Starts chromedriver as a child process, opens one headless Chromium session through it and turns
 * page actions into HTTP requests carrying JSON. The constructor does the whole start-up, and the
 * session id it stores at the end is both the sign of success and a part of the page commands'
 * paths. Those commands go through one blocking request function, and the ones that act on an
 * element look it up by selector first. Callers should check readiness before using the page,
 * since start-up failures leave a reason behind instead of throwing.
 */
#include "tests/support/WebDriver.h"

#include "tests/support/LoopbackListener.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/core/detail/base64.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

namespace TestSupport {

namespace {

using nlohmann::json;

constexpr const char* kChromium = "/usr/bin/chromium";
constexpr const char* kDriver = "/usr/bin/chromedriver";
// The W3C name of an element reference in replies.
constexpr const char* kElement = "element-6066-11e4-a52e-4f735466cecf";

} // namespace

std::optional<std::string> WebDriver::Missing() {
    if (!std::filesystem::exists(kChromium))
        return std::string(kChromium) + " is missing: install Debian's chromium (./tovaro setup does)";
    if (!std::filesystem::exists(kDriver))
        return std::string(kDriver) + " is missing: install Debian's chromium-driver (./tovaro setup does)";
    return std::nullopt;
}

// Each failing stage returns early with whyNot set and session still empty, which is what makes
// Ready() false. The destructor still runs for such an object, so a driver that started without
// getting a session is stopped too.
WebDriver::WebDriver() {
    if (auto missing = Missing()) {
        whyNot = *missing;
        return;
    }
    port = FreeLoopbackPort();
    driver = ChildProcess::Start(kDriver, {"--port=" + std::to_string(port)});
    if (!driver.Started()) {
        whyNot = "chromedriver did not start: " + driver.StartError();
        return;
    }
    bool up = false;
    // Up to 300 tries with 100 ms between them allow about 30 seconds of waiting; a driver that
    // exits ends the loop at once.
    for (int i = 0; i < 300 && !up && driver.Running(); ++i) {
        json status = Call("GET", "/status");
        // While nothing listens yet, Call gives an object holding only "error", so "value" reads
        // as null and the comparison is false. The is_object test keeps a reply that was not JSON
        // from being indexed.
        up = status.is_object() && status["value"]["ready"] == true;
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!up) {
        whyNot = "chromedriver did not answer: " + driver.Stderr();
        return;
    }
    profile = FreshTempDir("chromium");
    // Root in a container has no sandbox to give; the profile is fresh so nothing of an earlier run carries.
    json args =
        json::array({"--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--no-first-run", "--window-size=1000,900", "--user-data-dir=" + profile.string()});
    json created =
        Call("POST", "/session",
             {{"capabilities",
               {{"alwaysMatch", {{"goog:chromeOptions", {{"binary", kChromium}, {"args", args}}}}}}}});
    // The tests run from the outside in, so each index is applied to something already known to be
    // an object.
    if (!created.is_object() || !created["value"].is_object() || !created["value"]["sessionId"].is_string()) {
        whyNot = "no browser session: " + created.dump();
        return;
    }
    session = created["value"]["sessionId"];
}

WebDriver::~WebDriver() {
    // The session is ended first because chromedriver must still be running to answer the request.
    if (!session.empty())
        Call("DELETE", "/session/" + session);
    if (driver.Started())
        driver.Kill(SIGTERM, std::chrono::seconds(10));
}

// Opens a new connection for each request and ignores the HTTP status. An exception becomes an
// object with an "error" text, and a body that is not JSON becomes a discarded value, so callers
// have to look at the reply's shape.
json WebDriver::Call(const std::string& method, const std::string& path, const json& body) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    try {
        asio::io_context ioc;
        boost::beast::tcp_stream stream(ioc);
        stream.expires_after(std::chrono::seconds(60));
        stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port));
        http::request<http::string_body> req{http::string_to_verb(method), path, 11};
        req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
        req.set(http::field::content_type, "application/json");
        // The default null body sends nothing, while an empty object is sent as "{}", which Click
        // relies on.
        if (!body.is_null())
            req.body() = body.dump();
        // Sets the length header from the body, so it has to come after the body is filled.
        req.prepare_payload();
        http::write(stream, req);
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> res;
        http::read(stream, buffer, res);
        return json::parse(res.body(), nullptr, false);
    } catch (const std::exception& e) {
        return json{{"error", e.what()}};
    }
}

void WebDriver::Navigate(const std::string& url) {
    Call("POST", "/session/" + session + "/url", {{"url", url}});
}

std::string WebDriver::Url() {
    json reply = Call("GET", "/session/" + session + "/url");
    return reply["value"].is_string() ? reply["value"].get<std::string>() : "";
}

std::string WebDriver::Source() {
    json reply = Call("GET", "/session/" + session + "/source");
    return reply["value"].is_string() ? reply["value"].get<std::string>() : "";
}

// A selector without a match brings a reply lacking the element key, which gives the empty id that
// Text, Click and Type test for.
std::string WebDriver::Find(const std::string& css) {
    json reply =
        Call("POST", "/session/" + session + "/element", {{"using", "css selector"}, {"value", css}});
    if (!reply["value"].is_object() || !reply["value"][kElement].is_string())
        return "";
    return reply["value"][kElement];
}

std::string WebDriver::Text(const std::string& css) {
    const std::string element = Find(css);
    if (element.empty())
        return "";
    json reply = Call("GET", "/session/" + session + "/element/" + element + "/text");
    return reply["value"].is_string() ? reply["value"].get<std::string>() : "";
}

// Does nothing when no element matches, so a test must check the effect of the click itself.
void WebDriver::Click(const std::string& css) {
    const std::string element = Find(css);
    if (!element.empty())
        Call("POST", "/session/" + session + "/element/" + element + "/click", json::object());
}

void WebDriver::Type(const std::string& css, const std::string& text) {
    const std::string element = Find(css);
    if (!element.empty())
        Call("POST", "/session/" + session + "/element/" + element + "/value", {{"text", text}});
}

// The indexed value lives in a temporary reply and is copied into the result before that reply is
// destroyed.
json WebDriver::Execute(const std::string& script, const json& args) {
    return Call("POST", "/session/" + session + "/execute/sync",
                {{"script", script}, {"args", args}})["value"];
}

bool WebDriver::Screenshot(const std::filesystem::path& file) {
    json reply = Call("GET", "/session/" + session + "/screenshot");
    if (!reply["value"].is_string())
        return false;
    const std::string encoded = reply["value"];
    // The decoded size is an upper bound: four characters reserve three bytes, but with one "=" of
    // padding only two are written. The resize below cuts the surplus.
    std::string bytes(boost::beast::detail::base64::decoded_size(encoded.size()), '\0');
    auto [written, read] = boost::beast::detail::base64::decode(bytes.data(), encoded.data(), encoded.size());
    bytes.resize(written);
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

} // namespace TestSupport
