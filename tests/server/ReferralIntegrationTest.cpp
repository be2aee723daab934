// Referrals against the whole server on loopback, on SQLite and PostgreSQL: first code requests and code
// entries sent at once settle on one code per device and one referral per device or pair, and the access
// log keeps the referral's personal values out.
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

using namespace Server;
using namespace ServerTest;

namespace {

// Sends competing referral requests to a running server and checks that one consistent result
// remains. Each test runs per backend on a store set up for it: Code fetches a device's invite
// code, Enter submits a code for a device, and AtOnce makes such calls overlap. Refusals are part
// of the expected outcome, so the tests count successes and do not ask which request wins. A
// separate test at the end runs three referral requests on SQLite and searches the access log for
// their personal values.
class ReferralIntegrationTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string whyNot;
        // A backend that cannot be set up skips the test with the reason instead of failing it;
        // server then stays null.
        if (!FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    // Gives an empty string when the reply is a JSON object without a code, as a refusal might be.
    // The device goes into the URL unescaped, so it must not need encoding.
    std::string Code(const std::string& device) {
        return server->Get("/api/invite/generate?onesignal_id=" + device).body.value("code", "");
    }
    HttpResult Enter(const std::string& device, const std::string& code) {
        return server->Get("/api/invite/indicated?onesignal_id=" + device + "&code=" + code);
    }
    // Runs each call on a thread of its own, released together.
    template <typename F> void AtOnce(int count, F call) {
        // Threads spin on this flag until all have been created; otherwise the first call could
        // finish before the last thread exists.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < count; ++i)
            threads.emplace_back([&, i] {
                while (!go)
                    std::this_thread::yield();
                call(i);
            });
        go = true;
        // The threads use call and go by reference, so they must end before this returns. Joining
        // also makes their results visible to the caller without a lock, provided each call writes
        // to its own element.
        for (auto& t : threads)
            t.join();
    }

    StoreConfig config;
    // Declared after config and therefore destroyed before it.
    std::unique_ptr<RunningServer> server;
};

TEST_P(ReferralIntegrationTest, ConcurrentFirstRequestsOfADeviceGetOneCode) {
    constexpr int kRequests = 12;
    std::vector<std::string> codes(kRequests);
    AtOnce(kRequests, [&](int i) { codes[i] = Code("dev-first"); });
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 1u);
    // Also rules out twelve empty strings, which would pass the check for a single distinct value.
    EXPECT_EQ(codes[0].size(), 9u);
    EXPECT_EQ(Code("dev-first"), codes[0]);
}

TEST_P(ReferralIntegrationTest, ConcurrentEntriesRecordOneReferralPerDeviceAndPair) {
    const std::string a = Code("dev-a"), b = Code("dev-b"), c = Code("dev-c");
    // dev-n enters three codes at once, each several times: one referral, by one code.
    constexpr int kRequests = 9;
    const std::string codes[] = {a, b, c};
    std::vector<HttpResult> replies(kRequests);
    // With i % 3 each code is entered three times: calls 0, 3 and 6 use a's code. One code wins,
    // so at most its three entries can succeed.
    AtOnce(kRequests, [&](int i) { replies[i] = Enter("dev-n", codes[i % 3]); });
    std::set<std::string> tokens;
    int accepted = 0;
    for (const HttpResult& r : replies)
        if (r.status == 200) {
            ++accepted;
            // A repeat of the winning entry returns the token already given, so the set ends up
            // with one element.
            tokens.insert(r.body["data"].get<std::string>());
        } else {
            EXPECT_EQ(r.status, 400) << r.raw;
        }
    EXPECT_GE(accepted, 1);
    EXPECT_LE(accepted, 3) << "only repeats of the winning code may succeed";
    EXPECT_EQ(tokens.size(), 1u);

    // dev-a and dev-b enter each other's code at once, again and again: never both referred.
    for (int round = 0; round < 5; ++round) {
        // New devices each round, because a pair that already has a referral could no longer race
        // for one.
        const std::string x = "dev-x" + std::to_string(round), y = "dev-y" + std::to_string(round);
        const std::string cx = Code(x), cy = Code(y);
        std::vector<int> status(2);
        AtOnce(2, [&](int i) { status[i] = Enter(i == 0 ? x : y, i == 0 ? cy : cx).status; });
        EXPECT_EQ((status[0] == 200) + (status[1] == 200), 1) << status[0] << " " << status[1];
    }
}

TEST_P(ReferralIntegrationTest, ConcurrentInviterRewardsBookOnce) {
    const std::string a = Code("dev-a");
    const std::string token = Enter("dev-b", a).body["data"];
    // The inviter's reward depends on the invited player's progress: the access log test makes the
    // same kind of claim without any levels and gets 400.
    for (int level = 1; level <= 10; ++level)
        ASSERT_EQ(
            server
                ->Get("/api/points/gain?onesignal_id=dev-b&type=level_" + std::to_string(level) + "&points=3")
                .status,
            200);
    // A reply without points leaves -1, which would pull the sum below 40. The expected result is
    // one reply of 40 and seven of 0.
    std::vector<int> booked(8, -1);
    AtOnce(8, [&](int i) {
        booked[i] =
            server->Get("/api/points/gain?onesignal_id=" + token + "&type=i_indicated_dev-b_BR&points=40")
                .body.value("points", -1);
    });
    int paid = 0;
    for (int b : booked)
        paid += b;
    EXPECT_EQ(paid, 40);
    // The claims were sent under the token, yet the points belong to dev-a, whose code dev-b
    // entered.
    EXPECT_EQ(server->Get("/api/user/points?onesignal_id=dev-a").body["points"], 40);
}

// Two servers on one database have a writer each: only the tables' unique keys stand between two
// referrals of one device, or of a pair by each other's code.
TEST_P(ReferralIntegrationTest, TwoServersOnOneDatabaseRecordOneReferralPerDeviceAndPair) {
    StoreConfig shared = config;
    // Applies to the second server alone, since the fixture's server was already started from
    // config in SetUp.
    shared.busyTimeoutMs = 5000;
    RunningServer second(TestOptions(shared));
    for (int round = 0; round < 6; ++round) {
        const std::string x = "two-x" + std::to_string(round), y = "two-y" + std::to_string(round),
                          z = "two-z" + std::to_string(round);
        const std::string cx = Code(x), cy = Code(y), cz = Code(z);
        std::vector<int> status(3);
        // x and y by each other's code, and y by z's code, each on either server.
        AtOnce(3, [&](int i) {
            // Calls 0 and 2 go to the second server and call 1 to the fixture's. Call 1 conflicts
            // with both others, so each conflict is between two servers. Calls 0 and 2 can both
            // succeed, which is why one or two successes are accepted.
            const uint16_t port = i % 2 ? server->port : second.port;
            const std::string device = i == 0 ? x : y;
            const std::string code = i == 0 ? cy : i == 1 ? cx : cz;
            status[i] = Get(port, "/api/invite/indicated?onesignal_id=" + device + "&code=" + code).status;
        });
        // The losing server must answer with an ordinary refusal; a 500 or a dropped connection
        // fails here.
        for (int s : status)
            EXPECT_TRUE(s == 200 || s == 400) << s;
        EXPECT_LE((status[1] == 200) + (status[2] == 200), 1) << "y referred twice";
        EXPECT_LE((status[0] == 200) + (status[1] == 200), 1) << "x and y referred each other";
        EXPECT_GE((status[0] == 200) + (status[1] == 200) + (status[2] == 200), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ReferralIntegrationTest,
                         testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

TEST(ReferralAccessLogTest, NoDeviceCodeOrTokenReachesTheLog) {
    std::filesystem::path dir = TestSupport::FreshTempDir("referral-access");
    StoreConfig config;
    config.sqlitePath = (dir / "ledger.db").string();
    ServerOptions options = TestOptions(config);
    std::FILE* log = std::fopen((dir / "access.log").c_str(), "w+");
    ASSERT_TRUE(log);
    options.http.accessLog = log;
    std::vector<std::string> secrets{"inviter-secret", "invited-secret"};
    {
        RunningServer server(options);
        const std::string code = server.Get("/api/invite/generate?onesignal_id=inviter-secret").body["code"];
        const std::string token =
            server
                .Get("/api/invite/indicated?onesignal_id=invited-secret&code=" + code + "&own_code=OWNCODE77")
                .body["data"];
        // An empty token would be found in every line and make the search below meaningless.
        ASSERT_FALSE(token.empty());
        // Refused because the invited device has no levels yet; the request still has to appear in
        // the log without its values.
        EXPECT_EQ(server
                      .Get("/api/points/gain?onesignal_id=" + token +
                           "&type=i_indicated_invited-secret_BR&points=40")
                      .status,
                  400);
        secrets.insert(secrets.end(), {code, token, "OWNCODE77"});
    }
    std::fclose(log);
    std::ifstream in(dir / "access.log");
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines)
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.find(secret), std::string::npos) << secret << " in " << line;
    // One line for each of the three requests, the refused one included. Without this count an
    // empty log would pass the search.
    EXPECT_EQ(lines, 3);
}

} // namespace
