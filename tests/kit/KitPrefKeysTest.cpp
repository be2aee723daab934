// The stored names of the kit's stock and daily reward: players' saved data is read under exactly these.
#include "kit/KitPrefKeys.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace Kit;

TEST(KitPrefKeys, NamesAreTheStoredOnes) {
    struct Row {
        const char* key;
        std::string_view stored;
    };
    const Row rows[] = {
        {KitPrefKeys::Lifes, "Lifes"},
        {KitPrefKeys::Gems, "Gems"},
        {KitPrefKeys::RestLifeTimer, "RestLifeTimer"},
        {KitPrefKeys::DateOfExit, "DateOfExit"},
        {KitPrefKeys::DateReward, "DateReward"},
        {KitPrefKeys::LatestDay, "LatestDay"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.key, row.stored);
}

TEST(KitPrefKeys, BoostKeysCarryTheBoostsName) {
    EXPECT_EQ(KitPrefKeys::Boost(BoostType::Bomb), "Boost_Bomb");
    EXPECT_EQ(KitPrefKeys::Boost(BoostType::ExtraMoves), "Boost_ExtraMoves");
    EXPECT_EQ(KitPrefKeys::Boost(BoostType::ExplodeArea), "Boost_ExplodeArea");
}
