// Tournament rules on a real SQLite file, without HTTP: the windows and sizes a tournament may have, the
// placing of pre-subscriptions, the group state and the standings from the ledger's own level entries.
#include "server/events/Tournaments.h"
#include "server/clock/Clock.h"
#include "server/events/TournamentStandings.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

constexpr int64_t kHour = 3600 * 1000;
constexpr int64_t kT0 = 1790000000000; // a whole hour, 2026-09-21

class TournamentsTest : public testing::Test {
protected:
    void SetUp() override {
        StoreConfig config;
        config.sqlitePath = (TestSupport::FreshTempDir("tournaments") / "ledger.db").string();
        store = Store::Open(config);
        // Must come before Set, which refuses unless the program has allowed setting. The tests
        // need a fixed clock because Ledger::Book takes no time of its own.
        Clock::AllowSetting();
        ASSERT_EQ(Clock::Set(kT0), "");
    }
    // With the defaults the subscription window is open at kT0, an hour after opening and an hour
    // before closing, and play runs until kT0 + 10 hours. Terms that break a rule throw out of
    // this helper.
    int64_t Create(int64_t size, int64_t opens = kT0 - kHour, int64_t closes = kT0 + kHour,
                   int64_t playsUntil = kT0 + 10 * kHour, const std::string& name = "Copa") {
        int64_t id = 0;
        store->Write([&](SqlConnection& c) {
            id = Tournaments::Create(c, {name, size, opens, closes, playsUntil}, kT0);
        });
        return id;
    }
    // The time is passed in, so tests of the window move it without touching the clock.
    PreSubscription Subscribe(const std::string& device, int64_t at = kT0) {
        PreSubscription code{};
        store->Write([&](SqlConnection& c) { code = Tournaments::PreSubscribe(c, device, at); });
        return code;
    }
    GroupState Verify(const std::string& device, int64_t at = kT0) {
        return store->Read([&](SqlConnection& c) { return Tournaments::VerifyGroup(c, device, at); });
    }
    std::vector<TournamentGroup> Groups(int64_t id) {
        return store->Read([&](SqlConnection& c) { return Tournaments::Groups(c, id); });
    }
    // Sets the clock to the moment of the win and then books the level, which is how the entry
    // gets its time. The clock stays there afterwards. An ASSERT that fails in here leaves only
    // this helper; the test that called it goes on.
    void Win(const std::string& device, int level, int64_t at) {
        ASSERT_EQ(Clock::Set(at), "");
        LedgerResult r;
        store->Write([&](SqlConnection& c) {
            r = Ledger::Book(c, rules, {device, "level_" + std::to_string(level), 3});
        });
        ASSERT_EQ(r.outcome, LedgerOutcome::Booked) << r.error;
    }

    EntryRules rules{LedgerSettings{60, 10}};
    std::unique_ptr<Store> store;
};

TEST_F(TournamentsTest, ProblemsOfATournamentAreNamed) {
    struct Case {
        TournamentTerms terms;
        std::string problemHas; // empty: valid
    };
    // The first row shows that play may end at the very moment subscriptions close, while a window
    // that closes as it opens is refused. A size of 1 is allowed; 0 and 10001 are not.
    const Case cases[] = {
        {{"Copa", 3, kT0, kT0 + 1, kT0 + 1}, ""},
        {{"Copa", 1, kT0, kT0 + 1, kT0 + 2}, ""},
        {{"", 3, kT0, kT0 + 1, kT0 + 2}, "needs a name"},
        {{std::string(81, 'x'), 3, kT0, kT0 + 1, kT0 + 2}, "at most 80"},
        {{"Co\npa", 3, kT0, kT0 + 1, kT0 + 2}, "control character"},
        {{"Copa", 0, kT0, kT0 + 1, kT0 + 2}, "at least 1"},
        {{"Copa", -4, kT0, kT0 + 1, kT0 + 2}, "at least 1"},
        {{"Copa", 10001, kT0, kT0 + 1, kT0 + 2}, "at most 10000"},
        {{"Copa", 3, kT0, kT0, kT0 + 2}, "closes before it opens"},
        {{"Copa", 3, kT0, kT0 - 1, kT0 + 2}, "closes before it opens"},
        {{"Copa", 3, kT0, kT0 + 5, kT0 + 4}, "play window ends before"},
    };
    for (const Case& c : cases) {
        const std::string problem = Tournaments::Problem(c.terms);
        if (c.problemHas.empty())
            EXPECT_EQ(problem, "") << c.terms.name;
        else
            EXPECT_NE(problem.find(c.problemHas), std::string::npos) << c.terms.name << ": " << problem;
    }
    // Create applies the same rules and throws, and the empty list after it shows that nothing was
    // stored.
    EXPECT_THROW(Create(0), std::invalid_argument);
    EXPECT_TRUE(store->Read([](SqlConnection& c) { return Tournaments::List(c); }).empty());
}

TEST_F(TournamentsTest, PreSubscriptionsFillTheOldestGroupAndNeverPlaceADeviceTwice) {
    const int64_t id = Create(3);
    struct Step {
        std::string device;
        PreSubscription code;
    };
    // Run in order with groups of 3. dev-a's second ask takes no seat, so dev-c is the third
    // member and gets PlacedAndFull. Asking again gives dev-c AlreadySubscribed, not the same code
    // once more, and dev-d starts the second group.
    const Step steps[] = {
        {"dev-a", PreSubscription::Placed},
        {"dev-b", PreSubscription::Placed},
        {"dev-a", PreSubscription::AlreadySubscribed},
        {"dev-c", PreSubscription::PlacedAndFull},
        {"dev-c", PreSubscription::AlreadySubscribed},
        {"dev-d", PreSubscription::Placed},
    };
    for (const Step& s : steps)
        EXPECT_EQ(Subscribe(s.device), s.code) << s.device;
    auto groups = Groups(id);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].devices, (std::vector<std::string>{"dev-a", "dev-b", "dev-c"}));
    EXPECT_TRUE(groups[0].full);
    EXPECT_EQ(groups[1].devices, (std::vector<std::string>{"dev-d"}));
    EXPECT_FALSE(groups[1].full);

    // Finished means that the device's group is full, and Unfinished that it still has room;
    // neither says that the tournament is over.
    EXPECT_EQ(Verify("dev-a"), GroupState::Finished);
    EXPECT_EQ(Verify("dev-d"), GroupState::Unfinished);
    EXPECT_EQ(Verify("dev-z"), GroupState::NotSubscribed);
    // The end of play is exclusive: at exactly kT0 + 10 hours even a member of a full group counts
    // as not subscribed.
    EXPECT_EQ(Verify("dev-a", kT0 + 10 * kHour), GroupState::NotSubscribed) << "the play window is over";
}

TEST_F(TournamentsTest, NoTournamentOpenOutsideTheWindowOrOnceClosed) {
    EXPECT_EQ(Subscribe("dev-a"), PreSubscription::NoneOpen) << "no tournament at all";
    // Opens at kT0 + 1 hour, closes at + 2 and plays until + 3. The opening moment belongs to the
    // window and the closing one does not, so + 1 places dev-a and + 2 finds nothing open.
    const int64_t id = Create(2, kT0 + kHour, kT0 + 2 * kHour, kT0 + 3 * kHour);
    EXPECT_EQ(Subscribe("dev-a"), PreSubscription::NoneOpen) << "before it opens";
    EXPECT_EQ(Subscribe("dev-a", kT0 + 2 * kHour), PreSubscription::NoneOpen) << "at its close";
    EXPECT_EQ(Subscribe("dev-a", kT0 + kHour), PreSubscription::Placed);
    store->Write([&](SqlConnection& c) { EXPECT_TRUE(Tournaments::Close(c, id)); });
    EXPECT_EQ(Subscribe("dev-b", kT0 + kHour), PreSubscription::NoneOpen);
    // dev-a sits alone in a group of 2, hence Unfinished. Closing stops new subscriptions but does
    // not remove those already made.
    EXPECT_EQ(Verify("dev-a", kT0 + kHour), GroupState::Unfinished) << "closing keeps the groups";
    // An id that does not exist gives false and no exception.
    store->Write([&](SqlConnection& c) { EXPECT_FALSE(Tournaments::Close(c, id + 1)); });
}

TEST_F(TournamentsTest, TheOldestOpenTournamentTakesThePreSubscription) {
    // Created first but opening later. Both are open at kT0, so the test tells the order of
    // opening, which decides, from the order of creation, which does not.
    const int64_t later = Create(2, kT0 - kHour, kT0 + kHour, kT0 + 2 * kHour, "later");
    const int64_t older = Create(2, kT0 - 2 * kHour, kT0 + kHour, kT0 + 2 * kHour, "older");
    EXPECT_EQ(Subscribe("dev-a"), PreSubscription::Placed);
    EXPECT_EQ(Groups(older).size(), 1u);
    EXPECT_TRUE(Groups(later).empty());
}

TEST_F(TournamentsTest, StandingsCountTheLevelsTheServerBookedInThePlayWindowThenTheEarliest) {
    const int64_t id = Create(4, kT0 - kHour, kT0 + kHour, kT0 + 10 * kHour);
    // Four devices fill the single group of 4, so the standings hold one group with four places,
    // one of them for a device that wins nothing.
    for (const char* device : {"dev-a", "dev-b", "dev-c", "dev-d"})
        Subscribe(device);
    Win("dev-b", 1, kT0 - 2 * kHour); // before the window: not counted
    // In the window dev-a and dev-c book two levels each. dev-a's last win is at + 3 hours and
    // dev-c's a millisecond after + 4, so dev-a ranks first. dev-b booked three levels in all, but
    // two lie outside the window and only one counts.
    Win("dev-a", 1, kT0 + 1 * kHour);
    Win("dev-b", 2, kT0 + 2 * kHour);
    Win("dev-a", 2, kT0 + 3 * kHour);
    Win("dev-c", 1, kT0 + 4 * kHour);
    Win("dev-c", 2, kT0 + 4 * kHour + 1);
    Win("dev-b", 3, kT0 + 10 * kHour); // at the end: not counted
    // A claimed replay gain or a refused type never counts: the ledger books neither.
    store->Write([&](SqlConnection& c) { Ledger::Book(c, rules, {"dev-d", "level_9999", 3}); });

    auto standings = store->Read([&](SqlConnection& c) { return TournamentStandings::Of(c, id); });
    ASSERT_EQ(standings.size(), 1u);
    const auto& places = standings[0].places;
    // Must be an ASSERT: the loop reads expected[i] for every place, and that table has four rows.
    ASSERT_EQ(places.size(), 4u);
    struct Row {
        int64_t place;
        std::string device;
        int64_t levels;
    };
    const Row expected[] = {{1, "dev-a", 2}, {2, "dev-c", 2}, {3, "dev-b", 1}, {4, "dev-d", 0}};
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].place, expected[i].place) << i;
        EXPECT_EQ(places[i].device, expected[i].device) << i;
        EXPECT_EQ(places[i].levels, expected[i].levels) << i;
    }
    // dev-d has no counted win, so its last win is empty rather than a time of 0.
    EXPECT_FALSE(places[3].lastWinMs);
    // The tournament has a single group, so asking with 2 gives an empty result, not an error.
    EXPECT_TRUE(store->Read([&](SqlConnection& c) { return TournamentStandings::Of(c, id, 2); }).empty());
}

} // namespace
