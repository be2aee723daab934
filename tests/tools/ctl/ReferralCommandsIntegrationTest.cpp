// `tovaro ctl server referrals ...` against the database of a running server: the settings the operator
// sets are the amounts and the level the server's rules use, and the code, list and stats say what the game
// did.
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerCtl.h"

#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

// `ctl server referrals ARGS`.
TestSupport::RunResult Ctl(const std::string& db, std::vector<std::string> args) {
    // Puts the command group in front, so that a test names just the subcommand and its options:
    // {"stats"} is run as "referrals stats".
    args.insert(args.begin(), "referrals");
    return TestSupport::ServerCtl(db, std::move(args));
}

// The same call for commands whose answer is read as JSON, with the output already parsed.
nlohmann::json CtlJson(const std::string& db, std::vector<std::string> args) {
    args.insert(args.begin(), "referrals");
    return TestSupport::ServerCtlJson(db, std::move(args));
}

// Gives each test a server on a fresh database file that the ctl commands open by its path.
// Settings are written by ctl and take effect in the server's replies, and the referrals the
// server books are read back by ctl.
class ReferralCtlTest : public ::testing::Test {
protected:
    void SetUp() override {
        config.sqlitePath = (TestSupport::FreshTempDir("referral-ctl") / "server.db").string();
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    // Asks for 40 points each time, an amount no setting uses. A reward of 25 therefore shows that
    // the server took the operator's setting and not the number in the request.
    HttpResult Gain(const std::string& device, const std::string& type) {
        return server->Get("/api/points/gain?onesignal_id=" + device + "&type=" + type + "&points=40");
    }
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

} // namespace

TEST_F(ReferralCtlTest, SettingsDecideTheRewardsAndTheCommandsSayWhatHappened) {
    const std::string& db = config.sqlitePath;
    EXPECT_NE(Ctl(db, {"code", "dev-a"}).code, 0) << "no code issued yet";
    ASSERT_EQ(Ctl(db, {"code", "dev-a", "--assign", "REFER2345"}).code, 0);
    // The game is given the code the operator assigned, and no new one is generated.
    EXPECT_EQ(server->Get("/api/invite/generate?onesignal_id=dev-a").body["code"], "REFER2345");
    EXPECT_NE(Ctl(db, {"code", "dev-b", "--assign", "REFER2345"}).code, 0) << "another device's code";
    EXPECT_NE(Ctl(db, {"code", "dev-b", "--assign", "invite-1"}).code, 0) << "not of the alphabet";

    auto settings = CtlJson(db, {"settings", "set", "--reward-points", "25", "--level", "2",
                                 "--money-per-referral", "300", "--threshold", "1500"});
    EXPECT_EQ(settings["reward_points"], 25);
    EXPECT_EQ(settings["money_per_referral"], 300);
    EXPECT_NE(Ctl(db, {"settings", "set", "--level", "0"}).code, 0);
    // February 2024 has 29 days, so the date has the right form but does not exist.
    EXPECT_NE(Ctl(db, {"programme", "set", "--start", "2024-02-30"}).code, 0);
    auto programme = CtlJson(db, {"programme", "set", "--start", "2024-03-01", "--enabled", "1"});
    EXPECT_EQ(programme["programme_start"], "2024-03-01");
    EXPECT_EQ(programme["level"], 2) << "the other settings stay";
    EXPECT_EQ(server->Get("/tovaro/member-get-member/status").body,
              nlohmann::json::parse(R"({"success":true,"enabled":1,"mgm_started_at":"2024-03-01"})"));

    // dev-b enters dev-a's code and gets back a token. The inviter's reward is later claimed with
    // this token in place of a device id.
    const std::string token =
        server->Get("/api/invite/indicated?onesignal_id=dev-b&code=REFER2345").body["data"];
    EXPECT_EQ(Gain("dev-b", "i_was_indicated_REFER2345_BR").body["points"], 25);
    EXPECT_EQ(Gain(token, "i_indicated_dev-b_BR").status, 400) << "level 2 not reached";
    // dev-b wins levels 1 and 2, which meets the level set above; the very claim refused a moment
    // ago then books.
    for (const char* level : {"level_1", "level_2"})
        ASSERT_EQ(server->Get(std::string("/api/points/gain?onesignal_id=dev-b&type=") + level + "&points=3")
                      .status,
                  200);
    EXPECT_EQ(Gain(token, "i_indicated_dev-b_BR").body["points"], 25);

    auto list = CtlJson(db, {"list", "--device", "dev-a"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["invited"], "dev-b");
    EXPECT_EQ(list[0]["code"], "REFER2345");
    EXPECT_EQ(list[0]["programme"], true);
    EXPECT_TRUE(CtlJson(db, {"list", "--device", "dev-z"}).empty());
    auto stats = CtlJson(db, {"stats"});
    EXPECT_EQ(stats["referrals"], 1);
    EXPECT_EQ(stats["invited_rewards"], 1);
    EXPECT_EQ(stats["inviter_rewards"], 1);
    // The invited and the inviter reward, 25 + 25. The 3 points for each of the two levels are not
    // counted here.
    EXPECT_EQ(stats["points_booked"], 50);
    EXPECT_NE(Ctl(db, {"stats"}).out.find("referrals 1"), std::string::npos);
}
