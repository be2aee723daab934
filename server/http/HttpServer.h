// The HTTP/1.1 front: accepts connections on one or more listeners, each with its own route table, reads
// each request's header under a size cap and a deadline, reads its body only when its route takes one within
// the route's cap, and answers from the router. Past the connection cap the longest idle connection gives
// way; when none can, the newcomer is answered 503 with Retry-After.
#pragma once

#include "server/http/Router.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace Server {

struct HttpConfig {
    std::string bind = "127.0.0.1";
    uint16_t port = 8765; // 0 picks a free port
    int threads = 4;
    size_t maxConnections = 1024;
    // For each whole request, counted from when the server starts waiting for it, so an idle kept-alive
    // connection and a client that trickles bytes are both cut off.
    std::chrono::milliseconds readDeadline{10000};
    // A connection that has completed no request by then is the first to give way at the cap.
    std::chrono::milliseconds firstRequestGrace{2000};
    int retryAfterSeconds = 1;
    size_t headerLimit = 16 * 1024; // request line and headers together
    std::FILE* accessLog = stderr;  // null turns the access log off
};

class HttpServer {
public:
    HttpServer(HttpConfig config, const Router& router);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens on the configured address; returns the bound port. Throws with a clear text if the
    // address is taken.
    uint16_t Listen();
    // Another listener with a route table of its own (the operator pages), before Run.
    uint16_t ListenAlso(const std::string& bind, uint16_t port, const Router& routes);
    // Serves on the configured threads until Stop; the calling thread is one of them. Writes every access
    // log line before it returns.
    void Run();
    // Stops accepting, lets requests in progress finish, closes idle connections. Safe from any thread.
    void Stop();
    boost::asio::io_context& Context();
    size_t ActiveConnections() const { return active.load(); }

    struct Connection;

private:
    struct Listener;
    uint16_t Bind(Listener& listener, const std::string& bind, uint16_t port);
    void StartAccept(Listener& listener);
    void Admit(Listener& listener, boost::asio::ip::tcp::socket socket);
    void Refuse(boost::asio::ip::tcp::socket socket);
    bool EvictOne();
    void Serve(std::shared_ptr<Connection> connection);

    HttpConfig config;
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::atomic<size_t> active{0};
    std::atomic<bool> stopping{false};
};

} // namespace Server
