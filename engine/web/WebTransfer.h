// One request's transfer: its libcurl handle and what it sent and received, how it is set up, how a redirect
// is followed and how its end becomes a result. Shared by the request handle and the client that polls it.
#pragma once

#include "engine/web/WebDownloadFile.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct WebRequest::State {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    WebRequestOptions options;
    bool post = false;
    std::string requestBody;
    std::string contentType;
    std::unique_ptr<WebDownloadFile> file; // downloads only
    std::string url;
    UrlParts target;
    std::chrono::steady_clock::time_point deadline;
    int redirects = 0;

    // The reply being received (reset when a redirect is followed).
    long status = 0;
    std::string statusLine;
    std::vector<WebHeader> responseHeaders;
    std::size_t headerBytes = 0;
    bool bodyStarted = false;
    std::string body;
    std::uint64_t received = 0;
    std::uint64_t total = 0;

    // Set when one of our callbacks stopped the transfer, so its end reports why rather than libcurl's
    // "write error".
    WebFailure stoppedFor = WebFailure::None;
    std::string stopReason;
    bool discardPartial = false;

    char errorBuffer[CURL_ERROR_SIZE] = {};
    WebFailure failure = WebFailure::None;
    std::string error;
    bool done = false;
    bool succeeded = false;

    ~State();
};

class WebTransfer {
public:
    // Checks the request and starts its transfer; a request refused here is done at once with the reason.
    static void Start(WebRequest::State* state);
    // Called by the client when libcurl reports the transfer's end.
    static void Finish(WebRequest::State* state, CURLcode result);
    // Ends the request as failed; a download keeps its partial file for a resume.
    static void Fail(WebRequest::State* state, WebFailure failure, std::string error);
};

} // namespace Engine
