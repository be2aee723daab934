/*
 * Pins down which texts count as an app version, how two versions are ordered, and which country
 * codes count as names. A refused version text shows as an empty result from Parse.
 */
#include "common/AppVersion.h"
#include "common/CountryCodes.h"

#include <gtest/gtest.h>

using Common::AppVersion;

TEST(AppVersion, ReadsOneToFourNumbersJoinedByDots) {
    // The refused rows cover empty parts, a fifth part, letters, white space at either end and a
    // six-digit number, where five digits still pass.
    struct Row {
        const char* text;
        bool valid;
    } rows[] = {{"1", true},          {"1.4.0", true}, {"10.20.30.40", true}, {"99999.0", true},
                {"", false},          {"1.", false},   {".1", false},         {"1..2", false},
                {"1.2.3.4.5", false}, {"v1", false},   {"1.2-rc", false},     {"100000", false},
                {" 1.2", false},      {"1.2\n", false}};
    for (const Row& row : rows)
        EXPECT_EQ(AppVersion::Parse(row.text).has_value(), row.valid) << '"' << row.text << '"';
}

TEST(AppVersion, ComparesPartByPartWithMissingPartsAsZero) {
    // Dereferences without a check, so it may only be given texts that Parse accepts.
    auto v = [](const char* text) { return *AppVersion::Parse(text); };
    EXPECT_LT(v("1.0.0"), v("1.0.1"));
    EXPECT_LT(v("1.9"), v("1.10")) << "numbers, not text";
    EXPECT_EQ(v("1.4"), v("1.4.0"));
    EXPECT_GT(v("2"), v("1.99.99"));
}

TEST(CountryCodes, NoneAndExactCapitalCodesAreNames) {
    EXPECT_TRUE(Common::CountryCodes::IsName("NONE"));
    EXPECT_TRUE(Common::CountryCodes::IsName("BR"));
    EXPECT_FALSE(Common::CountryCodes::IsName("br"));
    EXPECT_FALSE(Common::CountryCodes::IsName("XX"));
    EXPECT_FALSE(Common::CountryCodes::IsName(""));
}
