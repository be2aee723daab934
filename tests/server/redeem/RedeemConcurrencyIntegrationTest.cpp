// Redemptions on a real server over loopback: mixed requests racing on a balance enough for one, and a server
// killed with SIGKILL while it accepts requests, after which every record has its debit and every debit its
// record.
#include "server/redeem/Redemptions.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

// The requests of one racing client: Pix, both PayPal kinds (one refused by country) and a product.
std::string RacingTarget(const std::string& device, int which) {
    // The number picks the kind by its remainder, so 5 gives a PayPal request named "Ana 5".
    // Twelve numbers in a row hold each kind three times.
    switch (which % 4) {
    case 0:
        return Target("/api/pix/transfer", PixQuery(device, 2500));
    case 1: {
        Query q = PaypalQuery(device, 2500, true);
        q["name"] = "Ana " + std::to_string(which); // not a repeat of another client's request
        return Target("/api/paypal/national", q);
    }
    case 2:
        return Target("/tovaro/products-exchange/post-data", ProductQuery(device, 1, 3000));
    default: {
        Query q = PixQuery(device, 1000);
        // Without the number in the name, clients 3, 7 and 11 would send the very same request.
        q["name"] = "Ana " + std::to_string(which);
        return Target("/api/pix/transfer", q);
    }
    }
}

TEST(RedeemConcurrencyTest, MixedRequestsOnABalanceForOneAcceptExactlyOne) {
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("redeem-race") / "server.db").string();
    auto confirmed = std::make_shared<ConfirmedDevices>();
    ServerOptions options = TestOptions(config);
    // More than one server thread is needed for the requests to overlap inside the server.
    options.http.threads = 4;
    options.redeem = RedeemTestSettings(confirmed);
    RunningServer server(options);
    constexpr int kDevices = 8, kClients = 12;
    for (int d = 0; d < kDevices; ++d)
        SeedDevice(server.GetStore(), *confirmed, "race-" + std::to_string(d), 3000);

    for (int d = 0; d < kDevices; ++d) {
        const std::string device = "race-" + std::to_string(d);
        std::atomic<int> accepted{0}, answered{0};
        // The clients wait on this flag until all of them have been created. Otherwise the first
        // could be answered before the last one exists, and there would be no race.
        std::atomic<bool> go{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                while (!go.load())
                    std::this_thread::yield();
                // Adding the device number shifts the kinds, so the client created first sends a
                // different kind from one device to the next.
                HttpResult reply = server.Get(RacingTarget(device, c + d));
                // A refusal is also answered with status 200 and differs in the success field. The
                // first counter shows that every client got a reply, the second how many were
                // accepted.
                if (reply.status == 200)
                    ++answered;
                if (reply.status == 200 && reply.body["success"] == true)
                    ++accepted;
            });
        go = true;
        // The threads hold references to the counters and the device name of this pass, so they
        // must end before the pass does.
        for (auto& t : clients)
            t.join();
        EXPECT_EQ(answered.load(), kClients) << device;
        EXPECT_EQ(accepted.load(), 1) << device;
        // The balance and the records come from one Read, to be compared as one state of the
        // store.
        auto [balance, records] = server.GetStore().Read([&](SqlConnection& c) {
            return std::pair{Ledger::Device(c, device)->balance, Redemptions::List(c, {.device = device})};
        });
        ASSERT_EQ(records.size(), 1u) << device;
        // Which request wins is left to the race, so the expected balance comes from the record's
        // own amount.
        EXPECT_EQ(balance, 3000 - records[0].amount) << device;
        EXPECT_GE(balance, 0);
    }
    EXPECT_TRUE(server.GetStore().Read([](SqlConnection& c) { return Ledger::Inconsistencies(c); }).empty());
}

TEST(RedeemAccessLogTest, NoPersonalValueOfAnyRedemptionRequestReachesTheLog) {
    std::filesystem::path dir = TestSupport::FreshTempDir("redeem-access");
    StoreConfig config;
    config.sqlitePath = (dir / "server.db").string();
    auto confirmed = std::make_shared<ConfirmedDevices>();
    ServerOptions options = TestOptions(config);
    options.redeem = RedeemTestSettings(confirmed);
    std::FILE* log = std::fopen((dir / "access.log").c_str(), "w+");
    ASSERT_TRUE(log);
    // The server writes to this file while it runs. The block below ends the server first, and the
    // file is closed after that.
    options.http.accessLog = log;
    {
        RunningServer server(options);
        SeedDevice(server.GetStore(), *confirmed, "secret-dev", 30000, "BR", 500);
        // The trade route is asked with a value in place of points, so the Pix query is reshaped
        // here.
        Query trade = PixQuery("secret-dev", 0);
        trade.erase("points");
        trade["value"] = "5";
        for (const std::string& target :
             {Target("/api/pix/transfer", PixQuery("secret-dev", 1000)),
              Target("/api/paypal/national", PaypalQuery("secret-dev", 1000, true)),
              Target("/tovaro/products-exchange/post-data", ProductQuery("secret-dev", 1, 3000)),
              Target("/api/referral/pix/trade", trade), std::string("/api/pix/check?onesignal_id=secret-dev"),
              std::string("/api/points/statement?onesignal_id=secret-dev"),
              std::string("/transfer?onesignal_id=secret-dev&last_level=3&min_points=200")})
            EXPECT_EQ(server.Get(target).status, 200) << target;
    }
    // Closing flushes what is still buffered, so the reader below sees the full log.
    std::fclose(log);
    std::ifstream in(dir / "access.log");
    int lines = 0;
    // The search is case-sensitive, which is why both Ana and ana are listed. Short pieces such as
    // 529 also catch a value that is logged with its marks or cut.
    for (std::string line; std::getline(in, line); ++lines)
        for (const char* value : {"secret-dev", "Ana", "ana", "example.com", "529", "99999", "01310",
                                  "Paulista", "Bela", "1000 ", "Souza"})
            EXPECT_EQ(line.find(value), std::string::npos) << value << " in " << line;
    // One line for each of the seven requests. An empty log would pass the search above, so the
    // count has to be checked as well.
    EXPECT_EQ(lines, 7);
}

// Runs a whole server in a forked child so the test can kill it with SIGKILL mid-write; the child's
// confirmed-e-mail check passes every device, as the test would confirm them all. The child prints its port.
class KilledServer {
public:
    explicit KilledServer(const std::string& db) {
        // The path is captured by value, as the child process runs on its own copy of it.
        child = TestSupport::ChildProcess::Fork([db] {
            StoreConfig config;
            config.sqlitePath = db;
            ServerOptions options = TestOptions(config);
            options.redeem = RedeemTestSettings(std::make_shared<ConfirmedDevices>());
            options.redeem.confirmedEmail = [](SqlConnection&, const std::string&) { return true; };
            ServerApp app(options);
            const uint16_t bound = app.Start();
            std::printf("port %u\n", static_cast<unsigned>(bound));
            // Output to something other than a terminal is held in a buffer, and Run keeps the
            // child busy. Without the flush the parent might not see the port.
            std::fflush(stdout);
            app.Run(false);
        });
        // Waits up to 2000 times 10 ms, about 20 seconds, and gives up early if the child ends.
        // The port then stays 0, which the test asserts against.
        for (int i = 0; i < 2000 && port == 0 && child.Running(); ++i) {
            std::string out = child.Stdout();
            // The line break must have arrived too, or a half-read "port 80" could be taken for
            // port 8080. The 5 added to the position skips "port ".
            if (size_t at = out.find("port ");
                at != std::string::npos && out.find('\n', at) != std::string::npos)
                port = static_cast<uint16_t>(std::stoi(out.substr(at + 5)));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // True when the signal ended the child. A server that had already exited by itself gives
    // false, and the cycle would prove nothing.
    bool Kill() { return child.Kill(SIGKILL).Signaled(); }
    uint16_t port = 0;

private:
    TestSupport::ChildProcess child;
};

TEST(RedeemCrashTest, AKilledServerLeavesRecordAndDebitBothOrNeither) {
    const std::string db = (TestSupport::FreshTempDir("redeem-kill") / "server.db").string();
    {
        // The block closes the store before the first child is forked, since an open SQLite
        // connection must not be carried over a fork.
        StoreConfig config;
        config.sqlitePath = db;
        auto store = Store::Open(config);
        ConfirmedDevices unused;
        for (int d = 0; d < 200; ++d)
            SeedDevice(*store, unused, "kill-" + std::to_string(d), 100000);
    }
    std::set<int64_t> acknowledged;
    std::mutex mutex;
    // All cycles use one database, so each new server has to start from the file the last kill
    // left behind.
    for (int cycle = 0; cycle < 8; ++cycle) {
        KilledServer server(db);
        ASSERT_NE(server.port, 0) << "cycle " << cycle;
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < 6; ++c)
            clients.emplace_back([&, c] {
                // Each client starts 37 devices after the one before it: 0, 37, 74 and so on,
                // wrapping at 200. The requests are thus spread over many balances and do not
                // drain a few.
                for (int n = 0; n < 500 && !stop.load(); ++n) {
                    // Distinct names keep each request apart from the repeat rule.
                    Query q = PaypalQuery("kill-" + std::to_string((c * 37 + n) % 200), 1000, true);
                    q["name"] =
                        "Ana " + std::to_string(cycle) + "-" + std::to_string(c) + "-" + std::to_string(n);
                    HttpResult reply = Get(server.port, Target("/api/paypal/national", q));
                    if (reply.status == 200 && reply.body["success"] == true) {
                        // Six client threads share the set. An id goes in once its acceptance has
                        // been received, so these are the redemptions a player was told about.
                        std::lock_guard lock(mutex);
                        acknowledged.insert(reply.body["id"].get<int64_t>());
                    }
                }
            });
        // The wait grows from 60 ms to 340 ms over the eight cycles, so the kills land at
        // different points of the work.
        std::this_thread::sleep_for(std::chrono::milliseconds(60 + cycle * 40));
        // The kill comes before the stop flag, while the clients are still sending. Stopping them
        // first would leave the server idle and no write to interrupt.
        EXPECT_TRUE(server.Kill()) << "cycle " << cycle;
        stop = true;
        for (auto& t : clients)
            t.join();
    }
    StoreConfig config;
    config.sqlitePath = db;
    auto store = Store::Open(config);
    // Records, debits and problems are taken in one Read after the last kill. The high limit is
    // there to list all the records, not just a page of them.
    auto [records, debits, inconsistent] = store->Read([](SqlConnection& c) {
        auto list = Redemptions::List(c, {.limit = 1000000});
        SqlRows rows = c.Query("SELECT type, booked, device_id FROM ledger WHERE type LIKE 'redeem_%'");
        auto problems = Ledger::Inconsistencies(c);
        for (std::string& p : Redemptions::Inconsistencies(c))
            problems.push_back(std::move(p));
        return std::tuple{list, rows, problems};
    });
    ASSERT_GT(acknowledged.size(), 20u) << "too few accepted requests to mean anything";
    // The debit type is made from the record's id, so it serves as the key that leads from a
    // record to its debit. The pair holds the booked points and the device.
    std::map<std::string, std::pair<int64_t, std::string>> debitByType;
    for (const SqlRow& row : debits)
        debitByType[row.Text(0)] = {row.Int(1), row.Text(2)};
    std::set<int64_t> recorded;
    for (const Redemption& r : records) {
        recorded.insert(r.id);
        auto debit = debitByType.find(Redemptions::DebitType(r.id));
        ASSERT_NE(debit, debitByType.end()) << "record " << r.id << " has no debit";
        // A debit is booked as a negative amount, so a record of 1000 needs a booking of -1000.
        EXPECT_EQ(debit->second.first, -r.amount);
        EXPECT_EQ(debit->second.second, r.device);
        EXPECT_TRUE(r.debitLedgerId.has_value());
    }
    // The loop has found a debit for each record, so an equal count means that no debit is left
    // over.
    EXPECT_EQ(debitByType.size(), records.size()) << "a debit without its record";
    // This is checked in one direction. A record missing from the acknowledged set is allowed, as
    // the server may have been killed after storing it and before its reply arrived.
    for (int64_t id : acknowledged)
        EXPECT_TRUE(recorded.contains(id)) << "accepted record " << id << " was lost";
    // Comparing with an empty list, not just asking whether it is empty, prints the problems when
    // there are some.
    EXPECT_EQ(inconsistent, std::vector<std::string>{});
}

} // namespace
