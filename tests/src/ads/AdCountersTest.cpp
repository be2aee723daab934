// The counters of the adverts: interstitials on every N-th entry into a game state, app-open adverts on every
// (F+1)-th focus loss, and the banner's growing wait after failed loads.
#include "src/ads/AppOpenCounter.h"
#include "src/ads/BannerRetry.h"
#include "src/ads/EventInterstitial.h"
#include "src/ads/RemoteValues.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tovaro::Ads;

namespace {

// Checks the three advert counters without engine or network, feeding each a sequence of events
// and comparing the decisions it returns. Interstitial turns live in the event object and take
// their interval from the remote values, the app-open count is held by the caller and changed by
// reference, and the banner's wait grows inside its own object until a load succeeds. The tables
// list the expected decision per step, so an error by one entry shows up as a shifted letter or
// count.
struct InterstitialCase {
    int64_t remote;
    int entries;
    std::string attempts; // one letter per entry: A attempted, . not
};

TEST(AdCountersTest, AnInterstitialIsAttemptedOnEveryNthEntryOfItsState) {
    const InterstitialCase cases[] = {
        {3, 9, "..A..A..A"}, {1, 4, "AAAA"}, {0, 4, "AAAA"}, {2, 5, ".A.A."}, {-5, 3, "AAA"},
    };
    // An interval of 3 attempts on entries 3, 6 and 9, and 2 on entries 2 and 4 of five. Zero and
    // negative values behave like 1, an attempt on each entry.
    for (const auto& c : cases) {
        DefaultRemoteValues remote({{"IntertitialWin", c.remote}});
        EventInterstitial event{"IntertitialWin"};
        std::string seen;
        int shown = 0;
        for (int i = 0; i < c.entries; ++i) {
            // The entry is counted before Show decides, which is why an interval of 1 already
            // attempts on the first entry.
            event.IncrementTurn();
            seen += event.Show(remote, [&] { ++shown; }) ? 'A' : '.';
        }
        EXPECT_EQ(seen, c.attempts) << "remote " << c.remote;
        // The callback must run exactly once per reported attempt, so the return value and the
        // callback cannot drift apart.
        EXPECT_EQ(shown, static_cast<int>(std::count(seen.begin(), seen.end(), 'A')));
    }
}

TEST(AdCountersTest, TheTurnRestartsWhenItComesEvenIfNoAdvertCouldBeShown) {
    DefaultRemoteValues remote({{"IntertitialMap", 2}});
    EventInterstitial event{"IntertitialMap"};
    event.IncrementTurn();
    event.IncrementTurn();
    // There is no callback to show anything, yet the turn still counts as taken and the count goes
    // back to zero.
    EXPECT_TRUE(event.Show(remote, nullptr));
    EXPECT_EQ(event.currentTurn, 0);
}

struct FocusCase {
    const char* name;
    int32_t frequency, storedCount;
    bool hasFocus, showOpenAd, rewardOnScreen;
    bool attempts;
    int32_t countAfter;
};

TEST(AdCountersTest, AppOpenAdvertsFollowTheFocusLossesAndTheirFrequency) {
    // The count is compared before it is raised: with frequency 2, stored counts 0 and 1 become 1
    // and 2, and the loss that finds 2 attempts and resets to 0. A gain, a rewarded video or the
    // switch leaves the count as it was.
    const FocusCase cases[] = {
        {"first loss of frequency 2", 2, 0, false, true, false, false, 1},
        {"second loss", 2, 1, false, true, false, false, 2},
        {"third loss shows", 2, 2, false, true, false, true, 0},
        {"frequency 0 shows each time", 0, 0, false, true, false, true, 0},
        {"a gain never counts", 2, 1, true, true, false, false, 1},
        {"during a rewarded video", 2, 2, false, true, true, false, 2},
        {"switched off", 2, 2, false, false, false, false, 2},
    };
    for (const auto& c : cases) {
        int32_t count = c.storedCount;
        EXPECT_EQ(AppOpenCounter::OnFocus(c.hasFocus, c.showOpenAd, c.rewardOnScreen, c.frequency, count),
                  c.attempts)
            << c.name;
        EXPECT_EQ(count, c.countAfter) << c.name;
    }
}

TEST(AdCountersTest, AFailedBannerWaitsLongerEachTimeUpToAMinuteAndAgainFromOneAfterALoad) {
    BannerRetry retry;
    std::vector<float> delays;
    for (int i = 0; i < 9; ++i)
        delays.push_back(retry.NextDelay());
    // The wait doubles from 1 to 32, and the next step, 64, is cut to 60 and stays there.
    EXPECT_EQ(delays, (std::vector<float>{1, 2, 4, 8, 16, 32, 60, 60, 60}));
    retry.Succeeded();
    EXPECT_EQ(retry.NextDelay(), 1);
}

} // namespace
