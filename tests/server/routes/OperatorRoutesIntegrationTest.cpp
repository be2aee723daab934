// The operator pages on their own loopback listener: apart from the game's routes, escaped, guarded against
// forms from other sites, and the test clock only where the server allowed it.
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/routes/OperatorRoutes.h"
#include "tests/server/OperatorSession.h"
#include "tests/server/ServerFixture.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Server;
using namespace ServerTest;

namespace {

// Runs a whole server with two listeners, one for the game and one for the operator, both reached
// over real sockets. SetUp signs a session in with the token that the server wrote to its file,
// and the tests then send forms with that session's cookie and CSRF token or leave one of them
// out. Whether a form took effect is read from the game's routes or directly from the store.
class OperatorRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        // The path must be in the config before the options are made from it.
        config.sqlitePath = (TestSupport::FreshTempDir("operator") / "ledger.db").string();
        ServerOptions options = TestOptions(config);
        // Port 0 lets the system choose a free one, so test runs don't collide; the real number is
        // read back once the server is up.
        options.operatorPort = 0;
        server = std::make_unique<RunningServer>(options);
        operatorPort = server->app.OperatorPort();
        ASSERT_NE(operatorPort, 0);
        ASSERT_NE(operatorPort, server->port);
        session = std::make_unique<OperatorSession>(operatorPort);
        ASSERT_TRUE(session->SignIn(ReadOperatorToken(server->app.OperatorTokenFile())));
    }
    // The signed-in operator's form, with the session's cookie and CSRF token.
    std::string Post(const std::string& path, const std::string& form, const std::string& extra = "") {
        // An empty form gives "csrf=..." and any other "type=...&csrf=...", so no stray ampersand
        // opens the body. The token is added before the length is taken, as Content-Length has to
        // count it.
        std::string withCsrf = form + (form.empty() ? "csrf=" : "&csrf=") + session->csrf;
        // The extra headers stand just before the blank line that ends the header block, so each
        // of them must bring its own line end.
        return Raw(operatorPort,
                   "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(operatorPort) +
                       "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(withCsrf.size()) + "\r\nCookie: " + session->cookie +
                       "\r\nConnection: close\r\n" + extra + "\r\n" + withCsrf);
    }
    // Reads the store instead of a page, so a refused form is checked by what was stored and not
    // by what the reply says.
    std::string Status() {
        return server->GetStore().Read([](SqlConnection& c) { return Ledger::SystemStatus(c).title; });
    }

    // The config is declared before the server, and the server before the session, so each is
    // destroyed after the one that was set up from it.
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
    std::unique_ptr<OperatorSession> session;
    uint16_t operatorPort = 0;
};

// Each path is tried on both ports: the 200 proves that the route exists, the 404 that the other
// listener doesn't know it.
TEST_F(OperatorRoutesTest, EachListenerServesOnlyItsOwnRoutes) {
    EXPECT_EQ(session->Get(OperatorRoutes::kHome)->result_int(), 200);
    EXPECT_EQ(Get(server->port, OperatorRoutes::kHome).status, 404);
    EXPECT_EQ(Get(operatorPort, "/api/ping").status, 404);
    EXPECT_EQ(Get(server->port, "/api/ping").status, 200);
}

TEST_F(OperatorRoutesTest, AStatusSetByTheFormReachesTheGameAndThePageShowsItEscaped) {
    auto reply = ParseReply(
        Post(OperatorRoutes::kStatus, "type=maintenance&title=%3Cscript%3Ex%3C%2Fscript%3E&text=back+soon"));
    ASSERT_TRUE(reply);
    // 303 makes the browser fetch the home page with a GET, so a reload doesn't send the form
    // again.
    EXPECT_EQ(reply->result_int(), 303);
    EXPECT_EQ((*reply)[boost::beast::http::field::location], OperatorRoutes::kHome);
    // The game gets the title as typed, since JSON needs no HTML escaping. Escaping belongs to the
    // page, and doing it on storing would show the game "&lt;".
    EXPECT_EQ(server->Get("/api/system/status").body["data"]["title"], "<script>x</script>");
    auto page = session->Get("/operator");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->result_int(), 200);
    EXPECT_NE(page->body().find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos) << page->body();
    EXPECT_EQ(page->body().find("<script>"), std::string::npos);
    EXPECT_NE((*page)["Content-Security-Policy"].find("default-src 'none'"), std::string::npos);
    // The empty form still carries the CSRF token, which clearing needs like any other change.
    auto cleared = ParseReply(Post(OperatorRoutes::kStatusClear, ""));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->result_int(), 303);
    EXPECT_EQ(server->Get("/api/system/status").body["success"], false);
}

TEST_F(OperatorRoutesTest, AFormFromAnotherSiteOrOutOfItsLimitsChangesNothing) {
    // Cookie and CSRF token are valid here, so the foreign Origin alone is the reason for the 403.
    auto crossSite = ParseReply(
        Post(OperatorRoutes::kStatus, "type=maintenance&title=t&text=x", "Origin: http://evil.example\r\n"));
    ASSERT_TRUE(crossSite);
    EXPECT_EQ(crossSite->result_int(), 403);
    auto badType = ParseReply(Post(OperatorRoutes::kStatus, "type=pix&title=t&text=x"));
    ASSERT_TRUE(badType);
    EXPECT_EQ(badType->result_int(), 400);
    EXPECT_EQ((*badType)[boost::beast::http::field::content_type], "text/html; charset=utf-8");
    // The text of 5000 characters alone takes the form over its limit; its fields are otherwise
    // valid.
    auto big =
        ParseReply(Post(OperatorRoutes::kStatus, "type=maintenance&title=t&text=" + std::string(5000, 'x')));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->result_int(), 413);
    EXPECT_EQ(Status(), "");
}

TEST_F(OperatorRoutesTest, TheClockIsRefusedOnAServerStartedWithoutTheTestClock) {
    auto refused = ParseReply(Post(OperatorRoutes::kClock, "time=2020-01-01T00:00:00Z"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result_int(), 403);
    // A missing CSRF token would give 403 as well, so the body has to name the option that the
    // server was started without.
    EXPECT_NE(refused->body().find("--test-clock"), std::string::npos) << refused->body();
    EXPECT_FALSE(Clock::IsSet());
    EXPECT_EQ(nlohmann::json::parse(session->Get(OperatorRoutes::kClock)->body())["settable"], false);
}

TEST_F(OperatorRoutesTest, TheTestClockMovesTheDayTheLedgerBooksBy) {
    // The server runs in the test's own process, so this call reaches it although it has already
    // started.
    Clock::AllowSetting();
    auto set = ParseReply(Post(OperatorRoutes::kClock, "time=2020-05-10T12:00:00Z"));
    ASSERT_TRUE(set);
    ASSERT_EQ(set->result_int(), 200) << set->body();
    EXPECT_EQ(nlohmann::json::parse(set->body())["set"], true);
    // The reward's type names its day, and it is accepted because the moved clock says 10 May
    // 2020.
    HttpResult reward = server->Get("/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-10&points=1");
    EXPECT_EQ(reward.status, 200) << reward.raw;
    EXPECT_EQ(reward.body["points"], 1);
    auto bad = ParseReply(Post(OperatorRoutes::kClock, "time=someday"));
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->result_int(), 400);
    // Asserted because the last check only means something once the system's time applies again.
    ASSERT_EQ(ParseReply(Post(OperatorRoutes::kClockClear, ""))->result_int(), 200);
    EXPECT_EQ(server->Get("/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-11&points=2").status,
              400)
        << "five years ago by the system's clock";
}

TEST_F(OperatorRoutesTest, TheTokenFileIsTheOwnersAloneAndOnlyItsTokenSignsIn) {
    struct stat info {};
    ASSERT_EQ(stat(server->app.OperatorTokenFile().c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds; 0600 is read and write for the
    // owner and nothing for anybody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    OperatorSession stranger(operatorPort);
    EXPECT_FALSE(stranger.SignIn("0123456789abcdef"));
    EXPECT_FALSE(stranger.SignIn(""));
    auto page = stranger.Get(OperatorRoutes::kHome);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->result_int(), 303) << "no session: to the sign-in page";
    EXPECT_EQ((*page)[boost::beast::http::field::location], "/operator/signin");
    // The cookie has the right name but a made-up value, so it leads to the sign-in page just like
    // no cookie at all.
    auto forgedCookie =
        stranger.Get(OperatorRoutes::kHome, "Cookie: tovaro_operator=" + std::string(64, 'a') + "\r\n");
    EXPECT_EQ(forgedCookie->result_int(), 303);
    // The session cookie is out of scripts' reach and stays on this site.
    auto signIn = session->Post("/operator/signin",
                                "token=" + ReadOperatorToken(server->app.OperatorTokenFile()), false);
    std::string cookie(signIn->at(boost::beast::http::field::set_cookie));
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos) << cookie;
}

// Each attempt gets one thing wrong and the rest right, so every refusal has a single cause.
TEST_F(OperatorRoutesTest, AChangeWithoutTheSessionOrItsCsrfTokenChangesNothing) {
    const std::string form = "type=maintenance&title=t&text=x";
    auto noCsrf = session->Post(OperatorRoutes::kStatus, form, true, false);
    EXPECT_EQ(noCsrf->result_int(), 403);
    // The form brings its own false token, so the session is told not to add the real one.
    auto wrongCsrf =
        session->Post(OperatorRoutes::kStatus, form + "&csrf=" + std::string(64, '0'), true, false);
    EXPECT_EQ(wrongCsrf->result_int(), 403);
    // The reverse case: the real CSRF token is worth nothing without the cookie of its session.
    auto noCookie = session->Post(OperatorRoutes::kStatus, form + "&csrf=" + session->csrf, false);
    EXPECT_EQ(noCookie->result_int(), 403);
    EXPECT_EQ(Status(), "");
    // A tool with the token in its header needs no session.
    const std::string token = ReadOperatorToken(server->app.OperatorTokenFile());
    // Neither cookie nor CSRF token is sent. A browser doesn't add such a header to another site's
    // form by itself, so the CSRF check isn't needed here.
    auto tool =
        session->Post(OperatorRoutes::kStatus, form, false, false, "Authorization: Bearer " + token + "\r\n");
    EXPECT_EQ(tool->result_int(), 303);
    EXPECT_EQ(Status(), "t");
    // Signed out, the old cookie opens nothing.
    EXPECT_EQ(session->Post("/operator/signout", "")->result_int(), 303);
    // The 303 on the line above confirms the sign-out. This one is the redirect to the sign-in
    // page, as the home page answers 200 to a live session.
    EXPECT_EQ(session->Get(OperatorRoutes::kHome)->result_int(), 303);
}

} // namespace
