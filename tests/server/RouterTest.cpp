// Query decoding and parameter validation: hostile query strings get a named error, never a pass-through.
#include "server/http/Router.h"
#include "server/http/QueryString.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

TEST(QueryStringTest, SplitsPairsAndKeepsRepeats) {
    QueryParse parsed = QueryString::Parse("/api/x?a=1&&b=&a=2&c");
    ASSERT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.path, "/api/x");
    ASSERT_EQ(parsed.pairs.size(), 4u);
    EXPECT_EQ(parsed.pairs[0], (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_EQ(parsed.pairs[1], (std::pair<std::string, std::string>{"b", ""}));
    EXPECT_EQ(parsed.pairs[2], (std::pair<std::string, std::string>{"a", "2"}));
    EXPECT_EQ(parsed.pairs[3], (std::pair<std::string, std::string>{"c", ""}));
    EXPECT_FALSE(QueryString::Parse("/x?a=%G1").error.empty());
    EXPECT_FALSE(QueryString::Parse("/x%4?a=1").error.empty());
}

TEST(QueryStringTest, ReadsPlusAsASpaceInThePathAndInEveryNameAndValue) {
    QueryParse parsed = QueryString::Parse("/a+b?first+name=Ana+Maria&n=%2B55");
    ASSERT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.path, "/a b");
    ASSERT_EQ(parsed.pairs.size(), 2u);
    EXPECT_EQ(parsed.pairs[0], (std::pair<std::string, std::string>{"first name", "Ana Maria"}));
    EXPECT_EQ(parsed.pairs[1], (std::pair<std::string, std::string>{"n", "+55"}));
}

struct ValidateCase {
    const char* query;
    const char* error; // fragment of the expected error, or "" when valid
};

TEST(RouterTest, ValidatesEachParameterByItsDeclaration) {
    Route route{"/r",
                {ParamRule::Text("onesignal_id", 16, std::string(kIdentifierChars)),
                 ParamRule::Integer("points"), ParamRule::Choice("kind", {"a", "b"}).Optional(),
                 ParamRule::Text("note", 8).Optional().MinLength(0)},
                nullptr};
    const std::string big(70000, 'x');
    const std::string longId = "/r?onesignal_id=" + big + "&points=1";
    const ValidateCase cases[] = {
        {"/r?onesignal_id=dev-1&points=3", ""},
        {"/r?onesignal_id=dev-1&points=-2147483648&kind=b&note=", ""},
        {"/r?points=3", "missing parameter 'onesignal_id'"},
        {"/r?onesignal_id=&points=3", "'onesignal_id' is empty"},
        {"/r?onesignal_id=a&onesignal_id=b&points=3", "'onesignal_id' is repeated"},
        {"/r?onesignal_id=a%00b&points=3", "not allowed"},
        {"/r?onesignal_id=a'%3B--&points=3", "not allowed"},
        {"/r?onesignal_id=a%20OR%201%3D1&points=3", "not allowed"},
        {longId.c_str(), "longer than 16"},
        {"/r?onesignal_id=a&points=2147483648", "out of range"},
        {"/r?onesignal_id=a&points=99999999999999999999999", "out of range"},
        {"/r?onesignal_id=a&points=-2147483649", "out of range"},
        {"/r?onesignal_id=a&points=1.5", "not a whole number"},
        {"/r?onesignal_id=a&points=%2B1", "not a whole number"},
        {"/r?onesignal_id=a&points=1e3", "not a whole number"},
        {"/r?onesignal_id=a&points=", "'points' is empty"},
        {"/r?onesignal_id=a&points=0x10", "not a whole number"},
        {"/r?onesignal_id=a&points=1&kind=c", "not one of the accepted values"},
        {"/r?onesignal_id=a&points=1&note=%0Aevil", "not allowed"},
    };
    for (const auto& c : cases) {
        QueryParse parsed = QueryString::Parse(c.query);
        ASSERT_TRUE(parsed.error.empty()) << c.query;
        Params params;
        auto error = Router::Validate(route, parsed.pairs, params);
        std::string shown = std::string(c.query).substr(0, 80);
        if (std::string(c.error).empty()) {
            EXPECT_FALSE(error) << shown << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error) << shown;
            EXPECT_NE(error->find(c.error), std::string::npos) << shown << ": " << *error;
        }
    }
}

} // namespace
