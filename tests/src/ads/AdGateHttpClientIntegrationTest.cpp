// The AdGate module's conversion query against the real server's wall stand-in on loopback: a completed
// offer is listed with its transaction, a 404 is named by the status table, and a method other than GET
// reaches the failure callback.
#include "engine/app/TestApplication.h"
#include "server/adnet/AdGateWall.h"
#include "server/store/Store.h"
#include "src/ads/AdGateHttpClient.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Tovaro::Ads;

namespace {

// Runs the conversion client's routines in a test application against a server process started for
// each test. Run starts a routine and steps the application until the callback has filled an
// optional, so a callback that never comes makes Run return false instead of hanging the test. The
// first test writes a conversion straight into the server's database and reads it back over HTTP;
// the second walks through the failures.
class AdGateHttpClientIntegrationTest : public testing::Test {
protected:
    // The assertion stops the test when the server did not start, with the server's output as the
    // message.
    void SetUp() override { ASSERT_TRUE(server.Started()) << server.Output(); }
    bool Run(Engine::Routine routine, const std::function<bool()>& done) {
        app.Routines().Start(std::move(routine));
        return TestSupport::StepUntil(app, done);
    }
    TestSupport::ServerProcess server;
    Engine::TestApplication app;
};

TEST_F(AdGateHttpClientIntegrationTest, ListsACompletedOfferWithItsTransaction) {
    Server::StoreConfig config;
    config.sqlitePath = server.Database().string();
    std::optional<Server::AdGateWall::Conversion> conversion;
    // The store is opened on the server's own database file, so the running server finds this
    // conversion when it is queried.
    Server::Store::Open(config)->Write([&](Server::SqlConnection& c) {
        conversion = Server::AdGateWall::Convert(c, "tovaro-wall", "dev-7", 102, {"ab", "", "", ""});
    });
    ASSERT_TRUE(conversion);
    std::optional<AdGateConversionResponse> reply;
    // Wall, user and sub id repeat those of the conversion written above; "ab", first in that
    // list, is the one asked for as s2.
    const std::string url =
        server.Base() + "/adgate/apiv1/vc/tovaro-wall/users/dev-7/get_latest_conversions?s2=ab";
    ASSERT_TRUE(Run(GetConversionDetails(
                        url, [&](const AdGateConversionResponse& r) { reply = r; }, nullptr),
                    [&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->success);
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->data.tool_id, "tovaro-wall");
    ASSERT_EQ(reply->data.conversions.size(), 1u);
    // The transaction id is compared with the one Convert returned, which ties the listed row to
    // this very conversion.
    EXPECT_EQ(reply->data.conversions[0].tx_id, conversion->txId);
    EXPECT_EQ(reply->data.conversions[0].points, 15);
    EXPECT_EQ(reply->data.conversions[0].s2, "ab");
}

TEST_F(AdGateHttpClientIntegrationTest, ANotFoundIsNamedAndAnotherMethodFailsThroughTheCallback) {
    // Holds the message and status of the latest failure. It must be emptied before the next
    // request, or that wait would end at once on the old 404.
    std::optional<std::pair<std::string, int>> failure;
    ASSERT_TRUE(Run(GetConversionDetails(server.Base() + "/adgate/apiv1/vc/w/users/u/get_nothing", nullptr,
                                         [&](const std::string& e, int status) {
                                             failure = {e, status};
                                         }),
                    [&] { return failure.has_value(); }));
    EXPECT_EQ(failure->second, 404);
    // Only the beginning is compared: the status name, then the opening brace of what follows it.
    EXPECT_TRUE(failure->first.starts_with("Not Found {")) << failure->first;

    // The wall's page is HTML, not the query's JSON: a failure, never an exception.
    failure.reset();
    ASSERT_TRUE(Run(GetConversionDetails(server.Base() + "/adgate/w/u", nullptr,
                                         [&](const std::string& e, int status) {
                                             failure = {e, status};
                                         }),
                    [&] { return failure.has_value(); }));
    // The request itself succeeded, so the status stays 200 and only the message tells that the
    // body could not be read.
    EXPECT_EQ(failure->second, 200);
    EXPECT_TRUE(failure->first.starts_with("the reply is not a conversion list")) << failure->first;

    std::optional<AdGateDefaultResponse> posted;
    // This address has just answered a GET with 200, so the error here comes from the method and
    // not from the page.
    ASSERT_TRUE(Run(AdGateHttpClient::SendRequest(server.Base() + "/adgate/w/u", AdGateHTTPMethod::POST, "{}",
                                                  [&](const AdGateDefaultResponse& r) { posted = r; }),
                    [&] { return posted.has_value(); }));
    EXPECT_FALSE(posted->success);
    EXPECT_EQ(posted->Error, "Invalid HTTP Method");
}

} // namespace
