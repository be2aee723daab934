// A device in Brazil that can withdraw referral money, made through the server's own rules on a running
// tovaro-server: its registration confirmed by its mailed link, its country reported, and friends who entered
// its invite code and won level 1, each credited at the programme's money per referral.
#pragma once

#include "tests/server/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace TestSupport {

struct ReferralMoneySeed {
    std::string device;
    std::string code = "CASH23456";
    int friends = 2;
    int firstFriend = 1;                 // the friends are DEVICE-friendN from this N on
    long long centavosPerReferral = 525; // two friends: 10,50, past the threshold of 10,00
    long long thresholdCentavos = 1000;
};

inline void SeedCtl(const ServerProcess& server, std::vector<std::string> args) {
    args.insert(args.begin(), "server");
    args.insert(args.end(), {"--db", server.Database().string()});
    const auto run = RunCtl(args);
    ASSERT_EQ(run.code, 0) << run.out << run.err;
}

// The device registered with a confirmed e-mail, reporting Brazil, with the programme on and its settings
// in force; no friend yet, so no money.
inline void SeedWithdrawer(const ServerProcess& server, const ReferralMoneySeed& seed) {
    SeedCtl(server, {"geo", "set", "BR"});
    SeedCtl(server, {"referrals", "programme", "set", "--start", "2024-03-01", "--enabled", "1"});
    SeedCtl(server,
            {"referrals", "settings", "set", "--money-per-referral", std::to_string(seed.centavosPerReferral),
             "--level", "1", "--threshold", std::to_string(seed.thresholdCentavos)});
    SeedCtl(server, {"referrals", "code", seed.device, "--assign", seed.code});
    ASSERT_EQ(
        ServerTest::Get(server.Port(), "/tovaro/update-country?onesignal_id=" + seed.device + "&country=BR")
            .status,
        200);
    ASSERT_EQ(ServerTest::Get(server.Port(), "/api/user/register?onesignal_id=" + seed.device +
                                                 "&name=Ana%20Silva&email=ana.silva%40example.com"
                                                 "&postal_code=00000000&birth_date=01%2F02%2F2000&gender=F")
                  .status,
              200);
    const auto mail = RunCtl({"server", "outbox", "list", "--json", "--db", server.Database().string()});
    ASSERT_EQ(mail.code, 0) << mail.err;
    const auto mails = nlohmann::json::parse(mail.out, nullptr, false);
    ASSERT_TRUE(mails.is_array() && !mails.empty()) << mail.out;
    const auto shown = RunCtl({"server", "outbox", "show", std::to_string(mails[0].value("id", 0)), "--json",
                               "--db", server.Database().string()});
    ASSERT_EQ(shown.code, 0) << shown.err;
    const std::string link = nlohmann::json::parse(shown.out).value("link", "");
    ASSERT_NE(link.find("/site/"), std::string::npos) << shown.out;
    ASSERT_EQ(ServerTest::Get(server.Port(), link.substr(link.find("/site/"))).status, 200);
}

// The friends enter the device's code and win level 1: the money is the server's to credit.
inline void SeedReferrals(const ServerProcess& server, const ReferralMoneySeed& seed) {
    for (int i = seed.firstFriend; i < seed.firstFriend + seed.friends; ++i) {
        const std::string friendDevice = seed.device + "-friend" + std::to_string(i);
        const auto entered = ServerTest::Get(
            server.Port(), "/api/invite/indicated?onesignal_id=" + friendDevice + "&code=" + seed.code);
        ASSERT_EQ(entered.status, 200) << entered.raw;
        ASSERT_EQ(ServerTest::Get(server.Port(),
                                  "/api/points/gain?onesignal_id=" + friendDevice + "&type=level_1&points=3")
                      .status,
                  200);
    }
}

} // namespace TestSupport
