// `tovaro ctl server redemptions|money ...` on the database of a running server: the queue masked, a reveal
// noted, the status moved only along the table, two operators racing on one request, one refund per reject.
#include "server/redeem/Redemptions.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerCtl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

using TestSupport::ServerCtl;
using TestSupport::ServerCtlJson;

// Runs a server with redemption switched to test settings on a fresh database, with dev-1 holding
// 10000 points. Requests enter over HTTP as the game sends them, the ctl commands work on the same
// database file, and Balance reads the ledger to show what both did to the points.
class RedeemCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test meets the null server.
        if (!std::filesystem::exists(TestSupport::CtlProgram()))
            GTEST_SKIP() << "tovaro-ctl is not built in this build tree";
        config.sqlitePath = (TestSupport::FreshTempDir("ctl-redeem") / "ledger.db").string();
        ServerOptions options = TestOptions(config);
        // The settings and SeedDevice get the same ConfirmedDevices object, so what seeding does
        // to it is what the running server sees.
        options.redeem = RedeemTestSettings(confirmed);
        server = std::make_unique<RunningServer>(options);
        SeedDevice(server->GetStore(), *confirmed, "dev-1", 10000);
    }
    // Sends one redemption request and returns its id, the number the ctl commands take. A refused
    // request fails the test without stopping it and gives 0 if the reply has no id.
    int64_t Request(const std::string& path, const Query& query) {
        HttpResult reply = server->Get(Target(path, query));
        EXPECT_EQ(reply.body["success"], true) << reply.raw;
        return reply.body.value("id", int64_t{0});
    }
    // Reads the points from the server's own store and not through ctl. The result is dereferenced
    // unchecked, so dev-1 must be in the ledger, which SetUp sees to.
    int64_t Balance() {
        return server->GetStore().Read([](SqlConnection& c) { return Ledger::Device(c, "dev-1")->balance; });
    }
    StoreConfig config;
    std::shared_ptr<ConfirmedDevices> confirmed = std::make_shared<ConfirmedDevices>();
    std::unique_ptr<RunningServer> server;
};

TEST_F(RedeemCommandsTest, ListMasksPersonalDataAndShowRevealsItOnlyWhenAskedAndNotesIt) {
    const int64_t id = Request("/api/pix/transfer", PixQuery("dev-1", 1000));
    Request("/api/paypal/national", PaypalQuery("dev-1", 2500, true));
    const std::string db = config.sqlitePath;
    auto list = ServerCtl(db, {"redemptions", "list"});
    ASSERT_EQ(list.code, 0) << list.out;
    EXPECT_NE(list.out.find("#" + std::to_string(id) + "  pix  1000 points  pending  dev-1"),
              std::string::npos)
        << list.out;
    // Personal values as they were sent in the forms; the list must print none of them in full.
    for (const char* clear :
         {"ana@example.com", "pay@example.com", "52998224725", "Ana Souza", "+5511999999999"})
        EXPECT_EQ(list.out.find(clear), std::string::npos) << clear << " in " << list.out;
    auto pixOnly = ServerCtl(db, {"redemptions", "list", "--kind", "pix", "--json"});
    ASSERT_EQ(pixOnly.code, 0) << pixOnly.out;
    EXPECT_EQ(nlohmann::json::parse(pixOnly.out).size(), 1u);
    // "paid" is a real status that no request has yet, so the list is empty; "lost" below is no
    // status at all, and the command fails.
    EXPECT_EQ(nlohmann::json::parse(ServerCtl(db, {"redemptions", "list", "--status", "paid", "--json"}).out)
                  .size(),
              0u);
    EXPECT_NE(ServerCtl(db, {"redemptions", "list", "--status", "lost"}).code, 0);

    auto masked = ServerCtl(db, {"redemptions", "show", std::to_string(id), "--json"});
    ASSERT_EQ(masked.code, 0) << masked.out;
    auto shown = nlohmann::json::parse(masked.out);
    // The mask keeps the first letter and the domain of the address. Of the eleven digits in
    // 52998224725 it stars seven and keeps the last four, 4725.
    EXPECT_EQ(shown["form"]["email"], "a***@example.com");
    EXPECT_EQ(shown["form"]["pix_key"], "*******4725");
    // A masked show is not counted as a reveal, so the count is still 0 here and the reveal that
    // follows reports itself as the first.
    EXPECT_EQ(shown["reveals"], 0);
    auto revealed =
        ServerCtl(db, {"redemptions", "show", std::to_string(id), "--reveal", "--operator", "ana-ops"});
    ASSERT_EQ(revealed.code, 0) << revealed.out;
    EXPECT_NE(revealed.out.find("pix_key: 52998224725"), std::string::npos) << revealed.out;
    EXPECT_NE(revealed.out.find("1 time(s) (this one noted)"), std::string::npos) << revealed.out;
}

TEST_F(RedeemCommandsTest, StatusMovesOnlyAlongTheTableAndARejectRefundsOnce) {
    const int64_t id = Request("/api/pix/transfer", PixQuery("dev-1", 2500));
    const std::string db = config.sqlitePath, n = std::to_string(id);
    // The points leave the balance when the request is made, not when it is paid: 10000 - 2500 =
    // 7500.
    EXPECT_EQ(Balance(), 7500);
    auto early = ServerCtl(db, {"redemptions", "pay", n});
    EXPECT_NE(early.code, 0);
    EXPECT_NE(early.out.find("is pending: it cannot be paid"), std::string::npos) << early.out;
    EXPECT_NE(ServerCtl(db, {"redemptions", "reject", n}).code, 0) << "a reject needs its reason";
    // Approved first, so the reject starts from approved and not from pending.
    ASSERT_EQ(ServerCtl(db, {"redemptions", "approve", n}).code, 0);
    auto reject = ServerCtl(db, {"redemptions", "reject", n, "--reason", "key belongs to someone else"});
    ASSERT_EQ(reject.code, 0) << reject.out;
    // Each repeat must fail without a refund. The one valid reject brings 7500 back to 10000;
    // every further refund would add another 2500 and show in the balance below.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(ServerCtl(db, {"redemptions", "reject", n, "--reason", "again"}).code, 0);
    EXPECT_NE(ServerCtl(db, {"redemptions", "pay", n}).code, 0);
    EXPECT_EQ(Balance(), 10000);
    auto record = ServerCtl(db, {"redemptions", "show", n, "--json"});
    auto history = nlohmann::json::parse(record.out)["history"];
    // The approve and the reject are the last two of the three entries. The refused pays and
    // rejects, six attempts in all, left no trace in the history.
    ASSERT_EQ(history.size(), 3u) << record.out;
    EXPECT_EQ(history[2]["reason"], "key belongs to someone else");
    EXPECT_NE(ServerCtl(db, {"redemptions", "show", "999"}).code, 0);
}

TEST_F(RedeemCommandsTest, TwoOperatorsRacingOnOneRequestOneWinsTheOtherIsToldWhy) {
    const std::string db = config.sqlitePath;
    // An approved request cannot be approved again, so each round needs a new one. Three rounds at
    // 1000 points stay well within the seeded 10000.
    for (int round = 0; round < 3; ++round) {
        Query q = PaypalQuery("dev-1", 1000, true);
        q["name"] = "Ana " + std::to_string(round);
        const std::string n = std::to_string(Request("/api/paypal/national", q));
        std::vector<TestSupport::ChildProcess> operators;
        // Both processes are started before either is waited for, so that they run at the same
        // time; running them one after the other would test no race.
        for (const char* who : {"ops-a", "ops-b"})
            operators.push_back(TestSupport::ChildProcess::Start(
                TestSupport::CtlProgram(),
                {"server", "redemptions", "approve", n, "--operator", who, "--db", db},
                {.stderrToStdout = true}));
        int won = 0;
        std::string refusals;
        for (auto& op : operators) {
            // Which operator wins is left open. The loop only counts exit codes of 0 and gathers
            // the output of the others.
            auto status = op.Wait(std::chrono::seconds(60));
            ASSERT_TRUE(status.Exited()) << op.Stdout();
            if (status.Code() == 0)
                ++won;
            else
                refusals += op.Stdout();
        }
        EXPECT_EQ(won, 1) << "round " << round << ": " << refusals;
        // The loser is told the state the winner has written, "approved", and not some database
        // error. Had both won, refusals would be empty and this would fail as well.
        EXPECT_NE(refusals.find("refused: redemption " + n + " is approved: it cannot be approved"),
                  std::string::npos)
            << refusals;
    }
}

TEST_F(RedeemCommandsTest, MoneyShowGivesTheAccountAndItsMovements) {
    // No points but 1250 centavos, which is R$ 12.50. The trade below asks for "12.5", the same
    // amount, so the account ends at exactly 0.
    SeedDevice(server->GetStore(), *confirmed, "dev-m", 0, "BR", 1250);
    Query q = PixQuery("dev-m", 0);
    // This trade is asked for in money, so the query carries a value in place of the points.
    q.erase("points");
    q["value"] = "12.5";
    Request("/api/referral/pix/trade", q);
    auto text = ServerCtl(config.sqlitePath, {"money", "show", "dev-m"});
    ASSERT_EQ(text.code, 0) << text.out;
    EXPECT_NE(text.out.find("dev-m: R$ 0.00"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("-12.50  trade  #"), std::string::npos) << text.out;
    auto json = nlohmann::json::parse(ServerCtl(config.sqlitePath, {"money", "show", "dev-m", "--json"}).out);
    EXPECT_EQ(json["centavos"], 0);
    // The seeded credit and the trade of -12.50.
    EXPECT_EQ(json["entries"].size(), 2u);
}

} // namespace
