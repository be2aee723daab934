// `tovaro ctl url format` and `tovaro ctl sync` as support staff run them, the sync against the real server.
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using TestSupport::RunCtl;

// Runs the command-line tool as support staff would and judges it by exit code, standard output
// and standard error. The format tests compare printed URLs and error texts and start no server.
// The sync tests start a server process; the push-and-pull case also reads and credits its
// database through the tool's own server commands, so the sync's report can be checked against
// what was stored. That case is one sequence on one device, and its later expectations build on
// the earlier steps.
TEST(CtlUrlFormatTest, PrintsTheFilledUrlWithEachArgumentEncodedAsAQueryComponent) {
    struct Row {
        std::vector<std::string> args;
        std::string expected;
    };
    // Expected texts written out by hand from RFC 3986 (unreserved kept, each other UTF-8 byte as %XX).
    const Row rows[] = {
        {{"ZarleGainPoints", "dev 1", "offerwall_a&b", "-45"},
         "http://127.0.0.1:8765/api/points/gain?onesignal_id=dev%201&type=offerwall_a%26b&points=-45"},
        {{"PixCheck", "+55 11~é"}, "http://127.0.0.1:8765/api/pix/check?onesignal_id=%2B55%2011~%C3%A9"},
        {{"VelmaroCallApi", "d", "12", "3", "AB+C", "4"},
         "http://127.0.0.1:8765/api/user/sync?onesignal_id=d&last_level=12&zarle_points=3&invite_code=AB%2BC&"
         "daily_reward_day=4"},
        {{"StoreSession", "100%/?#"}, "http://127.0.0.1:8765/api/user/session?onesignal_id=100%25%2F%3F%23"},
    };
    for (const auto& row : rows) {
        std::vector<std::string> args = {"url", "format"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        auto result = RunCtl(args);
        EXPECT_EQ(result.code, 0) << row.args[0] << ": " << result.err;
        // The comparison is exact, so the output must be the URL and one newline, with no label or
        // log line beside it.
        EXPECT_EQ(result.out, row.expected + "\n") << row.args[0];
    }
}

TEST(CtlUrlFormatTest, ConfigurationErrorsPrintTheReasonAndFail) {
    struct Row {
        std::vector<std::string> args;
        const char* fragment;
    };
    // PixCheck is a known id whose text has a placeholder {0}; with no argument after it, the tool
    // must refuse rather than print a half-filled URL.
    const Row rows[] = {
        {{"url", "format", "NoSuchId", "x"}, "'NoSuchId' is not in the table"},
        {{"url", "format", "PixCheck"}, "uses {0} but only 0 argument(s)"},
    };
    for (const auto& row : rows) {
        auto result = RunCtl(row.args);
        EXPECT_NE(result.code, 0) << row.args[2];
        // Standard output has to stay empty on failure, so a script that captures it can't take an
        // error text for a URL.
        EXPECT_TRUE(result.out.empty()) << row.args[2];
        EXPECT_NE(result.err.find(row.fragment), std::string::npos) << row.args[2] << ": " << result.err;
    }
}

namespace {

// Reads the device's record with a separate run of the tool on the database file of the running
// server. Output that doesn't parse becomes an empty object, so a lookup gives null and the
// caller's expectation fails instead of an exception ending the test.
nlohmann::json Balance(const TestSupport::ServerProcess& server, const std::string& device) {
    auto result = RunCtl({"server", "balance", device, "--db", server.Database().string(), "--json"});
    EXPECT_EQ(result.code, 0) << result.err;
    auto json = nlohmann::json::parse(result.out, nullptr, false);
    return json.is_discarded() ? nlohmann::json::object() : json;
}

} // namespace

TEST(CtlSyncTest, PushesThenPullsAndAppliesTheServersCreditsAsTheGameDoes) {
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    auto sync = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"sync", "--device", "ctl-device-1", "--server", server.Base()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunCtl(args);
    };

    // The 5 points exist only on the client's side: they end up in reported_points, while the
    // ledger's 0 replaces them locally.
    auto first = sync({"--points", "5", "--level", "3", "--status", "FailedLastUpdated"});
    ASSERT_EQ(first.code, 0) << first.out << first.err;
    // The push reaches the server, so the synchronisation then takes the ledger's balance (nothing booked
    // yet).
    EXPECT_NE(first.out.find("ZarlePoints: 5 -> 0"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("synchronization: FailedLastUpdated -> IsUpdated"), std::string::npos)
        << first.out;
    auto record = Balance(server, "ctl-device-1");
    EXPECT_EQ(record["reported_points"], 5);
    EXPECT_EQ(record["reported_level"], 3);
    EXPECT_EQ(record["last_level"], 0); // the server saw no win: the client's word is kept apart

    // The credit goes straight into the database, past the running server, which must still hand
    // it out at the next sync.
    auto credit = RunCtl(
        {"server", "credit", "ctl-device-1", "7", "--reason", "test", "--db", server.Database().string()});
    ASSERT_EQ(credit.code, 0) << credit.err;
    auto second = sync({});
    ASSERT_EQ(second.code, 0) << second.out << second.err;
    EXPECT_NE(second.out.find("ZarlePoints: 0 -> 7"), std::string::npos) << second.out;
    EXPECT_EQ(Balance(server, "ctl-device-1")["balance"], 7);
}

TEST(CtlSyncTest, ServerDownReportsTheFailedPush) {
    // Declared outside the block because the test needs the port after the server object is gone,
    // as an address where nobody answers.
    int port;
    {
        TestSupport::ServerProcess gone;
        ASSERT_TRUE(gone.Started()) << gone.Output();
        port = gone.Port();
    }
    auto result = RunCtl({"sync", "--device", "d", "--server", "http://127.0.0.1:" + std::to_string(port)});
    EXPECT_EQ(result.code, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("synchronization: NoInicialized -> FailedLastUpdated"), std::string::npos)
        << result.out;
}

TEST(CtlSyncTest, RefusesAServerThatIsNotLoopbackOverPlainHttp) {
    // The timeout bounds the run should a request be attempted after all.
    auto result = RunCtl({"sync", "--device", "d", "--server", "http://example.com", "--timeout", "5"});
    EXPECT_EQ(result.code, 1) << result.out << result.err;
    EXPECT_NE(result.out.find("FailedLastUpdated"), std::string::npos) << result.out;
}
