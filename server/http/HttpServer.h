// The HTTP/1.1 front: accepts connections, reads each request's header under a size cap and a deadline,
// reads its body only when its route takes one within the route's cap, and answers from the router.
#pragma once

#include "server/http/Router.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace Server {

struct HttpConfig {
    std::string bind = "127.0.0.1";
    uint16_t port = 8765; // 0 picks a free port
    int threads = 4;
    size_t maxConnections = 1024;
    // For each whole request, counted from when the server starts waiting for it, so an idle kept-alive
    // connection and a client that trickles bytes are both cut off.
    std::chrono::milliseconds readDeadline{10000};
    size_t headerLimit = 16 * 1024; // request line and headers together
    std::FILE* accessLog = stderr;  // null turns the access log off
};

class HttpServer {
public:
    HttpServer(HttpConfig config, const Router& router);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens; returns the bound port. Throws with a clear text if the address is taken.
    uint16_t Listen();
    // Serves on the configured threads until Stop; the calling thread is one of them.
    void Run();
    // Stops accepting, lets requests in progress finish, closes idle connections. Safe from any thread.
    void Stop();
    boost::asio::io_context& Context();
    size_t ActiveConnections() const { return active.load(); }

    struct Connection;

private:
    void StartAccept();
    void Serve(std::shared_ptr<Connection> connection);
    void AccessLog(const std::string& remote, const std::string& method, const std::string& path, int status,
                   double ms);

    HttpConfig config;
    const Router& router;
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::atomic<size_t> active{0};
    std::atomic<bool> stopping{false};
    std::mutex logMutex;
};

} // namespace Server
