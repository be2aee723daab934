/*
 * Answers HTTP requests on loopback with replies that a test sets by path, and records each
 * request it reads. One worker thread accepts, reads, looks up the reply and answers, one
 * connection at a time, so a delayed reply holds up those behind it. The replies and the recorded
 * requests are shared with the test's thread under one mutex; a second one guards the socket being
 * answered, so that the destructor can cut a reply short. A connection carries one request and is
 * then closed, except for replies told to hang, whose sockets stay open until the server is
 * destroyed.
 */
#include "tests/support/CannedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

namespace TestSupport {

namespace {

// The client reports the status line in its errors, so it carries the usual reason phrase.
const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 206:
        return "Partial Content";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    // Any other status, such as 408, goes out with this phrase.
    default:
        return "Canned";
    }
}

// A request body beyond this is not one a test sends; the rest is left unread.
constexpr size_t kMaxRequestBody = 16 * 1024 * 1024;

// Replies are stored by path alone, so "/a?x=1" becomes "/a". Without a question mark the whole
// target is kept.
std::string PathOf(const std::string& target) {
    return target.substr(0, target.find('?'));
}

// HTTP header names ignore case. The sizes are compared first because the loop walks b by a's
// length, and the casts are there because tolower is undefined for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Reads the head and, when it announces one, the body.
CannedRequest ReadRequest(int client) {
    std::string data;
    char buffer[4096];
    // The head can arrive in several pieces, and the last piece may already hold the start of the
    // body. If the client closes early, what has come so far is still parsed.
    while (data.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        data.append(buffer, static_cast<size_t>(n));
    }
    CannedRequest request;
    const size_t headEnd = data.find("\r\n\r\n");
    const std::string head = data.substr(0, headEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t methodEnd = requestLine.find(' ');
    request.method = requestLine.substr(0, methodEnd);
    // For "GET /a HTTP/1.1" the target starts at 4 and ends before the next space. A line without
    // any space gives an empty target.
    const size_t start = methodEnd == std::string::npos ? requestLine.size() : methodEnd + 1;
    request.target = requestLine.substr(start, requestLine.find(' ', start) - start);
    // lineEnd stands on the line break before the header being read, hence the steps of 2. The
    // last header has no break after it, which ends the loop.
    while (lineEnd != std::string::npos && lineEnd < head.size()) {
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line =
            head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
        if (const size_t colon = line.find(':'); colon != std::string::npos)
            request.headers.emplace_back(line.substr(0, colon), Trim(line.substr(colon + 1)));
        lineEnd = next;
    }
    if (headEnd == std::string::npos)
        return request;
    request.body = data.substr(headEnd + 4);
    size_t length = 0;
    const std::string announced = request.Header("Content-Length");
    // Digits only and at most nine of them, so stoul cannot throw. Any other value counts as no
    // announced body.
    if (!announced.empty() && announced.find_first_not_of("0123456789") == std::string::npos &&
        announced.size() < 10)
        length = std::min<size_t>(std::stoul(announced), kMaxRequestBody);
    while (request.body.size() < length) {
        ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        request.body.append(buffer, static_cast<size_t>(n));
    }
    return request;
}

// "bytes=N-" or "bytes=N-M" as the first and last byte wanted; nothing for any other form.
std::optional<std::pair<size_t, size_t>> WantedRange(const std::string& value, size_t size) {
    if (value.rfind("bytes=", 0) != 0 || value.find(',') != std::string::npos)
        return std::nullopt;
    const size_t dash = value.find('-', 6);
    // A dash straight after "bytes=" asks for the last bytes of a body, a form that is not handled
    // here.
    if (dash == std::string::npos || dash == 6)
        return std::nullopt;
    try {
        const size_t first = std::stoul(value.substr(6, dash - 6));
        const std::string rest = value.substr(dash + 1);
        // The end is held to the body: with 10 bytes, "bytes=4-99" gives 4 and 9. For an empty
        // body size - 1 wraps round, but the caller's check that first is below the size turns
        // that range down.
        const size_t last = rest.empty() ? size - 1 : std::min(std::stoul(rest), size - 1);
        return std::make_pair(first, last);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool SendAll(int client, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // One send may take only part of the text, so the loop goes on from what was accepted.
        // MSG_NOSIGNAL turns a client that has gone into an error return instead of a SIGPIPE that
        // would end the test program.
        ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

// The thread starts during construction, and members are built in the order the class declares
// them, so those Serve uses must be declared before the worker.
CannedHttpServer::CannedHttpServer() : worker([this] { Serve(); }) {}

CannedHttpServer::~CannedHttpServer() {
    {
        // Under this lock the worker has either not yet published its socket, and will see
        // stopping before it answers, or has published it and gets it shut down here.
        std::lock_guard lock(answeringMutex);
        stopping = true;
        // A reply still being sent to a client that stopped reading would hold the worker for good.
        if (answering >= 0)
            ::shutdown(answering, SHUT_RDWR);
    }
    listener.Close();
    worker.join();
    // The worker has ended by now, so the list of hanging sockets needs no lock.
    for (int client : hanging)
        ::close(client);
}

// Replaces an earlier reply for the same path. A request already looked up keeps the reply it got.
void CannedHttpServer::Set(const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex);
    replies[path] = std::move(reply);
}

std::string CannedHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(Port());
}

std::string CannedRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (SameName(key, name))
            return value;
    return "";
}

// Returns a copy made under the lock, so a test can walk it while the worker records further
// requests.
std::vector<std::string> CannedHttpServer::Targets() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> targets;
    for (const auto& request : requests)
        targets.push_back(request.target);
    return targets;
}

int CannedHttpServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& request : requests)
        if (PathOf(request.target) == path)
            ++n;
    return n;
}

std::vector<CannedRequest> CannedHttpServer::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void CannedHttpServer::Serve() {
    while (!stopping) {
        int client = listener.Accept();
        if (client < 0)
            return;
        CannedRequest request = ReadRequest(client);
        // A path without a set reply gets a 404 with an empty body.
        CannedReply reply{404, "", "", false, 0, false};
        {
            // The request is recorded before it is answered, so a client that has its reply can
            // already find the request in the list. The reply is copied, so it can be used after
            // the lock is released.
            std::lock_guard lock(mutex);
            requests.push_back(request);
            if (auto it = replies.find(PathOf(request.target)); it != replies.end())
                reply = it->second;
        }
        if (reply.hang) {
            // The client gets neither an answer nor a close and has to rely on its own time-out,
            // while the worker goes on to the next connection.
            hanging.push_back(client);
            continue;
        }
        {
            std::lock_guard lock(answeringMutex);
            if (stopping) {
                ::close(client);
                return;
            }
            answering = client;
        }
        Answer(client, reply, request);
        // Clearing and closing happen under one lock. Otherwise the destructor could shut down a
        // descriptor number that was already closed and given to something else.
        std::lock_guard lock(answeringMutex);
        answering = -1;
        ::close(client);
    }
}

void CannedHttpServer::Answer(int client, const CannedReply& canned, const CannedRequest& request) {
    // The pause runs on the worker, so destroying the server also waits until it is over.
    if (canned.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(canned.delayMs));
    CannedReply reply = canned;
    std::string rangeHeader;
    if (const std::string wanted = request.Header("Range"); reply.ranges && !wanted.empty()) {
        const size_t size = reply.body.size();
        auto range = WantedRange(wanted, size);
        // With a 10 byte body, "bytes=4-" gives 4 to 9: status 206, six bytes and "bytes 4-9/10".
        // A start at or past the end, or a form that was not understood, gets 416 and the size
        // alone.
        if (range && range->first < size) {
            rangeHeader = "Content-Range: bytes " + std::to_string(range->first) + "-" +
                          std::to_string(range->second) + "/" + std::to_string(size) + "\r\n";
            reply.status = 206;
            reply.body = reply.body.substr(range->first, range->second - range->first + 1);
        } else {
            rangeHeader = "Content-Range: bytes */" + std::to_string(size) + "\r\n";
            reply.status = 416;
            reply.body.clear();
        }
    }
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\nConnection: close\r\n";
    // Without a length the client can tell the end of the body only by the connection closing.
    if (!reply.unannounced)
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    // The final line break closes the head, so any extra headers must each bring their own.
    head += rangeHeader + reply.extraHeaders + "\r\n";
    if (!SendAll(client, head))
        return;
    // A cut applies to what is sent, not to what was announced: a 100 byte body cut after 40 still
    // promises 100, which the client sees as a broken transfer. A negative value sends everything.
    const size_t length = reply.cutAfter >= 0
                              ? std::min(reply.body.size(), static_cast<size_t>(reply.cutAfter))
                              : reply.body.size();
    // In pieces, so that a stopping server leaves a long body off between two of them.
    const size_t piece = 8192;
    for (size_t at = 0; at < length && !stopping; at += piece)
        if (!SendAll(client, reply.body.substr(at, std::min(piece, length - at))))
            return;
}

} // namespace TestSupport
