// The referral money on a real server over loopback: panels and withdrawals of one inviter racing, which
// credit each referral once and accept one withdrawal of exactly the money; and the access log, which names
// no device, name, e-mail, key or phone of the referral panel's requests.
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/Redemptions.h"
#include "server/referral/ReferralSettings.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

using namespace Server;
using namespace ServerTest;

namespace {

// Runs the referral programme through a RunningServer, so requests go the whole way from HTTP to
// the SQLite file. Programme sets 2,50 per referral at level 2 and a threshold of 10,00; Friends
// then has invited devices enter the code and win those levels, so four friends are worth exactly
// one withdrawal. Programme must run before Friends, because a referral entered while the
// programme is off earns no money. One test races panels against withdrawals and reads the store
// after the join; the other sends both requests one after the other and reads the access log.
void Programme(Store& store) {
    store.Write([](SqlConnection& c) {
        ASSERT_EQ(ReferralSettings::Set(c, {.moneyPerReferral = 250,
                                            .level = 2,
                                            .threshold = 1000,
                                            .programmeStart = "2020-01-01",
                                            .programmeEnabled = true}),
                  "");
    });
}

// `count` friends of the inviter, each with levels 1 and 2 won.
void Friends(RunningServer& server, const std::string& inviter, int count) {
    // One code serves all the friends of an inviter. Their names are built from the inviter's, so
    // the inviters of the race share no friend: race-0 gets race-0-f0 to race-0-f3 for a count of
    // 4.
    HttpResult generated = server.Get("/api/invite/generate?onesignal_id=" + inviter);
    const std::string code = generated.body.value("code", "");
    for (int i = 0; i < count; ++i) {
        const std::string invited = inviter + "-f" + std::to_string(i);
        ASSERT_EQ(server.Get("/api/invite/indicated?onesignal_id=" + invited + "&code=" + code).status, 200);
        for (int level = 1; level <= 2; ++level)
            ASSERT_EQ(server
                          .Get("/api/points/gain?onesignal_id=" + invited + "&type=level_" +
                               std::to_string(level) + "&points=3")
                          .status,
                      200);
    }
}

// The client number goes into the full name, so no two racing withdrawals send the same form. The
// money stays text, since both 10,00 and 10 are to be tried.
Query Withdrawal(const std::string& device, const std::string& money, int client) {
    return {{"onesignal_id", device},      {"fullname", "Ana Souza " + std::to_string(client)},
            {"transferred_money", money},  {"email", "ana@example.com"},
            {"key_type", "CPF_CNPJ"},      {"key", "529.982.247-25"},
            {"cep", "01310100"},           {"state", "SP"},
            {"phone", "+55 11 99999-9999"}};
}

TEST(ReferralMoneyConcurrencyTest, RacingPanelsAndWithdrawalsCreditOnceAndPayOnce) {
    StoreConfig config;
    config.sqlitePath = (TestSupport::FreshTempDir("referral-money-race") / "server.db").string();
    auto confirmed = std::make_shared<ConfirmedDevices>();
    ServerOptions options = TestOptions(config);
    // Twelve clients meet four threads, so requests can both overlap on the server and wait for
    // their turn.
    options.http.threads = 4;
    options.redeem = RedeemTestSettings(confirmed);
    RunningServer server(options);
    Programme(server.GetStore());
    constexpr int kInviters = 3, kClients = 12;
    for (int d = 0; d < kInviters; ++d) {
        const std::string inviter = "race-" + std::to_string(d);
        SeedDevice(server.GetStore(), *confirmed, inviter, 0);
        Friends(server, inviter, 4); // 4 x 2,50: exactly the threshold, nothing credited yet
        std::atomic<int> accepted{0}, answered{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> clients;
        // The client number is captured by value because the loop changes it while threads run;
        // the rest is captured by reference and lives until the join below.
        for (int c = 0; c < kClients; ++c)
            clients.emplace_back([&, c] {
                // Holds each client until all twelve threads exist; without this gate the first
                // could be done before the last one starts.
                while (!go.load())
                    std::this_thread::yield();
                // Half look at the panel, half withdraw: the withdrawal credits what is due itself.
                HttpResult reply =
                    c % 2 == 0
                        ? server.Get("/tovaro/member-get-member/show-indications?onesignal_id=" + inviter)
                        : server.Get(Target("/tovaro/member-get-member/indication-pix",
                                            Withdrawal(inviter, c % 4 == 1 ? "10,00" : "10", c)));
                // A refused withdrawal answers 200 too, with success false, so this counts both
                // outcomes and the next check looks at the body. Of the six withdrawals, clients
                // 1, 5 and 9 send 10,00 and clients 3, 7 and 11 send 10, which are the same 1000
                // centavos.
                if (reply.status == 200)
                    ++answered;
                if (c % 2 == 1 && reply.status == 200 && reply.body["success"] == true)
                    ++accepted;
            });
        go = true;
        for (auto& t : clients)
            t.join();
        EXPECT_EQ(answered.load(), kClients) << inviter;
        EXPECT_EQ(accepted.load(), 1) << inviter;
        // Read after the join, when no client is left to change the rows.
        auto [balance, records, credits] = server.GetStore().Read([&](SqlConnection& c) {
            return std::tuple{
                MoneyAccounts::Balance(c, inviter), Redemptions::List(c, {.device = inviter}),
                c.Query("SELECT COUNT(*) FROM referral_credits WHERE inviter_device = $1", {inviter})
                    .at(0)
                    .Int(0)};
        });
        // Four friends make four credits of 250 centavos, 1000 in sum. A friend credited twice
        // would raise this count, and the single withdrawal of 1000 must leave a balance of 0.
        EXPECT_EQ(credits, 4) << inviter;
        ASSERT_EQ(records.size(), 1u) << inviter;
        EXPECT_EQ(records[0].amount, 1000) << inviter;
        EXPECT_EQ(balance, 0) << inviter;
    }
    EXPECT_TRUE(
        server.GetStore().Read([](SqlConnection& c) { return Redemptions::Inconsistencies(c); }).empty());
}

TEST(ReferralMoneyAccessLogTest, NoPersonalValueOfThePanelOrTheWithdrawalReachesTheLog) {
    std::filesystem::path dir = TestSupport::FreshTempDir("referral-money-access");
    StoreConfig config;
    config.sqlitePath = (dir / "server.db").string();
    auto confirmed = std::make_shared<ConfirmedDevices>();
    ServerOptions options = TestOptions(config);
    options.redeem = RedeemTestSettings(confirmed);
    std::FILE* log = std::fopen((dir / "access.log").c_str(), "w+");
    ASSERT_TRUE(log);
    {
        // The setup has a server of its own, since its requests carry secret-dev as well. It ends
        // before the logged server opens the same database, which then finds the friends and their
        // levels there.
        RunningServer server(options);
        Programme(server.GetStore());
        SeedDevice(server.GetStore(), *confirmed, "secret-dev", 0);
        Friends(server, "secret-dev", 4);
        options.http.accessLog = log;
    }
    options.http.accessLog = log;
    {
        RunningServer server(options);
        EXPECT_EQ(server.Get("/tovaro/member-get-member/show-indications?onesignal_id=secret-dev").status,
                  200);
        HttpResult paid =
            server.Get(Target("/tovaro/member-get-member/indication-pix", Withdrawal("secret-dev", "10", 0)));
        // The withdrawal has to be accepted, so that the log is tested with a request that went
        // the whole way and not with an early refusal.
        EXPECT_EQ(paid.body.value("success", false), true) << paid.body.dump();
    }
    // Closing writes out the buffered lines; reading the file earlier could miss them.
    std::fclose(log);
    std::ifstream in(dir / "access.log");
    int lines = 0;
    // Short fragments are sought instead of whole values, because a value can stand URL-encoded in
    // a request target: the plus sign and spaces of the phone would change, 99999 would not.
    for (std::string line; std::getline(in, line); ++lines)
        for (const char* value :
             {"secret-dev", "Ana", "ana", "example.com", "529", "99999", "01310", "Souza"})
            EXPECT_EQ(line.find(value), std::string::npos) << value << " in " << line;
    // One line for the panel and one for the withdrawal. Without this count an empty log would
    // pass the search above.
    EXPECT_EQ(lines, 2);
}

} // namespace
