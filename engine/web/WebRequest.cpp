/*
 * Starts web requests and reports on them through a State shared with the transfer code. Get, Post
 * and Download each fill in a State, hand it to WebTransfer::Start and wrap it in the returned
 * object. IsDone, PollAll and WaitForActivity poll the common client to move transfers forward;
 * the other getters just read the State.
 */
#include "engine/web/WebRequest.h"

#include "engine/web/WebClient.h"
#include "engine/web/WebTransfer.h"

#include <atomic>

namespace Engine {

namespace {

// The getters return references, so the fallback has to be an object that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const std::vector<WebHeader>& NoHeaders() {
    static const std::vector<WebHeader> none;
    return none;
}

// Atomic, so the switch may be set and read from different threads.
std::atomic<bool>& SwitchedOff() {
    static std::atomic<bool> off{false};
    return off;
}

} // namespace

WebRequest::WebRequest(std::shared_ptr<State> state) : state(std::move(state)) {}
// Moving leaves the source with a null state, which is why the methods below test for it.
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    auto state = std::make_shared<State>();
    state->options = options;
    state->url = url;
    // Start gets a raw pointer, and the client's map holds raw pointers too, so a State has to
    // leave that map before it is freed.
    WebTransfer::Start(state.get());
    return WebRequest(state);
}

WebRequest WebRequest::Post(const std::string& url, std::string body, const std::string& contentType,
                            const WebRequestOptions& options) {
    auto state = std::make_shared<State>();
    state->options = options;
    state->url = url;
    state->post = true;
    state->requestBody = std::move(body);
    state->contentType = contentType;
    WebTransfer::Start(state.get());
    return WebRequest(state);
}

WebRequest WebRequest::Download(const std::string& url, const std::filesystem::path& file,
                                const WebRequestOptions& options) {
    auto state = std::make_shared<State>();
    state->options = options;
    state->url = url;
    state->file = std::make_unique<WebDownloadFile>(file);
    // Counts the bytes already on disk: with 600 of them and a total of 1000, Progress begins at
    // 0.6.
    state->received = state->file->ResumeFrom();
    WebTransfer::Start(state.get());
    return WebRequest(state);
}

std::filesystem::path WebRequest::PartialPath(const std::filesystem::path& file) {
    return WebDownloadFile::PartialPath(file);
}

bool WebRequest::IsDone() const {
    // A request without a state counts as done, so a loop waiting on it ends; Succeeded still
    // returns false.
    if (!state)
        return true;
    // This polls the whole client, so asking about one request can finish others as well.
    if (!state->done)
        WebClient::Instance().Poll();
    return state->done;
}

bool WebRequest::Succeeded() const {
    return state && state->done && state->succeeded;
}
WebFailure WebRequest::Failure() const {
    return state ? state->failure : WebFailure::None;
}
long WebRequest::StatusCode() const {
    return state ? state->status : 0;
}
const std::string& WebRequest::Body() const {
    return state ? state->body : EmptyText();
}
const std::string& WebRequest::Error() const {
    return state ? state->error : EmptyText();
}
const std::string& WebRequest::Url() const {
    return state ? state->url : EmptyText();
}

const std::vector<WebHeader>& WebRequest::ResponseHeaders() const {
    return state ? state->responseHeaders : NoHeaders();
}
std::optional<std::string> WebRequest::ResponseHeader(std::string_view name) const {
    return FindHeader(ResponseHeaders(), name);
}

std::uint64_t WebRequest::BytesReceived() const {
    return state ? state->received : 0;
}
std::uint64_t WebRequest::BytesTotal() const {
    return state ? state->total : 0;
}
float WebRequest::Progress() const {
    // A success reports 1 even when the total stayed 0 because the length was not known.
    if (Succeeded())
        return 1;
    if (!state || state->total == 0)
        return 0;
    return static_cast<float>(static_cast<double>(state->received) / static_cast<double>(state->total));
}

// Does nothing once the request is done, so an earlier outcome is kept. Otherwise the handle
// leaves the client first, so Poll no longer drives it, and then the failure is recorded.
void WebRequest::Abort() {
    if (!state || state->done)
        return;
    if (state->easy)
        WebClient::Instance().Remove(state.get());
    WebTransfer::Fail(state.get(), WebFailure::Cancelled, "Request aborted");
}

void WebRequest::PollAll() {
    WebClient::Instance().Poll();
}

void WebRequest::WaitForActivity(int milliseconds) {
    auto& client = WebClient::Instance();
    // Blocks until a transfer has activity or the time is up; with no transfers it waits out the
    // full time.
    curl_multi_poll(client.Multi(), nullptr, 0, milliseconds, nullptr);
    client.Poll();
}

std::size_t WebRequest::InFlight() {
    return WebClient::Instance().Count();
}

// Just stores the flag; this call does not touch transfers already running.
void WebRequest::SetNetworkSwitchedOff(bool off) {
    SwitchedOff().store(off);
}

bool WebRequest::NetworkSwitchedOff() {
    return SwitchedOff().load();
}

} // namespace Engine
