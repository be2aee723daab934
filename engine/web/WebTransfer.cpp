/*
 * Carries one request over a libcurl easy handle from its checks to its result. Start validates
 * and configures the request and hands it to WebClient; libcurl then feeds ReadHeader and
 * WriteBody, which fill the shared State, and Finish turns the end into a success, a failure or
 * another round through TryRedirect on the same handle. A callback cannot end the request itself:
 * it records a reason with Stop and returns 0, and Finish reports that reason. Downloads take the
 * same road, except that BeginBody picks file or memory and FinishDownload commits the file.
 * libcurl keeps raw pointers into State, so it must not move during a transfer.
 */
#include "engine/web/WebTransfer.h"

#include "engine/web/WebClient.h"

#include <algorithm>

namespace Engine {

namespace {

// A reply head beyond this is not one our servers send; stopping bounds what a hostile one can make us hold.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Whole seconds read as seconds, anything else stays in milliseconds: 30000 gives "30 s", 1500
// gives "1500 ms".
std::string LimitText(std::chrono::milliseconds limit) {
    const auto ms = limit.count();
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

// The cast drops fractions, so less than a millisecond left counts as 0 and a passed deadline
// comes out as 0 or negative.
long RemainingMs(const WebRequest::State* state) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(state->deadline -
                                                                            std::chrono::steady_clock::now());
    return static_cast<long>(left.count());
}

// Groups libcurl's codes into the failures a caller can act on; what is not listed, TLS errors
// among them, ends up as Transport.
WebFailure Classify(CURLcode result) {
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return WebFailure::Unreachable;
    case CURLE_OPERATION_TIMEDOUT:
        return WebFailure::TimeLimit;
    case CURLE_FILESIZE_EXCEEDED:
        return WebFailure::TooLarge;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return WebFailure::Interrupted;
    default:
        return WebFailure::Transport;
    }
}

// Only takes notes. The callback must still return a short count, which makes libcurl end the
// transfer with an error; Finish then prefers stoppedFor over that error.
void Stop(WebRequest::State* state, WebFailure why, std::string reason) {
    state->stoppedFor = why;
    state->stopReason = std::move(reason);
}

std::string OverCapText(const WebRequest::State* state) {
    return std::string(state->file ? "download" : "response") + " larger than " +
           std::to_string(state->options.maxResponseBytes) + " bytes";
}

// Runs again when a redirect turns a POST into a GET, so it frees the old list and builds one that
// fits the current state. libcurl does not copy the list: it has to live as long as the handle may
// use it, and the handle must get the new pointer before the next transfer.
void BuildHeaderList(WebRequest::State* state) {
    curl_slist_free_all(state->headerList);
    state->headerList = nullptr;
    auto add = [state](const std::string& line) {
        state->headerList = curl_slist_append(state->headerList, line.c_str());
    };
    for (const auto& header : state->options.headers) {
        if (state->post && SameHeaderName(header.name, "Content-Type"))
            continue; // the POST's own content type is the one sent
        // libcurl drops a header written "Name:"; "Name;" is how it sends one with an empty value.
        add(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    if (state->post) {
        // Without a type libcurl would announce a form; "Content-Type:" removes its default.
        add(state->contentType.empty() ? "Content-Type:" : "Content-Type: " + state->contentType);
        // The body goes with the head: no second round trip waiting for "100 Continue".
        add("Expect:");
    }
    // With 1000 bytes on disk this asks for "bytes=1000-": offsets count from 0, so the first byte
    // wanted is the one right after the partial file.
    if (state->file && state->file->ResumeFrom() > 0)
        add("Range: bytes=" + std::to_string(state->file->ResumeFrom()) + "-");
    curl_easy_setopt(state->easy, CURLOPT_HTTPHEADER, state->headerList);
}

// Decides, once the head is in, where the body goes: a download's 2xx into its file (resumed on a 206 that
// starts where the partial file ends, started over otherwise), anything else into memory.
bool BeginBody(WebRequest::State* state) {
    state->bodyStarted = true;
    curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &state->status);
    // libcurl reports -1 when the server announced no length; that becomes a total of 0, which
    // stands for unknown.
    curl_off_t length = -1;
    curl_easy_getinfo(state->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    state->total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    // An error page or a redirect's body goes to memory even for a download, so it never mixes
    // with the bytes of the partial file.
    if (!state->file || state->status < 200 || state->status >= 300)
        return true;
    WebDownloadFile& file = *state->file;
    bool append = false;
    if (state->status == 206) {
        auto range = ParseContentRange(FindHeader(state->responseHeaders, "Content-Range").value_or(""));
        // Appending at any other offset would leave a gap or an overlap in the file, so the start
        // must match exactly.
        if (!range || range->first != file.ResumeFrom()) {
            // The partial file cannot be continued from this reply; the next attempt starts over.
            state->discardPartial = true;
            Stop(state, WebFailure::Transport, "the server did not resume the download where it was cut");
            return false;
        }
        append = true;
        // The total is that of the whole file, not of this reply: "bytes 1000-4999/5000" gives
        // 5000. If the server leaves the size open, the last offset plus one gives the same 5000.
        state->total = range->total ? *range->total : range->last + 1;
    }
    if (auto opened = file.Open(append); !opened) {
        Stop(state, WebFailure::File, opened.ErrorText());
        return false;
    }
    // A resumed download starts counting at what is already on disk, so progress does not fall
    // back to zero.
    state->received = file.Size();
    // libcurl's own size limit sees just this reply. With a cap of 1000, 600 bytes on disk and 500
    // to come, libcurl would let it pass, while the total of 1100 is stopped here before a byte is
    // written.
    if (state->total > state->options.maxResponseBytes) {
        Stop(state, WebFailure::TooLarge, OverCapText(state));
        return false;
    }
    return true;
}

// libcurl calls this for each chunk of the body. Any return value other than the chunk's size ends
// the transfer, which is how the 0 returned on a failure works.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    const size_t bytes = size * count;
    if (!state->bodyStarted && !BeginBody(state))
        return 0;
    // An open file means the body is going to disk and its size includes a resumed part; otherwise
    // the bytes held in memory count.
    const std::uint64_t already =
        state->file && state->file->IsOpen() ? state->file->Size() : state->body.size();
    // Checked before storing, so the cap holds even when no length was announced. With a cap of
    // 1000 and 900 bytes held, a chunk of 100 still fits and one of 101 ends the request.
    if (already + bytes > state->options.maxResponseBytes) {
        Stop(state, WebFailure::TooLarge, OverCapText(state));
        return 0;
    }
    if (state->file && state->file->IsOpen()) {
        if (auto written = state->file->Write(data, bytes); !written) {
            Stop(state, WebFailure::File, written.ErrorText());
            return 0;
        }
        state->received = state->file->Size();
    } else {
        state->body.append(data, bytes);
        state->received = state->body.size();
    }
    return bytes;
}

// libcurl hands over one header line at a time, line ending included and without a terminating
// zero, hence the view with an explicit length.
size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new reply head (after an interim "100 Continue" too): only the last one's headers count.
        state->responseHeaders.clear();
        // Reset before this line's own bytes are added below, so the limit applies to each reply
        // head separately and includes its status line.
        state->headerBytes = 0;
        std::string status(line);
        while (!status.empty() && (status.back() == '\r' || status.back() == '\n' || status.back() == ' '))
            status.pop_back();
        state->statusLine = status;
    }
    state->headerBytes += bytes;
    if (state->headerBytes > kMaxHeaderBytes) {
        Stop(state, WebFailure::TooLarge,
             "reply headers larger than " + std::to_string(kMaxHeaderBytes) + " bytes");
        return 0;
    }
    // Without a previous header there is nothing to continue, and the line is parsed like any
    // other.
    if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !state->responseHeaders.empty()) {
        // A folded line continues the previous header's value.
        const auto first = line.find_first_not_of(" \t");
        const auto last = line.find_last_not_of(" \t\r\n");
        // A line of nothing but blanks finds no first character and adds nothing; otherwise the
        // trimmed text is joined to the value with a single space.
        if (first != std::string_view::npos && last != std::string_view::npos && last >= first)
            state->responseHeaders.back().value += " " + std::string(line.substr(first, last - first + 1));
    } else if (auto header = ParseHeaderLine(line)) {
        state->responseHeaders.push_back(std::move(*header));
    }
    return bytes;
}

// Sets up the handle once per request. TryRedirect later changes just the URL, the time left and,
// where needed, the method and headers, so every other option here also applies to the redirected
// request.
void Configure(WebRequest::State* state) {
    CURL* easy = state->easy;
    curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
    if (state->post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes, which libcurl would otherwise take
        // for its end.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(state->requestBody.size()));
        // libcurl keeps this pointer without copying, so requestBody must stay unchanged until the
        // transfer is over; a 307 or 308 sends the same bytes again.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state->requestBody.data());
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // libcurl must not follow redirects by itself: TryRedirect has to see each one to hold it to
    // the same host and the remaining time.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate is issued for the host in the URL, on top of the
    // chain check above.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!state->options.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, state->options.caFile.c_str());
    // Keeps libcurl from using signals for its timeouts, since those act on the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(state->options.timeLimit.count()));
    // Stops early when the announced length is already over the cap; WriteBody counts the bytes
    // that really arrive.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(state->options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    // Lets code that holds only the easy handle get back to its State.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, state);
    BuildHeaderList(state);
}

// Also fills state->target, which TryRedirect later compares each new location with. The first
// failed check sets the error, and no handle exists yet at this point.
bool CheckRequest(WebRequest::State* state, std::string& error) {
    if (!ParseUrl(state->url, state->target, error) || !AllowedTarget(state->target, error))
        return false;
    for (const auto& header : state->options.headers)
        if (!ValidRequestHeader(header, error))
            return false;
    if (state->post && !ValidRequestHeader({"Content-Type", state->contentType}, error))
        return false;
    // libcurl reads a timeout of 0 as no timeout at all, so zero is refused along with negative
    // values.
    if (state->options.timeLimit.count() <= 0) {
        error = "the time limit must be positive";
        return false;
    }
    if (state->file && !state->file->Target().has_filename()) {
        error = "the download has no file name";
        return false;
    }
    return true;
}

// Follows a redirect only to the same host and port, keeping or upgrading the scheme, within the time limit.
bool TryRedirect(WebRequest::State* state) {
    char* location = nullptr;
    if (curl_easy_getinfo(state->easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return false;
    // The location string belongs to the handle, so it is copied before the handle is used again.
    std::string next = location;
    UrlParts parts;
    std::string error;
    if (!ParseUrl(next, parts, error)) {
        WebTransfer::Fail(state, WebFailure::NotAllowed, "redirect to a malformed URL refused");
        return true;
    }
    bool sameHost = parts.host == state->target.host && parts.port == state->target.port;
    bool schemeOk =
        parts.scheme == state->target.scheme || (state->target.scheme == "http" && parts.scheme == "https");
    if (!sameHost || !schemeOk) {
        WebTransfer::Fail(state, WebFailure::NotAllowed,
                          "redirect to another host refused (" + parts.scheme + "://" + parts.host + ")");
        return true;
    }
    // Checked before counting up: with a maximum of 5, redirects one to five are followed and the
    // sixth fails.
    if (state->redirects >= state->options.maxRedirects) {
        WebTransfer::Fail(state, WebFailure::NotAllowed, "too many redirects");
        return true;
    }
    // The deadline was fixed in Start and is not renewed: with a limit of 30000 ms and 12000 ms
    // spent, the next hop gets 18000. Zero must not get through, as libcurl would then wait
    // without limit.
    const long remaining = RemainingMs(state);
    if (remaining <= 0) {
        WebTransfer::Fail(state, WebFailure::TimeLimit,
                          "no complete reply within the time limit of " +
                              LimitText(state->options.timeLimit));
        return true;
    }
    // As browsers do: 307 and 308 repeat the POST, the other redirects fetch the new place with a GET.
    if (state->post && state->status != 307 && state->status != 308) {
        // Cleared before BuildHeaderList, which reads it to decide on the Content-Type and Expect
        // lines.
        state->post = false;
        state->requestBody.clear();
        curl_easy_setopt(state->easy, CURLOPT_HTTPGET, 1L);
        BuildHeaderList(state);
    }
    ++state->redirects;
    state->url = next;
    state->target = parts;
    // From here on all that the last reply left behind is wiped. With bodyStarted still set,
    // BeginBody would be skipped and the next reply would keep the old status and total.
    state->statusLine.clear();
    state->responseHeaders.clear();
    state->headerBytes = 0;
    state->bodyStarted = false;
    state->body.clear();
    state->received = 0;
    state->total = 0;
    state->errorBuffer[0] = '\0';
    curl_easy_setopt(state->easy, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(state->easy, CURLOPT_TIMEOUT_MS, remaining);
    // The same handle goes back to the client; this works because Finish removed it before coming
    // here.
    WebClient::Instance().Add(state);
    return true;
}

// A download's reply is complete and whole: the partial file becomes the target.
void FinishDownload(WebRequest::State* state) {
    WebDownloadFile& file = *state->file;
    // Reached by a redirect status without a location, for example; the partial file is kept.
    if (state->status < 200 || state->status >= 300) {
        WebTransfer::Fail(state, WebFailure::Transport,
                          "the download got " + state->statusLine + " and nothing to save");
        return;
    }
    // An empty body never triggers WriteBody, so the file is opened here and an empty reply still
    // yields a file.
    if (!state->bodyStarted && !BeginBody(state)) {
        WebTransfer::Fail(state, state->stoppedFor, state->stopReason);
        return;
    }
    // A known total must be met exactly: 4200 of 5000 bytes is a failure that leaves the partial
    // file for a resume. An unknown total of 0 skips the check.
    if (state->total > 0 && file.Size() != state->total) {
        WebTransfer::Fail(state, WebFailure::Interrupted,
                          "the download ended after " + std::to_string(file.Size()) + " of " +
                              std::to_string(state->total) + " bytes");
        return;
    }
    // The request counts as succeeded only after the commit, so a caller that sees success can
    // rely on the target file being in place.
    if (auto committed = file.Commit(); !committed) {
        WebTransfer::Fail(state, WebFailure::File, committed.ErrorText());
        return;
    }
    // Where the server announced no size, the file's own size becomes the total.
    state->received = state->total = std::max<std::uint64_t>(state->total, file.Size());
    state->done = true;
    state->succeeded = true;
}

} // namespace

// The order matters: libcurl wants a handle out of the multi handle before it is destroyed, and
// the header list must outlive the handle that points to it. A request refused before it got a
// handle skips the first part.
WebRequest::State::~State() {
    if (easy) {
        WebClient::Instance().Remove(this);
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headerList);
}

void WebTransfer::Start(WebRequest::State* state) {
    // Offline: nothing leaves, whatever the caller asked.
    if (WebRequest::NetworkSwitchedOff()) {
        Fail(state, WebFailure::NotAllowed, "the network is switched off; the request was not sent");
        return;
    }
    // The result is unused; the call puts the client's first use ahead of the libcurl calls in
    // CheckRequest and curl_easy_init.
    WebClient::Instance();
    std::string error;
    if (!CheckRequest(state, error)) {
        // The URL itself stays out of the text: its query carries personal data that must not reach the log.
        Fail(state, WebFailure::NotAllowed, error);
        return;
    }
    state->easy = curl_easy_init();
    if (!state->easy) {
        Fail(state, WebFailure::Transport, "could not create a transfer");
        return;
    }
    // Taken once for the whole request; RemainingMs measures each redirect against it.
    state->deadline = std::chrono::steady_clock::now() + state->options.timeLimit;
    Configure(state);
    WebClient::Instance().Add(state);
    // Gets the transfer moving now rather than at the next frame's poll.
    WebClient::Instance().Poll();
}

// Does not take the transfer from the client. Here it is called only before Add or after Remove,
// and a new caller has to keep to that.
void WebTransfer::Fail(WebRequest::State* state, WebFailure failure, std::string error) {
    if (state->file) {
        // A partial file over the cap, or one no server would continue, is of no use to a later attempt.
        if (failure == WebFailure::TooLarge || state->discardPartial ||
            (failure == WebFailure::HttpStatus && state->status == 416))
            state->file->Discard();
        else
            state->file->Close();
    }
    state->done = true;
    state->succeeded = false;
    state->failure = failure;
    state->error = std::move(error);
}

void WebTransfer::Finish(WebRequest::State* state, CURLcode result) {
    // Comes first because a redirect adds the same handle again and a handle can be in the
    // client's multi handle only once.
    WebClient::Instance().Remove(state);
    // Read again here since BeginBody does so only for replies that have a body.
    curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &state->status);
    // The transfer's own error goes before the HTTP status: a 404 whose body was cut off is
    // reported as interrupted.
    if (result != CURLE_OK) {
        if (state->stoppedFor != WebFailure::None)
            Fail(state, state->stoppedFor, state->stopReason);
        else if (result == CURLE_FILESIZE_EXCEEDED)
            Fail(state, WebFailure::TooLarge, OverCapText(state));
        else if (result == CURLE_OPERATION_TIMEDOUT)
            Fail(state, WebFailure::TimeLimit,
                 "no complete reply within the time limit of " + LimitText(state->options.timeLimit));
        else
            Fail(state, Classify(result),
                 state->errorBuffer[0] ? std::string(state->errorBuffer) : curl_easy_strerror(result));
        return;
    }
    if (state->status >= 300 && state->status < 400 && TryRedirect(state))
        return;
    // Whatever body came with the error status stays in memory.
    if (state->status >= 400) {
        Fail(state, WebFailure::HttpStatus,
             state->statusLine.empty() ? "HTTP " + std::to_string(state->status) : state->statusLine);
        return;
    }
    if (state->file) {
        FinishDownload(state);
        return;
    }
    // An unknown total takes the size of the body received.
    state->total = std::max<std::uint64_t>(state->total, state->body.size());
    state->received = state->body.size();
    state->done = true;
    state->succeeded = true;
}

} // namespace Engine
