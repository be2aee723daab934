/*
 * Checks vector arithmetic, length and normalising, and the reading of colours from hex text.
 * TryFromHex reports bad text with an empty result, FromHex by throwing.
 */
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

TEST(Vector, ArithmeticDistanceAndNormalisation) {
    EXPECT_EQ(Vector2(1, 2) + Vector2(3, 4), Vector2(4, 6));
    EXPECT_EQ(Vector3(1, 2, 3) * 2, Vector3(2, 4, 6));
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Vector3(0, 3, 4).Magnitude(), 5);
    EXPECT_EQ(Vector2().Normalized(), Vector2()) << "zero stays zero, not NaN";
    EXPECT_FLOAT_EQ(Vector2(10, 0).Normalized().x, 1);
}

TEST(Color, ParsesHexFormsAndRejectsOthers) {
    struct Row {
        const char* text;
        bool valid;
        Color expected;
    };
    // Accepted are six digits with or without #, three digits that each stand for a pair, and
    // eight digits whose last pair is alpha: 80 is 128, so 128 / 255. Five digits, non-hex letters
    // and empty text are refused.
    const Row rows[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"00ff00", true, {0, 1, 0, 1}},
        {"#fff", true, {1, 1, 1, 1}},
        {"#00000080", true, {0, 0, 0, 128 / 255.0f}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"", false, {}},
    };
    for (const Row& r : rows) {
        auto parsed = Color::TryFromHex(r.text);
        ASSERT_EQ(parsed.has_value(), r.valid) << r.text;
        // The expected colour has no meaning in the refused rows, and parsed is empty there.
        if (r.valid) {
            EXPECT_FLOAT_EQ(parsed->r, r.expected.r) << r.text;
            EXPECT_FLOAT_EQ(parsed->g, r.expected.g) << r.text;
            EXPECT_FLOAT_EQ(parsed->a, r.expected.a) << r.text;
        }
    }
    EXPECT_THROW(Color::FromHex("red"), std::invalid_argument);
    EXPECT_EQ(Color::FromHex("#3366CC").ToHex(), "#3366CC");
}

} // namespace
