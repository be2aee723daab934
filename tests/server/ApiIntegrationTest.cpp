// The API through real HTTP on loopback: replies the game reads, hostile requests, slow clients, races.
#include "server/ledger/Ledger.h"
#include "tests/server/ServerFixture.h"

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

// Thirty-two hex digits, used below as the tail of a `level_` or `pix_transfer_` type. The daily
// cap test builds its own tails of the same length with `%032x`.
const std::string kHash = "0123456789abcdef0123456789abcdef";

// Gives each test a fresh store and a running server on the backend it is parameterised with.
// Tests send requests over HTTP through `server`, then look into the same store directly with
// `GetStore()`, so a reply and what was really booked are checked apart.
class ApiTest : public testing::TestWithParam<Backend> {
protected:
    // A skip here also skips the test body, so the tests can use `server` without a null check.
    void SetUp() override {
        std::string whyNot;
        if (!FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        // Keeps the wait for a database lock short, so a blocked request fails within a test's
        // patience. The test with two servers raises it for its second one.
        config.busyTimeoutMs = 200;
        server = std::make_unique<RunningServer>(TestOptions(config));
    }
    // The values go into the URL as they are, without escaping, so callers must pass text that is
    // already valid in a query.
    HttpResult Gain(const std::string& device, const std::string& type, int64_t points) {
        return server->Get("/api/points/gain?onesignal_id=" + device + "&type=" + type +
                           "&points=" + std::to_string(points));
    }
    // Returns -1 for a device the ledger does not know, which keeps it apart from a known device
    // that holds 0. The hostile query test relies on this to prove that no device was created.
    int64_t Balance(const std::string& device) {
        return server->GetStore().Read([&](SqlConnection& c) {
            auto d = Ledger::Device(c, device);
            return d ? d->balance : -1;
        });
    }
    // Compares every device with its entries, not just the one under test, and reports how many
    // differ. It does not end the test, so later checks still run.
    void ExpectConsistent() {
        auto bad = server->GetStore().Read([](SqlConnection& c) { return Ledger::Inconsistencies(c); });
        EXPECT_TRUE(bad.empty()) << bad.size() << " devices differ from their entries";
    }

    // Kept as a member so that a test can start another server on the same database. It is
    // declared before `server`, and so outlives it at teardown.
    StoreConfig config;
    std::unique_ptr<RunningServer> server;
};

// Walks one device through a first gain, a repeat and a row of refusals. The balance must stay at
// the 3 points of the first gain throughout.
TEST_P(ApiTest, GainRepliesWithTheBookedAmount) {
    HttpResult first = Gain("dev-1", "level_12", 3);
    ASSERT_EQ(first.status, 200) << first.raw;
    EXPECT_EQ(first.body, nlohmann::json::parse(R"({"success":true,"points":3,"balance":3})"));
    // A repeat books nothing but says what the device holds, for a client whose first reply was lost.
    EXPECT_EQ(Gain("dev-1", "level_12", 3).body,
              nlohmann::json::parse(R"({"success":true,"points":0,"balance":3})"));
    // What the server cannot check is refused for good, with the reason, and books nothing.
    for (std::string type : {"offerwall_5", "i_was_indicated_ABC", "i_indicated_dev-9_BR",
                             "daily_challenge_3", "level_01", "level_5000"}) {
        // Sends the amount that has just booked for `level_12`, so the types differ from an
        // accepted request and the amount does not.
        HttpResult refused = Gain("dev-1", type, 3);
        EXPECT_EQ(refused.status, 400) << type;
        EXPECT_EQ(refused.body["success"], false) << type;
        EXPECT_TRUE(refused.body["error"].is_string()) << type;
    }
    // No redemption was accepted for this device, so there is nothing this entry could settle.
    EXPECT_EQ(Gain("dev-1", "pix_transfer_" + kHash, -3).status, 400);
    // A replay gain before every level is won is refused too.
    EXPECT_EQ(Gain("dev-1", "level_" + kHash, 3).status, 400);
    EXPECT_EQ(Balance("dev-1"), 3);
    ExpectConsistent();
}

// Pushes a client's own idea of its state and then pulls, to show which of the pushed values the
// server takes over and which it merely records.
TEST_P(ApiTest, UserSyncRoundTrip) {
    server->GetStore().Write([&](SqlConnection& c) {
        // An operator credit has to be booked, served and acknowledged before it counts in the
        // points a device pulls; the transfers test below shows the stages one by one. Here all
        // three run in one write, so the 47 points count from the start.
        Ledger::Book(c, EntryRules{}, {"dev-2", Ledger::kOperatorCredit, 47, "operator", "welcome"});
        Ledger::ServeAdjustments(c, "dev-2", AdjustmentKind::Credit);
        Ledger::AcknowledgeAdjustments(c, "dev-2", AdjustmentKind::Credit);
    });
    // Brings the device to 47 + 3 = 50 points and makes 4 the highest level the server has seen
    // won.
    ASSERT_EQ(Gain("dev-2", "level_4", 3).status, 200);
    // Claims level 9 and 999 points, both different from the server's 4 and 50, so a pull that
    // echoed the client would be noticed.
    HttpResult push = server->Get(
        "/api/user/"
        "sync?onesignal_id=dev-2&last_level=9&zarle_points=999&invite_code=ABC12&daily_reward_day=3");
    ASSERT_EQ(push.status, 200) << push.raw;
    EXPECT_EQ(push.body["success"], true);
    EXPECT_TRUE(push.body["status"].is_string());
    EXPECT_TRUE(push.body["data"].is_number_integer());
    // The reported balance and level are stored apart; the server's own stay what it booked and saw won,
    // and the invite code is the server's to issue, not the client's to write.
    HttpResult pull = server->Get("/api/user/points?onesignal_id=dev-2");
    EXPECT_EQ(pull.body, nlohmann::json::parse(R"({"success":true,"points":50,"last_level":4})"));
    auto device = server->GetStore().Read([](SqlConnection& c) { return Ledger::Device(c, "dev-2"); });
    // Must end the test when the device is absent, since the lines below dereference it.
    ASSERT_TRUE(device);
    EXPECT_EQ(device->reportedPoints, 999);
    EXPECT_EQ(device->reportedLevel, 9);
    EXPECT_EQ(device->inviteCode, "");
    EXPECT_EQ(device->dailyRewardDay, 3);
    // The count of 1 that follows shows that this call adds a session, and that the gain, the sync
    // and the pull before it did not.
    EXPECT_EQ(server->Get("/api/user/session?onesignal_id=dev-2").body["success"], true);
    EXPECT_EQ(server->GetStore().Read([](SqlConnection& c) { return Ledger::Device(c, "dev-2")->sessions; }),
              1);
    // An unknown device pulls zero rather than an error, so a new player starts clean.
    EXPECT_EQ(server->Get("/api/user/points?onesignal_id=new-dev").body,
              nlohmann::json::parse(R"({"success":true,"points":0,"last_level":0})"));
}

// Follows one debit and one credit from booking to acknowledgement. Until the device acknowledges
// an adjustment, the points it pulls leave it out, so the app can apply the change itself without
// counting it twice.
TEST_P(ApiTest, TransfersAndCreditsAreVerifiedThenAcknowledged) {
    server->GetStore().Write([&](SqlConnection& c) {
        Ledger::Book(c, EntryRules{}, {"dev-3", Ledger::kOperatorCredit, 100, "operator", "start"});
        // The start credit is not news to the device in this test: it already holds it.
        Ledger::ServeAdjustments(c, "dev-3", AdjustmentKind::Credit);
        // Without this the 100 points would still be pending: the pull below would not show 100,
        // and the credited reply would include them beside the 15.
        Ledger::AcknowledgeAdjustments(c, "dev-3", AdjustmentKind::Credit);
    });
    // With nothing pending, the debited endpoint still answers success, with a zero amount and
    // `transferred` false.
    EXPECT_EQ(server->Get("/api/points/debited?onesignal_id=dev-3").body,
              nlohmann::json::parse(R"({"success":true,"data":0,"transferred":false})"));
    server->GetStore().Write([&](SqlConnection& c) {
        Ledger::Book(c, EntryRules{}, {"dev-3", Ledger::kOperatorDebit, -40, "operator", "pix paid"});
        Ledger::Book(c, EntryRules{}, {"dev-3", Ledger::kOperatorCredit, 15, "operator", "challenge"});
    });
    // Both adjustments are booked but neither is acknowledged, so the pull still gives 100 and not
    // 75.
    EXPECT_EQ(server->Get("/api/user/points?onesignal_id=dev-3").body["points"], 100);
    // The ledger holds the debit as -40, while the reply gives the amount as a positive 40.
    EXPECT_EQ(server->Get("/api/points/debited?onesignal_id=dev-3").body,
              nlohmann::json::parse(R"({"success":true,"data":40,"transferred":true})"));
    EXPECT_EQ(server->Get("/api/points/debited/ack?onesignal_id=dev-3").body["success"], true);
    // An acknowledged debit is not served again, or the app would take it off twice.
    EXPECT_EQ(server->Get("/api/points/debited?onesignal_id=dev-3").body["data"], 0);
    EXPECT_EQ(server->Get("/api/points/credited?onesignal_id=dev-3").body,
              nlohmann::json::parse(R"({"success":true,"points":15})"));
    // The acknowledgement answers with the amount it settled, here 15.
    EXPECT_EQ(server->Get("/api/points/credited/ack?onesignal_id=dev-3").body["points"], 15);
    // With nothing left to credit this endpoint answers `success` false, unlike the debited one,
    // which answers success with 0. Clients have to treat the two differently.
    EXPECT_EQ(server->Get("/api/points/credited?onesignal_id=dev-3").body["success"], false);
    // Both adjustments now count: 100 - 40 + 15 = 75.
    EXPECT_EQ(server->Get("/api/user/points?onesignal_id=dev-3").body["points"], 75);
    ExpectConsistent();
}

TEST_P(ApiTest, SystemStatusShowsWhatTheOperatorSet) {
    // A fresh store has no status set, which the API reports as `success` false and not as an
    // empty message.
    EXPECT_EQ(server->Get("/api/system/status").body["success"], false);
    server->GetStore().Write([](SqlConnection& c) {
        Ledger::SetSystemStatus(c, {true, "slow_system", "Lentidão", "Estamos com lentidão"});
    });
    EXPECT_EQ(server->Get("/api/system/status").body, nlohmann::json::parse(R"(
        {"success":true,"type":"slow_system","data":{"title":"Lentidão","text":"Estamos com lentidão"}})"));
}

// One request that must be refused: `what` labels a failure, `target` is the path and query
// exactly as sent, and `status` is the expected reply.
struct HostileCase {
    std::string what;
    std::string target;
    int status;
};

TEST_P(ApiTest, HostileQueriesGetAClearErrorAndChangeNothing) {
    // Gives the victim one real entry to protect. The cases use other levels, so one that slipped
    // through would book something new and not pass as a harmless repeat of level 9.
    ASSERT_EQ(Gain("victim", "level_9", 3).status, 200);
    // The two large numbers are chosen to wrap to the valid amount: 4294967299 is 2^32 + 3 and
    // -4294967293 is 3 - 2^32, so cutting either to 32 bits gives 3. They must be refused before
    // any narrowing. The repeated parameters check that a second value neither replaces the first
    // nor is silently dropped.
    const HostileCase cases[] = {
        {"64 KiB query", "/api/points/gain?onesignal_id=victim&type=" + std::string(65536, 'a') + "&points=1",
         431},
        {"invalid percent-encoding", "/api/points/gain?onesignal_id=victim&type=level_1%G&points=3", 400},
        {"truncated escape", "/api/points/gain?onesignal_id=victim&type=level_1&points=3%", 400},
        {"NUL byte in the device", "/api/points/gain?onesignal_id=victim%00x&type=level_1&points=3", 400},
        {"SQL in the device", "/api/points/gain?onesignal_id=victim'%20OR%20'1'%3D'1&type=level_1&points=3",
         400},
        {"SQL in the type",
         "/api/points/gain?onesignal_id=victim&type=level_1;DROP%20TABLE%20ledger&points=3", 400},
        {"points beyond 32 bits", "/api/points/gain?onesignal_id=victim&type=level_1&points=4294967299", 400},
        {"negative wrap", "/api/points/gain?onesignal_id=victim&type=level_1&points=-4294967293", 400},
        {"repeated points", "/api/points/gain?onesignal_id=victim&type=level_1&points=3&points=-300", 400},
        {"repeated device", "/api/points/gain?onesignal_id=victim&onesignal_id=other&type=level_1&points=3",
         400},
        {"missing points", "/api/points/gain?onesignal_id=victim&type=level_1", 400},
        {"unknown type", "/api/points/gain?onesignal_id=victim&type=free_money&points=3", 400},
        {"operator type from the app", "/api/points/gain?onesignal_id=victim&type=operator_credit&points=3",
         400},
        {"a level gain of another amount", "/api/points/gain?onesignal_id=victim&type=level_2&points=2000000",
         400},
        {"a redemption entry that no accepted redemption waits for",
         "/api/points/gain?onesignal_id=victim&type=pix_transfer_" + kHash + "&points=-1", 400},
        {"unknown endpoint", "/api/points/steal?onesignal_id=victim", 404},
        {"level from the sync", "/api/user/sync?onesignal_id=victim&last_level=-5&zarle_points=1", 400},
    };
    for (const auto& c : cases) {
        HttpResult r = server->Get(c.target);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.raw;
        // Holds for the 404 and the 431 too, so the client gets the same JSON shape whichever
        // layer refuses the request.
        EXPECT_EQ(r.body["success"], false) << c.what;
        if (c.status == 400) {
            EXPECT_TRUE(r.body["error"].is_string() && !r.body["error"].get<std::string>().empty()) << c.what;
        }
    }
    EXPECT_EQ(Balance("victim"), 3);
    // The second device of the repeated parameter case must not even exist.
    EXPECT_EQ(Balance("other"), -1);
    // Counting entries catches what the balance cannot, such as two wrong bookings that cancel
    // out. The one entry is the level 9 gain.
    EXPECT_EQ(
        server->GetStore().Read([](SqlConnection& c) { return Ledger::Entries(c, "victim", 10).size(); }),
        1u);
    ExpectConsistent();
    EXPECT_EQ(server->Get("/api/ping").status, 200); // still serving
}

// Sends raw bytes, because a proper HTTP client would not produce these requests.
TEST_P(ApiTest, MalformedHttpIsAnsweredOrClosedNeverCrashes) {
    // The request with the NUL byte needs its length of 36 spelled out: built from the literal
    // alone, the string would end at the NUL after 13 bytes.
    const std::string cases[] = {
        "GARBAGE\r\n\r\n",
        "GET /api/ping HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999\r\n\r\n",
        "POST /api/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
        std::string("GET /api/ping\0 HTTP/1.1\r\nHost: x\r\n\r\n", 36),
        "GET /api/ping HTTP/1.1\r\n" + std::string(20000, 'X') + ": y\r\n\r\n",
    };
    for (const auto& bytes : cases) {
        std::string reply = Raw(server->port, bytes);
        // An empty reply means the server closed the connection without answering, which is
        // accepted. If it does answer, the status line must begin with a 4xx code.
        if (!reply.empty()) {
            EXPECT_EQ(reply.rfind("HTTP/1.1 4", 0), 0u) << reply.substr(0, 80);
        }
    }
    EXPECT_EQ(server->Get("/api/ping").status, 200);
}

TEST_P(ApiTest, SlowClientIsCutOffAtTheDeadline) {
    // Stops the fixture's server before another one opens the same database with a different
    // deadline.
    server.reset();
    ServerOptions options = TestOptions(config);
    options.http.readDeadline = std::chrono::milliseconds(500);
    server = std::make_unique<RunningServer>(options);
    auto started = std::chrono::steady_clock::now();
    // The request stops in the middle of a header and is never completed, so the read deadline is
    // what has to end it.
    std::string reply = Raw(server->port, "GET /api/ping HTTP/1.1\r\nHost:", std::chrono::seconds(10));
    auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(reply, "");
    // Five seconds is ten times the deadline, which leaves room for a slow machine, yet stays
    // below the ten seconds given to `Raw`.
    EXPECT_LT(took, std::chrono::seconds(5)) << "the connection was held beyond the read deadline";
}

// The repeats and the daily cap are decided inside the device's transaction, not by luck of timing.
TEST_P(ApiTest, ConcurrentGainsBookOnceAndStopAtTheDailyCap) {
    // Every reply lands in exactly one counter, and `other` takes whatever fits none of the
    // expected outcomes, such as a server error.
    std::atomic<int> booked{0}, repeats{0}, refused{0}, other{0};
    // Sends 64 gains for one device at the same time, with `type` turning the thread's index into
    // the entry type. It returns after all threads have joined, so the counters are final when
    // they are read.
    auto run = [&](auto type) {
        std::vector<std::thread> threads;
        for (int i = 0; i < 64; ++i) {
            // `i` is copied because the loop goes on changing it, while `type` can be taken by
            // reference because the joins keep it alive.
            threads.emplace_back([&, i] {
                HttpResult r = Gain("race", type(i), 3);
                if (r.status == 200 && r.body["points"] == 3)
                    ++booked;
                else if (r.status == 200 && r.body["points"] == 0)
                    ++repeats;
                else if (r.status == 400)
                    ++refused;
                else
                    ++other;
            });
        }
        for (auto& t : threads)
            t.join();
    };
    // All 64 threads ask for the same entry: one must book it and the other 63 must be told it is
    // a repeat.
    run([](int) { return std::string("level_7"); });
    EXPECT_EQ(booked.load(), 1);
    EXPECT_EQ(repeats.load(), 63);
    // Replay gains are refused until every level is won, so all 60 are won first. Level 7 was
    // booked above and just answers 200 as a repeat.
    for (int level = 1; level <= 60; ++level)
        ASSERT_EQ(Gain("race", "level_" + std::to_string(level), 3).status, 200);
    // `refused` and `other` are deliberately carried over: they must still be 0 from the first
    // round for the totals below to come out.
    booked = repeats = 0;
    // Each index gives a different tail, so no thread repeats another's entry and the cap alone
    // decides who is refused. The buffer of 40 holds the 32 digits and the terminator.
    run([](int i) {
        char hash[40];
        std::snprintf(hash, sizeof hash, "%032x", i);
        return "level_" + std::string(hash);
    });
    // Ten replays fit in the day and the other 64 - 10 = 54 are refused, however the threads
    // interleave.
    EXPECT_EQ(booked.load(), 10);
    EXPECT_EQ(refused.load(), 54);
    EXPECT_EQ(other.load(), 0);
    // 60 levels and 10 replays at 3 points each give 210.
    EXPECT_EQ(Balance("race"), 60 * 3 + 10 * 3);
    ExpectConsistent();
}

// Two servers on one database, as when the service runs on several machines: writes to the same devices
// in opposite orders stay correct and, on PostgreSQL, never deadlock.
TEST_P(ApiTest, TwoServersOnOneDatabaseStayConsistent) {
    StoreConfig shared = config;
    // Lets the second server wait longer for a lock, since both servers write to the same database
    // constantly here.
    shared.busyTimeoutMs = 5000;
    RunningServer second(TestOptions(shared));
    std::atomic<int64_t> acknowledged{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < 25; ++n) {
                // Odd threads walk the devices upwards (0, 1, 2, ...) and even threads downwards
                // (0, 5, 4, ...), so the two servers meet the same devices in opposite orders.
                int device = (t % 2 ? n : 24 - n) % 6;
                uint16_t port = t % 2 ? server->port : second.port;
                // The level is spread over 1 to 60 by thread and step. Threads 0 and 12 send the
                // same 25 entries, because 12 * 25 = 300 is a multiple of 60, so repeats across
                // threads occur as well.
                HttpResult r =
                    Get(port, "/api/points/gain?onesignal_id=shared-" + std::to_string(device) +
                                  "&type=level_" + std::to_string((t * 25 + n) % 60 + 1) + "&points=3");
                // A repeat also succeeds but reports 0 points, so the sum grows only by what was
                // really booked.
                if (r.status == 200 && r.body["success"] == true)
                    acknowledged += r.body["points"].get<int64_t>();
                else
                    ++failures;
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    int64_t total = 0;
    for (int d = 0; d < 6; ++d)
        total += Balance("shared-" + std::to_string(d));
    // Points lost or booked twice between the servers would make the stored balances differ from
    // what the clients were told.
    EXPECT_EQ(total, acknowledged.load());
    ExpectConsistent();
    // PostgreSQL breaks a deadlock by aborting one of the transactions, which may belong to either
    // server, so both counters are added.
    if (GetParam() == Backend::Postgres) {
        EXPECT_EQ(server->app.CommitReplays() + second.app.CommitReplays(), 0u) << "servers deadlocked";
    }
}

// Runs every `TEST_P` above once per backend. A backend that cannot be set up is skipped in
// `SetUp` with its reason.
INSTANTIATE_TEST_SUITE_P(Backends, ApiTest, testing::Values(Backend::Sqlite, Backend::Postgres), BackendName);

TEST(ApiSqliteTest, LockedDatabaseAnswersAnErrorAndBooksNothing) {
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("locked") / "ledger.db").string();
    config.busyTimeoutMs = 200;
    RunningServer server(TestOptions(config));
    // Creates the device and its first 3 points while the database is still free.
    ASSERT_EQ(server.Get("/api/points/gain?onesignal_id=d&type=level_1&points=3").status, 200);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(config.sqlitePath.c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock and keeps it, so the server's next booking has to
    // give up after its 200 ms wait.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    HttpResult locked = server.Get("/api/points/gain?onesignal_id=d&type=level_2&points=3");
    EXPECT_EQ(locked.status, 503) << locked.raw;
    EXPECT_EQ(locked.body["success"], false);
    // The lock must be released before the retry below, or that would fail in the same way.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing of the refused request was kept; the same entry books normally afterwards.
    EXPECT_EQ(server.Get("/api/points/gain?onesignal_id=d&type=level_2&points=3").body["points"], 3);
    EXPECT_EQ(server.GetStore().Read([](SqlConnection& c) { return Ledger::Device(c, "d")->balance; }), 6);
}

TEST(ApiSqliteTest, AccessLogIsOneJsonLinePerRequestWithoutTheQuery) {
    std::filesystem::path dir = TestSupport::FreshTempDir("access");
    StoreConfig config;
    config.sqlitePath = (dir / "ledger.db").string();
    ServerOptions options = TestOptions(config);
    std::FILE* log = std::fopen((dir / "access.log").c_str(), "w+");
    ASSERT_TRUE(log);
    // The test opened this file and closes it itself, after the server that writes to it is gone.
    options.http.accessLog = log;
    {
        RunningServer server(options);
        EXPECT_EQ(server.Get("/api/user/points?onesignal_id=secret-device").status, 200);
        EXPECT_EQ(server.Get("/api/nothing?x=1").status, 404);
    }
    std::fclose(log);
    std::ifstream in(dir / "access.log");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("secret-device"), std::string::npos) << line;
        // With exceptions off, a line that is not JSON becomes a discarded value and does not
        // throw out of the loop.
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    // A line is written once its reply has gone out, so the two may land in either order.
    ASSERT_EQ(lines.size(), 2u);
    if (lines[0]["path"] != "/api/user/points")
        std::swap(lines[0], lines[1]);
    EXPECT_EQ(lines[0]["path"], "/api/user/points");
    EXPECT_EQ(lines[0]["status"], 200);
    EXPECT_EQ(lines[0]["method"], "GET");
    EXPECT_TRUE(lines[0]["ms"].is_number());
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["path"], "/api/nothing");
    EXPECT_EQ(lines[1]["status"], 404);
    // The device is personal: named, never given; an unknown route's parameters are not logged at all.
    EXPECT_EQ(lines[0]["params"], nlohmann::json::parse(R"({"onesignal_id":null})"));
    EXPECT_FALSE(lines[1].contains("params"));
}

// The log shows what was asked without the personal values, and an orderly stop loses none of its lines.
TEST(ApiSqliteTest, AccessLogKeepsEveryLineAndNoPersonalValue) {
    std::filesystem::path dir = TestSupport::FreshTempDir("access-all");
    StoreConfig config;
    config.sqlitePath = (dir / "ledger.db").string();
    ServerOptions options = TestOptions(config);
    std::FILE* log = std::fopen((dir / "access.log").c_str(), "w+");
    ASSERT_TRUE(log);
    options.http.accessLog = log;
    const int requests = 300;
    {
        RunningServer server(options);
        // Every request has a device of its own and a level from 1 to 60, so each one books and
        // must answer 200.
        for (int i = 0; i < requests; ++i)
            ASSERT_EQ(server
                          .Get("/api/points/gain?onesignal_id=secret-" + std::to_string(i) + "&type=level_" +
                               std::to_string(i % 60 + 1) + "&points=3")
                          .status,
                      200);
        // Stops right after the last reply, when log lines may still be waiting to be written. The
        // file is closed only after this.
        server.Stop();
    }
    std::fclose(log);
    std::ifstream in(dir / "access.log");
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        ASSERT_EQ(line.find("secret-"), std::string::npos) << line;
        auto entry = nlohmann::json::parse(line, nullptr, false);
        EXPECT_EQ(entry["params"]["onesignal_id"], nullptr) << line;
        // Parameters are logged as the text that came in the query, so the amount is the string
        // "3" and not a number.
        EXPECT_EQ(entry["params"]["points"], "3") << line;
        EXPECT_TRUE(entry["params"]["type"].is_string()) << line;
    }
    EXPECT_EQ(count, requests);
}

// Idle connections at the cap make way for a client with a request, instead of shutting everyone out.
TEST(ApiSqliteTest, IdleConnectionsAtTheCapGiveWayToANewClient) {
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("cap") / "ledger.db").string();
    ServerOptions options = TestOptions(config);
    options.http.maxConnections = 2;
    options.http.readDeadline = std::chrono::seconds(5);
    RunningServer server(options);
    boost::asio::io_context ioc;
    // Holding the sockets here keeps both connections open until the test ends, so the client does
    // not free a place itself.
    std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> held;
    for (int i = 0; i < 2; ++i) {
        held.push_back(std::make_unique<boost::asio::ip::tcp::socket>(ioc));
        held.back()->connect({boost::asio::ip::make_address("127.0.0.1"), server.port});
    }
    // `connect` returns when the handshake is done, which can be before the server has accepted
    // the connection. The pause lets both idle ones take their places first.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.Get("/api/ping").status, 200);
    EXPECT_EQ(server.Get("/api/ping").status, 200);
}

TEST(ApiSqliteTest, StopEndsRunWhileIdleConnectionsAreOpen) {
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("stop") / "ledger.db").string();
    ServerOptions options = TestOptions(config);
    // With a deadline of 60 seconds the idle connection cannot time out within the 3 seconds
    // allowed below, so `Stop` itself has to end it.
    options.http.readDeadline = std::chrono::seconds(60);
    RunningServer server(options);
    boost::asio::io_context ioc;
    boost::asio::ip::tcp::socket idle(ioc);
    idle.connect({boost::asio::ip::make_address("127.0.0.1"), server.port});
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Timed from here so that connecting and the pause do not count.
    auto started = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

} // namespace
