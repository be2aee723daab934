// The referral routes and the referral rewards of the ledger through the pure dispatch, on a real store and
// writer: codes, the code entry with every refusal, the token that stands for the inviter, and the points
// each side may book.
#include "server/routes/ReferralRoutes.h"
#include "common/InviteCode.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/referral/ReferralSettings.h"
#include "server/referral/Referrals.h"
#include "server/routes/PointsRoutes.h"
#include "server/store/Store.h"
#include "tests/server/DispatchHelper.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>

using namespace Server;
using nlohmann::json;

namespace {

// Calls the referral and points routes in process and checks both the replies and what they leave
// in a fresh store. Code, Enter and Gain are the steps of a referral: the inviter fetches a code,
// the invited device enters it, and the rewards are claimed after that, so a claim made before the
// entry is refused. Status, Balance and direct store reads show the outcome. Settings changes the
// programme in the middle of a test, which matters because a referral keeps the programme state it
// was entered under.
class ReferralRoutesTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("referral-routes") / "server.db").string();
        store = Store::Open(config);
        committer = std::make_unique<GroupCommitter>(*store, Ledger::LockDevices);
        services = std::make_unique<RouteServices>(RouteServices{*store, *committer, rules});
        ReferralRoutes::Register(router, *services, redeem);
        PointsRoutes::Register(router, *services);
    }
    // The committer works on the store, so it is stopped before the members are destroyed.
    void TearDown() override { committer->Stop(); }
    Reply Get(const std::string& target) { return ServerTest::Dispatch(router, Request::Get(target)); }
    std::string Code(const std::string& device) {
        Reply reply = Get("/api/invite/generate?onesignal_id=" + device);
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.JsonBody().value("code", "");
    }
    // The last argument is the code the app claims as its own. It is sent even when empty, and the
    // tests show that the server does not go by it.
    Reply Enter(const std::string& device, const std::string& code, const std::string& own = "") {
        return Get("/api/invite/indicated?onesignal_id=" + device + "&code=" + code + "&own_code=" + own);
    }
    // -1 stands for a reply without a status, so it cannot be taken for 0, a device that was not
    // referred.
    int Status(const std::string& device) {
        return Get("/api/invite/flow?onesignal_id=" + device).JsonBody().value("status", -1);
    }
    Reply Gain(const std::string& device, const std::string& type, int points) {
        return Get("/api/points/gain?onesignal_id=" + device + "&type=" + type +
                   "&points=" + std::to_string(points));
    }
    // -1 means that the ledger has no such device, which is thereby told apart from a device with
    // 0 points.
    int64_t Balance(const std::string& device) {
        return store->Read([&](SqlConnection& c) {
            auto d = Ledger::Device(c, device);
            return d ? d->balance : -1;
        });
    }
    void WinLevels(const std::string& device, int upTo) {
        // Starts at level 1 on each call, so a second call repeats levels already won and expects
        // 200 for these too.
        for (int level = 1; level <= upTo; ++level)
            ASSERT_EQ(Gain(device, "level_" + std::to_string(level), 3).status, 200);
    }
    // Writes just the fields that are named and leaves the others as they were; the flow test
    // relies on this when it sets a new start and the programme stays enabled.
    void Settings(const ReferralSettings::Change& change) {
        store->Write([&](SqlConnection& c) { ASSERT_EQ(ReferralSettings::Set(c, change), ""); });
    }

    EntryRules rules{LedgerSettings{60, 10}};
    // The defaults will do here, since no test of this class asks for a withdrawal.
    RedeemSettings redeem;
    std::unique_ptr<Store> store;
    std::unique_ptr<GroupCommitter> committer;
    std::unique_ptr<RouteServices> services;
    Router router;
};

TEST_F(ReferralRoutesTest, ADeviceHasOneCodeOfTheInputsPatternOnEveryRequest) {
    const std::string code = Code("dev-a");
    EXPECT_TRUE(std::regex_match(code, std::regex(Common::InviteCode::Pattern()))) << code;
    EXPECT_EQ(Code("dev-a"), code);
    std::set<std::string> codes{code};
    // dev-a and dev-0 to dev-19 make 21 devices. A set drops repeats, so 21 entries mean that no
    // two of them share a code.
    for (int i = 0; i < 20; ++i)
        codes.insert(Code("dev-" + std::to_string(i)));
    EXPECT_EQ(codes.size(), 21u);
    EXPECT_EQ(Get("/api/invite/generate").status, 400);
}

TEST_F(ReferralRoutesTest, EveryRefusalOfTheCodeEntryBooksNothingAndKeepsTheDeviceFree) {
    // The three devices form a chain, dev-a to dev-b to dev-c. dev-a was not referred itself, so
    // its refusals below depend on whose code it enters, while dev-b and dev-c are refused because
    // they already have an inviter.
    const std::string a = Code("dev-a"), b = Code("dev-b"), c = Code("dev-c");
    ASSERT_EQ(Enter("dev-b", a).status, 200); // dev-a referred dev-b
    ASSERT_EQ(Enter("dev-c", b).status, 200); // dev-b referred dev-c
    struct Case {
        const char* what;
        std::string device, code, own;
        // A part of the error text, so that a case has to fail for its own reason and not just
        // with a 400.
        std::string errorHas;
    };
    const Case cases[] = {
        {"unknown code", "dev-n", "ABCDEFGHJ", "", "unknown"},
        {"no code at all", "dev-n", "", "", "code"},
        {"not of the alphabet", "dev-n", "abc-0_1OI", "", "unknown"},
        {"own code", "dev-a", a, "", "own"},
        // The server's record decides whose code it is, whatever the app says its own code is.
        {"own code, another claimed as own", "dev-a", a, c, "own"},
        {"the code of a device this device referred", "dev-a", b, "", "this device referred"},
        {"the same, claiming a third code as own", "dev-a", b, c, "this device referred"},
        {"second referral by another code", "dev-b", c, "", "already"},
        {"second referral, the first inviter's code for another", "dev-c", a, "", "already"},
    };
    for (const Case& x : cases) {
        Reply reply = Enter(x.device, x.code, x.own);
        EXPECT_EQ(reply.status, 400) << x.what;
        EXPECT_EQ(reply.JsonBody()["success"], false) << x.what;
        EXPECT_NE(reply.JsonBody().value("error", "").find(x.errorHas), std::string::npos)
            << x.what << ": " << reply.body;
    }
    // dev-n was refused three times and is still free; dev-a has referred a device but was not
    // referred itself, so both stand at 0.
    EXPECT_EQ(Status("dev-n"), 0);
    EXPECT_EQ(Status("dev-a"), 0);
    auto all = store->Read([](SqlConnection& conn) { return Referrals::List(conn); });
    // Just the two referrals of the setup, in the order they were made: no refusal left a row.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].inviter, "dev-a");
    EXPECT_EQ(all[1].inviter, "dev-b");
}

TEST_F(ReferralRoutesTest, AnAcceptedCodeRepliesWithAnOpaqueTokenAndARepeatWithTheSameOne) {
    const std::string a = Code("dev-a");
    // dev-b has not fetched a code in this test, and the one it claims as its own does not stop
    // the entry.
    Reply accepted = Enter("dev-b", a, "ZZZZZZZZZ");
    ASSERT_EQ(accepted.status, 200) << accepted.body;
    const std::string token = accepted.JsonBody()["data"];
    EXPECT_TRUE(std::regex_match(token, std::regex("ref-[0-9a-f]{32}"))) << token;
    EXPECT_EQ(accepted.body.find("dev-a"), std::string::npos) << accepted.body;
    // A lost reply asked again: the same referral, not a second one.
    EXPECT_EQ(Enter("dev-b", a).JsonBody()["data"], token);
    // Same inviter, another invited device: the token belongs to the referral and not to the
    // inviter.
    EXPECT_NE(Enter("dev-c", a).JsonBody()["data"], token);
}

TEST_F(ReferralRoutesTest, FlowStatusFollowsTheProgrammeAtTheTimeOfTheReferral) {
    const std::string a = Code("dev-a");
    EXPECT_EQ(Status("dev-b"), 0);
    ASSERT_EQ(Enter("dev-b", a).status, 200);
    EXPECT_EQ(Status("dev-b"), 3); // the programme is off by default
    Settings({.programmeStart = "2024-03-01", .programmeEnabled = true});
    ASSERT_EQ(Enter("dev-c", a).status, 200);
    EXPECT_EQ(Status("dev-c"), 1);
    // Switching the programme on does not reach back: dev-b keeps the 3 it got at entry.
    EXPECT_EQ(Status("dev-b"), 3);
    Settings({.programmeStart = "2999-01-01"});
    ASSERT_EQ(Enter("dev-d", a).status, 200);
    // Enabled but not yet started counts as outside the programme, so dev-d gets the same 3 as
    // dev-b did with the programme off.
    EXPECT_EQ(Status("dev-d"), 3);
    EXPECT_EQ(Get("/tovaro/member-get-member/status").JsonBody(),
              json::parse(R"({"success":true,"enabled":1,"mgm_started_at":"2999-01-01"})"));
}

TEST_F(ReferralRoutesTest, TheInvitedRewardIsTheServersAmountOnceForTheAcceptedCodeOnly) {
    const std::string a = Code("dev-a"), x = Code("dev-x");
    // 45 differs from the 40 and the 1000 asked for below, so a booked 45 must be the amount set
    // here.
    Settings({.rewardPoints = 45});
    // Before any referral neither form books.
    EXPECT_EQ(Gain("dev-b", "i_was_indicated_" + a, 40).status, 400);
    ASSERT_EQ(Enter("dev-b", a).status, 200);
    struct Case {
        std::string type;
        int asked;
        int status;
        int booked;
    };
    // The order counts: the third case books the reward, and the two after it answer 200 with 0
    // points because the device has had it, whichever form they use.
    const Case cases[] = {
        {"i_was_indicated_" + x + "_BR", 40, 400, 0},    // a code that was not accepted for this device
        {"i_was_indicated_" + a + "_XX", 40, 400, 0},    // no country
        {"i_was_indicated_" + a + "_BR", 1000, 200, 45}, // the asked amount is a claim
        {"i_was_indicated_" + a, 40, 200, 0},            // the other form: once per device
        {"i_was_indicated_" + a + "_US", 40, 200, 0},
    };
    for (const Case& c : cases) {
        Reply reply = Gain("dev-b", c.type, c.asked);
        EXPECT_EQ(reply.status, c.status) << c.type << ": " << reply.body;
        // Points are compared for accepted claims; a refused one is covered by its status and by
        // the balance after the loop.
        if (c.status == 200) {
            EXPECT_EQ(reply.JsonBody()["points"], c.booked) << c.type;
        }
    }
    EXPECT_EQ(Balance("dev-b"), 45);
    // The inviter's code in another device's mouth earns that device nothing.
    EXPECT_EQ(Gain("dev-c", "i_was_indicated_" + a, 40).status, 400);
    // -1 and not 0: the reward of the invited device does not so much as open an account for the
    // inviter.
    EXPECT_EQ(Balance("dev-a"), -1);
}

TEST_F(ReferralRoutesTest, TheInviterRewardNeedsTheTokenAndTheTargetLevelInThisLedger) {
    const std::string a = Code("dev-a");
    Settings({.level = 3});
    const std::string token = Enter("dev-b", a).JsonBody()["data"];
    const std::string other = Enter("dev-c", a).JsonBody()["data"];
    // The type names the invited device while the token goes in as the requesting device, so the
    // two must belong to the same referral.
    const std::string type = "i_indicated_dev-b_BR";
    // One short of the level 3 set above, so that even the right token is refused at first.
    WinLevels("dev-b", 2);
    struct Case {
        const char* what;
        std::string device, type;
        int status;
    };
    const Case early[] = {
        {"below the target level", token, type, 400},
        {"the inviter's identifier instead of the token", "dev-a", type, 400},
        {"a forged token", "ref-00000000000000000000000000000000", type, 400},
        {"another referral's token", other, type, 400},
    };
    for (const Case& c : early)
        EXPECT_EQ(Gain(c.device, c.type, 40).status, c.status) << c.what;
    WinLevels("dev-b", 3);
    EXPECT_EQ(Gain(other, type, 40).status, 400) << "dev-c has not reached the level";
    // Asks for 999 and books 40, because the asked amount is no more than a claim here as well.
    Reply paid = Gain(token, type, 999);
    ASSERT_EQ(paid.status, 200) << paid.body;
    EXPECT_EQ(paid.JsonBody(), json::parse(R"({"success":true,"points":40})"));
    // Another country is still the same reward, so the repeat answers with 0 points and the
    // balance below stays at 40.
    EXPECT_EQ(Gain(token, "i_indicated_dev-b_US", 40).JsonBody()["points"], 0);
    EXPECT_EQ(Balance("dev-a"), 40);
    EXPECT_EQ(Balance(token), -1) << "the token is no device";
    auto entries = store->Read([](SqlConnection& c) { return Ledger::Entries(c, "dev-a", 10); });
    ASSERT_EQ(entries.size(), 1u);
    // The entry on the inviter's account must not name the invited device, although the claim did.
    EXPECT_EQ(entries[0].type.find("dev-b"), std::string::npos) << entries[0].type;
    auto problems = store->Read([](SqlConnection& c) {
        auto all = Ledger::Inconsistencies(c);
        auto repeated = Ledger::RepeatedOneOffs(c);
        // Joins the two lists of problems, so that one check for emptiness covers both.
        all.insert(all.end(), repeated.begin(), repeated.end());
        return all;
    });
    EXPECT_TRUE(problems.empty());
}

} // namespace
