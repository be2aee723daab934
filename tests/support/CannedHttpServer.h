// A loopback HTTP server with canned replies per path, for replies the real server never gives (a partial
// booking, a body that is not JSON, a redirect away, an oversized body, a request that never completes, a
// reply cut off half way); it keeps every request it received, head and body, for the test to read.
#pragma once

#include "tests/support/LoopbackListener.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

struct CannedReply {
    int status = 200;
    std::string body;
    std::string extraHeaders; // whole header lines, each ending in "\r\n"
    bool hang = false;        // accept the request and never answer
    int delayMs = 0;          // answer only after this long, so a test can act while the request is in flight
    bool unannounced = false; // no Content-Length: only the closing connection ends the body
    bool ranges = false;      // answer "Range: bytes=N-" (or N-M) with 206 and that part of the body
    int cutAfter = -1;        // announce the whole body but close the connection after this many bytes of it
};

struct CannedRequest {
    std::string method;
    std::string target; // path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The first header of that name, ignoring letter case; empty when there is none.
    std::string Header(std::string_view name) const;
};

class CannedHttpServer {
public:
    CannedHttpServer();
    ~CannedHttpServer();
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    // Replies by path (the query is not part of the key); unknown paths answer 404.
    void Set(const std::string& path, CannedReply reply);

    std::uint16_t Port() const { return listener.Port(); }
    std::string Base() const;
    std::string Url(const std::string& path) const { return Base() + path; }

    // Every request target (path and query) received, in order.
    std::vector<std::string> Targets() const;
    // How many requests asked for the path, whatever their query.
    int Count(const std::string& path) const;
    // Every request received, in order.
    std::vector<CannedRequest> Requests() const;

private:
    void Serve();
    void Answer(int client, const CannedReply& reply, const CannedRequest& request);

    LoopbackListener listener;
    std::atomic<bool> stopping{false};
    std::mutex answeringMutex;
    int answering = -1; // the client being answered, cut off when the server stops
    mutable std::mutex mutex;
    std::map<std::string, CannedReply> replies;
    std::vector<CannedRequest> requests;
    std::vector<int> hanging;
    std::thread worker;
};

} // namespace TestSupport
