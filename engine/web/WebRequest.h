// An HTTP GET over libcurl's multi interface, advanced without blocking once per frame; a routine awaits it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Engine {

struct WebRequestOptions {
    // Bodies beyond this are cut off and the request fails, so a hostile server cannot exhaust memory.
    std::size_t maxResponseBytes = 16u * 1024u * 1024u;
    // Redirects are followed only within the same host (and never from https down to http).
    int maxRedirects = 5;
    // Test-only escape hatch for a self-signed local certificate; off in the game.
    std::string caFile;
};

class WebRequest {
public:
    // Starts the transfer at once. A URL that is refused (not http/https, plain http to a host that is not
    // loopback) yields a request that is already done with an error.
    static WebRequest Get(const std::string& url, const WebRequestOptions& options = {});

    WebRequest() = default;
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Abandoning a request cancels its transfer; nothing is delivered afterwards.
    ~WebRequest();

    // Awaitable: the routine polls this once per frame. Also advances the transfers, so no frame hook is
    // strictly needed.
    bool IsDone() const;

    // Valid once done. Failed covers no connection, protocol failures, refused URLs, over-size bodies and
    // HTTP statuses of 400 or above; `error` then holds a readable reason.
    bool Succeeded() const;
    long StatusCode() const;
    const std::string& Body() const;
    const std::string& Error() const;
    const std::string& Url() const;

    void Abort();

    // Advances every transfer in flight without blocking. The application calls it once per frame.
    static void PollAll();
    // Waits up to the given milliseconds for network activity, then polls; for headless loops and tests.
    static void WaitForActivity(int milliseconds);
    static std::size_t InFlight();

    // While the network is switched off every new request fails at once and nothing leaves the machine:
    // the game's offline mode. Transfers already in flight finish as they would.
    static void SetNetworkSwitchedOff(bool off);
    static bool NetworkSwitchedOff();

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> state;
};

// True for the hosts plain http may reach: 127.0.0.0/8, ::1 and "localhost".
bool IsLoopbackHost(const std::string& host);

} // namespace Engine
