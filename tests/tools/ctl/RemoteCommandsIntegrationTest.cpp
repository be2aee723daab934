// `tovaro ctl server config|push|survey ...` against the database of a running server: what the operator
// sets is what the stand-ins serve, refused input changes nothing, and the records read back.
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerCtl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Server;
using namespace ServerTest;
using nlohmann::json;

namespace {

using TestSupport::ServerCtl;
using TestSupport::ServerCtlJson;

// Starts a server on a fresh database for each test. The tests set values through ctl and read
// them from the server's replies, or send requests to the server and read them back through ctl,
// mostly by way of Json.
class RemoteCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // A skip here also skips the test body, which would otherwise use a server that was never
        // made.
        if (!std::filesystem::exists(TestSupport::CtlProgram()))
            GTEST_SKIP() << "tovaro-ctl is not built in this build tree";
        config.sqlitePath = (TestSupport::FreshTempDir("ctl-remote") / "ledger.db").string();
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    // Runs a command that is expected to succeed and returns its parsed output. A failing exit
    // code is recorded with the output but does not stop the test, and text that is no JSON gives
    // a discarded value instead of an exception.
    json Json(std::vector<std::string> args) {
        args.push_back("--json");
        auto run = ServerCtl(config.sqlitePath, args);
        EXPECT_EQ(run.code, 0) << run.out;
        return json::parse(run.out, nullptr, false);
    }
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

} // namespace

TEST_F(RemoteCommandsTest, ConfigSetGetListUnsetReachTheFetch) {
    const std::string& db = config.sqlitePath;
    struct Refused {
        std::vector<std::string> args;
        const char* why;
    };
    // Each case breaks one rule: a value that does not fit its type, a key with a forbidden
    // character, a percent of 0, an unknown type, and two commands on a key that was not set. The
    // failure message prints args[2], so a case needs at least three arguments.
    for (const Refused& bad :
         {Refused{{"config", "set", "LevelRateUS", "two", "--type", "int"}, "not a whole number"},
          Refused{{"config", "set", "Level;RateUS", "2"}, "letters, digits"},
          Refused{{"config", "set", "LevelRateUS", "2", "--percent", "0"}, "percent"},
          Refused{{"config", "set", "LevelRateUS", "2", "--type", "float"}, "float"},
          Refused{{"config", "unset", "Nothing"}, "no remote value"},
          Refused{{"config", "get", "Nothing"}, "no remote value"}}) {
        auto run = ServerCtl(db, bad.args);
        EXPECT_NE(run.code, 0) << bad.args[2];
        EXPECT_NE(run.out.find(bad.why), std::string::npos) << run.out;
    }
    EXPECT_EQ(Json({"config", "list"})["values"], json::array()) << "refused input stored nothing";

    ASSERT_EQ(ServerCtl(db, {"config", "set", "LevelRateUS", "2", "--type", "int"}).code, 0);
    // A second value at 40 percent, while LevelRateUS gives no percent and reads back as 100. With
    // 100 every device gets it, so the fetch for dev-a below does not depend on how devices are
    // divided.
    ASSERT_EQ(ServerCtl(db, {"config", "set", "Greeting", "oi", "--percent", "40"}).code, 0);
    json got = Json({"config", "get", "LevelRateUS"});
    EXPECT_EQ(got["value"], "2");
    EXPECT_EQ(got["type"], "int");
    EXPECT_EQ(got["percent"], 100);
    EXPECT_EQ(Json({"config", "list"})["values"].size(), 2u);
    // The fetch carries the value as text, "2", although its type is int.
    EXPECT_EQ(server->Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").body["values"]["LevelRateUS"]["value"],
              "2");

    ASSERT_EQ(ServerCtl(db, {"config", "unset", "LevelRateUS"}).code, 0);
    EXPECT_FALSE(
        server->Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").body["values"].contains("LevelRateUS"));
}

TEST_F(RemoteCommandsTest, ConfigLimitThrottlesAndNoneLiftsIt) {
    // One fetch per window, and a window long enough for the second fetch just below to fall
    // inside it and get 429.
    ASSERT_EQ(ServerCtl(config.sqlitePath, {"config", "limit", "1", "--window", "600"}).code, 0);
    EXPECT_EQ(Json({"config", "list"})["limit"]["fetches"], 1);
    EXPECT_EQ(server->Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").status, 200);
    EXPECT_EQ(server->Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").status, 429);
    // A number together with --none contradicts itself and is refused.
    EXPECT_NE(ServerCtl(config.sqlitePath, {"config", "limit", "1", "--none"}).code, 0);
    ASSERT_EQ(ServerCtl(config.sqlitePath, {"config", "limit", "--none"}).code, 0);
    // The same device is served at once after the limit is lifted, without waiting for the window
    // to pass.
    EXPECT_EQ(server->Get("/remoteconfig/v1/fetch?onesignal_id=dev-a").status, 200);
}

TEST_F(RemoteCommandsTest, PushSendReachesOnlyRegisteredDevicesWithPlainTexts) {
    const std::string& db = config.sqlitePath;
    // Sending needs a registered device, so the same message that succeeds further down fails
    // here.
    EXPECT_NE(ServerCtl(db, {"push", "send", "--to", "dev-a", "--title", "Oi", "--body", "Novas fases"}).code,
              0)
        << "no device registered yet";
    ASSERT_EQ(
        server
            ->Get("/push/v1/"
                  "players?onesignal_id=dev-a&app_id=local-onesignal-app&push_user_id=os-dev-a&subscribed=1")
            .status,
        200);
    // Refused in turn for markup in the title, a body of 241 characters, no recipient, and a
    // device named together with --all. dev-a is registered by now, so the missing registration
    // cannot be the cause.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"push", "send", "--to", "dev-a", "--title", "<b>Oi</b>", "--body", "x"},
          std::vector<std::string>{"push", "send", "--to", "dev-a", "--title", "Oi", "--body",
                                   std::string(241, 'x')},
          std::vector<std::string>{"push", "send", "--title", "Oi", "--body", "x"},
          std::vector<std::string>{"push", "send", "--to", "dev-a", "--all", "--title", "Oi", "--body", "x"}})
        EXPECT_NE(ServerCtl(db, bad).code, 0) << bad[4];
    // None of the four refused sends left a message behind.
    EXPECT_EQ(Json({"push", "get", "dev-a"})["messages"], json::array());

    json sent = Json({"push", "send", "--to", "dev-a", "--title", "Oi", "--body", "Novas fases"});
    // --all counts the registered devices, and dev-a is the only one.
    EXPECT_EQ(Json({"push", "send", "--all", "--title", "Todos", "--body", "Para todos"})["sent"], 1);
    json list = Json({"push", "list"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["push_user_id"], "os-dev-a");
    EXPECT_EQ(list[0]["subscribed"], true);
    json device = Json({"push", "get", "dev-a"});
    ASSERT_EQ(device["messages"].size(), 2u);
    // The newest message comes first, so the one sent to dev-a alone is at index 1, behind the one
    // sent to all.
    EXPECT_EQ(device["messages"][1]["id"], sent["id"]);
    // The device has not fetched anything, so the message has no time of being seen; nullptr
    // compares equal to a JSON null.
    EXPECT_EQ(device["messages"][1]["seen_at"], nullptr);
    EXPECT_NE(ServerCtl(db, {"push", "get", "dev-b"}).code, 0);
}

TEST_F(RemoteCommandsTest, SurveyListShowsTheStoredAnswers) {
    EXPECT_EQ(Json({"survey", "list"}), json::array());
    // Encoded as a browser sends a form: + is a space and %C3%AD the two UTF-8 bytes of í, so the
    // comment must read back as "trava no nível 3".
    const std::string form = "type=research&answer=bugs&comment=trava+no+n%C3%ADvel+3";
    // The POST is written out by hand. Content-Length counts the encoded form, and Connection:
    // close asks the server to end the connection after its reply.
    const std::string posted = ServerTest::Raw(
        server->port, "POST /site/tovaro/rate-us HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                      "application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(form.size()) + "\r\nConnection: close\r\n\r\n" + form);
    // rfind from position 0 can match only at the very start, so this checks that the reply begins
    // with the status line.
    ASSERT_EQ(posted.rfind("HTTP/1.1 200", 0), 0u) << posted;
    json list = Json({"survey", "list"});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["answer"], "bugs");
    EXPECT_EQ(list[0]["comment"], "trava no nível 3");
    // The form names no device, so the answer is stored without one.
    EXPECT_EQ(list[0]["device"], nullptr);
}
