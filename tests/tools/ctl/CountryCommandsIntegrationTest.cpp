// `tovaro ctl server app-version|geo|country ...` against the database of a running server: what the
// operator sets is what the stand-ins answer, and a report shows beside the server's own lookup.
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

// Keeps a server running on the same database file the commands change, so the tests see whether a
// live server picks up each change without a restart.
class CountryCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so the server pointer left null
        // here is not used.
        if (!std::filesystem::exists(TestSupport::CtlProgram()))
            GTEST_SKIP() << "tovaro-ctl is not built in this build tree";
        config.sqlitePath = (TestSupport::FreshTempDir("ctl-country") / "ledger.db").string();
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

} // namespace

// Takes the update service through three states: nothing set, a published version, and a failure
// the operator asked for.
TEST_F(CountryCommandsTest, AppVersionSetRefusesAMalformedVersionAndTheServiceOffersTheOneSet) {
    const std::string& db = config.sqlitePath;
    // A part that is not a number, an empty part and a leading letter.
    for (const char* bad : {"1.x", "1..0", "v2"}) {
        auto refused = ServerCtl(db, {"app-version", "set", bad});
        EXPECT_NE(refused.code, 0) << bad;
        EXPECT_NE(refused.out.find("is not a version"), std::string::npos) << refused.out;
    }
    EXPECT_NE(ServerCtl(db, {"app-version", "set", "1.2.0", "--fail"}).code, 0) << "one of them only";
    // Still null after four refused commands, so none of them stored anything.
    EXPECT_EQ(server->Get("/play/app-updates?package=com.tovaro.game").body["version"], nullptr);
    ASSERT_EQ(ServerCtl(db, {"app-version", "set", "1.2.0"}).code, 0);
    EXPECT_EQ(server->Get("/play/app-updates?package=com.tovaro.game").body["version"], "1.2.0");
    auto get = ServerCtl(db, {"app-version", "get", "--json"});
    ASSERT_EQ(get.code, 0) << get.out;
    // Compared as parsed JSON, so spacing and key order do not matter.
    EXPECT_EQ(nlohmann::json::parse(get.out),
              nlohmann::json::parse(R"({"state":"published","version":"1.2.0"})"));
    // Given without a version, --fail replaces the published state and the service answers 503.
    ASSERT_EQ(ServerCtl(db, {"app-version", "set", "--fail"}).code, 0);
    EXPECT_EQ(server->Get("/play/app-updates?package=com.tovaro.game").status, 503);
}

TEST_F(CountryCommandsTest, CountryGetShowsTheReportBesideTheLookupAndFlagsAMismatch) {
    const std::string& db = config.sqlitePath;
    // The test's own requests come from the loopback address, so this setting decides what the
    // lookup says about them.
    ASSERT_EQ(ServerCtl(db, {"geo", "set", "--ip", "127.0.0.1", "AR"}).code, 0);
    EXPECT_EQ(server->Get("/geo/json.gp").body["geoplugin_countryCode"], "AR");
    EXPECT_NE(ServerCtl(db, {"geo", "set", "--ip", "not-an-ip", "AR"}).code, 0);
    EXPECT_NE(ServerCtl(db, {"geo", "set", "AR", "--silent"}).code, 0);
    // A lookup alone is not enough: until the device has reported a country, the command fails.
    EXPECT_NE(ServerCtl(db, {"country", "get", "dev-c"}).code, 0) << "nothing reported yet";

    // The device reports BR while the lookup says AR, which is the disagreement the text output
    // must flag.
    EXPECT_EQ(server->Get("/api/user/country?onesignal_id=dev-c&country=BR").status, 200);
    auto text = ServerCtl(db, {"country", "get", "dev-c"});
    ASSERT_EQ(text.code, 0) << text.out;
    EXPECT_NE(text.out.find("dev-c: BR (lookup AR)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("MISMATCH"), std::string::npos) << text.out;

    // A second report through the other route replaces BR for the same device. Both sides now say
    // AR, so the mismatch clears.
    EXPECT_EQ(server->Get("/tovaro/update-country?onesignal_id=dev-c&country=AR").status, 200);
    auto json = ServerCtl(db, {"country", "get", "dev-c", "--json"});
    ASSERT_EQ(json.code, 0) << json.out;
    auto shown = nlohmann::json::parse(json.out);
    EXPECT_EQ(shown["country"], "AR");
    EXPECT_EQ(shown["lookup_country"], "AR");
    EXPECT_EQ(shown["mismatch"], false);
    // The time differs from run to run, so only its type is checked.
    EXPECT_TRUE(shown["reported_at"].is_string());
}
