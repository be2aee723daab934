// The stored names of level play's entries: players' saved data is read under exactly these.
#include "src/play/PlayPrefKeys.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tovaro;

TEST(PlayPrefKeys, NamesAreTheStoredOnes) {
    EXPECT_STREQ(PlayPrefKeys::OpenLevel, "OpenLevel");
    EXPECT_STREQ(PlayPrefKeys::OpenLevelTest, "OpenLevelTest");
    EXPECT_STREQ(PlayPrefKeys::Rated, "Rated");
    EXPECT_STREQ(PlayPrefKeys::WaitMode, "WaitMode");
}

TEST(PlayPrefKeys, LevelKeysTable) {
    struct Row {
        int level;
        const char* stars;
        const char* score;
    };
    for (Row row :
         {Row{1, "Level.001.StarsCount", "Score1"}, Row{42, "Level.042.StarsCount", "Score42"},
          Row{999, "Level.999.StarsCount", "Score999"}, Row{1234, "Level.1234.StarsCount", "Score1234"}}) {
        EXPECT_EQ(PlayPrefKeys::LevelStars(row.level), row.stars) << row.level;
        EXPECT_EQ(PlayPrefKeys::LevelScore(row.level), row.score) << row.level;
    }
}
