#include "engine/web/WebRequest.h"
#include "tests/support/CannedHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using Engine::WebRequest;
using TestSupport::CannedHttpServer;

namespace {

// Each path gives one canned behaviour the client must survive.
class TrickyServer : public CannedHttpServer {
public:
    TrickyServer() {
        Set("/ok", {200, R"({"success":true})"});
        Set("/500", {500, R"({"success":true})"});
        Set("/same-host-redirect", {302, "", "Location: /ok\r\n"});
        Set("/other-host-redirect",
            {302, "", "Location: http://127.0.0.2:" + std::to_string(Port()) + "/ok\r\n"});
        Set("/loop", {302, "", "Location: /loop\r\n"});
        Set("/big-declared", {200, std::string(64 * 1024, 'x')});
        // No length announced, so only the running count can stop it.
        Set("/big-chunked", {.body = std::string(64 * 8192, 'y'), .unannounced = true});
        Set("/hang", {.hang = true});
    }
};

// Waits in real time (the network is real) but gives up long before a test would hang.
bool WaitDone(const WebRequest& request, std::chrono::seconds limit = std::chrono::seconds(10)) {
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
    TrickyServer server;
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
    TrickyServer server;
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
    TrickyServer server;
    auto request = WebRequest::Get(server.Url("/same-host-redirect"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.Body(), R"({"success":true})");
}

TEST(WebRequestTest, BodiesOverTheCapFailWhetherOrNotTheLengthIsAnnounced) {
    TrickyServer server;
    Engine::WebRequestOptions options;
    options.maxResponseBytes = 16 * 1024;
    for (const char* path : {"/big-declared", "/big-chunked"}) {
        auto request = WebRequest::Get(server.Url(path), options);
        ASSERT_TRUE(WaitDone(request)) << path;
        EXPECT_FALSE(request.Succeeded()) << path;
        EXPECT_NE(request.Error().find("larger than 16384 bytes"), std::string::npos)
            << path << ": " << request.Error();
        EXPECT_LE(request.Body().size(), options.maxResponseBytes) << path;
    }
}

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

TEST(WebRequestTest, SwitchedOffNetworkFailsAtOnceAndSendsNothingUntilSwitchedOn) {
    TrickyServer server;
    WebRequest::SetNetworkSwitchedOff(true);
    auto refused = WebRequest::Get(server.Url("/ok"));
    EXPECT_TRUE(refused.IsDone());
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_NE(refused.Error().find("switched off"), std::string::npos) << refused.Error();
    WebRequest::SetNetworkSwitchedOff(false);

    // The request after it reaches the server, so the first one would have had it been sent.
    auto sent = WebRequest::Get(server.Url("/ok"));
    ASSERT_TRUE(WaitDone(sent));
    EXPECT_TRUE(sent.Succeeded()) << sent.Error();
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/ok"});
}

TEST(WebRequestTest, NothingListeningFailsWithTheTransportError) {
    int port;
    {
        CannedHttpServer closed;
        port = closed.Port();
    }
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
}

TEST(WebRequestTest, AbandonedRequestToAServerThatNeverAnswersIsCancelled) {
    TrickyServer server;
    {
        auto request = WebRequest::Get(server.Url("/hang"));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.Count("/hang") == 0 && std::chrono::steady_clock::now() < until)
            WebRequest::WaitForActivity(10);
        ASSERT_EQ(server.Count("/hang"), 1);
        EXPECT_FALSE(request.IsDone());
        EXPECT_EQ(WebRequest::InFlight(), 1u);
    }
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    WebRequest::PollAll();
}

TEST(WebRequestTest, MovedRequestKeepsItsTransfer) {
    TrickyServer server;
    auto first = WebRequest::Get(server.Url("/ok"));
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
