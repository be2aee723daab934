/*
 * Runs WebRequest against real sockets: a small server on a thread of its own answers each path in
 * a fixed way, and the tests check what the client reports. A test starts a request, waits for it
 * with a time limit, then reads its status, body or error. Targets refused at the outset are
 * checked without a wait, and the loopback host rule without a request. The server must outlive
 * the requests sent to it, so it is declared first in a test.
 */
#include "engine/web/WebRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Engine::WebRequest;

namespace {

// A tiny HTTP/1.0-style loopback server: each path gives one canned behaviour the client must survive.
class CannedServer {
public:
    CannedServer() {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, which getsockname reads back below, so runs
        // side by side don't collide.
        address.sin_port = 0;
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 16);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener at once. The socket is already listening
        // by then, so a client that connects before the first accept waits in the queue.
        worker = std::thread([this] { Serve(); });
    }

    ~CannedServer() {
        // The flag is set before the socket is shut down, which on Linux wakes a blocked accept
        // with an error and so ends Serve. The join comes before the loop over the kept clients,
        // because the worker adds to that list without a lock.
        stopping = true;
        shutdown(listener, SHUT_RDWR);
        close(listener);
        worker.join();
        for (int client : hanging)
            close(client);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Port() const { return port; }
    // Atomic because the worker counts while the test thread reads.
    std::atomic<int> requests{0};

private:
    void Serve() {
        while (!stopping) {
            int client = accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[4096];
            // A blank line ends the headers, and a GET has no body after it, so nothing more needs
            // to be read. One recv may bring only part of the request.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(n));
            }
            ++requests;
            // Skips the four characters of "GET " and takes the text up to the next space: in "GET
            // /ok HTTP/1.1" that space is at 7, so three characters, "/ok", are left. Other
            // methods would be cut in the wrong place.
            std::string path = request.substr(4, request.find(' ', 4) - 4);
            if (path == "/hang") {
                // Kept open and unanswered, so the client sees neither a reply nor a closed
                // connection. The destructor closes it.
                hanging.push_back(client);
                continue;
            }
            Respond(client, path);
            close(client);
        }
    }

    void Send(int client, const std::string& text) {
        size_t sent = 0;
        while (sent < text.size()) {
            // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
            // client that has hung up, as one may when it refuses a large body, into an error
            // here; otherwise SIGPIPE would end the whole test program.
            ssize_t n = send(client, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += static_cast<size_t>(n);
        }
    }

    void Respond(int client, const std::string& path) {
        // Each header in extra has to bring its own line end, since the blank line that closes the
        // headers follows directly.
        auto reply = [&](const std::string& status, const std::string& extra, const std::string& body) {
            Send(client, "HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body);
        };
        if (path == "/ok")
            reply("200 OK", "", R"({"success":true})");
        else if (path == "/500")
            reply("500 Internal Server Error", "", R"({"success":true})");
        else if (path == "/same-host-redirect")
            reply("302 Found", "Location: /ok\r\n", "");
        else if (path == "/other-host-redirect")
            reply("302 Found", "Location: http://127.0.0.2:" + std::to_string(port) + "/ok\r\n", "");
        else if (path == "/loop")
            reply("302 Found", "Location: /loop\r\n", "");
        else if (path == "/big-declared")
            reply("200 OK", "", std::string(64 * 1024, 'x'));
        else if (path == "/big-chunked") {
            // No length announced, so only the running count can stop it.
            Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            std::string chunk(8192, 'y');
            // 64 chunks of 8192 bytes make 512 KiB. Two chunks are exactly the 16 KiB cap the test
            // sets, so the third one passes it. Checking the flag keeps the destructor from
            // waiting for the rest.
            for (int i = 0; i < 64 && !stopping; ++i)
                Send(client, chunk);
        } else
            reply("404 Not Found", "", "");
    }

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::vector<int> hanging;
    std::thread worker;
};

// Waits in real time (the network is real) but gives up long before a test would hang.
bool WaitDone(const WebRequest& request, std::chrono::seconds limit = std::chrono::seconds(10)) {
    // The steady clock isn't moved by changes to the system time, so the limit stays true.
    auto until = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        WebRequest::WaitForActivity(20);
    }
    return true;
}

} // namespace

TEST(WebRequestTest, OkReplyDeliversStatusAndBody) {
    CannedServer server;
    auto request = WebRequest::Get(server.Url("/ok"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Body(), R"({"success":true})");
}

struct FailureCase {
    const char* path;
    const char* errorFragment;
};

TEST(WebRequestTest, FailuresEndDoneWithAReadableError) {
    CannedServer server;
    const FailureCase cases[] = {
        {"/500", "500 Internal Server Error"},
        {"/404-anything", "404"},
        {"/other-host-redirect", "redirect to another host refused"},
        {"/loop", "too many redirects"},
    };
    for (const auto& row : cases) {
        auto request = WebRequest::Get(server.Url(row.path));
        ASSERT_TRUE(WaitDone(request)) << row.path;
        EXPECT_FALSE(request.Succeeded()) << row.path;
        EXPECT_NE(request.Error().find(row.errorFragment), std::string::npos)
            << row.path << " gave: " << request.Error();
    }
}

TEST(WebRequestTest, RedirectWithinTheSameHostIsFollowed) {
    CannedServer server;
    auto request = WebRequest::Get(server.Url("/same-host-redirect"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Body(), R"({"success":true})");
}

TEST(WebRequestTest, BodiesOverTheCapFailWhetherOrNotTheLengthIsAnnounced) {
    CannedServer server;
    Engine::WebRequestOptions options;
    // 16384 bytes, the number the error has to name. The announced body is 65536 bytes.
    options.maxResponseBytes = 16 * 1024;
    for (const char* path : {"/big-declared", "/big-chunked"}) {
        auto request = WebRequest::Get(server.Url(path), options);
        ASSERT_TRUE(WaitDone(request)) << path;
        EXPECT_FALSE(request.Succeeded()) << path;
        EXPECT_NE(request.Error().find("larger than 16384 bytes"), std::string::npos)
            << path << ": " << request.Error();
        // Holds for a failed request too: what was received before the stop may not exceed the
        // cap.
        EXPECT_LE(request.Body().size(), options.maxResponseBytes) << path;
    }
}

// Checks IsDone straight after Get, with no wait, so the refusal has to come from the address
// itself. The host 127.0.0.1.evil.com begins like a loopback address but is a name in another
// domain, which a comparison of prefixes would let through.
TEST(WebRequestTest, RefusedTargetsAreDoneAtOnceWithoutTraffic) {
    const char* urls[] = {
        "http://example.com/x",   // plain http off loopback
        "http://10.0.0.1:8765/x", // private, still not loopback
        "http://127.0.0.1.evil.com/", "ftp://127.0.0.1/file", "file:///etc/passwd", "not a url",
    };
    for (const char* url : urls) {
        auto request = WebRequest::Get(url);
        EXPECT_TRUE(request.IsDone()) << url;
        EXPECT_FALSE(request.Succeeded()) << url;
        EXPECT_FALSE(request.Error().empty()) << url;
    }
}

TEST(WebRequestTest, NothingListeningFailsWithTheTransportError) {
    int port;
    {
        // Lives just long enough to be given a port. Once it is destroyed nothing listens there,
        // so the connection is refused.
        CannedServer closed;
        port = closed.Port();
    }
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
}

TEST(WebRequestTest, AbandonedRequestToAServerThatNeverAnswersIsCancelled) {
    CannedServer server;
    {
        // The inner block destroys the request while its server still runs, so the cancelling is
        // the client's doing and not caused by a closed connection.
        auto request = WebRequest::Get(server.Url("/hang"));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits until the server has read the request, so the one abandoned below is really under
        // way and not still connecting.
        while (server.requests.load() == 0 && std::chrono::steady_clock::now() < until)
            WebRequest::WaitForActivity(10);
        ASSERT_EQ(server.requests.load(), 1);
        EXPECT_FALSE(request.IsDone());
        // The count covers the whole process, so it also needs the earlier tests to have left no
        // request behind.
        EXPECT_EQ(WebRequest::InFlight(), 1u);
    }
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // Polling after the cancel checks that nothing still refers to the destroyed request.
    WebRequest::PollAll();
}

TEST(WebRequestTest, MovedRequestKeepsItsTransfer) {
    CannedServer server;
    auto first = WebRequest::Get(server.Url("/ok"));
    // Moved before any wait, so the transfer may still be running and has to finish in the new
    // object. Only that one is used from here on.
    WebRequest second = std::move(first);
    ASSERT_TRUE(WaitDone(second));
    EXPECT_TRUE(second.Succeeded());
}

TEST(WebRequestTest, LoopbackHosts) {
    struct Row {
        const char* host;
        bool loopback;
    };
    const Row rows[] = {{"127.0.0.1", true},   {"127.1.2.3", true},    {"localhost", true},
                        {"LOCALHOST", true},   {"[::1]", true},        {"128.0.0.1", false},
                        {"127.0.0", false},    {"127.0.0.256", false}, {"", false},
                        {"127.0.0.1.x", false}};
    for (const auto& row : rows)
        EXPECT_EQ(Engine::IsLoopbackHost(row.host), row.loopback) << row.host;
}
