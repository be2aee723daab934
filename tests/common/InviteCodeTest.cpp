// The invite code's one rule, as a check and as the code input's pattern: both accept and refuse alike.
#include "common/InviteCode.h"

#include <gtest/gtest.h>

#include <regex>

TEST(InviteCodeTest, ThePatternAndTheCheckAgree) {
    const std::regex pattern(Common::InviteCode::Pattern());
    struct Case {
        const char* text;
        bool code;
    };
    const Case cases[] = {
        {"ABCDEFGHJ", true},  {"23456789Z", true},  {"ABCDEFGH", false},  {"ABCDEFGHJK", false},
        {"abcdefghj", false}, {"ABCDEFGH0", false}, {"ABCDEFGHO", false}, {"ABCDEFGH1", false},
        {"ABCDEFGHI", false}, {"ABCD-FGHJ", false}, {"", false},          {"ABCDEFGH\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::InviteCode::IsCode(c.text), c.code) << c.text;
        EXPECT_EQ(std::regex_match(c.text, pattern), c.code) << c.text;
    }
}
