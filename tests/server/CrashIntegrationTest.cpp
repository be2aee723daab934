// The server as a separate process: killed with SIGKILL mid-write again and again, stopped with SIGTERM,
// configured by file.
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

using namespace Server;
using namespace ServerTest;
using TestSupport::ServerProcess;

namespace {

struct Acknowledged {
    std::string device, type;
    int64_t points;
};

TEST(CrashTest, EveryAcknowledgedEntrySurvivesRepeatedKills) {
    std::filesystem::path db = TestSupport::FreshTempDir("crash") / "ledger.db";
    std::mt19937 random(20261222);
    std::vector<Acknowledged> booked;
    std::vector<Acknowledged> repeats;
    std::mutex mutex;
    int sent = 0;

    for (int cycle = 0; cycle < 20; ++cycle) {
        ServerProcess server({.database = db, .arguments = {"--threads", "2"}});
        ASSERT_NE(server.Port(), 0) << "cycle " << cycle << ": the server did not start: " << server.Output();
        std::atomic<bool> stop{false};
        std::atomic<int> cycleSent{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 6; ++c) {
            clients.emplace_back([&, c, seed = random()] {
                std::mt19937 r(seed);
                for (int n = 0; n < 2000 && !stop.load(); ++n) {
                    std::string device = "dev-" + std::to_string(r() % 12);
                    std::string type;
                    int64_t points;
                    int kind = static_cast<int>(r() % 10);
                    if (kind < 5) {
                        type = "offerwall_" + std::to_string(cycle) + "_" + std::to_string(c) + "_" +
                               std::to_string(n);
                        points = 1 + r() % 50;
                    } else if (kind < 7) {
                        type = "level_" + std::to_string(r() % 40);
                        points = 3;
                    } else {
                        char hash[40];
                        std::snprintf(hash, sizeof hash, "%08x%08x%08x%08x", cycle, c, n,
                                      static_cast<unsigned>(r()));
                        type = std::string("pix_transfer_") + hash;
                        points = -static_cast<int64_t>(1 + r() % 30);
                    }
                    HttpResult reply =
                        Get(server.Port(), "/api/points/gain?onesignal_id=" + device + "&type=" + type +
                                               "&points=" + std::to_string(points));
                    ++cycleSent;
                    if (reply.status != 200 || reply.body["success"] != true)
                        continue; // refused, or cut off by the kill: no promise was made
                    std::lock_guard lock(mutex);
                    if (reply.body["points"] == points)
                        booked.push_back({device, type, points});
                    else if (reply.body["points"] == 0)
                        repeats.push_back({device, type, points});
                    else
                        ADD_FAILURE() << "booked an amount that was not asked: " << reply.raw;
                }
            });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 260));
        const auto status = server.Stop(SIGKILL);
        stop = true;
        for (auto& t : clients)
            t.join();
        EXPECT_TRUE(status.Signaled()) << "cycle " << cycle << ": the server ended before the kill";
        sent += cycleSent.load();
    }

    StoreConfig config;
    config.sqlitePath = db.string();
    auto store = Store::Open(config);
    ASSERT_GT(booked.size(), 500u) << "too few acknowledged writes to mean anything (sent " << sent << ")";
    auto connection = store->Connect();
    SqlConnection& conn = *connection;
    {
        for (const auto& a : booked) {
            SqlRows rows = conn.Query("SELECT booked FROM ledger WHERE device_id = $1 AND type = $2",
                                      {a.device, a.type});
            ASSERT_EQ(rows.size(), 1u) << a.device << " " << a.type;
            EXPECT_EQ(rows[0].Int(0), a.points) << a.device << " " << a.type;
        }
        // A repeat is only answered for an entry that is really there.
        for (const auto& a : repeats) {
            SqlRows rows = conn.Query("SELECT COUNT(*) FROM ledger WHERE device_id = $1 AND type = $2",
                                      {a.device, a.type});
            EXPECT_EQ(rows.at(0).Int(0), 1) << a.device << " " << a.type;
        }
        EXPECT_TRUE(Ledger::Inconsistencies(conn).empty());
        EXPECT_TRUE(conn.Query("SELECT device_id FROM devices WHERE balance < 0").empty());
        EXPECT_EQ(conn.Query("PRAGMA integrity_check").at(0).Text(0), "ok");
    }
    std::printf("crash test: %d requests sent, %zu acknowledged bookings, %zu repeats over 20 kills\n", sent,
                booked.size(), repeats.size());
}

TEST(ServerProcessTest, SigtermFinishesAndExitsCleanly) {
    std::filesystem::path db = TestSupport::FreshTempDir("sigterm") / "ledger.db";
    ServerProcess server({.database = db});
    ASSERT_NE(server.Port(), 0) << server.Output();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(Get(server.Port(),
                      "/api/points/gain?onesignal_id=d&type=level_" + std::to_string(i) + "&points=3")
                      .body["points"],
                  3);
    const auto status = server.Stop(SIGTERM);
    ASSERT_TRUE(status.Exited()) << "the server did not stop on SIGTERM";
    EXPECT_EQ(status.Code(), 0) << server.Output();
    StoreConfig config;
    config.sqlitePath = db.string();
    auto store = Store::Open(config);
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "d")->balance; }), 60);
}

TEST(ServerProcessTest, LedgerRulesFileSetsTheAcceptedTypesAndRanges) {
    std::filesystem::path dir = TestSupport::FreshTempDir("rules");
    {
        std::ofstream(dir / "rules.json") << R"({"rules":[{"prefix":"level_","min":0,"max":2,"once":true}]})";
        std::ofstream(dir / "bad.json") << R"({"rules":[{"prefix":"level_","min":5,"max":1}]})";
    }
    ServerProcess bad(
        {.database = dir / "a.db", .arguments = {"--ledger-rules", (dir / "bad.json").string()}});
    EXPECT_EQ(bad.Port(), 0);
    EXPECT_NE(bad.Output().find("invalid range"), std::string::npos) << bad.Output();

    ServerProcess server(
        {.database = dir / "b.db", .arguments = {"--ledger-rules", (dir / "rules.json").string()}});
    ASSERT_NE(server.Port(), 0) << server.Output();
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=level_1&points=2").body["points"], 2);
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=level_2&points=3").status, 400);
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=offerwall_1&points=3").status, 400);
}

} // namespace
