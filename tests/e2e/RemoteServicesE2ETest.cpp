// The start-up services through the real game program against the real server: a remote value on the next
// start and held with the server down, a push message shown once, the rate-us timings, and the survey the
// rate question's no opens, answered on the server's page and stored.
#include "tests/server/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh server and a fresh data home. Within a test all starts share that home,
// so they are one device whose settings and fetched values carry over.
class RemoteServicesE2ETest : public ::testing::Test {
protected:
    TestSupport::ServerProcess server;
    fs::path dir = TestSupport::FreshTempDir("remote-e2e");

    void SetUp() override { ASSERT_TRUE(server.Started()) << server.Output(); }

    // Puts "server" in front and the database behind, so callers write just the command itself.
    // Output that is not JSON comes back as a discarded value, not as an exception.
    nlohmann::json Ctl(std::vector<std::string> args) {
        args.insert(args.begin(), "server");
        args.insert(args.end(), {"--db", server.Database().string(), "--json"});
        auto run = TestSupport::RunCtl(args);
        EXPECT_EQ(run.code, 0) << run.out << run.err;
        return nlohmann::json::parse(run.out, nullptr, false);
    }
    // The host is separate from the home so that a test can send one start to a dead address while
    // the device keeps what it stored.
    TestSupport::RunResult Play(const std::string& script, const std::string& host) {
        return TestSupport::Run(
            TestSupport::GameProgram(),
            {"--headless", "--lang", "Portuguese", "--script",
             (TestSupport::RepoRoot() / "data" / "scripts" / script).string(), "--out",
             (dir / "shots").string()},
            {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string(), "TOVARO_STORE_HOST=" + host,
                        "TOVARO_DATA_HOME=" + (dir / "home").string()},
             .unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"},
             .stderrToStdout = true});
    }
    TestSupport::RunResult Play(const std::string& script) { return Play(script, server.Base()); }
    // Reads the id the game wrote into its home. Before the first run there is no such file and
    // the result is empty, so call it after a Play.
    std::string Device() {
        std::ifstream in(dir / "home" / "device-id");
        std::string id;
        std::getline(in, id);
        return id;
    }
};

} // namespace

TEST_F(RemoteServicesE2ETest, AServerValueChangesTheNextStartAndHoldsWithTheServerDown) {
    // Set before the first start, which is the one that fetches it.
    Ctl({"config", "set", "ShowRateEvery", "1", "--type", "int"});
    const auto fetched = Play("remote-config-next-start.script");
    ASSERT_EQ(fetched.code, 0) << fetched.out;
    EXPECT_NE(fetched.out.find("Remote data loaded and ready (last fetch time "), std::string::npos);
    // The fetched values have to be on disk, since the next start has no server to ask.
    EXPECT_TRUE(fs::exists(dir / "home" / "RemoteConfig" / "activated.json"));
    // A free port has no listener, so the connection fails while the real server keeps running
    // untouched.
    const std::string down = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
    const auto kept = Play("remote-config-cached.script", down);
    EXPECT_EQ(kept.code, 0) << kept.out;
    // Proves that this start tried to fetch and failed, so its pass cannot rest on a fresh answer
    // from the server.
    EXPECT_NE(kept.out.find("Fetch failed for unknown reason"), std::string::npos);
}

TEST_F(RemoteServicesE2ETest, ARegisteredDeviceShowsAMessageOnceAndTheServerKnowsItWasShown) {
    // Registering comes first: it creates the device id that the push commands below address.
    const auto registered = Play("push-register.script");
    ASSERT_EQ(registered.code, 0) << registered.out;
    EXPECT_NE(registered.out.find("OneSignal_promptForPushNotificationsResponse: True"), std::string::npos);
    nlohmann::json record = Ctl({"push", "get", Device()});
    EXPECT_EQ(record["subscribed"], true);
    EXPECT_EQ(record["app_id"], "local-onesignal-app");
    EXPECT_EQ(Ctl({"push", "list"}).size(), 1u);

    Ctl({"push", "send", "--to", Device(), "--title", "Novas fases", "--body", "As fases 61 a 65 chegaram"});
    const auto shown = Play("push-message.script");
    ASSERT_EQ(shown.code, 0) << shown.out;
    record = Ctl({"push", "get", Device()});
    // The message stays in the device's record after it was shown; what changes is seen_at, which
    // is no longer null.
    ASSERT_EQ(record["messages"].size(), 1u);
    EXPECT_FALSE(record["messages"][0]["seen_at"].is_null());
    const auto again = Play("push-message-once.script");
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_EQ(Ctl({"push", "list"}).size(), 1u) << "every start updates the device's one record";
}

TEST_F(RemoteServicesE2ETest, TheRateUsPanelKeepsItsThreeDays) {
    Ctl({"config", "set", "LevelRateUS", "2", "--type", "int"});
    // Written straight into the data home before the game starts. The last level played is 2, the
    // same number as the LevelRateUS value just set.
    auto prefs = TestSupport::RunCtl({"prefs", "set", "--int", "LastLevelPlayed", "2"},
                                     {.setEnv = {"TOVARO_DATA_HOME=" + (dir / "home").string()}});
    ASSERT_EQ(prefs.code, 0) << prefs.err;
    const auto run = Play("rate-us-timing.script");
    EXPECT_EQ(run.code, 0) << run.out;
    // The second picture is taken one hour short of three days, the third after them, so the two
    // lie on either side of the limit.
    for (const char* shot : {"rateus-01-panel-at-the-map", "rateus-02-none-2-days-23-hours-later",
                             "rateus-03-back-after-3-days"})
        EXPECT_TRUE(fs::exists(dir / "shots" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(RemoteServicesE2ETest, TheQuestionsNoOpensTheSurveyWhoseAnswerIsStored) {
    Ctl({"config", "set", "ShowRateEvery", "1", "--type", "int"});
    const auto run = Play("rate-us-survey.script");
    ASSERT_EQ(run.code, 0) << run.out;
    // Built from the running server's address, because the port can differ from run to run.
    const std::string opened = "OpenURL \"" + server.Base() + "/site/tovaro/rate-us\"";
    ASSERT_NE(run.out.find(opened), std::string::npos) << run.out;

    // The test takes the browser's part from here: the game's log shows the address it opened, and
    // the page is fetched and answered directly.
    const auto page = ServerTest::Get(server.Port(), "/site/tovaro/rate-us?type=research");
    ASSERT_EQ(page.status, 200);
    EXPECT_NE(page.raw.find("<form method=\"post\" action=\"/site/tovaro/rate-us\">"), std::string::npos);
    // Form encoding: %3C and %3E are the angle brackets, + is a space and %C3%BA is the UTF-8 ú,
    // so the comment reads "<b>menos anúncios</b>". The tag is there to test escaping.
    const std::string form = "type=research&answer=ads&comment=%3Cb%3Emenos+an%C3%BAncios%3C%2Fb%3E";
    // The length is taken from the encoded body in bytes, so the text above can be changed without
    // touching the header.
    const std::string answered = ServerTest::Raw(
        server.Port(), "POST /site/tovaro/rate-us HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: " +
                           std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form);
    // rfind with position 0 can match at the very start alone, so this tests the status line and
    // not a later mention.
    ASSERT_EQ(answered.rfind("HTTP/1.1 200", 0), 0u) << answered;
    EXPECT_EQ(answered.find("<b>"), std::string::npos) << "the page echoes nothing unescaped";
    const nlohmann::json answers = Ctl({"survey", "list"});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["answer"], "ads");
    // The comment is stored as the player typed it, tag included; escaping belongs to the page
    // that shows it.
    EXPECT_EQ(answers[0]["comment"], "<b>menos anúncios</b>");
}
