// The redemption back office over loopback HTTP: only for a signed-in session, changes only by POST with the
// session's CSRF token, two operators racing on one request, reveals noted, every value escaped.
#include "server/redeem/Redemptions.h"
#include "tests/server/OperatorSession.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

// Each test starts with a running server and one pending Pix request. SetUp seeds a device with
// 10000 points, signs an operator in on the operator port, then asks for 1000 points over the
// public port and keeps the redemption's id, so the balance is 9000 when a test body begins. The
// tests act through the operator session's HTTP calls, while Status() reads the stored state
// straight from the server's store, so an answer and its effect are checked separately.
class RedeemOperatorRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        config.sqlitePath = (TestSupport::FreshTempDir("redeem-operator") / "ledger.db").string();
        ServerOptions options = TestOptions(config);
        // Port 0 lets the system choose a free port; the sessions ask the running app for the real
        // one.
        options.operatorPort = 0;
        options.redeem = RedeemTestSettings(confirmed);
        server = std::make_unique<RunningServer>(options);
        // The device must have its points and its confirmation before the Pix call below, or the
        // request would be refused and there would be no id.
        SeedDevice(server->GetStore(), *confirmed, "dev-1", 10000);
        session = std::make_unique<OperatorSession>(server->app.OperatorPort());
        ASSERT_TRUE(session->SignIn(ReadOperatorToken(server->app.OperatorTokenFile())));
        HttpResult pix = server->Get(Target("/api/pix/transfer", PixQuery("dev-1", 1000)));
        // A refusal without an id falls back to 0, so the assertion stops the test and prints the
        // raw answer.
        id = pix.body.value("id", int64_t{0});
        ASSERT_GT(id, 0) << pix.raw;
    }
    RedemptionStatus Status() {
        return server->GetStore().Read([&](SqlConnection& c) { return Redemptions::Get(c, id)->status; });
    }
    // With id 7, Path() gives /operator/redemptions/7 and Path("approve") gives
    // /operator/redemptions/7/approve.
    std::string Path(const std::string& action = "") const {
        return "/operator/redemptions/" + std::to_string(id) + (action.empty() ? "" : "/" + action);
    }

    StoreConfig config;
    std::shared_ptr<ConfirmedDevices> confirmed = std::make_shared<ConfirmedDevices>();
    std::unique_ptr<RunningServer> server;
    std::unique_ptr<OperatorSession> session;
    int64_t id = 0;
};

TEST_F(RedeemOperatorRoutesTest, NothingChangesWithoutSessionCsrfOrSameSiteAndAGetChangesNothing) {
    OperatorSession stranger(server->app.OperatorPort());
    for (const std::string& page :
         std::vector<std::string>{"/operator/redemptions", Path(), "/operator/devices/dev-1"})
        EXPECT_EQ(stranger.Get(page)->result_int(), 303) << page;
    EXPECT_EQ(session->Get(Path("approve"))->result_int(), 405);
    // The refusals go from no token, to a wrong token of 64 characters, to the right token sent by
    // a client that never signed in, to a foreign Origin. The status is read after all of them, so
    // a single one that slipped through would show.
    EXPECT_EQ(session->Post(Path("approve"), "", true, false)->result_int(), 403);
    EXPECT_EQ(session->Post(Path("approve"), "csrf=" + std::string(64, 'a'), true, false)->result_int(), 403);
    EXPECT_EQ(stranger.Post(Path("approve"), "csrf=" + session->csrf, false, false)->result_int(), 403);
    EXPECT_EQ(session->Post(Path("approve"), "", true, true, "Origin: http://evil.example\r\n")->result_int(),
              403);
    EXPECT_EQ(session->Post(Path("reject"), "reason=x", true, false)->result_int(), 403);
    EXPECT_EQ(Status(), RedemptionStatus::Pending);
    // The same path now succeeds, which shows that the refusals above came from the guards and not
    // from the state of the request.
    auto approved = session->Post(Path("approve"), "");
    EXPECT_EQ(approved->result_int(), 303);
    EXPECT_EQ((*approved)[boost::beast::http::field::location], Path());
    EXPECT_EQ(Status(), RedemptionStatus::Approved);
    auto wrongStep = session->Post(Path("approve"), "");
    EXPECT_EQ(wrongStep->result_int(), 409);
    EXPECT_NE(wrongStep->body().find("is approved: it cannot be approved"), std::string::npos)
        << wrongStep->body();
}

TEST_F(RedeemOperatorRoutesTest, TwoOperatorsRacingOnOneRejectOneWinsAndOneRefundIsBooked) {
    OperatorSession second(server->app.OperatorPort());
    ASSERT_TRUE(second.SignIn(ReadOperatorToken(server->app.OperatorTokenFile())));
    int codes[2] = {0, 0};
    // Each thread uses its own session and writes its own array element, and the codes are read
    // only after both joins.
    std::thread a([&] { codes[0] = session->Post(Path("reject"), "reason=duplicate")->result_int(); });
    std::thread b([&] { codes[1] = second.Post(Path("reject"), "reason=fraud")->result_int(); });
    a.join();
    b.join();
    // Either thread may win, so the codes are compared by size: two wins (303, 303) and two losses
    // (409, 409) both fail.
    EXPECT_EQ(std::min(codes[0], codes[1]), 303);
    EXPECT_EQ(std::max(codes[0], codes[1]), 409);
    EXPECT_EQ(Status(), RedemptionStatus::Rejected);
    // The debit left 9000 and one refund restores 10000; a second refund would give 11000.
    EXPECT_EQ(server->GetStore().Read([](SqlConnection& c) { return Ledger::Device(c, "dev-1")->balance; }),
              10000);
}

TEST_F(RedeemOperatorRoutesTest, PagesMaskPersonalDataUntilARevealWhichIsNoted) {
    auto page = session->Get(Path());
    ASSERT_EQ(page->result_int(), 200);
    EXPECT_EQ(page->body().find("52998224725"), std::string::npos);
    EXPECT_NE((*page)["Content-Security-Policy"].find("default-src 'none'"), std::string::npos);
    EXPECT_EQ(page->body().find("<script"), std::string::npos);
    EXPECT_EQ(session->Get(Path("reveal"))->result_int(), 405) << "a reveal is a POST";
    auto revealed = session->Post(Path("reveal"), "");
    ASSERT_EQ(revealed->result_int(), 200);
    EXPECT_NE(revealed->body().find("52998224725"), std::string::npos);
    // The count is already 1 in the answer that reveals the data, so the reveal is noted before
    // its page is built.
    EXPECT_NE(revealed->body().find("shown in the clear 1 time(s)"), std::string::npos);
    auto queue = session->Get("/operator/redemptions?status=pending&kind=pix");
    EXPECT_NE(queue->body().find("id=\"open-" + std::to_string(id) + "\""), std::string::npos)
        << queue->body();
    // The request is still pending, so the paid filter must leave it out; an unknown status is an
    // error and not an empty list.
    EXPECT_EQ(session->Get("/operator/redemptions?status=paid")->body().find("open-"), std::string::npos);
    EXPECT_EQ(session->Get("/operator/redemptions?status=lost")->result_int(), 400);
    auto device = session->Get("/operator/devices/dev-1");
    ASSERT_EQ(device->result_int(), 200);
    EXPECT_NE(device->body().find("<b id=\"balance\">9000</b>"), std::string::npos) << device->body();
    EXPECT_NE(device->body().find("redeem_" + std::to_string(id)), std::string::npos);
}

} // namespace
