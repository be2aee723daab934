// `tovaro ctl server ...` against the database of a running server: what operators do reaches the game.
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerProcess.h"

#include <cstdio>
#include <sys/wait.h>

using namespace Server;
using namespace ServerTest;

namespace {

struct CtlRun {
    int exitCode = -1;
    std::string out;
};

std::filesystem::path CtlBinary() {
    return ServerBinary().parent_path().parent_path() / "tools" / "tovaro-ctl";
}

CtlRun Ctl(const std::string& db, const std::string& args) {
    CtlRun run;
    std::string command = "'" + CtlBinary().string() + "' server " + args + " --db '" + db + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        run.out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(CtlTest, OperatorCommandsReachTheGameThroughTheServer) {
    if (!std::filesystem::exists(CtlBinary()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << CtlBinary() << ")";
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("ctl") / "ledger.db").string();
    RunningServer server(TestOptions(config));
    const std::string& db = config.sqlitePath;
    ASSERT_EQ(server.Get("/api/points/gain?onesignal_id=dev-9&type=offerwall_1&points=80").body["points"],
              80);

    CtlRun debit = Ctl(db, "debit dev-9 30 --reason 'pix paid by hand' --json");
    ASSERT_EQ(debit.exitCode, 0) << debit.out;
    auto booked = nlohmann::json::parse(debit.out, nullptr, false);
    EXPECT_EQ(booked["booked"], -30) << debit.out;
    EXPECT_EQ(booked["balance"], 50) << debit.out;

    CtlRun tooMuch = Ctl(db, "debit dev-9 51 --reason 'too much'");
    EXPECT_NE(tooMuch.exitCode, 0);
    EXPECT_NE(tooMuch.out.find("insufficient balance"), std::string::npos) << tooMuch.out;

    EXPECT_EQ(server.Get("/api/points/debited?onesignal_id=dev-9").body,
              nlohmann::json::parse(R"({"success":true,"data":30,"transferred":true})"));

    CtlRun ledger = Ctl(db, "ledger dev-9 --limit 1 --json");
    ASSERT_EQ(ledger.exitCode, 0) << ledger.out;
    auto entries = nlohmann::json::parse(ledger.out, nullptr, false);
    ASSERT_EQ(entries.size(), 1u) << ledger.out;
    EXPECT_EQ(entries[0]["type"], "operator_debit");
    EXPECT_EQ(entries[0]["reason"], "pix paid by hand");

    ASSERT_EQ(Ctl(db, "status set maintenance --title 'Manutenção' --text 'Voltamos logo'").exitCode, 0);
    EXPECT_EQ(server.Get("/api/system/status").body, nlohmann::json::parse(R"(
        {"success":true,"type":"maintenance","data":{"title":"Manutenção","text":"Voltamos logo"}})"));
    EXPECT_NE(Ctl(db, "status set pix --title a --text b").exitCode, 0);
    ASSERT_EQ(Ctl(db, "status clear").exitCode, 0);
    EXPECT_EQ(server.Get("/api/system/status").body["success"], false);

    CtlRun stats = Ctl(db, "stats --json");
    ASSERT_EQ(stats.exitCode, 0) << stats.out;
    auto totals = nlohmann::json::parse(stats.out, nullptr, false);
    EXPECT_EQ(totals["total_balance"], 50);
    EXPECT_EQ(totals["pending_debits"], 30);
    EXPECT_TRUE(totals["inconsistent_devices"].empty());

    CtlRun devices = Ctl(db, "devices --top 5 --json");
    ASSERT_EQ(devices.exitCode, 0) << devices.out;
    EXPECT_EQ(nlohmann::json::parse(devices.out, nullptr, false)[0]["device"], "dev-9");
    EXPECT_NE(Ctl(db, "balance nobody").exitCode, 0);
}

} // namespace
