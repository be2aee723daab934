#include "tests/support/CannedHttpServer.h"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace TestSupport {

namespace {

// The client reports the status line in its errors, so it carries the usual reason phrase.
const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Canned";
    }
}

std::string PathOf(const std::string& target) {
    return target.substr(0, target.find('?'));
}

bool SendAll(int client, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

CannedHttpServer::CannedHttpServer() : worker([this] { Serve(); }) {}

CannedHttpServer::~CannedHttpServer() {
    {
        std::lock_guard lock(answeringMutex);
        stopping = true;
        // A reply still being sent to a client that stopped reading would hold the worker for good.
        if (answering >= 0)
            ::shutdown(answering, SHUT_RDWR);
    }
    listener.Close();
    worker.join();
    for (int client : hanging)
        ::close(client);
}

void CannedHttpServer::Set(const std::string& path, CannedReply reply) {
    std::lock_guard lock(mutex);
    replies[path] = std::move(reply);
}

std::string CannedHttpServer::Base() const {
    return "http://127.0.0.1:" + std::to_string(Port());
}

std::vector<std::string> CannedHttpServer::Targets() const {
    std::lock_guard lock(mutex);
    return targets;
}

int CannedHttpServer::Count(const std::string& path) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (const auto& target : targets)
        if (PathOf(target) == path)
            ++n;
    return n;
}

void CannedHttpServer::Serve() {
    while (!stopping) {
        int client = listener.Accept();
        if (client < 0)
            return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        size_t start = request.find(' ') + 1;
        std::string target = request.substr(start, request.find(' ', start) - start);
        CannedReply reply{404, "", "", false, 0, false};
        {
            std::lock_guard lock(mutex);
            targets.push_back(target);
            if (auto it = replies.find(PathOf(target)); it != replies.end())
                reply = it->second;
        }
        if (reply.hang) {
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
        Answer(client, reply);
        std::lock_guard lock(answeringMutex);
        answering = -1;
        ::close(client);
    }
}

void CannedHttpServer::Answer(int client, const CannedReply& reply) {
    if (reply.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    std::string head =
        "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\nConnection: close\r\n";
    if (!reply.unannounced)
        head += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    head += reply.extraHeaders + "\r\n";
    if (!SendAll(client, head))
        return;
    // In pieces, so that a stopping server leaves a long body off between two of them.
    const size_t piece = 8192;
    for (size_t at = 0; at < reply.body.size() && !stopping; at += piece)
        if (!SendAll(client, reply.body.substr(at, piece)))
            return;
}

} // namespace TestSupport
