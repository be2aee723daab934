/*
 * Talks to the ad network over HTTP GET: one routine asks for an advert and turns the JSON reply
 * into an AdAnswer, the other reports what happened to a served advert. Both read the host from
 * one shared settings object, so Configure has to run first; until then they finish at once with a
 * failure. Results come back only through the done callbacks.
 */
#include "sdk/ads/AdNetworkConnection.h"

#include "common/PercentEncoding.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

namespace Sdk::Ads {

namespace {

struct Settings {
    std::string host, device;
};
Settings& Current() {
    static Settings settings;
    return settings;
}

Engine::WebRequestOptions Options() {
    Engine::WebRequestOptions options;
    options.maxResponseBytes = 16 * 1024;
    options.timeLimit = std::chrono::milliseconds(10000);
    return options;
}

} // namespace

void AdNetworkConnection::Configure(std::string host, std::string device) {
    Current() = {std::move(host), std::move(device)};
}

bool AdNetworkConnection::Configured() {
    // Only the host decides this; an empty device still counts as configured.
    return !Current().host.empty();
}

const std::string& AdNetworkConnection::Host() {
    return Current().host;
}

const std::string& AdNetworkConnection::Device() {
    return Current().device;
}

// The strings are taken by value because the routine outlives the call that starts it. Unlike in
// Report, done is called without a null test, so it must be set.
Engine::Routine AdNetworkConnection::Request(std::string unit, std::string format,
                                             std::function<void(AdAnswer)> done) {
    AdAnswer answer;
    if (!Configured()) {
        answer.error = "the ad SDK is not initialised";
        done(answer);
        co_return;
    }
    auto request =
        Engine::WebRequest::Get(Host() + "/adnet/v1/ad?unit=" + Common::PercentEncoding::Encode(unit) +
                                    "&format=" + Common::PercentEncoding::Encode(format) +
                                    "&device=" + Common::PercentEncoding::Encode(Device()),
                                Options());
    co_await request;
    // With exceptions off, a malformed body gives a discarded value that fails every is_object
    // test below. The body is read even after a failed request, so its own error text can be used.
    auto json = nlohmann::json::parse(request.Body(), nullptr, false);
    if (json.is_object() && json.contains("delay_ms") && json["delay_ms"].is_number_integer())
        answer.delayMs = json["delay_ms"].get<int>();
    if (request.Succeeded() && json.is_object() && json.value("fill", false) && json["ad_id"].is_string()) {
        answer.filled = true;
        answer.adId = json["ad_id"].get<std::string>();
    } else if (json.is_object() && json.contains("error") && json["error"].is_string()) {
        answer.error = json["error"].get<std::string>();
    } else {
        answer.error = request.Error().empty() ? "a reply that is no ad answer" : request.Error();
    }
    // The network's load time: the advert is ready only after it, as a real one would be.
    if (answer.delayMs > 0)
        co_await Engine::WaitForSecondsRealtime(static_cast<float>(answer.delayMs) / 1000.0f);
    done(answer);
}

Engine::Routine AdNetworkConnection::Report(std::string what, std::string adId,
                                            std::function<void(bool)> done) {
    if (!Configured()) {
        if (done)
            done(false);
        co_return;
    }
    // The what part is not encoded, since it may hold a slash that belongs to the path.
    auto request = Engine::WebRequest::Get(
        Host() + "/adnet/v1/" + what + "?ad_id=" + Common::PercentEncoding::Encode(adId), Options());
    co_await request;
    if (done)
        done(request.Succeeded());
}

} // namespace Sdk::Ads
