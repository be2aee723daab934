// The advertisers' signed postbacks: every forged, stale, repeated or unknown one is refused and books
// nothing; a good one books the campaign's points once.
#include "server/adnet/OfferPostbacks.h"
#include "server/adnet/OfferCampaigns.h"
#include "server/clock/Clock.h"
#include "tests/server/adnet/AdnetStore.h"

using namespace Server;

namespace {

const std::string kKey = "offers key of the test";

class OfferPostbacksTest : public AdnetTest::AdnetStore {
protected:
    // The base set-up must run first, because it opens the store that Write uses. Campaign 7 takes
    // postbacks and 8 does not, and dev-1 is made known since a postback for an unknown device is
    // refused.
    void SetUp() override {
        AdnetStore::SetUp();
        Write([](SqlConnection& c) {
            OfferCampaigns::Add(
                c, {7, "Install", "", "https://i.example/7.png", "https://a.example/7", 90, true, "", true});
            OfferCampaigns::Add(
                c, {8, "Open", "", "https://i.example/8.png", "https://a.example/8", 20, false, "", true});
        });
        Known("dev-1");
    }
    CallbackOutcome Send(const std::map<std::string, std::string>& fields) {
        return Write(
            [&](SqlConnection& c) { return OfferPostbacks::Accept(c, rules, kKey, fields, Clock::NowMs()); });
    }
};

struct RefusalCase {
    const char* name;
    // A function, so the fields are built when the loop reaches the row; it may refer to the local
    // time because both live in the same case.
    std::function<std::map<std::string, std::string>()> fields;
    int status;
};

TEST_F(OfferPostbacksTest, RefusesForgedStaleUnknownAndWrongKindPostbacksBookingNothing) {
    const int64_t now = Clock::NowMs();
    const RefusalCase cases[] = {
        {"bad signature", [&] { return OfferPostbacks::For("guessed key", 7, "dev-1", "t1", now); }, 403},
        {"changed after signing",
         [&] {
             auto f = OfferPostbacks::For(kKey, 7, "dev-1", "t1", now);
             // A properly signed postback for campaign 8 gets 400, as a later row shows. The 403
             // here therefore proves that the signature covers the campaign id and is checked
             // before the campaign's kind.
             f["campaign_id"] = "8";
             return f;
         },
         403},
        {"old timestamp", [&] { return OfferPostbacks::For(kKey, 7, "dev-1", "t1", now - 600'000); }, 403},
        {"unknown campaign", [&] { return OfferPostbacks::For(kKey, 77, "dev-1", "t1", now); }, 404},
        {"unknown device", [&] { return OfferPostbacks::For(kKey, 7, "dev-nobody", "t1", now); }, 404},
        {"campaign without postback", [&] { return OfferPostbacks::For(kKey, 8, "dev-1", "t1", now); }, 400},
        {"bad transaction id", [&] { return OfferPostbacks::For(kKey, 7, "dev-1", "t 1", now); }, 400},
    };
    for (const auto& c : cases) {
        auto outcome = Send(c.fields());
        EXPECT_FALSE(outcome.Success()) << c.name;
        EXPECT_EQ(outcome.status, c.status) << c.name << ": " << outcome.error;
    }
    // Read after all the rows, so a refusal that still booked points would show up here.
    EXPECT_EQ(Balance("dev-1"), 0);
    EXPECT_EQ(Balance("dev-nobody"), 0);
}

TEST_F(OfferPostbacksTest, AGoodPostbackBooksOnceAndItsReplayOrASecondTransactionBooksNothing) {
    const int64_t now = Clock::NowMs();
    auto first = Send(OfferPostbacks::For(kKey, 7, "dev-1", "t1", now));
    EXPECT_EQ(first.kind, CallbackOutcome::Kind::Taken);
    EXPECT_EQ(first.booked, 90);
    // The same transaction again is answered as a repeat, so an advertiser may send it again
    // without a second credit.
    EXPECT_EQ(Send(OfferPostbacks::For(kKey, 7, "dev-1", "t1", now)).kind, CallbackOutcome::Kind::Repeat);
    // A new transaction is accepted but books 0, because the ledger entry belongs to the campaign
    // and the device, not to the transaction. The balance stays at 90.
    auto second = Send(OfferPostbacks::For(kKey, 7, "dev-1", "t2", now));
    EXPECT_TRUE(second.Success());
    EXPECT_EQ(second.booked, 0) << "a campaign books once per device";
    EXPECT_EQ(Balance("dev-1"), 90);
}

} // namespace
