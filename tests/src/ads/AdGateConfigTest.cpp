// The AdGate wall's addresses: sub ids as s2, s3..., the device's identifiers, white space removed and every
// value percent-encoded; an empty wall code fails and an empty user id takes the device identifier.
#include "src/ads/AdGateConfig.h"
#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>

using namespace Tovaro::Ads;

namespace {

// Checks how the wall and conversion addresses are put together from a template, a wall code, a
// user id and a list of sub ids. The fixture sets a known device identifier and its own templates,
// so whole addresses can be compared as text. Each row goes through both builders, since they must
// agree on cleaning, encoding and the fallback user, and must fail together.
class AdGateConfigTest : public LocalDataFixture {
protected:
    void SetUp() override {
        LocalDataFixture::SetUp();
        device->identifier = "dev-42";
        // The wall code replaces {0} and the user id {1}. This template already ends in a question
        // mark, while the conversion template has none and gains one only when there are sub ids.
        config.offerWallUrlLive = "https://wall.example/{0}/{1}?";
        config.conversionUrl = "https://wall.example/apiv1/vc/{0}/users/{1}/get_latest_conversions";
    }
    AdGateConfig config;
};

struct UrlCase {
    const char* name;
    std::string wall, user;
    std::vector<std::string> subIds;
    std::string wallUrlStart; // empty: the load fails
    std::string conversions;
};

TEST_F(AdGateConfigTest, BuildsTheWallAndConversionAddresses) {
    // These device parameters end each wall address and are absent from the conversion address.
    const std::string ids =
        "android_id=dev-42&model=Desktop&mfg=Android&osVersion=Scripted&pid=com.tovaro.game"
        "&sdk=tovaro-engine";
    // Sub ids are numbered from s2, so the first list element is s2 and the second s3. White space
    // goes before encoding: "a b" becomes "ab" rather than "a%20b", and a user of one blank counts
    // as empty and becomes dev-42.
    const UrlCase cases[] = {
        {"no sub ids",
         "w1",
         "u1",
         {},
         "https://wall.example/w1/u1?" + ids,
         "https://wall.example/apiv1/vc/w1/users/u1/get_latest_conversions"},
        {"sub ids with a space",
         "w1",
         "u1",
         {"a b", "c"},
         "https://wall.example/w1/u1?&s2=ab&s3=c&" + ids,
         "https://wall.example/apiv1/vc/w1/users/u1/get_latest_conversions?s2=ab&s3=c"},
        {"an empty user is the device",
         "w1",
         " ",
         {},
         "https://wall.example/w1/dev-42?" + ids,
         "https://wall.example/apiv1/vc/w1/users/dev-42/get_latest_conversions"},
        {"values are encoded",
         "w 1",
         "u&1",
         {"x/y?"},
         "https://wall.example/w1/u%261?&s2=x%2Fy%3F&" + ids,
         "https://wall.example/apiv1/vc/w1/users/u%261/get_latest_conversions?s2=x%2Fy%3F"},
        {"an empty wall code fails", " ", "u1", {}, "", ""},
    };
    for (const auto& c : cases) {
        auto wall = config.GetOfferWallUrlWithParams(c.wall, c.user, c.subIds);
        auto conversions = config.GetConversionListUrlWithParams(c.wall, c.user, c.subIds);
        // The failing row must yield no address from either builder, so there is nothing to
        // dereference and the loop moves on.
        if (c.wallUrlStart.empty()) {
            EXPECT_FALSE(wall) << c.name;
            EXPECT_FALSE(conversions) << c.name;
            continue;
        }
        // A fatal check, because the next line dereferences the result.
        ASSERT_TRUE(wall) << c.name;
        EXPECT_EQ(*wall, c.wallUrlStart) << c.name;
        ASSERT_TRUE(conversions) << c.name;
        EXPECT_EQ(*conversions, c.conversions) << c.name;
    }
}

TEST(AdGateRemoveSpaceTest, DeletesEveryRunOfWhiteSpace) {
    // White space inside the text goes too, not just at its ends, and tabs and line breaks count
    // as well as blanks.
    EXPECT_EQ(AdGateConfig::RemoveSpace(" a \t b\nc "), "abc");
    EXPECT_EQ(AdGateConfig::AddKeyValueToUrl("k", "v"), "k=v");
}

} // namespace
