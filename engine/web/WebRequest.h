// An HTTP request over libcurl's multi interface: a GET, a POST with a body, or a GET straight into a file;
// advanced without blocking once per frame, and awaited by a routine.
#pragma once

#include "engine/web/WebFailure.h"
#include "engine/web/WebHeaders.h"
#include "engine/web/WebUrl.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct WebRequestOptions {
    // Bodies beyond this are cut off and the request fails, so a hostile server cannot exhaust memory; for a
    // download it caps the whole file, a resumed part included.
    std::size_t maxResponseBytes = 16u * 1024u * 1024u;
    // Redirects are followed only within the same host (and never from https down to http).
    int maxRedirects = 5;
    // The whole request, redirects included, ends by then; a large download sets a longer one.
    std::chrono::milliseconds timeLimit{30000};
    // Sent as given, in order. A name or value that could smuggle in another header refuses the request.
    std::vector<WebHeader> headers;
    // Test-only escape hatch for a self-signed local certificate; off in the game.
    std::string caFile;
};

class WebRequest {
public:
    // Each starts the transfer at once. A request that is refused (a URL that is not http/https, plain http
    // to a host that is not loopback, a bad header) is already done with the failure NotAllowed.
    static WebRequest Get(const std::string& url, const WebRequestOptions& options = {});
    // The body is sent as is with that Content-Type; an empty type sends none.
    static WebRequest Post(const std::string& url, std::string body, const std::string& contentType,
                           const WebRequestOptions& options = {});
    // A GET whose reply is written to PartialPath(file) and renamed to file once whole, replacing an older
    // file; Body() stays empty. A partial file left by an earlier, cut-off attempt is resumed with a Range
    // request: a 206 from where it ends appends to it, a 200 starts it over. A failure never touches file;
    // the partial file stays for a resume, unless it went over the cap or cannot be resumed.
    static WebRequest Download(const std::string& url, const std::filesystem::path& file,
                               const WebRequestOptions& options = {});
    static std::filesystem::path PartialPath(const std::filesystem::path& file);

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

    // Valid once done. Failed covers no connection, protocol failures, refused URLs, over-size bodies,
    // the time limit and HTTP statuses of 400 or above; Failure() says which, Error() in readable words.
    bool Succeeded() const;
    WebFailure Failure() const;
    long StatusCode() const;
    const std::string& Body() const;
    const std::string& Error() const;
    const std::string& Url() const;

    // The headers of the last reply received, in order, names as the server wrote them.
    const std::vector<WebHeader>& ResponseHeaders() const;
    // The first of them with that name, ignoring letter case.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    // For a progress bar, while in flight too: body bytes received (a download: bytes in its file, a resumed
    // part included) and the total the server announced (0 while unknown).
    std::uint64_t BytesReceived() const;
    std::uint64_t BytesTotal() const;
    // Received over total, 0 while the total is unknown, 1 once succeeded.
    float Progress() const;

    // Ends the request with the failure Cancelled; a download keeps its partial file.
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

} // namespace Engine
