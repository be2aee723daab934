// A loopback HTTP server with canned replies per path, for replies the real server never gives
// (a partial booking, a body that is not JSON, a redirect away, a request that never completes).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

struct CannedReply {
    int status = 200;
    std::string body;
    std::string extraHeaders;
    bool hang = false; // accept the request and never answer
    int delayMs = 0;   // answer only after this long, so a test can act while the request is in flight
};

class CannedHttpServer {
public:
    CannedHttpServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 32);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        worker = std::thread([this] { Serve(); });
    }

    ~CannedHttpServer() {
        stopping = true;
        shutdown(listener, SHUT_RDWR);
        close(listener);
        worker.join();
        for (int client : hanging)
            close(client);
    }

    // Replies by path (the query is not part of the key); unknown paths answer 404.
    void Set(const std::string& path, CannedReply reply) {
        std::lock_guard lock(mutex);
        replies[path] = std::move(reply);
    }

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

    // Every request target (path and query) received, in order.
    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex);
        return targets;
    }
    int Count(const std::string& path) const {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& target : targets)
            if (target.substr(0, target.find('?')) == path)
                ++n;
        return n;
    }

private:
    void Serve() {
        while (!stopping) {
            int client = accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            size_t start = request.find(' ') + 1;
            std::string target = request.substr(start, request.find(' ', start) - start);
            CannedReply reply{404, "", "", false, 0};
            {
                std::lock_guard lock(mutex);
                targets.push_back(target);
                auto it = replies.find(target.substr(0, target.find('?')));
                if (it != replies.end())
                    reply = it->second;
            }
            if (reply.hang) {
                hanging.push_back(client);
                continue;
            }
            if (reply.delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            std::string text = "HTTP/1.1 " + std::to_string(reply.status) +
                               " Canned\r\nConnection: close\r\n" +
                               "Content-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                               reply.extraHeaders + "\r\n" + reply.body;
            size_t sent = 0;
            while (sent < text.size()) {
                ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<size_t>(n);
            }
            close(client);
        }
    }

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::map<std::string, CannedReply> replies;
    std::vector<std::string> targets;
    std::vector<int> hanging;
    std::thread worker;
};

} // namespace TestSupport
