// The HTTP front on loopback with a route table of its own: hostile bodies, ranges, headers and segments get
// a 4xx and reach no handler, the connection closes where the framing is lost, headers go out as set, and a
// client is served past a flood of idle and slow connections.
#include "server/http/Download.h"
#include "server/http/HttpServer.h"
#include "tests/server/HttpTestClient.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

using boost::asio::awaitable;

// These tests run a real HttpServer on its own thread and talk to it over loopback sockets, mostly
// with hand-written request bytes. SetUp fills the route table, each test then calls Start with
// the limits it needs, and TearDown stops the server and joins its thread. The handlers that take
// a body raise a shared counter, which is how a test sees whether a refused request got through to
// one. The later tests hold connections open on purpose to reach the connection cap, so their
// sleeps are tied to the grace period and the slow handler's delay.
struct NoteArgs {
    std::string text;
};

struct PackArgs {
    std::string name;
};

// 2000 bytes whose halves differ, so a reply that starts at the wrong half cannot pass for the
// requested range.
const std::string kPack = std::string(1000, 'p') + std::string(1000, 'q');

// A test must call Start itself, because the connection limits have to be in the config before the
// server is built.
class HttpServerTest : public testing::Test {
protected:
    void SetUp() override {
        // The cap of 128 bytes is for the whole body and the 100 is for the decoded field, so a
        // body can pass the first check and still fail the second.
        router.Add(Post<NoteArgs>("/note", {Bind(&NoteArgs::text, ParamRule::Text("text", 100))},
                                  [this](NoteArgs, const Request&) -> awaitable<Reply> {
                                      // Runs on a server thread while the test reads the count
                                      // from its own, hence the atomic.
                                      ++stored;
                                      co_return Reply::Ok({{"success", true}});
                                  })
                       .TakesBody(128));
        // The same rules and cap as /note, but HtmlErrors turns its refusals into pages instead of
        // JSON.
        router.Add(Post<NoteArgs>("/page", {Bind(&NoteArgs::text, ParamRule::Text("text", 100))},
                                  [this](NoteArgs, const Request&) -> awaitable<Reply> {
                                      ++stored;
                                      co_return Reply::Html(200, "<p>stored</p>");
                                  })
                       .TakesBody(128)
                       .HtmlErrors());
        // The segment goes through a parameter rule like any other value. The handler ignores the
        // name and serves kPack for each one that passes.
        router.Add(
            Get<PackArgs>("/packs/{name}",
                          {Bind(&PackArgs::name, ParamRule::Text("name", 32, std::string(kIdentifierChars)))},
                          [](PackArgs, const Request& r) -> awaitable<Reply> {
                              co_return Download::Serve(r, "application/octet-stream", kPack);
                          }));
        // Sends back what it read from the request and sets one header of each kind, so a single
        // exchange covers both directions.
        router.Add(Get<NoArgs>("/cookie", {}, [](NoArgs, const Request& r) -> awaitable<Reply> {
            Reply reply =
                Reply::Ok({{"host", r.Header("Host").value_or("")}, {"had", r.Cookie("s").value_or("")}});
            // AddHeader keeps both cookies as separate headers, which Set-Cookie needs because its
            // values cannot be merged into one line.
            reply.AddHeader("Set-Cookie", "s=1; HttpOnly");
            reply.AddHeader("Set-Cookie", "t=2");
            reply.SetHeader("Content-Security-Policy", "default-src 'none'");
            reply.SetHeader("Cache-Control", "private, max-age=5");
            reply.SetHeader("Location", "/next");
            co_return reply;
        }));
        // Holds its connection busy for a while, as a slow handler would.
        router.Add(Get<NoArgs>("/slow", {}, [](NoArgs, const Request&) -> awaitable<Reply> {
            // The wait is awaited on the coroutine's own executor, so it occupies the connection
            // but no thread. With only two server threads, two blocking sleeps would leave none to
            // answer a third client.
            boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor,
                                            std::chrono::milliseconds(1500));
            co_await timer.async_wait(boost::asio::use_awaitable);
            co_return Reply::Ok({{"success", true}});
        }));
        router.Add(Get<NoArgs>("/ping", {}, [](NoArgs, const Request&) -> awaitable<Reply> {
            co_return Reply::Ok({{"success", true}});
        }));
    }
    // Overwrites the port, thread count, access log and read deadline of the config it is given,
    // so a test can choose only the other settings.
    void Start(HttpConfig config = {}) {
        // Port 0 lets the system pick a free port, so runs side by side do not collide.
        config.port = 0;
        config.threads = 2;
        config.accessLog = nullptr;
        config.readDeadline = std::chrono::seconds(3);
        server = std::make_unique<HttpServer>(config, router);
        // Listen returns the port that was picked. It is stored before the thread starts, so it is
        // known as soon as Start returns.
        port = server->Listen();
        thread = std::thread([this] { server->Run(); });
    }
    // Stop comes first because the join waits for Run to return. The join cannot be left out,
    // since destroying a std::thread that is still joinable ends the process. Both checks let a
    // test that never called Start pass through.
    void TearDown() override {
        if (server)
            server->Stop();
        if (thread.joinable())
            thread.join();
    }

    // The handlers capture the fixture and count in stored. Members are destroyed in reverse
    // order, so the router and the counter declared here outlive the server.
    Router router;
    std::atomic<int> stored{0};
    std::unique_ptr<HttpServer> server;
    uint16_t port = 0;
    std::thread thread;
};

// Whether the well-formed request sent after the hostile one on the same connection is answered.
enum class Next { None, Refused, Answered };

// With next left at None the number of replies is not checked. halfClose is passed on to Raw for
// the case that sends fewer bytes than it declared.
struct HostileCase {
    const char* what;
    std::string bytes;
    int status;
    Next next = Next::None;
    bool halfClose = false;
};

// Writes the bytes just as given and adds no Content-Length, so a case can declare a false one.
// Each header in the string must bring its own line end, and the blank line after them is added
// here.
std::string Post(const std::string& path, const std::string& headers, const std::string& body) {
    return "POST " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n" + body;
}

TEST_F(HttpServerTest, HostileRequestsGetA4xxStoreNothingAndCloseWhereTheFramingIsLost) {
    Start();
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
    // Each is followed by a well-formed request on the same connection: a server that lost the framing must
    // not answer it.
    const std::string next = "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // Refused marks the cases where the server does not read the body, so the bytes that follow
    // could be body or a new request. The '..' case is Answered because that request has no body:
    // its end is known, only its path is bad, and the connection can go on.
    const HostileCase cases[] = {
        {"a body over the cap", Post("/note", form + "Content-Length: 500\r\n", std::string(500, 'a')) + next,
         413, Next::Refused},
        {"a declared length far over the cap",
         Post("/note", form + "Content-Length: 99999999\r\n", "text=a") + next, 413, Next::Refused},
        {"a body shorter than its Content-Length", Post("/note", form + "Content-Length: 50\r\n", "text=a"),
         400, Next::None, true},
        {"a body on a GET route", "GET /ping HTTP/1.1\r\nHost: x\r\nContent-Length: 6\r\n\r\ntext=a" + next,
         400, Next::Refused},
        {"a chunked body where none is taken",
         Post("/note", form + "Transfer-Encoding: chunked\r\n", "6\r\ntext=a\r\n0\r\n\r\n") + next, 411,
         Next::Refused},
        {"a Content-Length that is no number", Post("/note", form + "Content-Length: 1x\r\n", "text=a"), 400},
        {"two Content-Lengths that differ",
         Post("/note", form + "Content-Length: 6\r\nContent-Length: 7\r\n", "text=a"), 400},
        {"a header over its cap",
         "GET /ping HTTP/1.1\r\nHost: x\r\nX: " + std::string(20000, 'x') + "\r\n\r\n", 431},
        {"a '..' segment", "GET /packs/.. HTTP/1.1\r\nHost: x\r\n\r\n" + next, 400, Next::Answered},
        {"an encoded '/' in a segment", "GET /packs/a%2Fb HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
         400},
        {"a NUL in a segment", "GET /packs/a%00b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 400},
        {"a range beyond the end",
         "GET /packs/one HTTP/1.1\r\nHost: x\r\nRange: bytes=5000-\r\nConnection: close\r\n\r\n", 416},
    };
    for (const auto& c : cases) {
        std::string raw = Raw(port, c.bytes, std::chrono::seconds(10), c.halfClose);
        auto reply = ParseReply(raw);
        // The checks below dereference the reply, so the test has to stop here when none could be
        // parsed.
        ASSERT_TRUE(reply) << c.what << ": " << raw.substr(0, 200);
        EXPECT_EQ(reply->result_int(), c.status) << c.what << ": " << raw.substr(0, 300);
        auto body = nlohmann::json::parse(reply->body(), nullptr, false);
        EXPECT_EQ(body["success"], false) << c.what;
        EXPECT_TRUE(body["error"].is_string()) << c.what;
        if (c.next != Next::None) {
            // The raw bytes hold all that came back on the connection: two replies mean /ping was
            // answered as well, one means only the refusal was sent.
            EXPECT_EQ(ReplyCount(raw), c.next == Next::Answered ? 2 : 1) << c.what << ": " << raw;
        }
    }
    EXPECT_EQ(stored.load(), 0);
    // A new connection is still served after all the broken ones.
    EXPECT_EQ(Get(port, "/ping").status, 200);
}

TEST_F(HttpServerTest, AnHtmlRouteRefusesWithAnEscapedPage) {
    Start();
    // 300 bytes are over the 128 byte cap, so this refusal comes before any field is looked at.
    std::string raw =
        Raw(port, Post("/page", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 300\r\n",
                       std::string(300, 'a')));
    auto reply = ParseReply(raw);
    ASSERT_TRUE(reply) << raw;
    EXPECT_EQ(reply->result_int(), 413);
    EXPECT_EQ((*reply)[boost::beast::http::field::content_type], "text/html; charset=utf-8");
    EXPECT_NE(reply->body().find("<h1>413</h1>"), std::string::npos) << reply->body();
    // The JSON is 17 + 100 + 2 = 119 bytes, under the cap of 128, but its text is 8 + 100 = 108
    // characters, over the rule's 100. The refusal therefore comes from the field rule and is a
    // 400, not a 413.
    const std::string json = R"({"text":"<script>)" + std::string(100, 'x') + R"("})";
    std::string bad =
        Raw(port, Post("/page",
                       "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                           std::to_string(json.size()) + "\r\n",
                       json));
    auto page = ParseReply(bad);
    ASSERT_TRUE(page) << bad;
    EXPECT_EQ(page->result_int(), 400);
    EXPECT_EQ(page->body().find("<script>"), std::string::npos) << page->body();
    EXPECT_EQ(stored.load(), 0);
}

TEST_F(HttpServerTest, AFormBodyWithinTheCapIsStored) {
    Start();
    // "text=" and "hello!" are 5 + 6 = 11 bytes, just what Content-Length declares.
    std::string raw =
        Raw(port, Post("/note",
                       "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 11\r\n"
                       "Connection: close\r\n",
                       "text=hello!"));
    auto reply = ParseReply(raw);
    ASSERT_TRUE(reply) << raw;
    EXPECT_EQ(reply->result_int(), 200) << raw;
    EXPECT_EQ(stored.load(), 1);
}

TEST_F(HttpServerTest, HeadersTheRouteSetsGoOutAndTheOnesItReadsCameIn) {
    Start();
    // The wanted cookie comes second, so the lookup has to split the header and not just read its
    // start.
    std::string raw =
        Raw(port, "GET /cookie HTTP/1.1\r\nHost: example.test:1\r\nCookie: a=b; s=42\r\nConnection: "
                  "close\r\n\r\n");
    auto reply = ParseReply(raw);
    ASSERT_TRUE(reply) << raw;
    namespace http = boost::beast::http;
    EXPECT_EQ(nlohmann::json::parse(reply->body()),
              nlohmann::json::parse(R"({"host":"example.test:1","had":"42"})"));
    // Counts the headers of that name, since indexing the reply would show only the first one.
    EXPECT_EQ(std::distance(reply->equal_range(http::field::set_cookie).first,
                            reply->equal_range(http::field::set_cookie).second),
              2);
    EXPECT_EQ((*reply)["Content-Security-Policy"], "default-src 'none'");
    // The route's own value takes the place of the default that /ping shows below.
    EXPECT_EQ((*reply)[http::field::cache_control], "private, max-age=5");
    EXPECT_EQ((*reply)[http::field::location], "/next");
    // Replies that set nothing are never cached.
    auto ping = ParseReply(Raw(port, "GET /ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(ping);
    EXPECT_EQ((*ping)[http::field::cache_control], "no-store");
}

TEST_F(HttpServerTest, ADownloadIsResumedFromWhereItStopped) {
    Start();
    namespace http = boost::beast::http;
    auto whole = ParseReply(Raw(port, "GET /packs/one HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->result_int(), 200);
    EXPECT_EQ(whole->body(), kPack);
    EXPECT_EQ((*whole)[http::field::content_type], "application/octet-stream");
    const std::string tag((*whole)[http::field::etag]);
    EXPECT_EQ(tag, Download::ETagOf(kPack));
    // If-Range asks for the part only if the tag still matches, and for the whole body otherwise.
    // The 206 therefore also shows that the tag sent earlier is recognised.
    auto rest =
        ParseReply(Raw(port, "GET /packs/one HTTP/1.1\r\nHost: x\r\nRange: bytes=1500-\r\nIf-Range: " + tag +
                                 "\r\nConnection: close\r\n\r\n"));
    ASSERT_TRUE(rest);
    EXPECT_EQ(rest->result_int(), 206);
    EXPECT_EQ(rest->body(), kPack.substr(1500));
    EXPECT_EQ((*rest)[http::field::content_length], "500");
    // The last position is inclusive and counted from 0: bytes 1500 to 1999 are the 500 that
    // remain of 2000.
    EXPECT_EQ((*rest)[http::field::content_range], "bytes 1500-1999/2000");
}

// After the two sleeps the sockets have waited about 350 and 300 ms, both past the grace of 200
// ms. Either could be closed, so the choice is made by age. The /ping is the third connection
// against a cap of two and forces that choice.
TEST_F(HttpServerTest, PastTheCapTheLongestIdleConnectionGivesWay) {
    HttpConfig config;
    config.maxConnections = 2;
    config.firstRequestGrace = std::chrono::milliseconds(200);
    Start(config);
    boost::asio::io_context ioc;
    boost::asio::ip::tcp::socket oldest(ioc), younger(ioc);
    oldest.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    // The gap makes the order in which the two connections arrive certain.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    younger.connect({boost::asio::ip::make_address("127.0.0.1"), port});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Get(port, "/ping").status, 200);
    // The server closed the one that had waited longest without a request.
    char byte;
    boost::system::error_code ec;
    // Blocks until the server closes. Taking the error code as an argument keeps read_some from
    // throwing, and eof means an orderly close, not a reset.
    oldest.read_some(boost::asio::buffer(&byte, 1), ec);
    EXPECT_EQ(ec, boost::asio::error::eof) << ec.message();
}

// Here no connection is idle, so none can give way and the newcomer itself is turned away.
TEST_F(HttpServerTest, ANewcomerIsAnswered503WhenEveryConnectionIsBusy) {
    HttpConfig config;
    config.maxConnections = 2;
    config.retryAfterSeconds = 3;
    Start(config);
    std::vector<std::thread> slow;
    for (int i = 0; i < 2; ++i)
        slow.emplace_back([this] { EXPECT_EQ(Get(port, "/slow").status, 200); });
    // Long enough for both slow requests to reach their handlers, and well short of the 1500 ms
    // they stay there.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    std::string raw = Raw(port, "GET /ping HTTP/1.1\r\nHost: x\r\n\r\n");
    auto reply = ParseReply(raw);
    ASSERT_TRUE(reply) << "closed without a reply: '" << raw << "'";
    EXPECT_EQ(reply->result_int(), 503);
    // The value comes from retryAfterSeconds in the config above.
    EXPECT_EQ((*reply)[boost::beast::http::field::retry_after], "3");
    EXPECT_EQ(nlohmann::json::parse(reply->body())["success"], false);
    // Once both slow requests are answered their places are free, so the last /ping is served
    // normally.
    for (auto& t : slow)
        t.join();
    EXPECT_EQ(Get(port, "/ping").status, 200);
}

// 60 sockets, 30 silent and 30 with half a request, compete for 20 places. A begun request must
// not protect its connection for good, or the slow ones could fill the server.
TEST_F(HttpServerTest, AFloodOfIdleAndSlowSocketsNeverKeepsAClientOut) {
    HttpConfig config;
    config.maxConnections = 20;
    config.firstRequestGrace = std::chrono::milliseconds(100);
    Start(config);
    boost::asio::io_context ioc;
    // Holds the sockets until the test ends, since destroying one would close it and free its
    // place.
    std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> idle;
    for (int i = 0; i < 60; ++i) {
        idle.push_back(std::make_unique<boost::asio::ip::tcp::socket>(ioc));
        idle.back()->connect({boost::asio::ip::make_address("127.0.0.1"), port});
        // Every other one is a slow client that has begun a request and never ends it.
        if (i % 2 == 1)
            boost::asio::write(*idle.back(), boost::asio::buffer(std::string("GET /ping HTTP/1.1\r\nHo")));
    }
    // Twice the grace of 100 ms, so the connections still held can be given up.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (int i = 0; i < 5; ++i) {
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Get(port, "/ping").status, 200) << "request " << i;
        // The limit is below the read deadline of 3 seconds, so a client that only got in once the
        // slow requests had timed out would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    }
}

} // namespace
