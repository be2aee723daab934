#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <unordered_map>
#include <vector>

namespace Engine {

namespace {

struct UrlParts {
    std::string scheme;
    std::string host;
    std::string port;
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Parses with libcurl's own URL parser so that what we check is exactly what libcurl will connect to.
bool ParseUrl(const std::string& url, UrlParts& parts, std::string& error) {
    CURLU* handle = curl_url();
    if (!handle) {
        error = "out of memory";
        return false;
    }
    bool ok = false;
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        error = "malformed URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        char* port = nullptr;
        if (curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
            curl_url_get(handle, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
            parts.scheme = Lower(scheme);
            parts.host = Lower(host);
            parts.port = port;
            ok = true;
        } else {
            error = "malformed URL";
        }
        curl_free(scheme);
        curl_free(host);
        curl_free(port);
    }
    curl_url_cleanup(handle);
    return ok;
}

bool AllowedTarget(const UrlParts& parts, std::string& error) {
    if (parts.scheme == "https")
        return true;
    if (parts.scheme == "http") {
        if (IsLoopbackHost(parts.host))
            return true;
        error = "plain http is only allowed to loopback hosts (" + parts.host + ")";
        return false;
    }
    error = "unsupported scheme '" + parts.scheme + "'";
    return false;
}

} // namespace

bool IsLoopbackHost(const std::string& rawHost) {
    std::string host = Lower(rawHost);
    if (host == "localhost" || host == "[::1]" || host == "::1")
        return true;
    // 127.0.0.0/8 written as a plain dotted quad.
    int parts = 0;
    size_t i = 0;
    while (i <= host.size()) {
        size_t end = host.find('.', i);
        if (end == std::string::npos)
            end = host.size();
        std::string piece = host.substr(i, end - i);
        if (piece.empty() || piece.size() > 3 ||
            !std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            return false;
        int value = std::stoi(piece);
        if (value > 255 || (parts == 0 && value != 127))
            return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

struct WebRequest::State {
    CURL* easy = nullptr;
    WebRequestOptions options;
    std::string url;
    UrlParts target;
    std::string body;
    std::string statusLine;
    std::string error;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    long status = 0;
    int redirects = 0;
    bool overSize = false;
    bool done = false;
    bool succeeded = false;

    ~State();
};

namespace {

class Client {
public:
    static Client& Instance() {
        // Never destroyed: requests held in static storage may outlive any exit-time destructor order.
        static Client* client = new Client();
        return *client;
    }

    CURLM* Multi() const { return multi; }

    void Add(WebRequest::State* state) {
        active[state->easy] = state;
        curl_multi_add_handle(multi, state->easy);
    }

    void Remove(WebRequest::State* state) {
        if (active.erase(state->easy) > 0)
            curl_multi_remove_handle(multi, state->easy);
    }

    std::size_t Count() const { return active.size(); }

    void Poll();

private:
    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }

    CURLM* multi = nullptr;
    std::unordered_map<CURL*, WebRequest::State*> active;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    size_t bytes = size * count;
    if (state->body.size() + bytes > state->options.maxResponseBytes) {
        state->overSize = true;
        return 0;
    }
    state->body.append(data, bytes);
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<WebRequest::State*>(user);
    size_t bytes = size * count;
    std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' '))
            line.pop_back();
        state->statusLine = line;
    }
    return bytes;
}

void Fail(WebRequest::State* state, std::string error) {
    state->done = true;
    state->succeeded = false;
    state->error = std::move(error);
}

bool Configure(WebRequest::State* state) {
    CURL* easy = state->easy;
    curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!state->options.caFile.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, state->options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(state->options.maxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, state);
    return true;
}

// Follows a redirect only to the same host and port, keeping or upgrading the scheme.
bool TryRedirect(WebRequest::State* state) {
    char* location = nullptr;
    if (curl_easy_getinfo(state->easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || !location)
        return false;
    std::string next = location;
    UrlParts parts;
    std::string error;
    if (!ParseUrl(next, parts, error)) {
        Fail(state, "redirect to a malformed URL refused");
        return true;
    }
    bool sameHost = parts.host == state->target.host && parts.port == state->target.port;
    bool schemeOk =
        parts.scheme == state->target.scheme || (state->target.scheme == "http" && parts.scheme == "https");
    if (!sameHost || !schemeOk) {
        Fail(state, "redirect to another host refused (" + parts.scheme + "://" + parts.host + ")");
        return true;
    }
    if (state->redirects >= state->options.maxRedirects) {
        Fail(state, "too many redirects");
        return true;
    }
    ++state->redirects;
    state->url = next;
    state->target = parts;
    state->body.clear();
    state->statusLine.clear();
    state->errorBuffer[0] = '\0';
    curl_easy_setopt(state->easy, CURLOPT_URL, state->url.c_str());
    Client::Instance().Add(state);
    return true;
}

void Finish(WebRequest::State* state, CURLcode result) {
    Client::Instance().Remove(state);
    curl_easy_getinfo(state->easy, CURLINFO_RESPONSE_CODE, &state->status);
    if (result != CURLE_OK) {
        if (state->overSize || result == CURLE_FILESIZE_EXCEEDED)
            Fail(state, "response larger than " + std::to_string(state->options.maxResponseBytes) + " bytes");
        else
            Fail(state, state->errorBuffer[0] ? std::string(state->errorBuffer) : curl_easy_strerror(result));
        return;
    }
    if (state->status >= 300 && state->status < 400 && TryRedirect(state))
        return;
    if (state->status >= 400) {
        Fail(state, state->statusLine.empty() ? "HTTP " + std::to_string(state->status) : state->statusLine);
        return;
    }
    state->done = true;
    state->succeeded = true;
}

void Client::Poll() {
    if (active.empty())
        return;
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<WebRequest::State*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        auto it = active.find(message->easy_handle);
        if (it != active.end())
            finished.emplace_back(it->second, message->data.result);
    }
    for (auto& [state, result] : finished)
        Finish(state, result);
}

const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

std::atomic<bool>& SwitchedOff() {
    static std::atomic<bool> off{false};
    return off;
}

} // namespace

WebRequest::State::~State() {
    if (easy) {
        Client::Instance().Remove(this);
        curl_easy_cleanup(easy);
    }
}

WebRequest::WebRequest(std::shared_ptr<State> state) : state(std::move(state)) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(const std::string& url, const WebRequestOptions& options) {
    auto state = std::make_shared<State>();
    state->options = options;
    state->url = url;
    Client::Instance();
    if (NetworkSwitchedOff()) {
        Fail(state.get(), "the network is switched off; the request was not sent");
        return WebRequest(state);
    }
    std::string error;
    if (!ParseUrl(url, state->target, error) || !AllowedTarget(state->target, error)) {
        // The URL itself stays out of the text: its query carries personal data that must not reach the log.
        Fail(state.get(), error);
        return WebRequest(state);
    }
    state->easy = curl_easy_init();
    if (!state->easy) {
        Fail(state.get(), "could not create a transfer");
        return WebRequest(state);
    }
    Configure(state.get());
    Client::Instance().Add(state.get());
    Client::Instance().Poll();
    return WebRequest(state);
}

bool WebRequest::IsDone() const {
    if (!state)
        return true;
    if (!state->done)
        Client::Instance().Poll();
    return state->done;
}

bool WebRequest::Succeeded() const {
    return state && state->done && state->succeeded;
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

void WebRequest::Abort() {
    if (!state || state->done)
        return;
    if (state->easy)
        Client::Instance().Remove(state.get());
    Fail(state.get(), "Request aborted");
}

void WebRequest::PollAll() {
    Client::Instance().Poll();
}

void WebRequest::WaitForActivity(int milliseconds) {
    auto& client = Client::Instance();
    curl_multi_poll(client.Multi(), nullptr, 0, milliseconds, nullptr);
    client.Poll();
}

std::size_t WebRequest::InFlight() {
    return Client::Instance().Count();
}

void WebRequest::SetNetworkSwitchedOff(bool off) {
    SwitchedOff().store(off);
}

bool WebRequest::NetworkSwitchedOff() {
    return SwitchedOff().load();
}

} // namespace Engine
