// One helper reads form and JSON bodies into the pairs the parameter rules check.
#include "server/http/BodyFields.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Server;

namespace {

TEST(BodyFieldsTest, FormAndJsonGiveTheSamePairs) {
    const QueryPairs expected{{"name", "Ana Maria"}, {"count", "7"}, {"ok", "true"}};
    EXPECT_EQ(BodyFields::Parse("application/x-www-form-urlencoded", "name=Ana+Maria&count=7&ok=true").pairs,
              expected);
    // A JSON object's members come in no particular order; the rules look each name up.
    QueryPairs json =
        BodyFields::Parse("Application/JSON ; charset=utf-8", R"({"name":"Ana Maria","count":7,"ok":true})")
            .pairs;
    QueryPairs sorted = expected;
    std::sort(json.begin(), json.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(json, sorted);
    EXPECT_TRUE(BodyFields::Parse("application/json", R"({"gone":null})").pairs.empty());
    EXPECT_TRUE(BodyFields::Parse(std::nullopt, "").error.empty());
}

} // namespace
