// Lives, gems and boosts: spending, lives coming back while the app runs or is away, and the caps.
#include "kit/core/Stock.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kit;

namespace {

// A stock with room for five lives and 900 seconds per life. The timer holds the seconds left
// until the next life, so its default is a whole period.
Stock WithLives(int lives, float timer = 900) {
    Stock s;
    s.cap = 5;
    s.secondsPerLife = 900;
    s.lives = lives;
    s.restLifeTimer = timer;
    return s;
}

} // namespace

TEST(Stock, LivesComeBackWhileTheAppRunsTable) {
    // The running column is what Tick must return: whether the timer was counting in this call.
    struct Row {
        const char* name;
        int lives;
        float timer;
        float seconds;
        bool running;
        int livesAfter;
        float timerAfter;
    };
    // In the second row 0.25 minus 0.5 is -0.25, and a new period makes it 899.75, so time beyond
    // the end is not lost. The third row fills the last life and still returns true, because the
    // timer ran in that call. When lives are full, a leftover 12 goes back to 900.
    const Row rows[] = {
        {"a frame passes", 2, 900, 0.5f, true, 2, 899.5f},
        {"the timer runs out: a life and a new period", 2, 0.25f, 0.5f, true, 3, 899.75f},
        {"the last missing life fills up", 4, 1, 1, true, 5, 900},
        {"full: the timer rests at a whole period", 5, 12, 3, false, 5, 900},
    };
    for (const Row& row : rows) {
        Stock s = WithLives(row.lives, row.timer);
        EXPECT_EQ(s.Tick(row.seconds), row.running) << row.name;
        EXPECT_EQ(s.lives, row.livesAfter) << row.name;
        EXPECT_NEAR(s.restLifeTimer, row.timerAfter, 0.001) << row.name;
    }
}

TEST(Stock, LivesComeBackWhileAwayTable) {
    // The counted column is what RestoreAfterAway must return. It is false when no time passed,
    // when the clock went back and when lives were already full.
    struct Row {
        int lives;
        double away;
        bool counted;
        int livesAfter;
        float timerAfter;
    };
    // For 2000 seconds, lives come at 900 and 1800, and 200 seconds into the next period leave
    // 700. Ten hours would be 40 lives, but the cap stops at five and the timer returns to a whole
    // period.
    const Row rows[] = {
        {2, 0, false, 2, 900},     // no time passed
        {2, 899, true, 2, 1},      // one second short of a life
        {2, 900, true, 3, 900},    // exactly one life
        {2, 2000, true, 4, 700},   // two lives and 200 s of the third
        {2, 36000, true, 5, 900},  // ten hours: capped at the maximum
        {5, 5000, false, 5, 900},  // already full
        {0, 4500, true, 5, 900},   // five lives exactly fill up
        {2, -3600, false, 2, 900}, // clock set back: nothing earned
    };
    for (const Row& row : rows) {
        const std::string name = "lives " + std::to_string(row.lives) + ", away " + std::to_string(row.away);
        Stock s = WithLives(row.lives);
        EXPECT_EQ(s.RestoreAfterAway(row.away), row.counted) << name;
        EXPECT_EQ(s.lives, row.livesAfter) << name;
        EXPECT_NEAR(s.restLifeTimer, row.timerAfter, 0.01) << name;
    }
}

// The first life needs only the 100 seconds still on the timer. The other 50 count towards the
// next one, so 900 minus 50 leaves 850.
TEST(Stock, TimeAwayStartsFromTheRunningTimer) {
    Stock s = WithLives(1, 100);
    ASSERT_TRUE(s.RestoreAfterAway(150));
    EXPECT_EQ(s.lives, 2) << "the first life came after 100 s";
    EXPECT_NEAR(s.restLifeTimer, 850, 0.01);
}

// With a period of 0 there is no length to measure the time away against, so the call must return
// false and leave the lives alone.
TEST(Stock, WithoutAPeriodNothingComesBack) {
    Stock s = WithLives(1);
    s.secondsPerLife = 0;
    EXPECT_FALSE(s.RestoreAfterAway(5000));
    EXPECT_EQ(s.lives, 1);
}

// Spending is all or nothing: asking for 3 of 2 lives takes none. After both are spent, a call
// without an argument is refused as well, and adding 10 to zero stops at 5.
TEST(Stock, NoLifeNoStartAndAddedLivesStopAtTheCap) {
    Stock s = WithLives(2);
    EXPECT_FALSE(s.SpendLife(3));
    EXPECT_EQ(s.lives, 2) << "nothing spent on a refusal";
    EXPECT_TRUE(s.SpendLife(2));
    EXPECT_FALSE(s.SpendLife());
    s.AddLife(10);
    EXPECT_EQ(s.lives, 5);
}

// Spending a boost at zero does nothing, so three calls on a count of two end at 0. Negative
// amounts are ignored when adding and refused when spending; spending -1 would otherwise raise the
// balance.
TEST(Stock, BoostsAndGemsAreNeverSpentBelowZero) {
    Stock s;
    s.SpendBoost(BoostType::Stripes);
    EXPECT_EQ(s.BoostCount(BoostType::Stripes), 0);
    s.AddBoost(BoostType::Stripes, 2);
    s.AddBoost(BoostType::Stripes, -4);
    EXPECT_EQ(s.BoostCount(BoostType::Stripes), 2) << "a negative count adds nothing";
    s.SpendBoost(BoostType::Stripes);
    s.SpendBoost(BoostType::Stripes);
    s.SpendBoost(BoostType::Stripes);
    EXPECT_EQ(s.BoostCount(BoostType::Stripes), 0);
    s.AddGems(10);
    s.AddGems(-3);
    EXPECT_EQ(s.gems, 10);
    EXPECT_FALSE(s.SpendGems(11));
    EXPECT_FALSE(s.SpendGems(-1));
    EXPECT_TRUE(s.SpendGems(10));
    EXPECT_EQ(s.gems, 0);
}

TEST(Stock, BuyingABoostTable) {
    struct Row {
        const char* name;
        int gems;
        int price;
        bool bought;
        int gemsAfter;
        int boostsAfter;
    };
    // The price is for the whole purchase of three boosts, not for each: 8 gems less 5 leave 3.
    // With 4 gems neither gems nor boosts may change.
    const Row rows[] = {
        {"enough gems", 8, 5, true, 3, 3},
        {"exactly enough", 5, 5, true, 0, 3},
        {"short of gems: nothing changes", 4, 5, false, 4, 0},
    };
    for (const Row& row : rows) {
        Stock s;
        s.gems = row.gems;
        EXPECT_EQ(s.BuyBoost(BoostType::Bomb, 3, row.price), row.bought) << row.name;
        EXPECT_EQ(s.gems, row.gemsAfter) << row.name;
        EXPECT_EQ(s.BoostCount(BoostType::Bomb), row.boostsAfter) << row.name;
        // The purchase must not reach the count of another boost type.
        EXPECT_EQ(s.BoostCount(BoostType::ExplodeArea), 0) << row.name;
    }
}
