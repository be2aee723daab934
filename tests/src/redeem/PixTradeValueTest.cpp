// The trade amount as the withdrawal request writes it, from the 32-bit value itself.
#include "src/redeem/PixTradeValue.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PixTradeValueTest, ShortestInvariantFormOfTheFloat) {
    struct Case {
        float value;
        const char* written;
    };
    const Case cases[] = {
        {10.0f, "10"},
        {12.5f, "12.5"},
        {0.1f, "0.1"},
        {0.29f, "0.29"},
        {1234.56f, "1234.56"},
        {10000000.0f, "10000000"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {7.05f, "7.05"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tovaro::Pix::FormatValueToTrade(c.value), c.written) << c.written;
}

} // namespace
