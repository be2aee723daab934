// The redemption routes through the pure dispatch, on a real store and writer of each backend: every refusal
// books nothing, an accepted request books its debit once, the client's entry after it is matched, a reject
// refunds once.
#include "server/ledger/GroupCommitter.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/Redemptions.h"
#include "server/routes/PointsRoutes.h"
#include "server/routes/RedeemRoutes.h"
#include "tests/server/DispatchHelper.h"
#include "tests/server/RedeemFixture.h"
#include "tests/server/StoreFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Server;
using nlohmann::json;

namespace {

// Drives the redemption routes through a router without a socket, with each test run once per
// store backend. A typical test seeds a device, asks for a redemption with Get, and then compares
// the JSON answer with the balance and records read from the store. Echo plays the client's own
// ledger entry, whose type is a prefix followed by a hash such as this one, and Change plays the
// operator by calling Redemptions inside a write. Points and redemption routes share one store and
// router, so both sides of a redemption can be followed in one test.
const std::string kHash = "0123456789abcdef0123456789abcdef";

using ServerTest::PaypalQuery;
using ServerTest::PixQuery;
using ServerTest::ProductQuery;
using ServerTest::Query;
using ServerTest::Target;

class RedeemRoutesTest : public testing::TestWithParam<ServerTest::Backend> {
protected:
    void SetUp() override {
        StoreConfig config;
        std::string whyNot;
        // A backend that cannot be set up skips the test with its reason, and everything built
        // below stays null.
        if (!ServerTest::FreshStoreConfig(GetParam(), config, whyNot))
            GTEST_SKIP() << whyNot;
        store = Store::Open(config);
        // The order matters: the committer is built on the open store, and the services on both.
        // The members are declared in the same order, so they are destroyed in reverse and the
        // store goes last.
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        settings = ServerTest::RedeemTestSettings(confirmed);
        RedeemRoutes::Register(router, *services, settings);
        // Echo needs the points routes on the same router, because the client's entry is a points
        // call and not a redemption call.
        PointsRoutes::Register(router, *services);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when there is no committer to stop.
        if (committer)
            committer->Stop();
    }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    Reply Get(const std::string& path, const Query& query) { return Get(Target(path, query)); }
    int64_t Balance(const std::string& device) {
        return store->Read([&](SqlConnection& c) {
            auto d = Ledger::Device(c, device);
            // An unknown device counts as 0, so a balance of 0 alone does not prove that the
            // device exists.
            return d ? d->balance : 0;
        });
    }
    size_t Records() {
        return store->Read([](SqlConnection& c) { return Redemptions::List(c, {}).size(); });
    }
    StatusChange Change(int64_t id, RedemptionAction action) {
        StatusChange change;
        // The result is carried out of the write through the captured variable. Each change is
        // made by "op" with the reason "because", which the history check in the reject test
        // relies on.
        store->Write([&](SqlConnection& c) { change = Redemptions::Change(c, id, action, "op", "because"); });
        return change;
    }
    // Echo("dev-1", "pix_transfer_", -1000) asks for type=pix_transfer_0123...cdef and
    // points=-1000. Calls with the same prefix and the default hash therefore repeat the same
    // entry, while another hash makes a new one.
    Reply Echo(const std::string& device, const std::string& prefix, int64_t points,
               const std::string& hash = kHash) {
        return Get("/api/points/gain?onesignal_id=" + device + "&type=" + prefix + hash +
                   "&points=" + std::to_string(points));
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::shared_ptr<ServerTest::ConfirmedDevices> confirmed =
        std::make_shared<ServerTest::ConfirmedDevices>();
    RedeemSettings settings;
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_P(RedeemRoutesTest, EveryRefusalAnswersSuccessFalseWithItsReasonAndBooksNothing) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-br", 3000, "BR");
    ServerTest::SeedDevice(*store, *confirmed, "dev-pt", 3000, "PT");
    ServerTest::SeedDevice(*store, *confirmed, "dev-poor", 900, "BR");
    // This device gets a country but neither points nor a confirmed e-mail, and the reason
    // expected for it below is the e-mail, not the balance.
    store->Write([](SqlConnection& c) { DeviceCountries::Record(c, {"dev-unconfirmed", "BR", "BR", 0}); });
    // The query is taken by value, so each case spoils one field of a copy and the valid query
    // stays whole for the next.
    auto pix = [](Query q, const std::string& field, const std::string& value) {
        q[field] = value;
        return Target("/api/pix/transfer", q);
    };
    const Query ok = PixQuery("dev-br", 1000);
    struct Case {
        const char* what;
        std::string target;
        const char* reason;
    };
    // The document numbers are near misses. For 529982247 the first check sum is 295, and 2950 mod
    // 11 is 2; with that digit added the second is 347, and 3470 mod 11 is 5, so the key ends in
    // 25 and 26 is wrong in its last digit only. 111.111.111-11 does pass this sum (540 mod 11 and
    // 650 mod 11 are both 1), so it needs a rule of its own.
    const std::vector<Case> cases = {
        {"short balance", Target("/api/pix/transfer", PixQuery("dev-poor", 1000)), "short_balance"},
        {"amount not offered", pix(ok, "points", "1001"), "amount_not_offered"},
        {"no confirmed e-mail", Target("/api/pix/transfer", PixQuery("dev-unconfirmed", 1000)),
         "email_not_confirmed"},
        {"Pix from outside Brazil", Target("/api/pix/transfer", PixQuery("dev-pt", 1000)),
         "country_not_allowed"},
        {"national PayPal outside Brazil", Target("/api/paypal/national", PaypalQuery("dev-pt", 1000, true)),
         "country_not_allowed"},
        {"international PayPal from Brazil",
         Target("/api/paypal/international", PaypalQuery("dev-br", 1000, false)), "country_not_allowed"},
        {"CPF with a wrong check digit", pix(ok, "pix_key", "529.982.247-26"), "bad_value"},
        {"CNPJ with a wrong check digit", pix(ok, "pix_key", "11.222.333/0001-82"), "bad_value"},
        {"CPF of one repeated digit", pix(ok, "pix_key", "111.111.111-11"), "bad_value"},
        {"e-mail key that is no address",
         [&] {
             // Type and key must change together here, which the one-field helper cannot do;
             // "ana@" has nothing after the sign.
             Query q = ok;
             q["pix_key_type"] = "Email";
             q["pix_key"] = "ana@";
             return Target("/api/pix/transfer", q);
         }(),
         "bad_value"},
        {"unknown key type", pix(ok, "pix_key_type", "Bitcoin"), "bad_value"},
        {"e-mail", pix(ok, "email", "ana.example.com"), "bad_value"},
        {"phone", pix(ok, "phone", "12345"), "bad_value"},
        {"state", pix(ok, "state", "XX"), "bad_value"},
        {"cep of 7 digits", pix(ok, "postal_code", "0131010"), "bad_value"},
        {"placeholder cep on a Pix", pix(ok, "postal_code", "00000000"), "bad_value"},
        {"empty name", pix(ok, "name", ""), "bad_value"},
        {"product price is not the catalogue's",
         Target("/tovaro/products-exchange/post-data", ProductQuery("dev-br", 1, 2999)),
         "amount_not_offered"},
        {"product that does not exist",
         Target("/tovaro/products-exchange/post-data", ProductQuery("dev-br", 99, 3000)),
         "amount_not_offered"},
        {"product with a bad cep",
         [&] {
             Query q = ProductQuery("dev-br", 1, 3000);
             // The value has the eight characters of a cep, so a check of the length alone would
             // let it through.
             q["cep"] = "0000000a";
             return Target("/tovaro/products-exchange/post-data", q);
         }(),
         "bad_value"},
        {"trade without money",
         Target("/api/referral/pix/trade",
                [&] {
                    // A trade names an amount of money in value and carries no points. The device
                    // has 3000 points but was seeded with no money, so 10 cannot match.
                    Query q = PixQuery("dev-br", 0);
                    q.erase("points");
                    q["value"] = "10";
                    return q;
                }()),
         "money_mismatch"},
    };
    for (const Case& c : cases) {
        Reply reply = Get(c.target);
        // A refusal by the redemption rules is still a 200 with success false; a malformed query
        // is a 400, as the next test expects.
        ASSERT_EQ(reply.status, 200) << c.what << ": " << reply.body;
        EXPECT_EQ(reply.JsonBody()["success"], false) << c.what;
        EXPECT_EQ(reply.JsonBody()["reason"], c.reason) << c.what << ": " << reply.body;
    }
    // The counts are read once after all the cases, so a booking by any of them would show here.
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(Balance("dev-br"), 3000);
    EXPECT_EQ(Balance("dev-poor"), 900);
}

TEST_P(RedeemRoutesTest, HostileQueriesAre400AndBookNothing) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-br", 3000, "BR");
    Query q = PixQuery("dev-br", 1000);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"points not a number", Target("/api/pix/transfer",
                                       [&] {
                                           Query x = q;
                                           // A parser that stops at the first letter would read
                                           // 1000 here, an amount that is on offer.
                                           x["points"] = "1000abc";
                                           return x;
                                       }())},
        {"negative points", Target("/api/pix/transfer",
                                   [&] {
                                       Query x = q;
                                       // Taking a negative amount from the balance would add
                                       // points, so the sign must be refused before the debit.
                                       x["points"] = "-1000";
                                       return x;
                                   }())},
        {"no device", Target("/api/pix/transfer",
                             [&] {
                                 Query x = q;
                                 x.erase("onesignal_id");
                                 return x;
                             }())},
        {"a name past the cap", Target("/api/pix/transfer",
                                       [&] {
                                           Query x = q;
                                           x["name"] = std::string(5000, 'a');
                                           return x;
                                       }())},
        {"a control character", Target("/api/pix/transfer",
                                       [&] {
                                           Query x = q;
                                           x["name"] = "Ana\nSouza";
                                           return x;
                                       }())},
        {"trade value in float form", Target("/api/referral/pix/trade",
                                             [&] {
                                                 Query x = q;
                                                 x.erase("points");
                                                 // Read as a floating point number this would be
                                                 // 1000; the trade value must be plain decimal
                                                 // digits.
                                                 x["value"] = "1e3";
                                                 return x;
                                             }())},
        {"trade value with three decimals", Target("/api/referral/pix/trade",
                                                   [&] {
                                                       Query x = q;
                                                       x.erase("points");
                                                       // Money is kept in whole centavos, and 10.005 would
                                                       // be 1000.5 of them, so it is refused and not
                                                       // rounded.
                                                       x["value"] = "10.005";
                                                       return x;
                                                   }())},
    };
    for (const auto& [what, target] : cases)
        EXPECT_EQ(Get(target).status, 400) << what;
    EXPECT_EQ(Records(), 0u);
    EXPECT_EQ(Balance("dev-br"), 3000);
}

TEST_P(RedeemRoutesTest, AcceptedPixDebitsOnceAndTheClientsEntryIsMatchedThenARepeatGetsZero) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 2500);
    Reply accepted = Get("/api/pix/transfer", PixQuery("dev-1", 1000));
    ASSERT_EQ(accepted.JsonBody()["success"], true) << accepted.body;
    // The debit is booked with the request itself: 2500 - 1000 = 1500, before the client has sent
    // any entry. The points in the answer are this new balance.
    EXPECT_EQ(Balance("dev-1"), 1500);
    EXPECT_EQ(accepted.JsonBody()["points"], 1500);

    // An entry with the wrong amount, kind or sign is refused. These come first, so the success
    // below also shows that a refused entry does not use up the redemption.
    Reply wrongAmount = Echo("dev-1", "pix_transfer_", -999);
    EXPECT_EQ(wrongAmount.status, 400) << wrongAmount.body;
    Reply wrongKind = Echo("dev-1", "paypal_", -1000);
    EXPECT_EQ(wrongKind.status, 400) << wrongKind.body;
    Reply positive = Echo("dev-1", "pix_transfer_", 1000);
    EXPECT_EQ(positive.status, 400) << positive.body;

    // The matching entry answers with its own -1000, but the balance stays at 1500 because the
    // debit was already booked; taking it again would leave 500.
    Reply echo = Echo("dev-1", "pix_transfer_", -1000);
    ASSERT_EQ(echo.status, 200) << echo.body;
    EXPECT_EQ(echo.JsonBody()["points"], -1000);
    EXPECT_EQ(echo.JsonBody()["balance"], 1500);
    // A client that sends the same type and hash again gets a 200 with 0 points, so a retry is
    // neither an error nor a second debit.
    Reply repeat = Echo("dev-1", "pix_transfer_", -1000);
    ASSERT_EQ(repeat.status, 200) << repeat.body;
    EXPECT_EQ(repeat.JsonBody()["points"], 0);
    // A second entry with a fresh hash has no second redemption to follow.
    EXPECT_EQ(Echo("dev-1", "pix_transfer_", -1000, "f" + kHash.substr(1)).status, 400);
    EXPECT_EQ(Balance("dev-1"), 1500);
    // The debit is the redemption's own: the device's debit round does not tell it again.
    Reply verify = Get("/api/points/debited?onesignal_id=dev-1");
    EXPECT_EQ(verify.JsonBody()["data"], 0) << verify.body;
}

TEST_P(RedeemRoutesTest, EachPaypalKindsEntryIsMatchedOnlyToItsOwnKindThenARepeatGetsZero) {
    struct Case {
        const char* device;
        const char* country;
        const char* path;
        bool national;
        const char* prefix;
        const char* otherPrefix;
    };
    // Each row pairs the kind its country may use with the prefix of the other kind. One prefix is
    // the tail of the other, so matching "paypal_" anywhere in the type would confuse the two.
    const Case cases[] = {
        {"dev-br", "BR", "/api/paypal/national", true, "paypal_", "inter_paypal_"},
        {"dev-pt", "PT", "/api/paypal/international", false, "inter_paypal_", "paypal_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ServerTest::SeedDevice(*store, *confirmed, c.device, 3000, c.country);
        Reply accepted = Get(c.path, PaypalQuery(c.device, 2500, c.national));
        ASSERT_EQ(accepted.JsonBody()["success"], true) << accepted.body;
        EXPECT_EQ(accepted.JsonBody()["points"], 500);
        // The amount is right in both wrong entries, so only the kind can be the cause of the
        // refusal.
        EXPECT_EQ(Echo(c.device, c.otherPrefix, -2500).status, 400) << "the other kind has no request";
        EXPECT_EQ(Echo(c.device, "pix_transfer_", -2500).status, 400);
        Reply echo = Echo(c.device, c.prefix, -2500);
        ASSERT_EQ(echo.status, 200) << echo.body;
        EXPECT_EQ(echo.JsonBody()["points"], -2500);
        Reply repeat = Echo(c.device, c.prefix, -2500);
        ASSERT_EQ(repeat.status, 200) << repeat.body;
        EXPECT_EQ(repeat.JsonBody()["points"], 0);
        // The seed of 3000 less one debit of 2500 leaves 500, whatever the four entries tried.
        EXPECT_EQ(Balance(c.device), 500);
    }
}

TEST_P(RedeemRoutesTest, PixIsBlockedWhileOneIsOpenAndForTheIntervalAfterPayment) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 10000);
    EXPECT_EQ(Get("/api/pix/check?onesignal_id=dev-1").JsonBody()["request_available"], true);
    Reply first = Get("/api/pix/transfer", PixQuery("dev-1", 1000));
    ASSERT_EQ(first.JsonBody()["success"], true) << first.body;
    const int64_t id = first.JsonBody()["id"];

    Reply check = Get("/api/pix/check?onesignal_id=dev-1");
    EXPECT_EQ(check.JsonBody()["request_available"], false);
    EXPECT_EQ(check.JsonBody()["status"], "pending");
    // The amount differs from the first request and the remaining 9000 would cover it, so what
    // stops it is the open Pix and not a repeat or a short balance.
    Reply again = Get("/api/pix/transfer", PixQuery("dev-1", 2500));
    EXPECT_EQ(again.JsonBody()["reason"], "pix_blocked") << again.body;

    // Approve has to come before Pay. An approved request is still open, and the check reports its
    // new status.
    ASSERT_TRUE(Change(id, RedemptionAction::Approve).changed);
    EXPECT_EQ(Get("/api/pix/check?onesignal_id=dev-1").JsonBody()["status"], "approved");
    ASSERT_TRUE(Change(id, RedemptionAction::Pay).changed);
    Reply paid = Get("/api/pix/check?onesignal_id=dev-1");
    // Payment closes the request but does not free the device at once: the check still says no,
    // and a new transfer is refused too.
    EXPECT_EQ(paid.JsonBody()["request_available"], false);
    EXPECT_EQ(paid.JsonBody()["status"], "paid");
    EXPECT_EQ(Get("/api/pix/transfer", PixQuery("dev-1", 2500)).JsonBody()["reason"], "pix_blocked");
    // PayPal is not held back by the Pix rule.
    EXPECT_EQ(Get("/api/paypal/national", PaypalQuery("dev-1", 2500, true)).JsonBody()["success"], true);
    // Only the first Pix and the PayPal request were booked, which leaves 6500; the two blocked
    // transfers took nothing.
    EXPECT_EQ(Balance("dev-1"), 10000 - 1000 - 2500);
}

TEST_P(RedeemRoutesTest, RejectBooksExactlyOneRefundWhateverTheRejectsTried) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 5000);
    // The request takes the whole balance, so the 0 below proves the debit and any later points
    // can only come from a refund.
    const int64_t id = Get("/api/pix/transfer", PixQuery("dev-1", 5000)).JsonBody()["id"];
    EXPECT_EQ(Balance("dev-1"), 0);
    EXPECT_TRUE(Change(id, RedemptionAction::Reject).changed);
    // The second reject changes nothing, and its error names the state the request is already in.
    StatusChange second = Change(id, RedemptionAction::Reject);
    EXPECT_FALSE(second.changed);
    EXPECT_NE(second.error.find("rejected"), std::string::npos) << second.error;
    // A rejected request is final: it can be neither paid nor approved afterwards.
    EXPECT_FALSE(Change(id, RedemptionAction::Pay).changed);
    EXPECT_FALSE(Change(id, RedemptionAction::Approve).changed);
    // One refund brings 0 back to 5000; a second would show as 10000.
    EXPECT_EQ(Balance("dev-1"), 5000);
    // The refund reaches the device through its credit round.
    EXPECT_EQ(Get("/api/points/credited?onesignal_id=dev-1").JsonBody()["points"], 5000);
    auto record = store->Read([&](SqlConnection& c) { return Redemptions::Get(c, id); });
    // The history holds the creation and the one reject that worked. The three refused changes
    // left no line, so index 1 is the reject.
    ASSERT_EQ(record->history.size(), 2u);
    EXPECT_EQ(record->history[1].to, RedemptionStatus::Rejected);
    EXPECT_EQ(record->history[1].reason, "because");
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return Ledger::Inconsistencies(c); }).empty());
}

TEST_P(RedeemRoutesTest, NationalPaypalRepeatedWithinTheWindowIsRefused) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 10000);
    EXPECT_EQ(Get("/api/paypal/national", PaypalQuery("dev-1", 1000, true)).JsonBody()["success"], true);
    // The twin is equal in every field and the balance would cover it, so only the rule on repeats
    // can refuse it. One debit leaves 9000.
    Reply twin = Get("/api/paypal/national", PaypalQuery("dev-1", 1000, true));
    EXPECT_EQ(twin.JsonBody()["reason"], "repeated_request") << twin.body;
    EXPECT_EQ(Balance("dev-1"), 9000);
}

TEST_P(RedeemRoutesTest, ProductOrderAnswersTheBalanceAfterTheDebitAndTheCheckSeesIt) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 4000);
    EXPECT_EQ(Get("/api/product/check?onesignal_id=dev-1&product_id=1").JsonBody()["status"],
              "not_exchanged");
    // A product that is not in the catalogue gets a status of its own, so the client can tell it
    // from one not yet exchanged.
    EXPECT_EQ(Get("/api/product/check?onesignal_id=dev-1&product_id=99").JsonBody()["status"],
              "check_failed");
    Reply order = Get("/tovaro/products-exchange/post-data", ProductQuery("dev-1", 1, 3000));
    ASSERT_EQ(order.JsonBody()["success"], true) << order.body;
    // The answer carries the balance after the debit, 4000 - 3000 = 1000.
    EXPECT_EQ(order.JsonBody()["points"], 1000);
    EXPECT_EQ(Get("/api/product/check?onesignal_id=dev-1&product_id=1").JsonBody()["status"],
              "already_exchanged");
    auto list = store->Read([](SqlConnection& c) { return Redemptions::List(c, {}); });
    ASSERT_EQ(list.size(), 1u);
    // The form is an ordered list of name and value pairs, so these indexes also fix the order in
    // which a product order stores its fields.
    EXPECT_EQ(list[0].form[2], (std::pair<std::string, std::string>{"phone", "+5511999999999"}));
    EXPECT_EQ(list[0].form[8], (std::pair<std::string, std::string>{"postal_code", "01310100"}));
}

TEST_P(RedeemRoutesTest, TradeTakesExactlyTheMoneyAvailableAndARejectGivesItBack) {
    // The device has no points and 1250 centavos, so a trade that succeeds can only have been paid
    // from the money account.
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 0, "BR", 1250);
    auto trade = [&](const std::string& value) {
        Query q = PixQuery("dev-1", 0);
        q.erase("points");
        q["value"] = value;
        return Get("/api/referral/pix/trade", q);
    };
    // The value must equal the whole balance: 12 is 1200 centavos and 12.51 is 1251, one too few
    // dozens and one too many for 1250.
    EXPECT_EQ(trade("12").JsonBody()["reason"], "money_mismatch");
    EXPECT_EQ(trade("12.51").JsonBody()["reason"], "money_mismatch");
    // One decimal is enough: 12.5 is read as 1250 centavos, the exact balance.
    Reply accepted = trade("12.5");
    ASSERT_EQ(accepted.JsonBody()["success"], true) << accepted.body;
    auto money = [&] {
        return store->Read([](SqlConnection& c) { return MoneyAccounts::Balance(c, "dev-1"); });
    };
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(trade("12.5").JsonBody()["success"], false) << "nothing is left to take";
    const int64_t id = accepted.JsonBody()["id"];
    auto record = store->Read([&](SqlConnection& c) { return Redemptions::Get(c, id); });
    EXPECT_EQ(record->kind, RedemptionKind::Trade);
    // The record keeps the amount of a trade in centavos, not in points.
    EXPECT_EQ(record->amount, 1250);
    EXPECT_TRUE(Change(id, RedemptionAction::Reject).changed);
    // The second reject must not pay again, or the account would hold 2500 in place of 1250.
    EXPECT_FALSE(Change(id, RedemptionAction::Reject).changed);
    EXPECT_EQ(money(), 1250);
}

TEST_P(RedeemRoutesTest, StatementListsEntriesNewestFirstWithTextIdsByKindAndStatusAndTheRefund) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 6000);
    const int64_t pix = Get("/api/pix/transfer", PixQuery("dev-1", 1000)).JsonBody()["id"];
    const int64_t paypal = Get("/api/paypal/national", PaypalQuery("dev-1", 2500, true)).JsonBody()["id"];
    // Approve and Pay only move the status, while Reject also books a refund; that is why the
    // statement below has four entries and not six.
    Change(pix, RedemptionAction::Approve);
    Change(pix, RedemptionAction::Pay);
    Change(paypal, RedemptionAction::Reject);
    Reply statement = Get("/api/points/statement?onesignal_id=dev-1");
    json data = statement.JsonBody()["data"];
    // The seed, two debits and one refund make four. The rejected PayPal keeps its -2500 line and
    // the refund adds a +2500 line, so nothing is erased from the statement.
    ASSERT_EQ(data.size(), 4u) << statement.body;
    EXPECT_EQ(data[0]["description"], "76"); // the refund
    EXPECT_EQ(data[0]["points"], 2500);
    EXPECT_EQ(data[1]["description"], "66"); // national PayPal, rejected
    EXPECT_EQ(data[1]["points"], -2500);
    EXPECT_EQ(data[2]["description"], "63"); // Pix, paid
    EXPECT_EQ(data[2]["points"], -1000);
    EXPECT_EQ(data[3]["description"], "59"); // the operator's seed
    EXPECT_EQ(data[3]["date"].get<std::string>().size(), 10u);
}

TEST_P(RedeemRoutesTest, TransferPageShowsBalanceAndMaskedRequestsEscaped) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 3000);
    Query q = PaypalQuery("dev-1", 1000, true);
    // Markup in the address is refused on entry, so it is never stored and cannot reach the page.
    q["paypal_email"] = "<script>x@example.com";
    EXPECT_EQ(Get("/api/paypal/national", q).JsonBody()["reason"], "bad_value");
    q["paypal_email"] = "pay@example.com";
    ASSERT_EQ(Get("/api/paypal/national", q).JsonBody()["success"], true);
    Reply page = Get("/transfer?onesignal_id=dev-1&last_level=12&min_points=200");
    ASSERT_EQ(page.status, 200) << page.body;
    // The page shows the balance after the one accepted request, 3000 - 1000 = 2000.
    EXPECT_NE(page.body.find("<b>2000</b>"), std::string::npos) << page.body;
    // The address appears only in its masked form; the two searches after it make sure that
    // neither the full address nor the name is on the page.
    EXPECT_NE(page.body.find("p***@example.com"), std::string::npos) << page.body;
    EXPECT_EQ(page.body.find("pay@example.com"), std::string::npos);
    EXPECT_EQ(page.body.find("Ana"), std::string::npos);
    // A missing header becomes an empty text, so the search fails as an ordinary test failure.
    EXPECT_NE(page.headers.Get("Content-Security-Policy").value_or("").find("default-src 'none'"),
              std::string::npos);
}

TEST_P(RedeemRoutesTest, TheStoredRecordsKeepTheRedemptionRulesAndATamperedOneIsNamed) {
    ServerTest::SeedDevice(*store, *confirmed, "dev-1", 10000, "BR", 700);
    const int64_t pix = Get("/api/pix/transfer", PixQuery("dev-1", 1000)).JsonBody()["id"];
    const int64_t paypal = Get("/api/paypal/national", PaypalQuery("dev-1", 2500, true)).JsonBody()["id"];
    Query trade = PixQuery("dev-1", 0);
    trade.erase("points");
    // The value 7 is the whole of the 700 centavos seeded above, as a trade must take all of it.
    trade["value"] = "7";
    const int64_t money = Get("/api/referral/pix/trade", trade).JsonBody()["id"];
    // The three requests end as one paid, one refunded in points and one refunded in money, so the
    // check is run over both kinds of refund and over a debit that stands.
    Change(pix, RedemptionAction::Approve);
    Change(pix, RedemptionAction::Pay);
    Change(paypal, RedemptionAction::Reject);
    Change(money, RedemptionAction::Reject);
    auto problems = [&] {
        return store->Read([](SqlConnection& c) { return Redemptions::Inconsistencies(c); });
    };
    // The check must be silent on records made by the normal path, or the findings below would
    // prove nothing.
    EXPECT_EQ(problems(), std::vector<std::string>{});
    store->Write([&](SqlConnection& c) {
        // The refund of the PayPal request should be 2500 and is set to 1. The money account
        // should hold 700 - 700 + 700 = 700 and is set to 1 as well. Both are written by plain
        // SQL, past the code that keeps the rules.
        c.Exec("UPDATE ledger SET booked = 1 WHERE type = $1", {Redemptions::RefundType(paypal)});
        c.Exec("UPDATE money_accounts SET centavos = 1 WHERE device_id = 'dev-1'");
    });
    // The whole list is compared, so the order of the findings counts and the untouched Pix and
    // trade must not be named.
    EXPECT_EQ(problems(), (std::vector<std::string>{"redemption whose refund is missing or wrong: " +
                                                        std::to_string(paypal),
                                                    "money account differs from its entries: dev-1"}));
}

// Each test above runs once for SQLite and once for Postgres, with the backend in its name; a
// backend that cannot be used is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Backends, RedeemRoutesTest,
                         testing::Values(ServerTest::Backend::Sqlite, ServerTest::Backend::Postgres),
                         ServerTest::BackendName);

} // namespace
