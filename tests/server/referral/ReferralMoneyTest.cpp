// The referral money through the pure dispatch on a real store and writer: credits per qualifying referral in
// centavos, the panel's counters and payments, and the Pix withdrawal of exactly the money available, with
// every refusal changing nothing.
#include "server/redeem/ReferralMoney.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/Redemptions.h"
#include "server/referral/ReferralSettings.h"
#include "server/routes/PointsRoutes.h"
#include "server/routes/ReferralRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/server/RedeemFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using namespace ServerTest;
using nlohmann::json;

namespace {

// Drives the invite, points and referral money routes in process: Get hands a request to the
// router, whose handlers work on a fresh SQLite store and a group committer. Refer makes referrals
// and wins levels, Panel and Withdraw use the money, Money reads the result straight from the
// store, and Operator moves a withdrawal on. SetUp builds store, committer and services in that
// order, because each needs the one before, and switches the programme on so that later referrals
// earn money. The tests follow an amount from credit to withdrawal, payment and the next
// withdrawal.
class ReferralMoneyTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("referral-money") / "server.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        redeem = RedeemTestSettings(confirmed);
        // Applied before Register, so the routes are set up with the referral money's changes to
        // the settings in place.
        ReferralMoney::ApplyTo(redeem);
        ReferralRoutes::Register(router, *services, redeem);
        PointsRoutes::Register(router, *services);
        store->Write([&](SqlConnection& c) {
            // Money is in centavos: 250 is 2,50 per referral and the threshold is 10,00, so four
            // friends at level 3 reach it exactly.
            ASSERT_EQ(ReferralSettings::Set(c, {.moneyPerReferral = 250,
                                                .level = 3,
                                                .threshold = 1000,
                                                .programmeStart = "2020-01-01",
                                                .programmeEnabled = true}),
                      "");
        });
    }
    // Stopped while the store still stands, since the committer was built on it.
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    // Not a pure read: looking at the panel also books the credits that are due, which the tests
    // use to bring the balance up to date.
    json Panel(const std::string& device) {
        Reply reply = Get("/tovaro/member-get-member/show-indications?onesignal_id=" + device);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.JsonBody();
    }
    // `count` devices entered the inviter's code; the first `winners` of them won up to `level`.
    void Refer(const std::string& inviter, int count, int winners, int level) {
        std::string code =
            Get("/api/invite/generate?onesignal_id=" + inviter).JsonBody().value("code", std::string());
        for (int i = 0; i < count; ++i) {
            // The counter runs on across calls and inviters, so a name does not come twice in a
            // test and no friend made here enters a second code. After a first call for 5 friends,
            // numbers 0 to 4, the next friend is number 5.
            const std::string invited = inviter + "-friend-" + std::to_string(next++);
            ASSERT_EQ(Get("/api/invite/indicated?onesignal_id=" + invited + "&code=" + code).status, 200);
            // A friend past the winners gets no level at all: with 5 friends and 3 winners up to
            // level 3, friends 0 to 2 win levels 1 to 3 and the other two just enter the code.
            for (int l = 1; i < winners && l <= level; ++l)
                ASSERT_EQ(Get("/api/points/gain?onesignal_id=" + invited + "&type=level_" +
                              std::to_string(l) + "&points=3")
                              .status,
                          200);
        }
    }
    json Withdraw(const std::string& device, const std::string& money,
                  const std::string& key = "529.982.247-25") {
        Query q{{"onesignal_id", device},     {"fullname", "Ana Souza"}, {"transferred_money", money},
                {"email", "ana@example.com"}, {"key_type", "CPF_CNPJ"},  {"key", key},
                {"cep", "01310100"},          {"state", "SP"},           {"phone", "+55 11 99999-9999"}};
        Reply reply = Get(Target("/tovaro/member-get-member/indication-pix", q));
        // A refusal is a 200 as well; callers tell it from an accepted withdrawal by the success
        // and reason fields.
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.JsonBody();
    }
    // The money and the withdrawals, which a refusal must leave as they were.
    std::pair<int64_t, size_t> Money(const std::string& device) {
        return store->Read([&](SqlConnection& c) {
            return std::pair{MoneyAccounts::Balance(c, device),
                             Redemptions::List(c, {.device = device}).size()};
        });
    }
    void Operator(const std::string& device, RedemptionAction action) {
        store->Write([&](SqlConnection& c) {
            // A Pix withdrawal of referral money is kept under the kind Trade. The list is not
            // narrowed by status, so front() is unambiguous only while the device has a single
            // withdrawal, as it has at both calls in this file.
            auto open = Redemptions::List(c, {.kind = RedemptionKind::Trade, .device = device});
            ASSERT_FALSE(open.empty());
            ASSERT_TRUE(Redemptions::Change(c, open.front().id, action, "op", "test").changed);
        });
    }
    int Flow(const std::string& device) {
        return Get("/api/invite/flow?onesignal_id=" + device).JsonBody().value("status", -1);
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::shared_ptr<ConfirmedDevices> confirmed = std::make_shared<ConfirmedDevices>();
    RedeemSettings redeem;
    // Members are destroyed in reverse order, so the router and the services go before the
    // committer, and the committer before the store it was built on.
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
    int next = 0;
};

TEST_F(ReferralMoneyTest, EachReferralAtTheLevelIsCreditedOnceInCentavos) {
    Refer("inv", 5, 3, 3);
    Refer("inv", 1, 1, 2); // below the level: no money
    json panel = Panel("inv");
    // Six devices entered the code and three won level 3: 3 x 250 makes 750 centavos, 7.5 on the
    // panel, which is still below the threshold of 1000.
    EXPECT_EQ(panel["indications"], 6);
    EXPECT_EQ(panel["exchanged_indications"], 0);
    EXPECT_DOUBLE_EQ(panel["withdrawal_value"].get<double>(), 7.5);
    EXPECT_EQ(panel["available_withdrawal"], false);
    EXPECT_TRUE(panel["indications_pix"].empty());
    // Looking again credits nothing twice.
    EXPECT_DOUBLE_EQ(Panel("inv")["withdrawal_value"].get<double>(), 7.5);
    EXPECT_EQ(Money("inv").first, 750);
    // A referral made outside the programme earns no money.
    store->Write([](SqlConnection& c) { ReferralSettings::Set(c, {.programmeEnabled = false}); });
    Refer("inv", 1, 1, 3);
    EXPECT_EQ(Money("inv").first, 750);
    // Still 6 and not 7: a referral entered while the programme is off is left out of the count
    // too.
    EXPECT_EQ(Panel("inv")["indications"], 6);
}

TEST_F(ReferralMoneyTest, AWithdrawalTakesExactlyTheMoneyAndEveryRefusalChangesNothing) {
    // inv and low get a confirmed e-mail here. mail gets none, so it will have enough money and
    // lack just the confirmation.
    SeedDevice(*store, *confirmed, "inv", 0);
    SeedDevice(*store, *confirmed, "low", 0);
    Refer("inv", 4, 4, 3); // 10,00
    Refer("low", 1, 1, 3); // 2,50: below the threshold
    Refer("mail", 4, 4, 3);
    EXPECT_EQ(Panel("inv")["available_withdrawal"], true);
    EXPECT_EQ(Panel("low")["available_withdrawal"], false);
    // Called for its credits alone: the 10,00 of mail is booked before the balance is noted in the
    // loop below, so crediting cannot look like a change made by the refusal.
    Panel("mail");
    // Each case has one thing wrong. low asks for its exact 2,50, so the threshold is what refuses
    // it; a plain 1000 means reais, 100000 centavos, and not the 1000 centavos held; 10,000 is
    // refused and not guessed at as ten or ten thousand.
    struct Case {
        const char* name;
        std::string device, money, key, reason;
    } cases[] = {
        {"less than the money", "inv", "9,99", "529.982.247-25", "money_mismatch"},
        {"more than the money", "inv", "10,01", "529.982.247-25", "money_mismatch"},
        {"a forged large sum", "inv", "1000", "529.982.247-25", "money_mismatch"},
        {"both separators", "inv", "1.000,00", "529.982.247-25", "bad_value"},
        {"three decimals", "inv", "10,000", "529.982.247-25", "bad_value"},
        {"zero", "inv", "0", "529.982.247-25", "bad_value"},
        {"a CPF with wrong check digits", "inv", "10,00", "529.982.247-26", "bad_value"},
        {"below the threshold", "low", "2,50", "529.982.247-25", "short_balance"},
        {"no confirmed e-mail", "mail", "10", "529.982.247-25", "email_not_confirmed"},
    };
    for (const Case& c : cases) {
        const auto before = Money(c.device);
        json reply = Withdraw(c.device, c.money, c.key);
        EXPECT_EQ(reply["success"], false) << c.name;
        EXPECT_EQ(reply.value("reason", ""), c.reason) << c.name << ": " << reply.dump();
        EXPECT_EQ(Money(c.device), before) << c.name;
    }
    EXPECT_EQ(Flow("inv"), 0); // an inviter, not an invited device

    json accepted = Withdraw("inv", "10,00");
    ASSERT_EQ(accepted["success"], true) << accepted.dump();
    // Nothing left and one record: the 1000 centavos leave the balance when the request is
    // accepted, before an operator has acted.
    EXPECT_EQ(Money("inv"), (std::pair<int64_t, size_t>{0, 1}));
    // One open at a time, even once new money came in and reached the threshold again.
    Refer("inv", 4, 4, 3);
    json panel = Panel("inv");
    // The new 10,00 meets the threshold, so it is the pending withdrawal that closes the panel and
    // leads to pix_blocked.
    EXPECT_EQ(panel["available_withdrawal"], false);
    EXPECT_EQ(Withdraw("inv", "10").value("reason", ""), "pix_blocked");
    ASSERT_EQ(panel["indications_pix"].size(), 1u);
    EXPECT_EQ(panel["indications_pix"][0]["status"], "pending");
    EXPECT_DOUBLE_EQ(panel["indications_pix"][0]["transferred_money"].get<double>(), 10.0);

    // Approve has to come first, because a pending withdrawal cannot be paid directly.
    Operator("inv", RedemptionAction::Approve);
    Operator("inv", RedemptionAction::Pay);
    panel = Panel("inv");
    EXPECT_EQ(panel["indications_pix"][0]["status"], "done");
    // Eight friends so far, four of them used up by the paid withdrawal; the other four hold the
    // 10,00 that opens the next one.
    EXPECT_EQ(panel["indications"], 8);
    EXPECT_EQ(panel["exchanged_indications"], 4);
    EXPECT_EQ(panel["available_withdrawal"], true);
    // Another key: the same form again within the repeat window would be refused as a repeat.
    ASSERT_EQ(Withdraw("inv", "10", "111.444.777-35").value("success", false), true);
    store->Read([](SqlConnection& c) { EXPECT_TRUE(Redemptions::Inconsistencies(c).empty()); });
}

TEST_F(ReferralMoneyTest, TheInvitedDeviceReachesStatusTwoOncePixDataIsRecorded) {
    // No winner and no level, so this referral earns inv nothing yet and leaves the invited device
    // at status 1.
    Refer("inv", 1, 0, 0);
    const std::string invited = "inv-friend-0";
    EXPECT_EQ(Flow(invited), 1);
    // The invited device earns referral money of its own through its own friends, and withdraws it.
    SeedDevice(*store, *confirmed, invited, 0);
    Refer(invited, 4, 4, 3);
    Panel(invited);
    ASSERT_EQ(Withdraw(invited, "10").value("success", false), true);
    // The status moves from 1 to 2 with the request itself: no operator has approved it, and its
    // entry in data is still pending.
    EXPECT_EQ(Flow(invited), 2);
    json data = Get("/api/invite/flow?onesignal_id=" + invited).JsonBody()["data"];
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["status"], "pending");
}

} // namespace
