/*
 * Checks percent-encoding in both directions. Each table row is encoded and decoded back, and
 * further cases cover broken escapes, the plus sign and all 256 byte values.
 */
#include "engine/web/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

TEST(PercentEncodingTest, KeepsUnreservedAndEncodesEveryOtherUtf8Byte) {
    struct Row {
        const char* text;
        const char* encoded;
    };
    const Row rows[] = {
        {"AZaz09-._~", "AZaz09-._~"},           {"a&b c", "a%26b%20c"},
        {"+5511999999999", "%2B5511999999999"}, {"é", "%C3%A9"},
        {"{0}/?#=%", "%7B0%7D%2F%3F%23%3D%25"}, {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Engine::PercentEncoding::Encode(row.text), row.encoded) << row.text;
        EXPECT_EQ(Engine::PercentEncoding::Decode(row.encoded), std::string(row.text)) << row.encoded;
    }
}

TEST(PercentEncodingTest, DecodeRejectsBrokenEscapesAndHonoursPlusOnlyWhenAsked) {
    for (const char* bad : {"%", "%2", "%G1", "abc%"})
        EXPECT_FALSE(Engine::PercentEncoding::Decode(bad).has_value()) << bad;
    // A plus stays a plus by default; only the second argument turns it into a space, as form data
    // needs.
    EXPECT_EQ(Engine::PercentEncoding::Decode("a+b"), std::string("a+b"));
    EXPECT_EQ(Engine::PercentEncoding::Decode("a+b", true), std::string("a b"));
    std::string everyByte;
    // Includes the zero byte and values above 127, which are negative where char is signed.
    for (int i = 0; i < 256; ++i)
        everyByte.push_back(static_cast<char>(i));
    EXPECT_EQ(Engine::PercentEncoding::Decode(Engine::PercentEncoding::Encode(everyByte)), everyByte);
}
