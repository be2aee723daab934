// The offer rows' texts: title and description in their colours and sizes, points with at least two digits.
#include "src/ads/OfferWallManager.h"

#include <gtest/gtest.h>

using namespace Tovaro::Ads;

namespace {

TEST(OfferWallRowTest, PointsHaveAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {
        {7, "+07"}, {5, "+05"}, {30, "+30"}, {150, "+150"}, {0, "+00"}};
    for (auto [points, text] : cases)
        EXPECT_EQ(OfferWallManager::RowPoints(points), text) << points;
}

TEST(OfferWallRowTest, TitleAndDescriptionCarryTheirColoursAndSizes) {
    OfferWallManager manager;
    manager.tittleColor = {1, 0, 0, 1};
    manager.descriptionColor = {0, 0, 0, 0.5f};
    Campaign c;
    c.title = "Play";
    c.description = "Reach level 3";
    EXPECT_EQ(manager.RowTitle(c), "<color=#FF0000FF><size=35>Play</size></"
                                   "color>\n<color=#00000080><size=20>Reach level 3</size></color>");
}

} // namespace
