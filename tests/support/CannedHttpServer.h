// A loopback HTTP server with canned replies per path, for replies the real server never gives (a partial
// booking, a body that is not JSON, a redirect away, an oversized body, a request that never completes).
#pragma once

#include "tests/support/LoopbackListener.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

struct CannedReply {
    int status = 200;
    std::string body;
    std::string extraHeaders; // whole header lines, each ending in "\r\n"
    bool hang = false;        // accept the request and never answer
    int delayMs = 0;          // answer only after this long, so a test can act while the request is in flight
    bool unannounced = false; // no Content-Length: only the closing connection ends the body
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

private:
    void Serve();
    void Answer(int client, const CannedReply& reply);

    LoopbackListener listener;
    std::atomic<bool> stopping{false};
    std::mutex answeringMutex;
    int answering = -1; // the client being answered, cut off when the server stops
    mutable std::mutex mutex;
    std::map<std::string, CannedReply> replies;
    std::vector<std::string> targets;
    std::vector<int> hanging;
    std::thread worker;
};

} // namespace TestSupport
