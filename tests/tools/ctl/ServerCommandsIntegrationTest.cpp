// `tovaro ctl server ...` against the database of a running server: what operators do reaches the game.
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"

#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

// `tovaro-ctl server <args> --db <db>`, standard error in the same text as standard output.
TestSupport::RunResult Ctl(const std::string& db, std::vector<std::string> args) {
    args.insert(args.begin(), "server");
    args.insert(args.end(), {"--db", db});
    return TestSupport::RunCtl(args, {.stderrToStdout = true});
}

TEST(CtlTest, OperatorCommandsReachTheGameThroughTheServer) {
    if (!std::filesystem::exists(TestSupport::CtlProgram()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << TestSupport::CtlProgram() << ")";
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("ctl") / "ledger.db").string();
    RunningServer server(TestOptions(config));
    const std::string& db = config.sqlitePath;
    ASSERT_EQ(server.Get("/api/points/gain?onesignal_id=dev-9&type=offerwall_1&points=80").body["points"],
              80);

    auto debit = Ctl(db, {"debit", "dev-9", "30", "--reason", "pix paid by hand", "--json"});
    ASSERT_EQ(debit.code, 0) << debit.out;
    auto booked = nlohmann::json::parse(debit.out, nullptr, false);
    EXPECT_EQ(booked["booked"], -30) << debit.out;
    EXPECT_EQ(booked["balance"], 50) << debit.out;

    auto tooMuch = Ctl(db, {"debit", "dev-9", "51", "--reason", "too much"});
    EXPECT_NE(tooMuch.code, 0);
    EXPECT_NE(tooMuch.out.find("insufficient balance"), std::string::npos) << tooMuch.out;

    EXPECT_EQ(server.Get("/api/points/debited?onesignal_id=dev-9").body,
              nlohmann::json::parse(R"({"success":true,"data":30,"transferred":true})"));

    auto ledger = Ctl(db, {"ledger", "dev-9", "--limit", "1", "--json"});
    ASSERT_EQ(ledger.code, 0) << ledger.out;
    auto entries = nlohmann::json::parse(ledger.out, nullptr, false);
    ASSERT_EQ(entries.size(), 1u) << ledger.out;
    EXPECT_EQ(entries[0]["type"], "operator_debit");
    EXPECT_EQ(entries[0]["reason"], "pix paid by hand");

    ASSERT_EQ(
        Ctl(db, {"status", "set", "maintenance", "--title", "Manutenção", "--text", "Voltamos logo"}).code,
        0);
    EXPECT_EQ(server.Get("/api/system/status").body, nlohmann::json::parse(R"(
        {"success":true,"type":"maintenance","data":{"title":"Manutenção","text":"Voltamos logo"}})"));
    EXPECT_NE(Ctl(db, {"status", "set", "pix", "--title", "a", "--text", "b"}).code, 0);
    ASSERT_EQ(Ctl(db, {"status", "clear"}).code, 0);
    EXPECT_EQ(server.Get("/api/system/status").body["success"], false);

    auto stats = Ctl(db, {"stats", "--json"});
    ASSERT_EQ(stats.code, 0) << stats.out;
    auto totals = nlohmann::json::parse(stats.out, nullptr, false);
    EXPECT_EQ(totals["total_balance"], 50);
    EXPECT_EQ(totals["pending_debits"], 30);
    EXPECT_TRUE(totals["inconsistent_devices"].empty());

    auto devices = Ctl(db, {"devices", "--top", "5", "--json"});
    ASSERT_EQ(devices.code, 0) << devices.out;
    EXPECT_EQ(nlohmann::json::parse(devices.out, nullptr, false)[0]["device"], "dev-9");
    EXPECT_NE(Ctl(db, {"balance", "nobody"}).code, 0);
}

} // namespace
