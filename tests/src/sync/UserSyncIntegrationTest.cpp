// The ledger client and the user synchronisation against the real tovaro-server on loopback.
#include "sdk/push/PushSubscription.h"
#include "src/core/crypto/HashUtilitys.h"
#include "src/sync/VelmaroCallApiController.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/UserEvent.h"
#include "src/wallet/ZarleApi.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/SyncFixture.h"

#include <nlohmann/json.hpp>

using namespace Tovaro::Networking;
using Tovaro::Data::ZarleData;

namespace {

// Runs the ledger client against a live server process and compares the balance kept locally with
// the record the server keeps. SetUp must run the base fixture first, then start the server, then
// point the client at its base address. Tests change state through Book, Sync and the operator
// tool, then read the local side with Points and PointsStatus and the server side with
// ServerDevice. Book and Sync both end with Settle, so balances are read after the follow-up work
// has had its turn.
class UserSyncIntegrationTest : public TestSupport::SyncFixture {
protected:
    std::unique_ptr<TestSupport::ServerProcess> server;

    void SetUp() override {
        SyncFixture::SetUp();
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        UseServer(server->Base());
    }

    // What the server's ledger holds for this device, read with the operator tool.
    nlohmann::json ServerDevice() {
        // The record is read from the server's database by a separate tool, so it does not pass
        // through the client under test.
        auto result = TestSupport::RunCtl(
            {"server", "balance", device->identifier, "--db", server->Database().string(), "--json"});
        EXPECT_EQ(result.code, 0) << result.err;
        // With exceptions switched off, unreadable output gives a discarded value. It becomes an
        // empty object, so a lookup by key yields null and the comparison in the test fails.
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        return json.is_discarded() ? nlohmann::json::object() : json;
    }

    void Operator(const char* kind, int points) {
        auto result =
            TestSupport::RunCtl({"server", kind, device->identifier, std::to_string(points), "--reason",
                                 "integration test", "--db", server->Database().string()});
        // A failed ASSERT in a helper ends only that helper; the calling test carries on with its
        // next line.
        ASSERT_EQ(result.code, 0) << result.err;
    }

    void Book(const std::string& type, int points) {
        // This asserts what Finish returns, not that the gain was accepted: the tests with refused
        // types and with a stopped server go through the same line.
        ASSERT_TRUE(Finish(ZarleApi::SetPointsGainType(type, points)));
        Settle();
    }

    void Sync() {
        ASSERT_TRUE(Finish(UserDataNet::StartUserDataSync()));
        Settle();
    }
};

} // namespace

TEST_F(UserSyncIntegrationTest, RoadOfOneEventFirstWinOfLevel12) {
    Engine::CreateObject("VelmaroCallApi")->AddComponent<VelmaroCallApiController>();
    app.Step(0.01f); // Start: the start-up push
    Settle();
    ZarleData::SetLastLevelPlayed(12);
    Book("level_12", 3);
    Settle();
    EXPECT_EQ(Points(), 3);
    auto record = ServerDevice();
    EXPECT_EQ(record["balance"], 3);
    EXPECT_EQ(record["last_level"], 12);
    // The balance change raised UserEvent and the controller pushed the new balance.
    EXPECT_EQ(record["reported_points"], 3);
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
}

TEST_F(UserSyncIntegrationTest, RepeatOfAOneOffEntryBooksNothing) {
    Book("level_12", 3);
    // Were the second entry booked too, both balances would read 6.
    Book("level_12", 3);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(ServerDevice()["balance"], 3);
}

TEST_F(UserSyncIntegrationTest, SyncPullsTheBalanceThenAppliesAndAcknowledgesOperatorAdjustments) {
    // The credit is made on the server alone, so the local balance learns of it only through the
    // sync.
    Operator("credit", 50);
    Sync();
    EXPECT_EQ(Points(), 50);
    Operator("debit", 20);
    Operator("credit", 5);
    // With the local figure at 0, applying just the two new adjustments would give -20 + 5 = -15.
    // The expected 35 is 50 - 20 + 5, so the earlier 50 has to be pulled as well.
    ZarleData::SetZarlePoints(0); // a reinstall: the server's figures must come back
    Sync();
    EXPECT_EQ(Points(), 35);
    EXPECT_EQ(ServerDevice()["balance"], 35);
    Sync(); // acknowledged: nothing is applied twice
    EXPECT_EQ(Points(), 35);
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
    // Three syncs ran above, hence the lower bound of three.
    EXPECT_GE(ServerDevice()["sessions"].get<int>(), 3);
}

TEST_F(UserSyncIntegrationTest, NoTransferChangesNothing) {
    Operator("credit", 50);
    Sync();
    // Nothing was transferred since the first sync; applying the credit again would give 100.
    Sync();
    EXPECT_EQ(Points(), 50);
}

TEST_F(UserSyncIntegrationTest, FailedLastUpdatedPushesTheLocalBalanceInsteadOfPulling) {
    // The status is set by hand to stand for an earlier push that failed. The ledger has no entry
    // for the 77 points, so a pull here would lose them.
    SetStatus(DataStatus::FailedLastUpdated);
    ZarleData::SetLastLevelPlayed(4);
    ZarleData::SetZarlePoints(77);
    Sync();
    EXPECT_EQ(Points(), 77);
    auto record = ServerDevice();
    EXPECT_EQ(record["reported_points"], 77);
    EXPECT_EQ(record["reported_level"], 4);
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
}

TEST_F(UserSyncIntegrationTest, LockedLastLevelIsPushedAsTheOneBefore) {
    ZarleData::SetLastLevelPlayed(7);
    // Level 7 is locked and level 6 is not, so the push reports 7 - 1 = 6.
    UserDataNet::isLevelLocked = [](int level) { return level >= 7; };
    ASSERT_TRUE(Finish(UserDataNet::PushUserValuesToSync()));
    EXPECT_EQ(ServerDevice()["reported_level"], 6);
}

TEST_F(UserSyncIntegrationTest, ServerDownKeepsTheGainAndTheNextSyncSendsItThenPushesAgain) {
    server->Stop();
    ZarleData::SetZarlePoints(12);
    // The push still finishes with the server gone; the failure shows in the status, not in the
    // outcome of the call.
    ASSERT_TRUE(Finish(UserDataNet::PushUserValuesToSync()));
    EXPECT_EQ(PointsStatus(), DataStatus::FailedLastUpdated);
    Book("level_1", 3);
    // The gain is not added locally while it is unsent, so the balance stays at 12 instead of 15.
    EXPECT_EQ(Points(), 12);
    Sync();
    EXPECT_EQ(PointsStatus(), DataStatus::FailedLastUpdated);
    // The end of the synchronisation is logged even when the server cannot be reached.
    EXPECT_TRUE(log.Has("End of user synchronization!"));

    server = std::make_unique<TestSupport::ServerProcess>();
    ASSERT_TRUE(server->Started()) << server->Output();
    // The client has to be pointed at the new process before the next sync.
    UseServer(server->Base());
    Sync();
    EXPECT_EQ(PointsStatus(), DataStatus::IsUpdated);
    // The gain made while the server was down waited in the outbox and went first; the balance is the
    // server's.
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(ServerDevice()["balance"], 3);
    EXPECT_EQ(ServerDevice()["reported_points"], 3);
    EXPECT_TRUE(Tovaro::Networking::PointsOutbox::Pending().empty());
}

TEST_F(UserSyncIntegrationTest, BadLedgerRequestsAreRefusedAndChangeNothing) {
    struct Row {
        std::string type;
        int points;
    };
    // Types whose amount or right the server cannot check, levels it does not ship or in another spelling.
    const Row rows[] = {{"no_such_type_1", 3},
                        {"level_13", 100000},
                        {"offerwall_&x", 5},
                        {"offerwall_42", 50},
                        {"pix_transfer_" + Tovaro::HashUtilitys::GenerateHash(), -1},
                        {"i_was_indicated_ABC123", 40},
                        {"daily_challenge_9", 10},
                        {"level_5000", 3},
                        {"level_01", 3}};
    for (const auto& row : rows) {
        // Starting each row from 1 makes a wrong booking visible in both directions: a gain would
        // raise the balance, and the row with -1 would bring it to 0.
        ZarleData::SetZarlePoints(1);
        Book(row.type, row.points);
        EXPECT_EQ(Points(), 1) << row.type;
    }
}

TEST_F(UserSyncIntegrationTest, ControllerPushesOnEveryBalanceChangeAndLogsSubscriptionChanges) {
    auto* object = Engine::CreateObject("VelmaroCallApi");
    object->AddComponent<VelmaroCallApiController>();
    // This step lets the controller start before the balance changes.
    app.Step(0.01f);
    Settle();
    ZarleData::SetZarlePoints(9);
    Settle();
    EXPECT_EQ(ServerDevice()["reported_points"], 9);

    Sdk::Push::PushSubscription::Instance().SetState({"push-user-1", true});
    EXPECT_TRUE(log.HasFragment("stateChanges: {\"from\":"));
    EXPECT_TRUE(log.Has("stateChanges.to.userId: push-user-1"));
    EXPECT_TRUE(log.Has("stateChanges.to.subscribed: True"));

    Engine::Destroy(object);
    // The step runs between the destruction and the changes below, so the controller is gone when
    // they happen.
    app.Step(0.01f);
    // The lines logged by the first subscription change would otherwise still match the last
    // check.
    log.Clear();
    ZarleData::SetZarlePoints(10);
    Sdk::Push::PushSubscription::Instance().SetState({"push-user-1", false});
    Settle();
    // The local balance is now 10, but with no controller left to push it the server keeps the 9
    // reported before.
    EXPECT_EQ(ServerDevice()["reported_points"], 9);
    EXPECT_FALSE(log.HasFragment("stateChanges"));
}
