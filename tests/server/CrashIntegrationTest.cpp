// The server as a separate process: killed with SIGKILL mid-write again and again, stopped with SIGTERM,
// refusing a damaged database.
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <thread>

using namespace Server;
using namespace ServerTest;
using TestSupport::ServerProcess;

namespace {

// What the server promised a client in a successful reply, kept in the test's memory to be
// compared with the database after the kills.
struct Acknowledged {
    std::string device, type;
    int64_t points;
};

// Runs 20 servers in turn on one database file and kills each while six clients are writing. The
// clients record every successful reply, and at the end the database must hold all of them. Each
// start also has to recover from what the previous kill left behind.
TEST(CrashTest, EveryAcknowledgedEntrySurvivesRepeatedKills) {
    std::filesystem::path db = TestSupport::FreshTempDir("crash") / "ledger.db";
    // The fixed seed repeats the same delays and client seeds on every run, though the timing of
    // the threads still varies.
    std::mt19937 random(20261222);
    std::vector<Acknowledged> booked;
    // Kept apart from `booked`, because a repeat can refer to an entry whose own reply was lost in
    // a kill and which no client has on record.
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
            // The seed is drawn in the starting thread when the lambda is created, so the clients
            // never share the `random` generator.
            clients.emplace_back([&, c, seed = random()] {
                std::mt19937 r(seed);
                for (int n = 0; n < 2000 && !stop.load(); ++n) {
                    // Enough devices and levels that most gains are new and some are repeats.
                    std::string device = "dev-" + std::to_string(r() % 400);
                    // 400 devices and 60 levels give 24000 possible entries.
                    std::string type = "level_" + std::to_string(1 + r() % 60);
                    int64_t points = 3;
                    HttpResult reply =
                        Get(server.Port(), "/api/points/gain?onesignal_id=" + device + "&type=" + type +
                                               "&points=" + std::to_string(points));
                    // Counts requests that got no reply as well, so `sent` can exceed the bookings
                    // and repeats together.
                    ++cycleSent;
                    if (reply.status != 200 || reply.body["success"] != true)
                        continue; // refused, or cut off by the kill: no promise was made
                    // Taken after the reply has arrived, so clients do not wait for each other
                    // during a request and the server stays under parallel load.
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
        // Waits between 40 and 299 ms, so the kills land at different stages of the server's work.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + random() % 260));
        // The kill has to come before `stop` is set. In the other order the clients could finish
        // first and the server would die idle, with no write to interrupt.
        const auto status = server.Stop(SIGKILL);
        stop = true;
        for (auto& t : clients)
            t.join();
        // A server that crashed or exited by itself before the kill would otherwise go unnoticed.
        EXPECT_TRUE(status.Signaled()) << "cycle " << cycle << ": the server ended before the kill";
        sent += cycleSent.load();
    }

    StoreConfig config;
    config.sqlitePath = db.string();
    // Opened in the test process once the last server is dead and its clients have been joined, so
    // nothing else is writing.
    auto store = Store::Open(config);
    // A run with hardly any bookings would pass all the checks below without proving anything.
    ASSERT_GT(booked.size(), 500u) << "too few acknowledged writes to mean anything (sent " << sent << ")";
    auto connection = store->Connect();
    SqlConnection& conn = *connection;
    {
        for (const auto& a : booked) {
            SqlRows rows = conn.Query("SELECT booked FROM ledger WHERE device_id = $1 AND type = $2",
                                      {a.device, a.type});
            // Ends the test if the entry is missing or doubled, before its first row is read.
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
        // SQLite's own check of the file answers with the single row "ok" when it finds no damage.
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
                      "/api/points/gain?onesignal_id=d&type=level_" + std::to_string(i + 1) + "&points=3")
                      .body["points"],
                  3);
    // Unlike the kill in the test above, this signal must lead to an exit by the server itself,
    // with code 0.
    const auto status = server.Stop(SIGTERM);
    ASSERT_TRUE(status.Exited()) << "the server did not stop on SIGTERM";
    EXPECT_EQ(status.Code(), 0) << server.Output();
    StoreConfig config;
    config.sqlitePath = db.string();
    auto store = Store::Open(config);
    // Levels 1 to 20 at 3 points each give 60, read back from the file after the process has
    // ended.
    EXPECT_EQ(store->Read([](SqlConnection& c) { return Ledger::Device(c, "d")->balance; }), 60);
}

// The access log is written behind the requests; an operator's stop still finds every answered request in it.
TEST(ServerProcessTest, AnOrderlyStopLosesNoAccessLogLine) {
    // Both signals count as an orderly stop and must behave alike; each gets its own folder, so
    // the line counts do not mix.
    for (int signal : {SIGTERM, SIGINT}) {
        const std::filesystem::path dir = TestSupport::FreshTempDir("access-stop");
        ServerProcess server({.database = dir / "ledger.db", .accessLog = dir / "access.log"});
        ASSERT_NE(server.Port(), 0) << server.Output();
        std::atomic<int> answered{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < 4; ++c)
            clients.emplace_back([&, c] {
                // Each client has a device of its own and wins all 60 levels, so the four together
                // expect 240 answers.
                for (int level = 1; level <= 60; ++level)
                    if (Get(server.Port(), "/api/points/gain?onesignal_id=stop-" + std::to_string(c) +
                                               "&type=level_" + std::to_string(level) + "&points=3")
                            .status == 200)
                        ++answered;
            });
        for (auto& client : clients)
            client.join();
        // At once: the lines of the last requests are still in the server's memory.
        const auto status = server.Stop(signal);
        ASSERT_TRUE(status.Exited()) << strsignal(signal);
        EXPECT_EQ(status.Code(), 0) << server.Output();
        std::ifstream in(dir / "access.log");
        int lines = 0;
        // Looks for the path with its JSON quotes, so only lines for this endpoint are counted.
        for (std::string line; std::getline(in, line);)
            lines += line.find("\"/api/points/gain\"") != std::string::npos ? 1 : 0;
        // Checked besides the line count, because 0 answers and 0 lines would also be equal.
        EXPECT_EQ(answered.load(), 240) << strsignal(signal);
        EXPECT_EQ(lines, answered.load()) << strsignal(signal);
    }
}

TEST(ServerProcessTest, TheLevelsFolderSetsWhichLevelsBook) {
    std::filesystem::path dir = TestSupport::FreshTempDir("levels");
    std::filesystem::create_directories(dir / "two");
    std::filesystem::create_directories(dir / "none");
    // The files hold just an empty object, so what the server takes from them here is which level
    // numbers exist.
    for (const char* name : {"Level_1.json", "Level_2.json", "Level_4.json"})
        std::ofstream(dir / "two" / name) << "{}";
    // A folder without levels must stop the server from starting, and the message has to name the
    // option to correct.
    ServerProcess none({.database = dir / "a.db", .arguments = {"--levels", (dir / "none").string()}});
    EXPECT_EQ(none.Port(), 0);
    EXPECT_NE(none.Output().find("--levels"), std::string::npos) << none.Output();

    ServerProcess server({.database = dir / "b.db", .arguments = {"--levels", (dir / "two").string()}});
    ASSERT_NE(server.Port(), 0) << server.Output();
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=level_2&points=3").body["points"], 3);
    // Level 3 is missing, so level 4 is beyond the levels a player can reach.
    EXPECT_EQ(Get(server.Port(), "/api/points/gain?onesignal_id=d&type=level_4&points=3").status, 400);
}

TEST(ServerProcessTest, ADamagedDatabaseIsRefusedAtStartWithOneLine) {
    std::filesystem::path dir = TestSupport::FreshTempDir("damaged");
    const std::filesystem::path db = dir / "ledger.db";
    {
        // The block ends this server before its file is altered, so it cannot write over the
        // damage.
        ServerProcess server({.database = db});
        ASSERT_NE(server.Port(), 0) << server.Output();
        // 40 devices with long names and 60 levels each make up to 2400 entries, so the file grows
        // large enough for its middle to hold stored data.
        for (int d = 0; d < 40; ++d)
            for (int level = 1; level <= 60; ++level)
                Get(server.Port(), "/api/points/gain?onesignal_id=device-with-a-long-name-" +
                                       std::to_string(d) + "&type=level_" + std::to_string(level) +
                                       "&points=3");
        ASSERT_TRUE(server.Stop(SIGTERM).Exited());
    }
    {
        // Opening for both reading and writing keeps the existing content, so just the middle is
        // overwritten and the start of the file still looks like a database.
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(std::filesystem::file_size(db) / 2));
        const std::string junk(8192, '\xff');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    // The second case is a file that was never a database at all.
    std::ofstream(dir / "junk.db") << std::string(5000, 'x');
    for (const std::filesystem::path& file : {db, dir / "junk.db"}) {
        ServerProcess server({.database = file});
        // Port 0 means the server did not start. The output must then say what is wrong and name
        // the file, so an operator knows which one to restore.
        EXPECT_EQ(server.Port(), 0) << file;
        EXPECT_NE(server.Output().find("is damaged"), std::string::npos) << server.Output();
        EXPECT_NE(server.Output().find(file.string()), std::string::npos) << server.Output();
    }
}

} // namespace
