// Lives, gems and boosts: spending, regeneration over time and the saved record.
#include "kit/core/InitScript.h"

#include <gtest/gtest.h>

using namespace Kit;

// The wait runs from the first life spent, at 1000, and spending another at 1050 does not restart
// it: 50 seconds remain, 1099 gives nothing and 1100 gives one life. The next period counts from
// 1100, and a long absence stops at the full 5.
TEST(InitScript, LivesComeBackOnePerPeriod) {
    InitScript s;
    s.totalTimeForRestLife = 100;
    ASSERT_TRUE(s.SpendLife(1000));
    ASSERT_TRUE(s.SpendLife(1050));
    EXPECT_EQ(s.Lives(), 3);
    EXPECT_EQ(s.SecondsToNextLife(1050), 50);
    s.RestoreLives(1099);
    EXPECT_EQ(s.Lives(), 3);
    s.RestoreLives(1100);
    EXPECT_EQ(s.Lives(), 4);
    EXPECT_EQ(s.SecondsToNextLife(1100), 100);
    s.RestoreLives(5000);
    EXPECT_EQ(s.Lives(), 5);
    EXPECT_EQ(s.SecondsToNextLife(5000), 0);
}

TEST(InitScript, NoLifeNoStartAndAClockSetBackGivesNothing) {
    InitScript s;
    s.totalTimeForRestLife = 100;
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(s.SpendLife(1000));
    EXPECT_FALSE(s.SpendLife(1010));
    // A time before the last one restarts the wait from the new clock, so the life comes at 110
    // and not at 1100.
    s.RestoreLives(10); // clock moved back
    EXPECT_EQ(s.Lives(), 0);
    s.RestoreLives(109);
    EXPECT_EQ(s.Lives(), 0);
    s.RestoreLives(110);
    EXPECT_EQ(s.Lives(), 1);
    s.AddLife(10);
    EXPECT_EQ(s.Lives(), 5);
}

TEST(InitScript, BoostsAndGemsAreNeverSpentBelowZero) {
    InitScript s;
    EXPECT_FALSE(s.SpendBoost(BoostType::Stripes));
    s.AddBoost(BoostType::Stripes, 2);
    EXPECT_TRUE(s.SpendBoost(BoostType::Stripes));
    EXPECT_TRUE(s.SpendBoost(BoostType::Stripes));
    EXPECT_FALSE(s.SpendBoost(BoostType::Stripes));
    s.AddGems(10);
    EXPECT_FALSE(s.SpendGems(11));
    // The refused spend took nothing, so the full 10 are still there.
    EXPECT_TRUE(s.SpendGems(10));
    EXPECT_EQ(s.Gems(), 0);
}

TEST(InitScript, RecordRoundTripsAndRefusesDamage) {
    InitScript s;
    s.AddGems(7);
    s.AddBoost(BoostType::Marmalade, 3);
    ASSERT_TRUE(s.SpendLife(500));
    const auto back = InitScript::FromJson(s.ToJson());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Gems(), 7);
    EXPECT_EQ(back->Lives(), 4);
    EXPECT_EQ(back->BoostCount(BoostType::Marmalade), 3);
    // A record with one bad value is refused whole: 9 lives exceed the limit of 5, and a number
    // written as a string is not converted.
    for (const char* bad :
         {"", "[]", R"({"lives": 9})", R"({"gems": -1})", R"({"boosts": [1, "x"]})", R"({"lives": "3"})"})
        EXPECT_FALSE(InitScript::FromJson(bad).has_value()) << bad;
}
