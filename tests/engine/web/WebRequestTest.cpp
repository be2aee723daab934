/*
 * Exercises in-memory web requests against servers on the loopback interface: replies, headers,
 * redirects, size and time limits, refusals, cancelling and ownership. Requests that may use the
 * network are started, waited for and then inspected, while those refused by a rule must already
 * be done when Get or Post returns. The recorded requests on the server side show what was really
 * sent, including that nothing was. The network switch and the in-flight count belong to the
 * class, not to one request, so a test has to leave both as it found them.
 */
#include "engine/web/WebRequest.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/NetTestLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using Engine::WebFailure;
using Engine::WebRequest;
using TestSupport::CannedHttpServer;

namespace {

// Each path gives one canned behaviour the client must survive.
class TrickyServer : public CannedHttpServer {
public:
    TrickyServer() {
        // The same body is served with 200 and with 500, so only the status can make the second
        // one a failure.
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
        // One reply carries a quoted value, a repeated name and a value folded over two lines,
        // which the header test reads back.
        Set("/created", {201, R"({"id":7})",
                         "ETag: \"v1\"\r\nX-Note: first\r\nX-Note: second\r\nX-Folded: one\r\n  two\r\n"});
        Set("/see-other", {303, "", "Location: /created\r\n"});
        Set("/temporary", {307, "", "Location: /created\r\n"});
    }
};

bool WaitDone(const WebRequest& request) {
    return TestSupport::WaitForRequest(request);
}

} // namespace

TEST(WebRequestTest, OkReplyDeliversStatusAndBody) {
    TrickyServer server;
    auto request = WebRequest::Get(server.Url("/ok"));
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.Body(), R"({"success":true})");
    EXPECT_EQ(request.Failure(), WebFailure::None);
    // {"success":true} is 16 characters long, and the reply announces that length, so received and
    // total agree.
    EXPECT_EQ(request.BytesReceived(), 16u);
    EXPECT_EQ(request.BytesTotal(), 16u);
    EXPECT_FLOAT_EQ(request.Progress(), 1);
}

TEST(WebRequestTest, PostSendsItsBodyWithItsContentType) {
    TrickyServer server;
    const std::string body = R"({"answer":"a\u00e9","n":1})";
    auto request = WebRequest::Post(server.Url("/created"), body, "application/json; charset=utf-8");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_TRUE(request.Succeeded()) << request.Error();
    EXPECT_EQ(request.StatusCode(), 201);
    EXPECT_EQ(request.Body(), R"({"id":7})");
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body, body);
    EXPECT_EQ(seen[0].Header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(seen[0].Header("Content-Length"), std::to_string(body.size()));
}

TEST(WebRequestTest, ALargePostGoesWithItsHeadWithoutWaitingForContinue) {
    TrickyServer server;
    // libcurl would ask "Expect: 100-continue" for a body this large, and wait a second for an answer.
    const std::string body(2 * 1024 * 1024, 'z');
    auto request = WebRequest::Post(server.Url("/created"), body, "application/octet-stream");
    ASSERT_TRUE(WaitDone(request));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    // An empty result here means that the header was not sent.
    EXPECT_EQ(seen[0].Header("Expect"), "");
    EXPECT_EQ(seen[0].body.size(), body.size());
}

TEST(WebRequestTest, PostWithoutATypeClaimsNoForm) {
    TrickyServer server;
    // libcurl labels a POST as application/x-www-form-urlencoded unless told otherwise; an empty
    // type has to suppress that label, not send it.
    auto request = WebRequest::Post(server.Url("/created"), "raw bytes", "");
    ASSERT_TRUE(WaitDone(request));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Header("Content-Type"), "");
    EXPECT_EQ(seen[0].body, "raw bytes");
}

TEST(WebRequestTest, RequestHeadersAreSentAndReplyHeadersAreReadable) {
    TrickyServer server;
    Engine::WebRequestOptions options;
    options.headers = {{"X-Device", "abc-123"}, {"Accept", "application/json"}, {"X-Empty", ""}};
    auto request = WebRequest::Get(server.Url("/created"), options);
    ASSERT_TRUE(WaitDone(request));
    ASSERT_TRUE(request.Succeeded()) << request.Error();
    auto seen = server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // Asked for in another case than it was set, because header names compare without regard to
    // case.
    EXPECT_EQ(seen[0].Header("x-device"), "abc-123");
    EXPECT_EQ(seen[0].Header("Accept"), "application/json");
    // Header() gives an empty string both for an absent header and for an empty one, so the raw
    // list is searched to tell them apart.
    bool emptySent = false;
    for (const auto& [name, value] : seen[0].headers)
        emptySent = emptySent || (name == "X-Empty" && value.empty());
    EXPECT_TRUE(emptySent) << "a header with an empty value is still sent";

    EXPECT_EQ(request.ResponseHeader("etag"), "\"v1\"");
    EXPECT_EQ(request.ResponseHeader("X-NOTE"), "first") << "the first of repeated headers";
    EXPECT_EQ(request.ResponseHeader("Content-Length"), "8");
    // A missing header is nullopt, which keeps it distinct from a header whose value is empty.
    EXPECT_EQ(request.ResponseHeader("X-Missing"), std::nullopt);
    EXPECT_EQ(request.ResponseHeader("X-Folded"), "one two") << "a folded line continues its header";
    // ResponseHeader returns just the first match; the full list must keep both X-Note lines.
    int notes = 0;
    for (const auto& header : request.ResponseHeaders())
        notes += header.name == "X-Note" ? 1 : 0;
    EXPECT_EQ(notes, 2);
}

TEST(WebRequestTest, HeadersThatCouldSmuggleAnotherAreRefusedWithoutTraffic) {
    struct Row {
        Engine::WebHeader header;
        const char* error;
    };
    // A lone line feed counts as a line break as much as CR LF does. The expected message for a
    // bad value names the header but does not repeat the value, while a bad name is quoted. A
    // space or a colon in a name is refused, and so is an empty name.
    const Row rows[] = {
        {{"X-A", "v\r\nX-Admin: 1"}, "the request header 'X-A' holds a line break"},
        {{"X-A", "v\nsecret"}, "the request header 'X-A' holds a line break"},
        {{"X A", "v"}, "the request header name 'X A' holds a character headers may not use"},
        {{"X-A:", "v"}, "the request header name 'X-A:' holds a character headers may not use"},
        {{"", "v"}, "a request header has no name"},
    };
    TrickyServer server;
    for (const auto& row : rows) {
        Engine::WebRequestOptions options;
        options.headers = {row.header};
        auto request = WebRequest::Get(server.Url("/ok"), options);
        // No wait comes before this check: the refusal must be complete when Get returns.
        EXPECT_TRUE(request.IsDone()) << row.error;
        EXPECT_EQ(request.Failure(), WebFailure::NotAllowed) << row.error;
        EXPECT_EQ(request.Error(), row.error);
    }
    // The content type becomes a header as well, so a line break in it is refused in the same way.
    auto post = WebRequest::Post(server.Url("/ok"), "{}", "application/json\r\nX-Admin: 1");
    EXPECT_EQ(post.Failure(), WebFailure::NotAllowed);
    // Covers the rows and the POST together, as they all share this one server.
    EXPECT_TRUE(server.Requests().empty());
}

TEST(WebRequestTest, ARedirectedPostIsRepeatedOnlyFor307And308) {
    struct Row {
        const char* path;
        const char* secondMethod;
        const char* secondBody;
    };
    // After a 303 the client fetches the new address with GET and no body; after a 307 it repeats
    // the method and the body, so "payload" must arrive twice.
    const Row rows[] = {{"/see-other", "GET", ""}, {"/temporary", "POST", "payload"}};
    for (const auto& row : rows) {
        // A server for each row keeps the count of two requests, the original and the redirected
        // one, free of the row before.
        TrickyServer server;
        auto request = WebRequest::Post(server.Url(row.path), "payload", "text/plain");
        ASSERT_TRUE(WaitDone(request)) << row.path;
        EXPECT_TRUE(request.Succeeded()) << row.path << ": " << request.Error();
        auto seen = server.Requests();
        ASSERT_EQ(seen.size(), 2u) << row.path;
        EXPECT_EQ(seen[1].target, "/created") << row.path;
        EXPECT_EQ(seen[1].method, row.secondMethod) << row.path;
        EXPECT_EQ(seen[1].body, row.secondBody) << row.path;
        EXPECT_EQ(request.ResponseHeader("ETag"), "\"v1\"") << row.path << ": the headers of the last reply";
    }
}

struct FailureCase {
    const char* path;
    // Only a part of the message is compared, so the wording around it may change.
    const char* errorFragment;
    WebFailure failure;
};

TEST(WebRequestTest, FailuresEndDoneWithAReadableError) {
    TrickyServer server;
    // No reply is set for /404-anything, so it gets the server's answer for unknown paths. /loop
    // points at itself and ends only through the client's limit on redirects.
    const FailureCase cases[] = {
        {"/500", "500 Internal Server Error", WebFailure::HttpStatus},
        {"/404-anything", "404", WebFailure::HttpStatus},
        {"/other-host-redirect", "redirect to another host refused", WebFailure::NotAllowed},
        {"/loop", "too many redirects", WebFailure::NotAllowed},
    };
    for (const auto& row : cases) {
        auto request = WebRequest::Get(server.Url(row.path));
        ASSERT_TRUE(WaitDone(request)) << row.path;
        EXPECT_FALSE(request.Succeeded()) << row.path;
        EXPECT_NE(request.Error().find(row.errorFragment), std::string::npos)
            << row.path << " gave: " << request.Error();
        EXPECT_EQ(request.Failure(), row.failure)
            << row.path << " gave " << Engine::WebFailureName(request.Failure());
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
    // 16384 bytes, below both bodies: one announces its 65536 bytes, the other sends 524288
    // without announcing a length.
    options.maxResponseBytes = 16 * 1024;
    for (const char* path : {"/big-declared", "/big-chunked"}) {
        auto request = WebRequest::Get(server.Url(path), options);
        ASSERT_TRUE(WaitDone(request)) << path;
        EXPECT_FALSE(request.Succeeded()) << path;
        EXPECT_NE(request.Error().find("larger than 16384 bytes"), std::string::npos)
            << path << ": " << request.Error();
        // Part of the body may have been kept before the cap was noticed, but never more than the
        // cap.
        EXPECT_LE(request.Body().size(), options.maxResponseBytes) << path;
        EXPECT_EQ(request.Failure(), WebFailure::TooLarge) << path;
    }
}

TEST(WebRequestTest, RefusedTargetsAreDoneAtOnceWithoutTraffic) {
    // Plain http is allowed on loopback only, and other schemes not at all. The third address
    // begins like a loopback one but names a different host, so comparing just the beginning of
    // the host would let it through.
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
        EXPECT_EQ(request.Failure(), WebFailure::NotAllowed) << url;
    }
}

TEST(WebRequestTest, SwitchedOffNetworkFailsAtOnceAndSendsNothingUntilSwitchedOn) {
    TrickyServer server;
    // The switch holds for every request in the process. The checks up to the line that switches
    // the network on again are EXPECTs, because a failed ASSERT would return early and leave it
    // off for the tests that follow.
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

TEST(WebRequestTest, ARefusedConnectionFailsAsUnreachable) {
    int port;
    {
        // The port number is taken while the listener lives and used after it is destroyed, so
        // nothing should be listening there when the request connects.
        TestSupport::LoopbackListener closed;
        port = closed.Port();
    }
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/ok");
    ASSERT_TRUE(WaitDone(request));
    EXPECT_FALSE(request.Succeeded());
    EXPECT_FALSE(request.Error().empty());
    EXPECT_EQ(request.Failure(), WebFailure::Unreachable) << request.Error();
}

TEST(WebRequestTest, AListenerThatNeverAnswersEndsAtTheTimeLimit) {
    // Checks the default without spending 30 seconds on it; the request below sets its own shorter
    // limit.
    EXPECT_EQ(Engine::WebRequestOptions{}.timeLimit, std::chrono::seconds(30));
    // Connections complete in the listen queue, so the request is sent and no reply ever comes.
    TestSupport::LoopbackListener silent;
    Engine::WebRequestOptions options;
    options.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/x", options);
    ASSERT_TRUE(WaitDone(request));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request.Failure(), WebFailure::TimeLimit) << request.Error();
    EXPECT_EQ(request.Error(), "no complete reply within the time limit of 300 ms");
    // The lower bound sits a little under 300 ms to allow for timer rounding. The upper one is
    // generous for slow machines, yet far below the default of 30 seconds, so it shows that the
    // option was used.
    EXPECT_GE(took, std::chrono::milliseconds(250));
    EXPECT_LT(took, std::chrono::seconds(5));
}

TEST(WebRequestTest, ATimeLimitThatIsNotPositiveIsRefused) {
    TrickyServer server;
    Engine::WebRequestOptions options;
    // Zero needs its own refusal because libcurl takes a timeout of 0 to mean no timeout at all.
    options.timeLimit = std::chrono::milliseconds(0);
    auto request = WebRequest::Get(server.Url("/ok"), options);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.Failure(), WebFailure::NotAllowed);
    EXPECT_EQ(request.Error(), "the time limit must be positive");
}

TEST(WebRequestTest, AbortEndsTheRequestAsCancelled) {
    TrickyServer server;
    auto request = WebRequest::Get(server.Url("/hang"));
    EXPECT_FALSE(request.IsDone());
    request.Abort();
    // Abort takes effect at once: no polling is needed before the request is done and out of the
    // in-flight count.
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.Succeeded());
    EXPECT_EQ(request.Failure(), WebFailure::Cancelled);
    EXPECT_EQ(WebRequest::InFlight(), 0u);
}

TEST(WebRequestTest, AbandonedRequestToAServerThatNeverAnswersIsCancelled) {
    TrickyServer server;
    {
        // The request lives only in this block, and leaving it destroys the request without an
        // Abort, which must cancel the transfer.
        auto request = WebRequest::Get(server.Url("/hang"));
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Waits until the server has seen the request, so that a running transfer is abandoned and
        // not one still connecting. The five seconds keep a failure from hanging the test.
        while (server.Count("/hang") == 0 && std::chrono::steady_clock::now() < until)
            WebRequest::WaitForActivity(10);
        ASSERT_EQ(server.Count("/hang"), 1);
        EXPECT_FALSE(request.IsDone());
        EXPECT_EQ(WebRequest::InFlight(), 1u);
    }
    EXPECT_EQ(WebRequest::InFlight(), 0u);
    // Polling after the owner is gone must cope with having no request left to report to.
    WebRequest::PollAll();
}

TEST(WebRequestTest, MovedRequestKeepsItsTransfer) {
    TrickyServer server;
    auto first = WebRequest::Get(server.Url("/ok"));
    // The transfer is under way when its owner changes, so completion has to reach the new object
    // and not the one it was started from.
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
