// `tovaro ctl server ...` against the database of a running server: what operators do reaches the game.
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerCtl.h"
#include "tests/support/ServerProcess.h"

#include <fstream>
#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

using TestSupport::ServerCtl;
using TestSupport::ServerCtlJson;

// `tovaro-ctl server <args> --db <db>`, standard error in the same text as standard output.
TEST(CtlTest, OperatorCommandsReachTheGameThroughTheServer) {
    // The commands run as a separate program that a build tree may lack; the test is then skipped
    // and not failed.
    if (!std::filesystem::exists(TestSupport::CtlProgram()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << TestSupport::CtlProgram() << ")";
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("ctl") / "ledger.db").string();
    RunningServer server(TestOptions(config));
    const std::string& db = config.sqlitePath;
    // The amounts build on each other: 80 credited, 30 debited, 50 left. The next debit, of 51, is
    // one point more than the balance and must be refused.
    ASSERT_EQ(ServerCtl(db, {"credit", "dev-9", "80", "--reason", "welcome"}).code, 0);

    auto debit = ServerCtl(db, {"debit", "dev-9", "30", "--reason", "pix paid by hand", "--json"});
    ASSERT_EQ(debit.code, 0) << debit.out;
    auto booked = nlohmann::json::parse(debit.out, nullptr, false);
    // Booked amounts carry their sign, so a debit of 30 is entered as -30.
    EXPECT_EQ(booked["booked"], -30) << debit.out;
    EXPECT_EQ(booked["balance"], 50) << debit.out;

    auto tooMuch = ServerCtl(db, {"debit", "dev-9", "51", "--reason", "too much"});
    EXPECT_NE(tooMuch.code, 0);
    EXPECT_NE(tooMuch.out.find("insufficient balance"), std::string::npos) << tooMuch.out;

    // The game is told of the debit as a positive amount, and the refused 51 is not part of it.
    EXPECT_EQ(server.Get("/api/points/debited?onesignal_id=dev-9").body,
              nlohmann::json::parse(R"({"success":true,"data":30,"transferred":true})"));

    auto ledger = ServerCtl(db, {"ledger", "dev-9", "--limit", "1", "--json"});
    ASSERT_EQ(ledger.code, 0) << ledger.out;
    auto entries = nlohmann::json::parse(ledger.out, nullptr, false);
    // With a limit of 1 the newest entry is returned: the debit, not the welcome credit before it.
    // The refused debit did not enter the ledger, or it would stand here.
    ASSERT_EQ(entries.size(), 1u) << ledger.out;
    EXPECT_EQ(entries[0]["type"], "operator_debit");
    EXPECT_EQ(entries[0]["reason"], "pix paid by hand");

    ASSERT_EQ(
        ServerCtl(db, {"status", "set", "maintenance", "--title", "Manutenção", "--text", "Voltamos logo"})
            .code,
        0);
    EXPECT_EQ(server.Get("/api/system/status").body, nlohmann::json::parse(R"(
        {"success":true,"type":"maintenance","data":{"title":"Manutenção","text":"Voltamos logo"}})"));
    // Not every word is a status the operator may set: "pix" is refused even with a title and a
    // text.
    EXPECT_NE(ServerCtl(db, {"status", "set", "pix", "--title", "a", "--text", "b"}).code, 0);
    ASSERT_EQ(ServerCtl(db, {"status", "clear"}).code, 0);
    EXPECT_EQ(server.Get("/api/system/status").body["success"], false);

    auto stats = ServerCtl(db, {"stats", "--json"});
    ASSERT_EQ(stats.code, 0) << stats.out;
    auto totals = nlohmann::json::parse(stats.out, nullptr, false);
    EXPECT_EQ(totals["total_balance"], 50);
    // Still pending although the game has asked for it above; asking does not settle a debit.
    EXPECT_EQ(totals["pending_debits"], 30);
    EXPECT_TRUE(totals["inconsistent_devices"].empty());

    auto devices = ServerCtl(db, {"devices", "--top", "5", "--json"});
    ASSERT_EQ(devices.code, 0) << devices.out;
    EXPECT_EQ(nlohmann::json::parse(devices.out, nullptr, false)[0]["device"], "dev-9");
    // A device the ledger does not know is an error, not a balance of 0.
    EXPECT_NE(ServerCtl(db, {"balance", "nobody"}).code, 0);
}

// Damage in the middle of the file, where a quick look at the header finds nothing.
void DamagePages(const std::filesystem::path& file) {
    // Opened for reading too, since opening for writing alone would empty the file instead of
    // damaging it.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites 8192 bytes from the middle on. In a file of 400000 bytes that is 200000 to
    // 208191, so the header and the length stay as they were.
    f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(file) / 2));
    const std::string junk(8192, '\xff');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

TEST(CtlTest, BackupWhileTheServerRunsChecksSoundAndTheCheckFindsDamage) {
    if (!std::filesystem::exists(TestSupport::CtlProgram()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << TestSupport::CtlProgram() << ")";
    const std::filesystem::path dir = TestSupport::FreshTempDir("ctl-backup");
    StoreConfig config;
    config.sqlitePath = (dir / "ledger.db").string();
    RunningServer server(TestOptions(config));
    // Enough rows for the file to have pages in its middle.
    for (int d = 0; d < 40; ++d)
        for (int level = 1; level <= 60; ++level)
            ASSERT_EQ(server
                          .Get("/api/points/gain?onesignal_id=device-with-a-long-name-" + std::to_string(d) +
                               "&type=level_" + std::to_string(level) + "&points=3")
                          .status,
                      200);

    // The copy is made while the server still has the database open, after 40 devices with 60
    // levels each have booked 2400 credits.
    const std::string copy = (dir / "copy.db").string();
    auto backup = ServerCtl(config.sqlitePath, {"backup", copy});
    ASSERT_EQ(backup.code, 0) << backup.out;
    EXPECT_NE(ServerCtl(config.sqlitePath, {"backup", copy}).code, 0) << "a backup must not overwrite a file";
    auto sound = ServerCtl(copy, {"check", "--json"});
    ASSERT_EQ(sound.code, 0) << sound.out;
    EXPECT_EQ(nlohmann::json::parse(sound.out, nullptr, false)["pages"].size(), 0u) << sound.out;
    auto balance = ServerCtl(copy, {"balance", "device-with-a-long-name-39", "--json"});
    // 60 levels at 3 points make 180. Device 39 was booked last, so its full balance in the copy
    // shows that the latest writes were included.
    EXPECT_NE(balance.out.find("180"), std::string::npos) << balance.out;

    // Damages the copy and not the server's own file. The same check passed on it a moment ago, so
    // its failure now comes from the overwritten bytes.
    DamagePages(copy);
    auto damaged = ServerCtl(copy, {"check"});
    EXPECT_NE(damaged.code, 0);
    EXPECT_NE(damaged.out.find("damaged"), std::string::npos) << damaged.out;
    // A path without a file must fail; it must not pass as an empty, sound database.
    EXPECT_NE(ServerCtl((dir / "none.db").string(), {"check"}).code, 0);
}

// The operator port a server names on standard error: "operator pages on http://127.0.0.1:PORT".
uint16_t OperatorPortOf(const TestSupport::ServerProcess& server) {
    // Looks for the marker in what the server has printed and reads the digits after it; stoi
    // stops at the first character that is no digit. Gives 0 if the line is not there, which the
    // callers check before using the port.
    const std::string output = server.Output();
    const std::string marker = "operator pages on http://127.0.0.1:";
    auto at = output.find(marker);
    return at == std::string::npos ? 0 : static_cast<uint16_t>(std::stoi(output.substr(at + marker.size())));
}

// Wraps the arguments as "server clock ARGS --operator-port PORT". The clock belongs to the
// running server, so the command reaches it by its port and not through a database file.
TestSupport::RunResult Clock(uint16_t port, std::vector<std::string> args) {
    args.insert(args.begin(), {"server", "clock"});
    args.insert(args.end(), {"--operator-port", std::to_string(port)});
    return TestSupport::RunCtl(args, {.stderrToStdout = true});
}

TEST(CtlTest, TheClockOfATestServerMovesItsLedgerDay) {
    if (!std::filesystem::exists(TestSupport::CtlProgram()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << TestSupport::CtlProgram() << ")";
    // Port 0 lets the system pick a free port, so that test runs do not collide; the real number
    // is then read from the server's output.
    TestSupport::ServerProcess server({.arguments = {"--operator-port", "0", "--test-clock"}});
    ASSERT_TRUE(server.Started()) << server.Output();
    const uint16_t port = OperatorPortOf(server);
    ASSERT_NE(port, 0) << server.Output();
    auto set = Clock(port, {"set", "2020-05-10T12:00:00Z", "--json"});
    ASSERT_EQ(set.code, 0) << set.out;
    EXPECT_EQ(nlohmann::json::parse(set.out, nullptr, false)["set"], true) << set.out;
    // The reward of a day five years ago books, since that day is today by the server's clock.
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-10&points=1")
                  .body["points"],
              1);
    EXPECT_NE(Clock(port, {"set", "when-you-like"}).code, 0);
    // Back on the real clock, a day in 2020 is long past and its reward is refused. The day asked
    // for is the 11th, not the 10th booked above, so the refusal cannot come from a reward already
    // given.
    ASSERT_EQ(Clock(port, {"clear"}).code, 0);
    EXPECT_EQ(
        Get(server.Port(), "/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-11&points=2").status,
        400);
}

TEST(CtlTest, TheClockOfAServerWithoutTheTestClockIsNotMoved) {
    if (!std::filesystem::exists(TestSupport::CtlProgram()))
        GTEST_SKIP() << "tovaro-ctl is not built in this build tree (" << TestSupport::CtlProgram() << ")";
    // Has the operator listener but not the test clock, so the command reaches the server and the
    // refusal is about the clock; its message names the option that is missing.
    TestSupport::ServerProcess server({.arguments = {"--operator-port", "0"}});
    ASSERT_TRUE(server.Started()) << server.Output();
    const uint16_t port = OperatorPortOf(server);
    ASSERT_NE(port, 0) << server.Output();
    auto refused = Clock(port, {"set", "2020-05-10T12:00:00Z"});
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.out.find("--test-clock"), std::string::npos) << refused.out;
    // The refused command changed nothing: the reward that books under a moved clock is turned
    // down here.
    EXPECT_EQ(
        Get(server.Port(), "/api/points/gain?onesignal_id=d&type=daily_reward_2020-05-10&points=1").status,
        400);
    // A server without an operator listener cannot take --test-clock at all.
    TestSupport::ServerProcess lone({.arguments = {"--test-clock"}});
    // The server must stop at start-up and name the option it lacks, instead of running with a
    // clock that nobody could set.
    EXPECT_FALSE(lone.Started());
    EXPECT_NE(lone.Output().find("--operator-port"), std::string::npos) << lone.Output();
}

} // namespace
