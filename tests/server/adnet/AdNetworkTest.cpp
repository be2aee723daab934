// The ad network stand-in: seeded fill and failure per unit, the adverts' events and the report.
#include "server/adnet/AdNetwork.h"
#include "server/adnet/RewardCallbacks.h"
#include "server/clock/Clock.h"
#include "tests/server/adnet/AdnetStore.h"

using namespace Server;

namespace {

class AdNetworkTest : public AdnetTest::AdnetStore {
protected:
    // Writes n answers as one string, F for a fill, x for a failure and a dot for neither, so that
    // runs can be counted or compared whole.
    std::string Outcomes(const std::string& unit, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) {
            auto a =
                Write([&](SqlConnection& c) { return AdNetwork::Request(c, unit, "rewarded", "dev-1"); });
            out += a.outcome == AdNetwork::Outcome::Fill   ? 'F'
                   : a.outcome == AdNetwork::Outcome::Fail ? 'x'
                                                           : '.';
        }
        return out;
    }
    // An empty string from Set means the change was accepted.
    void Set(const std::string& unit, AdNetwork::UnitChange change) {
        EXPECT_EQ(Write([&](SqlConnection& c) { return AdNetwork::Set(c, unit, change); }), "");
    }
};

// Rates are in thousandths: 1000 is every request and 250 one in four. The bounds are inclusive.
struct RateCase {
    int64_t fill, fail;
    int minFills, maxFills, minFails, maxFails; // of 200 requests
};

TEST_F(AdNetworkTest, FillAndFailureFollowTheUnitsRates) {
    // Rates of 0 and 1000 must hold exactly, while those between get a margin. A fill rate of 500
    // should give about 100 fills of 200, so 70 to 130 is allowed. In the last row failures take
    // their share first: about 50 fail and the other 150 or so fill.
    const RateCase cases[] = {
        {1000, 0, 200, 200, 0, 0},     {0, 0, 0, 0, 0, 0}, {0, 1000, 0, 0, 200, 200}, {500, 0, 70, 130, 0, 0},
        {1000, 250, 120, 180, 20, 80},
    };
    for (const auto& c : cases) {
        // The seed is the same for each row, so the counts do not vary from run to run.
        Set("u", {c.fill, c.fail, 0, 7, "rewarded"});
        const std::string o = Outcomes("u", 200);
        const auto fills = std::count(o.begin(), o.end(), 'F'), fails = std::count(o.begin(), o.end(), 'x');
        EXPECT_GE(fills, c.minFills) << c.fill << "/" << c.fail;
        EXPECT_LE(fills, c.maxFills) << c.fill << "/" << c.fail;
        EXPECT_GE(fails, c.minFails) << c.fill << "/" << c.fail;
        EXPECT_LE(fails, c.maxFails) << c.fill << "/" << c.fail;
    }
}

TEST_F(AdNetworkTest, TheSameSeedReplaysTheSameAnswersAndAnotherSeedDiffers) {
    Set("u", {500, 200, 0, 42, "interstitial"});
    const std::string first = Outcomes("u", 40);
    // Setting the seed again restarts the sequence, even with the same value. The empty fields
    // leave the unit's rates as they were, so the 40 answers can match the first ones.
    Set("u", {std::nullopt, std::nullopt, std::nullopt, 42, std::nullopt});
    EXPECT_EQ(Outcomes("u", 40), first);
    Set("u", {std::nullopt, std::nullopt, std::nullopt, 43, std::nullopt});
    EXPECT_NE(Outcomes("u", 40), first);
}

TEST_F(AdNetworkTest, RefusesRatesOutsideZeroToOneAndUnknownFormats) {
    // Each change has one thing wrong. The last has a good rate but no format, which a new unit
    // needs; the case above could leave it out because its unit already existed.
    for (auto change :
         {AdNetwork::UnitChange{1001, {}, {}, {}, "banner"}, AdNetwork::UnitChange{{}, -1, {}, {}, "banner"},
          AdNetwork::UnitChange{{}, {}, 70000, {}, "banner"}, AdNetwork::UnitChange{{}, {}, {}, {}, "video"},
          AdNetwork::UnitChange{500, {}, {}, {}, {}}})
        EXPECT_NE(Write([&](SqlConnection& c) { return AdNetwork::Set(c, "new-unit", change); }), "");
    // A refused change must not leave a half-made unit behind.
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return AdNetwork::Units(c); }).empty());
}

TEST_F(AdNetworkTest, AnAdvertIsShownOnceClickedAfterItAndCompletedOnlyWhenRewarded) {
    // Neither unit was set up beforehand: a unit without settings still fills, as the assertion
    // below requires.
    auto rewarded = Write([](SqlConnection& c) { return AdNetwork::Request(c, "r", "rewarded", "dev-1"); });
    auto banner = Write([](SqlConnection& c) { return AdNetwork::Request(c, "b", "banner", "dev-1"); });
    ASSERT_EQ(rewarded.outcome, AdNetwork::Outcome::Fill);
    // Runs a step in a write of its own and passes on its result. Impression and Click answer with
    // an error text, empty on success; Complete answers with a bool.
    auto run = [&](auto f) { return Write([&](SqlConnection& c) { return f(c); }); };
    // Before the impression both the click and the completion are refused, and the refusals must
    // not spoil the valid sequence that follows.
    EXPECT_NE(run([&](SqlConnection& c) { return AdNetwork::Click(c, rewarded.adId); }), "");
    EXPECT_FALSE(run([&](SqlConnection& c) { return AdNetwork::Complete(c, rewarded.adId); }));
    EXPECT_EQ(run([&](SqlConnection& c) { return AdNetwork::Impression(c, rewarded.adId); }), "");
    EXPECT_NE(run([&](SqlConnection& c) { return AdNetwork::Impression(c, rewarded.adId); }), "");
    EXPECT_EQ(run([&](SqlConnection& c) { return AdNetwork::Click(c, rewarded.adId); }), "");
    EXPECT_TRUE(run([&](SqlConnection& c) { return AdNetwork::Complete(c, rewarded.adId); }));
    EXPECT_FALSE(run([&](SqlConnection& c) { return AdNetwork::Complete(c, rewarded.adId); }));
    EXPECT_EQ(run([&](SqlConnection& c) { return AdNetwork::Impression(c, banner.adId); }), "");
    // The banner was shown, so its format is the one reason left to refuse the completion.
    EXPECT_FALSE(run([&](SqlConnection& c) { return AdNetwork::Complete(c, banner.adId); }));
    EXPECT_NE(run([&](SqlConnection& c) { return AdNetwork::Impression(c, "ad-404-x"); }), "");
}

TEST_F(AdNetworkTest, ARewardCallbackIsTakenOnceAndOnlyForAWatchedAdvertOfItsDevice) {
    const std::string key = "network key of the test";
    auto ad = Write([](SqlConnection& c) { return AdNetwork::Request(c, "r", "rewarded", "dev-1"); });
    auto accept = [&](std::map<std::string, std::string> fields) {
        return Write(
            [&](SqlConnection& c) { return RewardCallbacks::Accept(c, key, fields, Clock::NowMs()); });
    };
    const int64_t now = Clock::NowMs();
    // The callback is properly signed, so the advert's state decides: 409 until it has been shown
    // and completed.
    EXPECT_EQ(accept(RewardCallbacks::For(key, ad.adId, "dev-1", "r", now)).status, 409) << "not watched yet";
    Write([&](SqlConnection& c) {
        AdNetwork::Impression(c, ad.adId);
        AdNetwork::Complete(c, ad.adId);
    });
    // The order of these calls matters. The refused callbacks come before the good one and must
    // not use it up, or it would be answered as a repeat.
    EXPECT_EQ(accept(RewardCallbacks::For(key, ad.adId, "dev-2", "r", now)).status, 404) << "another device";
    EXPECT_EQ(accept(RewardCallbacks::For("forged", ad.adId, "dev-1", "r", now)).status, 403);
    EXPECT_EQ(accept(RewardCallbacks::For(key, ad.adId, "dev-1", "r", now - 3'600'000)).status, 403) << "old";
    EXPECT_EQ(accept(RewardCallbacks::For(key, ad.adId, "dev-1", "r", now)).kind,
              CallbackOutcome::Kind::Taken);
    EXPECT_EQ(accept(RewardCallbacks::For(key, ad.adId, "dev-1", "r", now)).kind,
              CallbackOutcome::Kind::Repeat);
    // Refused and repeated callbacks are not counted, just the one taken.
    EXPECT_EQ(store->Read([](SqlConnection& c) { return RewardCallbacks::Count(c); }), 1);
}

TEST_F(AdNetworkTest, TheReportCountsPerUnitAndFormatSinceATime) {
    // With both rates at 0 the three requests below are neither filled nor failed, yet the report
    // must still count them as requests.
    Set("i", {0, 0, 0, 1, "interstitial"});
    for (int i = 0; i < 3; ++i)
        Write([](SqlConnection& c) { return AdNetwork::Request(c, "i", "interstitial", "dev-1"); });
    auto ad = Write([](SqlConnection& c) { return AdNetwork::Request(c, "r", "rewarded", "dev-1"); });
    Write([&](SqlConnection& c) {
        AdNetwork::Impression(c, ad.adId);
        AdNetwork::Complete(c, ad.adId);
    });
    auto rows = store->Read([](SqlConnection& c) { return AdNetwork::Report(c, 0); });
    // One row for each unit, with i before r, which the indexes below rely on.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].unit, "i");
    EXPECT_EQ(rows[0].requests, 3);
    EXPECT_EQ(rows[0].fills, 0);
    EXPECT_EQ(rows[1].unit, "r");
    EXPECT_EQ(rows[1].fills, 1);
    EXPECT_EQ(rows[1].impressions, 1);
    EXPECT_EQ(rows[1].completions, 1);
    // A start time one second ahead leaves out everything recorded so far, so no rows come back,
    // not rows of zeros.
    EXPECT_TRUE(
        store->Read([](SqlConnection& c) { return AdNetwork::Report(c, Clock::NowMs() + 1000); }).empty());
}

} // namespace
