// The stored level map under the player data: the stars it writes are the ones the map shows, and the
// server's last level brings the map's progress up to it.
#include "src/map/StoredLevelMap.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "src/map/MapScreen.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/GameTools.h"
#include "src/wallet/ZarleData.h"

#include <gtest/gtest.h>

namespace {

using Tovaro::StoredLevelMap;

class StoredLevelMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::UseMemory();
        Engine::Random::InitState(7);
        Tovaro::GameTools::SetLevelMap(&StoredLevelMap::Shared());
    }
    void TearDown() override {
        Tovaro::GameTools::SetLevelMap(nullptr);
        Engine::PlayerPrefs::UseMemory();
    }
};

} // namespace

TEST_F(StoredLevelMapTest, TheStarsItWritesAreTheOnesTheMapShows) {
    StoredLevelMap::Shared().CompleteLevel(7, 2);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(Tovaro::PlayPrefKeys::LevelStars(7)), 2);
    EXPECT_EQ(StoredLevelMap::Shared().GetStars(7), 2);
    EXPECT_EQ(StoredLevelMap::Shared().GetStars(8), 0);
    EXPECT_TRUE(Tovaro::MapScreen::IsOpen(8)) << "a level opens once the one before it has stars";
}

TEST_F(StoredLevelMapTest, LockedIsWhatTheMapDoesNotShowOpen) {
    Tovaro::Data::ZarleData::SetLastLevelPlayed(3);
    for (int level : {1, 2, 3, 4, 5, 9})
        EXPECT_EQ(StoredLevelMap::IsLocked(level), !Tovaro::MapScreen::IsOpen(level)) << level;
    EXPECT_FALSE(StoredLevelMap::IsLocked(4));
    EXPECT_TRUE(StoredLevelMap::IsLocked(5));
}

TEST_F(StoredLevelMapTest, APlayerWhoHasWonNoLevelHasNoLockedLastLevel) {
    // A push of level -1 would be refused by the server, and the sync would push instead of pulling.
    EXPECT_EQ(Tovaro::Data::ZarleData::LastLevelPlayed(), 0);
    EXPECT_FALSE(StoredLevelMap::IsLocked(0));
}

TEST_F(StoredLevelMapTest, TheServersLastLevelGivesStarsToEveryLevelUpToItAndKeepsThoseWon) {
    StoredLevelMap::Shared().CompleteLevel(2, 3);
    Tovaro::GameTools::CheckLevel(4);
    EXPECT_EQ(Tovaro::Data::ZarleData::LastLevelPlayed(), 4);
    EXPECT_EQ(StoredLevelMap::Shared().GetStars(2), 3);
    for (int level : {1, 3, 4}) {
        EXPECT_GE(StoredLevelMap::Shared().GetStars(level), 1) << level;
        EXPECT_LE(StoredLevelMap::Shared().GetStars(level), 3) << level;
    }
    EXPECT_EQ(StoredLevelMap::Shared().GetStars(5), 0);
    EXPECT_TRUE(Tovaro::MapScreen::IsOpen(5));
}
