// The AdGate wall stand-in: a completed offer is one conversion, and only its signed postback credits it,
// once, with the offer's points.
#include "server/adnet/AdGateWall.h"
#include "server/clock/Clock.h"
#include "tests/server/adnet/AdnetStore.h"

using namespace Server;

namespace {

const std::string kKey = "adgate key of the test";

class AdGateWallTest : public AdnetTest::AdnetStore {
protected:
    // Records a completed offer without crediting it; the points come with the postback. The sub
    // ids given here are looked for again in the list of conversions.
    AdGateWall::Conversion Convert(const std::string& user, int64_t offer) {
        auto c = Write([&](SqlConnection& conn) {
            return AdGateWall::Convert(conn, "wall-1", user, offer, {"a", "b", "", ""});
        });
        EXPECT_TRUE(c.has_value());
        return *c;
    }
    // Checks against kKey and the current time, so a case makes a bad postback by signing with
    // another key, or for an earlier time.
    CallbackOutcome Postback(const std::map<std::string, std::string>& fields) {
        return Write([&](SqlConnection& c) {
            return AdGateWall::AcceptPostback(c, rules, kKey, fields, Clock::NowMs());
        });
    }
};

TEST_F(AdGateWallTest, ShipsItsStandInOffersAndRefusesAConversionOfAnUnknownOne) {
    auto offers = store->Read([](SqlConnection& c) { return AdGateWall::Offers(c); });
    ASSERT_EQ(offers.size(), 3u);
    EXPECT_EQ(offers[0].offerId, 101);
    // An unknown offer gives an empty result, not a conversion worth nothing.
    EXPECT_FALSE(Write([](SqlConnection& c) { return AdGateWall::Convert(c, "wall-1", "dev-1", 999, {}); }));
}

// Repeats are recognised by transaction and not by offer: two conversions of offer 101 book 40
// each, and the replay between them adds nothing, which leaves 80.
TEST_F(AdGateWallTest, ASignedPostbackCreditsTheOffersPointsOncePerTransaction) {
    Known("dev-1");
    auto conversion = Convert("dev-1", 101);
    auto fields = AdGateWall::PostbackFor(kKey, conversion, Clock::NowMs());
    auto first = Postback(fields);
    EXPECT_EQ(first.kind, CallbackOutcome::Kind::Taken);
    EXPECT_EQ(first.booked, 40);
    EXPECT_EQ(Postback(fields).kind, CallbackOutcome::Kind::Repeat);
    auto other = Convert("dev-1", 101);
    EXPECT_EQ(Postback(AdGateWall::PostbackFor(kKey, other, Clock::NowMs())).booked, 40)
        << "a new transaction";
    EXPECT_EQ(Balance("dev-1"), 80);
    auto list = store->Read([](SqlConnection& c) { return AdGateWall::Conversions(c, "wall-1", "dev-1"); });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].subIds[0], "a");
    EXPECT_EQ(list[0].booked, 40);
}

TEST_F(AdGateWallTest, RefusesForgedStaleUnknownPostbacksAndTheGamesOwnClaim) {
    Known("dev-1");
    auto conversion = Convert("dev-1", 102);
    const int64_t now = Clock::NowMs();
    // Alters a field after signing, so the signature no longer matches the fields.
    auto changed = [&](const char* name, std::string value) {
        auto f = AdGateWall::PostbackFor(kKey, conversion, now);
        f[name] = std::move(value);
        return f;
    };
    EXPECT_EQ(Postback(AdGateWall::PostbackFor("guess", conversion, now)).status, 403);
    // Signed with the right key but for a time 15 minutes ago, so its age alone gets it refused.
    EXPECT_EQ(Postback(AdGateWall::PostbackFor(kKey, conversion, now - 900'000)).status, 403);
    EXPECT_EQ(Postback(changed("points", "5000")).status, 403);
    // Signed again with the right key after the change, so it gets past the signature and fails on
    // the lookup: 404 instead of 403.
    auto unknown = conversion;
    unknown.txId = "tx-unknown";
    EXPECT_EQ(Postback(AdGateWall::PostbackFor(kKey, unknown, now)).status, 404);
    auto stranger = Convert("dev-stranger", 102);
    EXPECT_EQ(Postback(AdGateWall::PostbackFor(kKey, stranger, now)).status, 404) << "no such device";
    // Here the game claims the points straight from the ledger, naming a real transaction; the
    // ledger's rules must refuse that source.
    EXPECT_FALSE(Gain("dev-1", "adgate_" + conversion.txId, 15, "app").Success()) << "the game credits none";
    EXPECT_EQ(Balance("dev-1"), 0);
}

} // namespace
